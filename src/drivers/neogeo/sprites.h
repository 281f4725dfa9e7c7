// The sprite generator: 384 strips, one tile wide and up to 32 high, that can shrink and be chained side by
// side. It yields colour numbers, and knows nothing of pens or of which way the screen is turned.
#pragma once

#include <span>

#include "machine/bitmap.h"

namespace qova {

constexpr size_t neogeo_vram_words = 0x10000;
constexpr size_t neogeo_zoom_rom_size = 0x10000;

// Turns the sprite ROMs' bit planes into packed tiles, in place: 16 lines of 8 bytes, each a little-endian
// SpriteLine.
void convert_sprite_rom(std::span<u8> rom);

struct SpriteScene {
    std::span<const u16, neogeo_vram_words> vram;
    std::span<const u8> tiles;       // packed
    std::span<const u32> pen_usage;  // one word for each tile; there is at least one
    std::span<const u8, neogeo_zoom_rom_size> zoom_rom;
    u32 animation_counter;
};

// Draws rows `first_row` to `last_row` into a 16-bit bitmap of 320 x 256, and into its guard columns.
void draw_sprites(PixelBitmap& colors, const SpriteScene& scene, int first_row, int last_row);

}  // namespace qova
