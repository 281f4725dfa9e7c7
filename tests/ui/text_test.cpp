// Wrapping, the font's glyphs and the language file.
#include "ui/text.h"

#include <gmock/gmock.h>

#include <set>

#include "files/open.h"
#include "support/temp_directory.h"
#include "ui/font_data.h"
#include "ui/wrap.h"

namespace qova {
namespace {

using Lines = std::vector<std::string_view>;

// A line that is exactly full takes its newline along without an empty line after it, and a final
// newline adds none. A word longer than the width starts a new line and is cut every eight
// characters; its rest, "g", shares a line with the words that follow.
TEST(Wrap, BreaksAtBlanksAndNewlines) {
    const struct {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one two three", {"one two", "three"}},
        {"one four five", {"one four", "five"}},
        {"12345678\nnext", {"12345678", "next"}},
        {"\na\n\n", {"", "a", ""}},
        {"a 0123456789abcdefg and on we go", {"a", "01234567", "89abcdef", "g and on", "we go"}},
        {" 0123456789", {" 0123456", "789"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(wrap_text(text, 8), lines) << text;

    // Unlike wrap_text, which fills the first line with "one four", this breaks the same text into
    // three lines. A message that fits stays whole.
    EXPECT_EQ(wrap_message("one four five", 8), (Lines{"one", "four", "five"}));
    EXPECT_EQ(wrap_message("one four", 8), Lines{"one four"});
    // A width below one is taken as one, so the wrapping still advances.
    EXPECT_EQ(wrap_text("ab", -3), (Lines{"a", "b"}));
}

// The listed codes must be empty and no others, which catches a lost glyph as well as a stray one.
// Only printable ASCII has to be distinct; insert() reports a repeated shape.
TEST(Font, HasADistinctGlyphForEveryCharacterThatIsNotBlank) {
    const std::set<int> blank = {0, 1, 14, 32, 128, 129, 141, 142, 143, 144, 157, 158, 160};
    std::set<std::vector<u8>> ascii;
    for (int code = 0; code < glyph_count; ++code) {
        const std::vector<u8> rows(&ui_font_data[code * glyph_height],
                                   &ui_font_data[code * glyph_height] + glyph_height);
        EXPECT_EQ(std::ranges::count(rows, 0) == glyph_height, blank.contains(code)) << code;
        if (code >= ' ' && code <= '~') {
            EXPECT_TRUE(ascii.insert(rows).second) << code;
        }
    }
}

// In [Strings] a line with the built-in text is followed by its translation. "Volume " has a
// trailing blank and matches nothing, "Gamma" has no line after it, and the "Off" in another
// section does not count. Keys are case-sensitive, so "author" leaves the field empty.
TEST(LanguageFile, ReplacesOnlyTheTextsThatItQuotesExactly) {
    const TempDirectory directory;
    write_file("german.lng",
               "; a comment\n[LangInfo]\nVersion=3\nLanguage=Deutsch\nauthor=nobody\n\n"
               "[Other]\nOff\nwrong\n"
               "[Strings]\r\nOn\r\nEin\r\nVolume \nwrong\nBrightness\nHelligk\xe4it\nGamma");
    const LangInfo info = uisting_init(osd_fopen("", "german", FileKind::language).get());
    EXPECT_EQ(info.version, 3);
    EXPECT_EQ(info.language, "Deutsch");
    EXPECT_EQ(info.author, "");
    EXPECT_EQ(ui_on_off(true), "Ein");
    EXPECT_EQ(ui_on_off(false), "Off");
    EXPECT_EQ(ui_get_string(UiText::volume), "Volume");
    EXPECT_EQ(ui_get_string(UiText::brightness), "Helligk\xe4it");
    EXPECT_EQ(ui_get_string(UiText::gamma), "Gamma");

    // Without a file the built-in texts return, which also undoes this test's translations for
    // later ones.
    uisting_init(nullptr);
    EXPECT_EQ(ui_on_off(true), "On");
}

}  // namespace
}  // namespace qova
