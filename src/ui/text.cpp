/*
 * Looks up interface texts, preferring a translation over the built-in table. uisting_init fills
 * the shared map from a language file, section by section, and each later lookup reads that map. A
 * text the file does not translate falls back to the built-in one.
 */
#include "ui/text.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "files/file.h"
#include "ui/default_text.h"

namespace qova {
namespace {

constexpr size_t max_line_length = 255;

// ui_get_string indexes the table by the enum's number, so an entry out of order would show the
// wrong text; this stops the build instead.
constexpr bool table_follows_enum() {
    size_t index = 0;
    for (const DefaultText& entry : ui_default_text) {
        if (entry.id != static_cast<UiText>(index++)) return false;
    }
    return true;
}
static_assert(table_follows_enum());

std::map<UiText, std::string> ui_translated_text;

void read_info_line(std::string_view line, LangInfo& info) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    // Without a leading number, the version keeps its value.
    if (key == "Version") std::from_chars(value.data(), value.data() + value.size(), info.version);
    if (key == "Language") info.language = value;
    if (key == "Author") info.author = value;
    if (key == "Font") info.font = value;
}

void read_translation(std::string_view original, FakeFileHandle& file) {
    const auto entry = std::ranges::find(ui_default_text, original, &DefaultText::text);
    // The next line is not consumed here, so it is tried as an original itself.
    if (entry == std::end(ui_default_text)) return;
    // Taken as it comes, even if it begins with a semicolon or a bracket.
    if (const auto translation = osd_file_gets(file, max_line_length)) {
        ui_translated_text[entry->id] = *translation;
    }
}

}  // namespace

std::string ui_get_string(UiText id) {
    const auto translation = ui_translated_text.find(id);
    if (translation != ui_translated_text.end()) return translation->second;
    return std::string(ui_default_text[static_cast<size_t>(id)].text);
}

std::string ui_on_off(bool on) {
    return ui_get_string(on ? UiText::on : UiText::off);
}

LangInfo uisting_init(FakeFileHandle* file) {
    ui_text_free();
    LangInfo info;
    if (!file) return info;

    std::string section;
    while (const auto line = osd_file_gets(*file, max_line_length)) {
        if (line->empty() || line->starts_with(';')) continue;
        if (line->starts_with('[')) {
            // For "[Strings]" the bracket is at 8, which gives 7 characters.
            section = line->substr(1, line->find(']') - 1);
        } else if (section == "LangInfo") {
            read_info_line(*line, info);
        } else if (section == "Strings") {
            read_translation(*line, *file);
        }
    }
    return info;
}

void ui_text_free() {
    ui_translated_text.clear();
}

}  // namespace qova
