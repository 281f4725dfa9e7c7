// The title and the font of the fix layer.
#include <cmath>
#include <string_view>

#include "art.h"

namespace qova::demo {
namespace {

// Draws the two kinds of lettering on the fix layer. The font comes from dot patterns held as
// text, which glyph_pen widens and gives a shadow. The logo is computed from each pixel's distance
// to the centre lines of its letters, so that its face, rim, outline and shadow are just bands of
// growing distance.
constexpr int glyph_width = 5;
constexpr int glyph_height = 7;

// Each string holds one dot row of all the sheet's characters side by side, in the order of
// `characters`, with a blank column between them.
struct GlyphSheet {
    std::string_view characters;
    std::string_view rows[glyph_height];
};

// clang-format off
constexpr GlyphSheet font[] = {
    {"ABCDEFGHIJKLMN",
     {".###. ####. .#### ####. ##### ##### .#### #...# .###. ....# #...# #.... #...# #...#",
      "#...# #...# #.... #...# #.... #.... #.... #...# ..#.. ....# #..#. #.... ##.## ##..#",
      "#...# #...# #.... #...# #.... #.... #.... #...# ..#.. ....# #.#.. #.... ##### ##..#",
      "##### ####. #.... #...# ####. ####. #..## ##### ..#.. ....# ##... #.... #.#.# #.#.#",
      "#...# #...# #.... #...# #.... #.... #...# #...# ..#.. #...# #.#.. #.... #...# #..##",
      "#...# #...# #.... #...# #.... #.... #...# #...# ..#.. #...# #..#. #.... #...# #..##",
      "#...# ####. .#### ####. ##### #.... .#### #...# .###. .###. #...# ##### #...# #...#"}},
    {"OPQRSTUVWXYZ-.",
     {".###. ####. .###. ####. .#### ##### #...# #...# #...# #...# #...# ##### ..... .....",
      "#...# #...# #...# #...# #.... ..#.. #...# #...# #...# #...# #...# ....# ..... .....",
      "#...# #...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. #...# ...#. ..... .....",
      "#...# ####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. .###. ..#.. .###. .....",
      "#...# #.... #.#.# #.#.. ....# ..#.. #...# .#.#. ##### .#.#. ..#.. .#... ..... .....",
      "#...# #.... #..#. #..#. ....# ..#.. #...# .###. ##.## #...# ..#.. #.... ..... .##..",
      ".###. #.... .##.# #...# ####. ..#.. .###. ..#.. #...# #...# ..#.. ##### ..... .##.."}},
    {"0123456789!:>",
     {".###. ..#.. ####. ####. #..#. ##### .###. ##### .###. .###. ..#.. ..... #....",
      "#...# .##.. ....# ....# #..#. #.... #.... ....# #...# #...# ..#.. ..#.. ###..",
      "#...# ..#.. ....# ....# #..#. ####. #.... ...#. #...# #...# ..#.. ..#.. ####.",
      "#...# ..#.. .###. .###. ##### ....# ####. ..#.. .###. .#### ..#.. ..... #####",
      "#...# ..#.. #.... ....# ...#. ....# #...# ..#.. #...# ....# ..#.. ..#.. ####.",
      "#...# ..#.. #.... ....# ...#. ....# #...# ..#.. #...# ....# ..... ..#.. ###..",
      ".###. .###. ##### ####. ...#. ####. .###. ..#.. .###. .###. ..#.. ..... #...."}},
};
// clang-format on

bool is_dot(char character, int x, int y) {
    // Callers ask for places left of and above the glyph when they look for strokes and shadows,
    // so these have to count as empty.
    if (x < 0 || x >= glyph_width || y < 0 || y >= glyph_height) return false;
    for (const GlyphSheet& sheet : font) {
        const std::size_t place = sheet.characters.find(character);
        // A glyph takes six places, its five dots and the gap: C, at place 2, starts at column 12.
        if (place != std::string_view::npos) return sheet.rows[y][place * (glyph_width + 1) + x] == '#';
    }
    // Characters in no sheet, such as the space and the small letters, are blank.
    return false;
}

// Every dot is drawn two pixels wide, for a bold face.
bool is_stroke(char character, int x, int y) {
    return is_dot(character, x, y) || is_dot(character, x - 1, y);
}

// The centre line from one end to the other. The ends must differ, as distance_to divides by the
// squared length.
struct Stroke {
    double x1, y1, x2, y2;
};

double distance_to(const Stroke& stroke, double x, double y) {
    const double dx = stroke.x2 - stroke.x1;
    const double dy = stroke.y2 - stroke.y1;
    // How far along the stroke the nearest point lies, from 0 to 1. The clamp makes the ends
    // round. For the bar of the A, from (146, 32) to (162, 32), the point (154, 30) gives 0.5 and
    // a distance of 2.
    const double along =
        std::clamp(((x - stroke.x1) * dx + (y - stroke.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - stroke.x1 - along * dx, y - stroke.y1 - along * dy);
}

// How far a point is from the centre lines of the word QOVA, which leans to the right.
double distance_to_title(double x, double y) {
    constexpr double ring_centers[] = {30, 76};
    constexpr Stroke strokes[] = {
        {33, 31, 46, 44},                                          // the tail of the Q
        {103, 9, 119, 39}, {119, 39, 135, 9},                      // V
        {138, 39, 154, 9}, {154, 9, 170, 39}, {146, 32, 162, 32},  // A
    };
    // The lean comes from shifting the point, not the letters: at y = 4 it is moved 4 to the left,
    // so the letters appear 4 further right there. Row 24 stays in place.
    x += (y - 24) * 0.2;
    double nearest = 1000;
    for (const double center : ring_centers) {
        // The distance to the circle's line, counted alike from inside and outside, which makes a
        // ring of radius 15.5 for the Q and the O.
        nearest = std::min(nearest, std::abs(std::hypot(x - center, y - 24) - 15.5));
    }
    for (const Stroke& stroke : strokes) nearest = std::min(nearest, distance_to(stroke, x, y));
    return nearest;
}

Paint logo_at(int x, int y, int /*frame*/) {
    constexpr Color upper[] = {rgb(0x40b8ff), rgb(0xffffff)};
    constexpr Color lower[] = {rgb(0xe84890), rgb(0xffa050), rgb(0xfff0a0)};
    constexpr double face = 4.2;
    constexpr int waist = 25;
    const double distance = distance_to_title(x, y);
    if (distance < face) {
        if (y < waist) return gradient(upper, banded((y - 4.0) / (waist - 4), 6));
        return gradient(lower, banded((y - waist) / 20.0, 6));
    }
    if (distance < face + 1.1) return rgb(0xffffff);
    if (distance < face + 2.4 || distance_to_title(x - 2, y - 3) < face + 2) return rgb(0x140c30);
    return std::nullopt;
}

}  // namespace

// The size is a whole number of 8 x 8 tiles, 22 by 7, as draw_graphics counts the logo's columns
// and rows by dividing by 8. The offsets move the word into this frame.
Image paint_logo() {
    return paint(176, 56, 1, Shading::flat,
                 [](int x, int y, int frame) { return logo_at(x + 8, y - 2, frame); })[0];
}

// The letter is tested first, so it covers its own shadow, which falls below and to the lower
// right. Strokes reach column 5 and row 6, and their shadow column 6 and row 7, so both fit the
// tile.
u8 glyph_pen(char character, int x, int y) {
    if (is_stroke(character, x, y)) return static_cast<u8>(2 + y);
    return is_stroke(character, x - 1, y - 1) || is_stroke(character, x, y - 1) ? 1 : 0;
}

}  // namespace qova::demo
