// An entry of either file looks like this; a section ends at a "$" word after a blank line.
//
//     $info=kof99,kof99n
//     $bio
//
//     The text, in paragraphs.
//
//     $end
#include "tools/history.h"

#include <map>
#include <utility>

#include "base/text.h"
#include "files/directories.h"
#include "files/open.h"
#include "files/read_failures.h"

namespace qova {
namespace {

enum class TokenKind { end_of_file, comma, equals, word, blank_line };

struct Token {
    TokenKind kind = TokenKind::end_of_file;
    std::string text;

    bool is_word_starting(std::string_view prefix) const {
        return kind == TokenKind::word && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
    }
};

class Tokenizer {
public:
    explicit Tokenizer(FakeFileHandle& file) : file_(file) {}

    Token datafile_read_token() {
        while (const std::optional<u8> c = osd_file_getc(file_)) {
            if (*c == '\r' || *c == '\n') {
                if (*c == '\r') skip('\n');
                if (std::exchange(after_line_end_, true)) return {TokenKind::blank_line, "\n"};
                continue;
            }
            after_line_end_ = false;
            if (*c == ',') return {TokenKind::comma, ","};
            if (*c == '=') return {TokenKind::equals, "="};
            if (*c > ' ') return read_word(*c);
        }
        return {};
    }

private:
    void skip(u8 wanted) {
        const std::optional<u8> c = osd_file_getc(file_);
        if (c && *c != wanted) osd_file_ungetc(file_, *c);
    }

    // An overlong word loses its tail.
    Token read_word(u8 first) {
        constexpr size_t longest_word = 255;
        constexpr std::string_view delimiters = " \t\r\n,=";
        std::string word(1, static_cast<char>(first));
        while (const std::optional<u8> c = osd_file_getc(file_)) {
            if (delimiters.find(static_cast<char>(*c)) != delimiters.npos) {
                osd_file_ungetc(file_, *c);
                break;
            }
            if (word.size() < longest_word) word += static_cast<char>(*c);
        }
        return {TokenKind::word, word};
    }

    FakeFileHandle& file_;
    bool after_line_end_ = false;
};

// Where each set's first entry goes on after the set's name.
using DatafileIndex = std::map<const GameRecord*, i64>;

// The games and their BIOS sets, by their names in lower case.
std::map<std::string, const GameRecord*> sets_by_name() {
    std::map<std::string, const GameRecord*> sets;
    for (const GameRecord* game : game_list) {
        for (const GameRecord* set = game; set; set = set->parent_set()) {
            sets.emplace(to_lower(set->short_name), set);
        }
    }
    return sets;
}

// An entry is indexed under the first game that it names: clones find it through their parents. A BIOS set
// before that game shares the entry without taking it away.
void index_name_list(FakeFileHandle& file, Tokenizer& tokens, DatafileIndex& index) {
    static const auto sets = sets_by_name();
    do {
        const Token name = tokens.datafile_read_token();
        if (name.kind != TokenKind::word) return;
        const auto known = sets.find(to_lower(name.text));
        if (known == sets.end()) continue;
        index.emplace(known->second, osd_file_tell(file).value_or(0));
        if (!(known->second->flags & NOT_A_DRIVER)) return;
    } while (tokens.datafile_read_token().kind == TokenKind::comma);
}

DatafileIndex datafile_build_index(FakeFileHandle& file) {
    DatafileIndex index;
    Tokenizer tokens(file);
    for (Token token; (token = tokens.datafile_read_token()).kind != TokenKind::end_of_file;) {
        if (token.is_word_starting("$info") && tokens.datafile_read_token().kind == TokenKind::equals) {
            index_name_list(file, tokens, index);
        }
    }
    return index;
}

bool find_section(Tokenizer& tokens, std::string_view tag) {
    while (true) {
        const Token token = tokens.datafile_read_token();
        if (token.is_word_starting(tag)) return true;
        if (token.kind == TokenKind::end_of_file || token.is_word_starting("$info")) return false;
    }
}

std::string reflow_section(Tokenizer& tokens, size_t size) {
    std::string text;
    for (Token token; (token = tokens.datafile_read_token()).kind != TokenKind::end_of_file;) {
        if (text.ends_with('\n') && token.is_word_starting("$")) break;
        if (token.kind == TokenKind::comma && text.ends_with(' ')) text.pop_back();
        if (token.kind != TokenKind::blank_line) token.text += ' ';
        if (text.size() + token.text.size() >= size) break;
        text += token.text;
    }
    return text;
}

std::optional<std::string> datafile_load_text(FakeFileHandle& file, const DatafileIndex& index,
                                              const GameRecord& game, std::string_view tag, size_t size) {
    const auto entry = index.find(&game);
    if (entry == index.end() || !osd_file_seek(file, entry->second)) return std::nullopt;
    Tokenizer tokens(file);
    if (!find_section(tokens, tag)) return std::nullopt;
    return reflow_section(tokens, size);
}

// By file name. The files run to megabytes and a listing asks for every game, so each is indexed once.
std::map<std::string, DatafileIndex> indexes;

std::optional<std::string> load_section(const std::string& file_name, const GameRecord& game,
                                        std::string_view tag, size_t size) {
    const FileHandle file = osd_fopen({}, file_name, FileKind::history);
    if (!file) return std::nullopt;
    if (!indexes.contains(file_name)) indexes[file_name] = datafile_build_index(*file);
    std::optional<std::string> text;
    for (const GameRecord* set = &game; set && !text; set = set->parent_set()) {
        text = datafile_load_text(*file, indexes[file_name], *set, tag, size);
    }
    // A read that failed, in this look-up or an earlier one, may have cut the index or the text: the file
    // then serves nothing for the rest of the run, as if it were missing.
    if (read_failure_of(file_name)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> load_driver_history(const GameRecord& game, size_t size) {
    const auto story = load_section(path_options.history_file, game, "$bio", size);
    const size_t room = size - (story ? story->size() : 0);
    const auto notes = load_section(path_options.qovainfo_file, game, "$qova", room);
    if (!story && !notes) return std::nullopt;
    return story.value_or("") + notes.value_or("");
}

void forget_history_indexes() {
    indexes.clear();
}

}  // namespace qova
