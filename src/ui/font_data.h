// The glyphs of the UI font as bits: ASCII, Latin-1, and the menus' arrows among the control codes.
#pragma once

#include <array>

#include "base/types.h"

namespace qova {

constexpr int glyph_count = 256;
constexpr int glyph_width = 6;
constexpr int glyph_height = 8;

// One byte for each row of each glyph, from the top; bit 7 is the leftmost pixel.
using FontData = std::array<u8, glyph_count * glyph_height>;
extern const FontData ui_font_data;

}  // namespace qova
