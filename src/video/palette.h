// The palette: from the colours a game sets to the pens that are drawn. On an indexed screen a pen is the
// number of a colour that the display keeps; on a direct-colour screen it is the pixel value itself.
//
// The board's own colours come first, then a shadowed and a highlighted copy of each where it asks for them.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "base/types.h"
#include "osd/display.h"

namespace qova {

// The shadowed pen of each pen. Empty on a direct-colour screen.
inline std::span<const u16> palette_shadow_table;

// The display's pixel values for pure red, green and blue. Set on a direct-colour screen only.
inline std::array<u32, 3> direct_rgb_pens{};

// Lends the machine its pens and colour tables. Comes before the graphics are decoded.
[[nodiscard]] bool palette_startup();

// Fills them in. Comes after the display is open and the user interface has its font. Fails when the
// display cannot take the colours.
[[nodiscard]] bool palette_setup();

void palette_shutdown();

// With the copies.
int palette_total_colors();

void palette_set_color(int color, u8 r, u8 g, u8 b);

// As the game set it, before brightness. Black outside the palette.
Rgb palette_get_color(int color);

// What a pixel of the screen shows, also one in the user interface's black or white.
Rgb palette_pen_color(u32 pen);

void palette_set_brightness(int color, double brightness);
void palette_set_shadow_factor(double factor);
void palette_set_highlight_factor(double factor);

// A board's palette_init for three 4-bit PROMs, one after the other: red, green, blue.
void palette_convert_proms(std::span<Rgb> palette, std::span<u16> colortable, std::span<const u8> proms);

// A key that leaves nothing out: no pen has all its bits set.
constexpr u32 no_transparent_pen = 0xffffffff;

// The key for a draw that leaves this palette colour out.
u32 pen_to_leave_out(u32 color);

// Which entry of the machine's remapped colour table this is, if it is one.
std::optional<size_t> colortable_entry(const u32* pen);

// A pen without a shadowed twin stays as it is.
inline u32 shadowed_pen(u32 pen) {
    return pen < palette_shadow_table.size() ? palette_shadow_table[pen] : pen;
}

}  // namespace qova
