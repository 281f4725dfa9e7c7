// A line of a fix tile is drawn as the left half of a sprite line.
#include "drivers/neogeo/fix_layer.h"

#include "drivers/neogeo/sprite_line.h"

namespace qova {
namespace {

// The map is stored column by column. A word is a palette (bits 15-12) and a tile.
constexpr int fix_map = 0x7000;
constexpr int map_columns = 40;
constexpr int map_rows = 32;

constexpr int tile_size = 8;
constexpr size_t tile_bytes = 32;

// A tile is four groups of eight bytes, each with two columns: 4-5, 6-7, 0-1 and 2-3.
SpriteLine tile_line(const u8* tile, int line) {
    return tile[16 + line] | tile[24 + line] << 8 | tile[line] << 16 | u32{tile[8 + line]} << 24;
}

}  // namespace

void draw_fix_layer(PixelBitmap& colors, const FixScene& scene, int first_row, int last_row) {
    const int pitch = colors.rowpixels;
    for (int row = first_row / tile_size; row <= last_row / tile_size; ++row) {
        const int top = row * tile_size;
        const int first_line = std::max(first_row - top, 0);
        const int last_line = std::min(last_row - top, tile_size - 1);
        u16* const first_at = colors.line<u16>(top + first_line);
        for (int column = 0; column < map_columns; ++column) {
            const u16 word = scene.vram[fix_map + map_rows * column + row];
            const u32 number = word & 0x0fff;
            if (scene.pen_usage[number] <= 1) continue;

            const u8* const tile = &scene.rom[number * tile_bytes];
            u16* at = first_at + column * tile_size;
            for (int line = first_line; line <= last_line; ++line, at += pitch) {
                neogeo_draw_sprite_line<tile_size>(at, tile_line(tile, line), 16 * (word >> 12));
            }
        }
    }
}

}  // namespace qova
