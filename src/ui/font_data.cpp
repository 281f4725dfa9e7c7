// Packs the picture in font_sheet.h into bits and composes the accented letters, all at compile time.
#include "ui/font_data.h"

#include <algorithm>

#include "ui/font_sheet.h"

namespace qova {
namespace {

using Glyph = std::array<u8, glyph_height>;

constexpr int glyphs_per_strip = 16;

// 256 glyphs in strips of 16 make 16 strips, and 8 rows for each give 128 rows of text.
static_assert(std::size(font_sheet) == glyph_count / glyphs_per_strip * glyph_height);
// A row has 16 * 6 - 1 = 95 characters, because the blank last column of the rightmost glyph is
// left out.
static_assert(std::ranges::all_of(font_sheet, [](std::string_view row) {
    return row.size() == glyphs_per_strip * glyph_width - 1;
}));

// Two rows of pixels to lay over a letter, beginning at top_row. Both `letters` and `codes` are
// walked with one index, so they must stay equally long.
struct Accent {
    int top_row;
    std::array<std::string_view, 2> art;
    std::string_view letters;
    std::string_view codes;  // of the accented letters, in the order of `letters`
};

constexpr Accent accents[] = {
    {0, {".#...", "..#.."}, "AEIOUaeiou", "\xc0\xc8\xcc\xd2\xd9\xe0\xe8\xec\xf2\xf9"},            // grave
    {0, {"...#.", "..#.."}, "AEIOUYaeiouy", "\xc1\xc9\xcd\xd3\xda\xdd\xe1\xe9\xed\xf3\xfa\xfd"},  // acute
    {0, {"..#..", ".#.#."}, "AEIOUaeiou", "\xc2\xca\xce\xd4\xdb\xe2\xea\xee\xf4\xfb"},  // circumflex
    {0, {".##.#", "#..#."}, "ANOano", "\xc3\xd1\xd5\xe3\xf1\xf5"},                      // tilde
    {0, {".#.#.", "....."}, "AEIOUYaeiouy", "\xc4\xcb\xcf\xd6\xdc\x9f\xe4\xeb\xef\xf6\xfc\xff"},  // diaeresis
    {0, {".###.", ".#.#."}, "Aa", "\xc5\xe5"},                                                    // ring
    {0, {".#.#.", "..#.."}, "Ss", "\x8a\x9a"},                                                    // caron
    {6, {".....", ".##.."}, "Cc", "\xc7\xe7"},                                                    // cedilla
};

// The first character goes to bit 7, so ".#..." gives 0x40. Art shorter than a glyph leaves the
// remaining pixels blank, which also covers the rightmost glyph of a strip.
constexpr u8 pack_row(std::string_view art) {
    u8 bits = 0;
    for (size_t column = 0; column < art.size(); ++column) {
        if (art[column] == '#') bits |= 0x80 >> column;
    }
    return bits;
}

constexpr Glyph drawn_glyph(int code) {
    Glyph glyph{};
    for (int row = 0; row < glyph_height; ++row) {
        // Code 65 is in strip 4 at place 1, so its picture starts at row 32 and column 6.
        const std::string_view strip_row = font_sheet[code / glyphs_per_strip * glyph_height + row];
        glyph[row] = pack_row(strip_row.substr(code % glyphs_per_strip * glyph_width, glyph_width));
    }
    return glyph;
}

// Frees the two top rows: a capital shrinks to the height of a small letter, and an i loses its dot.
constexpr Glyph with_headroom(char letter) {
    const Glyph rows = drawn_glyph(letter);
    // Capitals come before small letters in ASCII. A capital loses its rows 2 and 4 to become six
    // rows high; a small letter just gives up rows 0 and 1.
    if (letter <= 'Z') return {0, 0, rows[0], rows[1], rows[3], rows[5], rows[6], rows[7]};
    return {0, 0, rows[2], rows[3], rows[4], rows[5], rows[6], rows[7]};
}

constexpr Glyph accented_glyph(char letter, const Accent& accent) {
    // An accent at the top needs the two rows freed. The cedilla starts at row 6 and is merged
    // into the letter at full height.
    Glyph glyph = accent.top_row == 0 ? with_headroom(letter) : drawn_glyph(letter);
    glyph[accent.top_row] |= pack_row(accent.art[0]);
    glyph[accent.top_row + 1] |= pack_row(accent.art[1]);
    return glyph;
}

constexpr FontData pack_font() {
    FontData data{};
    const auto store = [&data](int code, const Glyph& glyph) {
        std::ranges::copy(glyph, data.begin() + code * glyph_height);
    };
    for (int code = 0; code < glyph_count; ++code) store(code, drawn_glyph(code));
    // Runs after the plain glyphs are stored, because it overwrites whatever the sheet has at the
    // accented codes.
    for (const Accent& accent : accents) {
        for (size_t i = 0; i < accent.letters.size(); ++i) {
            // Where char is signed, a code such as 0xc0 would be negative and index before the
            // table without the cast.
            store(static_cast<u8>(accent.codes[i]), accented_glyph(accent.letters[i], accent));
        }
    }
    return data;
}

}  // namespace

constinit const FontData ui_font_data = pack_font();

}  // namespace qova
