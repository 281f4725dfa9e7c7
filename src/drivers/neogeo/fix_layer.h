// The fix layer: 40 x 32 tiles of 8 x 8 pixels that lie over the sprites and do not scroll.
#pragma once

#include <span>

#include "drivers/neogeo/sprites.h"

namespace qova {

constexpr size_t neogeo_fix_rom_size = 0x20000;

struct FixScene {
    std::span<const u16, neogeo_vram_words> vram;
    std::span<const u8, neogeo_fix_rom_size> rom;
    std::span<const u32> pen_usage;  // one word for each of the 4096 tiles
};

// Draws rows `first_row` to `last_row` as colour numbers, like draw_sprites.
void draw_fix_layer(PixelBitmap& colors, const FixScene& scene, int first_row, int last_row);

}  // namespace qova
