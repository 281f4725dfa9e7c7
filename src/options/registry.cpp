/*
 * Links option tables into a registry and fills their variables from command lines and ini text.
 * Registering applies a table's defaults and then adds a link to it, without copying rows, so a
 * table must stay where it is while registered. Both parsers find a row by name and hand its text
 * to rc_assign_value, so priority decides between sources, whatever order they are read in.
 */
#include "options/registry.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <istream>

namespace qova {
namespace {

void report_unknown_option(std::string_view name) {
    std::fprintf(stderr, "error: unknown option %s\n", std::string(name).c_str());
}

rc_entry* require_option(rc_struct& registry, std::string_view name) {
    rc_entry* entry = rc_get_option(registry, name);
    if (!entry) report_unknown_option(name);
    return entry;
}

// Takes the option at the front of `words`, with its value if it has one.
bool take_option(rc_struct& registry, std::span<const char* const>& words, int priority) {
    const std::string_view word = words.front();
    const std::string_view name = word.substr(word.starts_with("--") ? 2 : 1);
    words = words.subspan(1);

    rc_entry* entry = rc_get_option(registry, name);
    if (!entry) {
        // The whole name was tried first, so an option whose own name begins with "no" is found as
        // itself. Only then is -nosound read as sound set to 0.
        entry = name.starts_with("no") ? rc_get_option(registry, name.substr(2)) : nullptr;
        if (entry && entry->type == RC_BOOL) return rc_assign_value(*entry, "0", priority);
        report_unknown_option(word);
        return false;
    }
    // A bool takes no word from the line: in "-sound 0" the 0 is left as a plain word.
    if (entry->type == RC_BOOL) return rc_assign_value(*entry, "1", priority);
    if (!rc_entry_requires_arg(*entry)) return rc_assign_value(*entry, {}, priority);

    if (words.empty()) {
        std::fprintf(stderr, "error: %s requires an argument\n", std::string(word).c_str());
        return false;
    }
    // Taken whatever it looks like, so a value may start with a dash, as -5 does.
    const std::string_view value = words.front();
    words = words.subspan(1);
    return rc_assign_value(*entry, value, priority);
}

constexpr std::string_view blanks = " \t";

void skip_blanks(std::string_view& line) {
    line.remove_prefix(std::min(line.find_first_not_of(blanks), line.size()));
}

// Takes the text up to the next of `delimiters`, and that delimiter.
std::string take_until(std::string_view& line, std::string_view delimiters) {
    const std::string text(line.substr(0, line.find_first_of(delimiters)));
    // Without a delimiter the text is the whole rest, and the bound keeps the step past it inside
    // the line. A quote that is never closed thus runs to the end.
    line.remove_prefix(std::min(text.size() + 1, line.size()));
    return text;
}

std::string take_token(std::string_view& line) {
    skip_blanks(line);
    return take_until(line, blanks);
}

// Nothing means that no value was written; "" gives an empty value. The opening quote becomes the
// delimiter, so the other kind may stand inside.
std::optional<std::string> take_value(std::string_view& line) {
    skip_blanks(line);
    if (line.empty()) return std::nullopt;
    if (line.front() != '"' && line.front() != '\'') return take_token(line);
    const std::string_view quote = line.substr(0, 1);
    line.remove_prefix(1);
    return take_until(line, quote);
}

// The next line without its line feed, or the first piece of a longer one. Nothing at the end of the text.
std::optional<std::string> read_line_piece(std::istream& text) {
    std::string piece;
    // The size is tested before a character is fetched, so the one that no longer fits stays for
    // the next piece.
    for (char c; piece.size() < longest_ini_line && text.get(c);) {
        if (c == '\n') return piece;
        piece += c;
    }
    if (piece.empty()) return std::nullopt;
    return piece;
}

struct LinePlace {
    std::string file_name;
    int number = 0;
};

bool parse_line(rc_struct& registry, std::string_view line, const LinePlace& place, int priority) {
    line = line.substr(0, line.find('\r'));
    const std::string name = take_token(line);
    if (name.empty() || name.front() == '#') return true;
    const std::optional<std::string> value = take_value(line);
    const std::string trailer = take_token(line);

    rc_entry* entry = rc_get_option(registry, name);
    if (!entry) {
        std::fprintf(stderr, "error: unknown option %s, on line %d of file: %s\n", name.c_str(), place.number,
                     place.file_name.c_str());
        return false;
    }
    if (!value && rc_entry_requires_arg(*entry)) {
        std::fprintf(stderr, "error: %s requires an argument, on line %d of file: %s\n", name.c_str(),
                     place.number, place.file_name.c_str());
        return false;
    }
    // Only a comment may follow the value. The checks come before the assignment, so a malformed
    // line stores nothing.
    if (!trailer.empty() && trailer.front() != '#') {
        std::fprintf(stderr, "error: trailing garbage: \"%s\" on line: %d of file: %s\n", trailer.c_str(),
                     place.number, place.file_name.c_str());
        return false;
    }
    return rc_assign_value(*entry, value.value_or(""), priority);
}

// Follows links at any depth and yields pointers to the original rows, so callers change the
// tables themselves. A table that linked back to itself would never end.
void collect_rows(OptionTable table, std::vector<rc_entry*>& rows) {
    for (rc_entry& entry : table) {
        if (const auto* link = std::get_if<LinkedTable>(&entry.dest)) {
            collect_rows({link->rows, link->count}, rows);
        } else {
            rows.push_back(&entry);
        }
    }
}

}  // namespace

bool rc_register_option(rc_struct& registry, OptionTable table) {
    // Defaults come first: a table whose default is refused is not linked.
    if (!rc_apply_defaults(table)) return false;
    registry.entries.push_back(rc_link(table));
    return true;
}

bool rc_unregister_option(rc_struct& registry, OptionTable table) {
    const auto links_table = [&](const rc_entry& link) {
        return std::get<LinkedTable>(link.dest).rows == table.data();
    };
    // Searches from the back, so a table registered twice loses its newest link.
    const auto last = std::find_if(registry.entries.rbegin(), registry.entries.rend(), links_table);
    if (last == registry.entries.rend()) return false;
    registry.entries.erase(std::prev(last.base()));
    return true;
}

std::vector<rc_entry*> rc_rows(OptionTable table) {
    std::vector<rc_entry*> rows;
    collect_rows(table, rows);
    return rows;
}

bool rc_apply_defaults(OptionTable table) {
    return std::ranges::all_of(rc_rows(table), [](rc_entry* entry) {
        // Passing the row's own priority lets the default through the priority check and leaves
        // that priority as it was.
        return entry->deflt.empty() || rc_assign_value(*entry, entry->deflt, entry->priority);
    });
}

// Numbers and priorities keep their state; only strings and files are emptied.
void rc_free_values(OptionTable table) {
    for (const rc_entry* entry : rc_rows(table)) {
        if (entry->type == RC_STRING) std::get<std::string*>(entry->dest)->clear();
        if (entry->type == RC_FILE) std::get<StdioFile*>(entry->dest)->reset();
    }
}

void rc_free(rc_struct& registry) {
    // The links must still be there, as they lead to the variables.
    rc_free_values(registry.entries);
    registry = {};
}

rc_entry* rc_find_option(OptionTable table, std::string_view name) {
    // Rows without a short name hold an empty one, which an empty name would match.
    if (name.empty()) return nullptr;
    for (rc_entry* entry : rc_rows(table)) {
        // A heading keeps its title in `name`, but has no value to set.
        if (entry->type == RC_GROUP) continue;
        if (entry->name == name || entry->shortname == name) return entry;
    }
    return nullptr;
}

rc_entry* rc_get_option(rc_struct& registry, std::string_view name) {
    return rc_find_option(registry.entries, name);
}

bool rc_set_option(rc_struct& registry, std::string_view name, std::string_view value, int priority) {
    rc_entry* entry = require_option(registry, name);
    return entry && rc_assign_value(*entry, value, priority);
}

std::optional<bool> rc_option_requires_arg(rc_struct& registry, std::string_view name) {
    const rc_entry* entry = require_option(registry, name);
    if (!entry) return std::nullopt;
    return rc_entry_requires_arg(*entry);
}

std::optional<int> rc_get_priority(rc_struct& registry, std::string_view name) {
    const rc_entry* entry = require_option(registry, name);
    if (!entry) return std::nullopt;
    return rc_entry_get_priority(*entry);
}

std::span<const std::string> rc_get_arguments(const rc_struct& registry) {
    return registry.words;
}

bool rc_parse_commadline(rc_struct& registry, std::span<const char* const> words, int priority,
                         const WordCallback& on_word) {
    if (!words.empty()) words = words.subspan(1);
    while (!words.empty()) {
        const std::string_view word = words.front();
        if (word.starts_with('-')) {
            if (!take_option(registry, words, priority)) return false;
            // take_option has already moved `words` on, past the value too if it took one.
            continue;
        }
        registry.words.emplace_back(word);
        if (on_word && !on_word(word)) return false;
        words = words.subspan(1);
    }
    return true;
}

bool rc_parse_stream(rc_struct& registry, std::istream& text, std::string_view file_name, int priority,
                     OnBadLine on_bad_line) {
    LinePlace place{std::string(file_name)};
    while (const std::optional<std::string> line = read_line_piece(text)) {
        ++place.number;
        if (parse_line(registry, *line, place, priority)) continue;
        // The message is already out. Lines before the bad one keep their effect, and when bad
        // lines are ignored the result is still true.
        if (on_bad_line == OnBadLine::stop) return false;
        std::fputs("   ignoring line\n", stderr);
    }
    return true;
}

long long rc_processor_time_us() {
    constexpr long long microseconds_per_second = 1'000'000;
    const std::clock_t ticks = std::clock();
    if (ticks == static_cast<std::clock_t>(-1)) return -1;
    // Multiplying first keeps the fraction of a second: 1500 ticks at 1000 a second give 1500000.
    return static_cast<long long>(ticks) * microseconds_per_second / CLOCKS_PER_SEC;
}

}  // namespace qova
