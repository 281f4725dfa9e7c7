// Walks the sprite list and draws each strip's lines within a band of rows.
#include "drivers/neogeo/sprites.h"

#include <utility>

#include "drivers/neogeo/sprite_line.h"

namespace qova {
namespace {

constexpr int sprite_count = 384;
constexpr int tile_height = 16;
constexpr int max_tiles_high = 32;
constexpr int full_height = max_tiles_high * tile_height;
constexpr int half_height = full_height / 2;
constexpr size_t line_bytes = sizeof(SpriteLine);
constexpr size_t tile_bytes = tile_height * line_bytes;
constexpr int full_width = 15;

// Positions have nine bits and wrap around.
constexpr int position_range = 512;

// Video RAM begins with a list of 32 (tile, attributes) pairs for each sprite. These hold one word for each.
constexpr int shrink_table = 0x8000;
constexpr int vertical_table = 0x8200;
constexpr int horizontal_table = 0x8400;
constexpr u16 chained = 0x0040;

// A tile's attributes. The high byte is its palette, and bits 4-6 extend its number.
constexpr u16 flip_x = 0x0001;
constexpr u16 flip_y = 0x0002;
constexpr u16 animate_four = 0x0004;
constexpr u16 animate_eight = 0x0008;

// Spreads the eight bits of one plane over eight pixels.
constexpr auto plane_to_pixels = [] {
    std::array<u32, 256> table{};
    for (u32 plane = 0; plane < table.size(); ++plane) {
        for (int x = 0; x < 8; ++x) table[plane] |= u32{bit(plane, x)} << (4 * x);
    }
    return table;
}();

// The two chips of a pair alternate byte by byte, so the planes come in the order 0, 2, 1, 3.
u32 pack_eight_pixels(const u8* planes) {
    return plane_to_pixels[planes[0]] | plane_to_pixels[planes[2]] << 1 | plane_to_pixels[planes[1]] << 2 |
           plane_to_pixels[planes[3]] << 3;
}

constexpr auto line_shrinkers = []<int... zoom_x>(std::integer_sequence<int, zoom_x...>) {
    return std::array{LineShrinker(zoom_x)...};
}
(std::make_integer_sequence<int, 16>());

struct Strip {
    int x = 0;
    int y = 0;
    int lines = 0;
    int zoom_x = full_width;
    int zoom_y = 255;
    const u16* tile_list = nullptr;
};

// The last 16 positions lie off the left edge.
int signed_x(int x) {
    return x >= position_range - sprite_width ? x - position_range : x;
}

// A chained sprite goes to the right of the one before it, and shares its top, height and vertical shrink.
void step_to_sprite(Strip& strip, std::span<const u16, neogeo_vram_words> vram, int sprite) {
    const u16 shrink = vram[shrink_table + sprite];
    const u16 vertical = vram[vertical_table + sprite];
    if (vertical & chained) {
        strip.x = signed_x(strip.x + strip.zoom_x + 1);
    } else {
        strip.x = signed_x(vram[horizontal_table + sprite] >> 7);
        strip.y = position_range - (vertical >> 7);
        strip.lines = tile_height * std::min(vertical & 0x3f, max_tiles_high);
        strip.zoom_y = shrink & 0xff;
    }
    strip.zoom_x = shrink >> 8 & 0xf;
    strip.tile_list = &vram[2 * max_tiles_high * sprite];
}

struct Tile {
    const u8* pixels = nullptr;  // null when it is blank
    u16 first_color = 0;
    bool mirrored = false;
    int line_flip = 0;

    SpriteLine line(size_t y) const { return load_le<SpriteLine>(pixels + y * line_bytes); }
};

// Lines of a strip that follow each other both on the screen and in the zoom ROM. For each, the ROM has a
// byte that names a tile of the strip in its high half, and a line of that tile in its low half.
struct LineRun {
    const u8* source;
    const u8* end;
    u32 source_flip;  // the bits that are inverted in those names
    u16* row;
    std::ptrdiff_t pitch;

    // Moves past the lines that show the same tile as the first, and tells `visit` which of its lines each
    // is.
    void pass_tile(int line_flip, auto visit) {
        // The key holds the first name's tile and both vertical flips: the lower half's mirror and the
        // tile's own, which cancel where both apply. A name XORed with it leaves the line to draw, which
        // stays below 16 exactly as long as the names show the same tile.
        const size_t key = (*source & 0xf0) | ((source_flip ^ line_flip) & 0x0f);
        for (size_t y = *source ^ key; y < tile_height; y = *source ^ key) {
            visit(row, y);
            row += pitch;
            if (++source == end) break;
        }
    }
};

class StripDrawer {
public:
    StripDrawer(PixelBitmap& colors, const SpriteScene& scene) : colors_(colors), scene_(scene) {
        // An extension bit is wired up only when the ROMs are large enough to need it.
        for (const u32 extension : {0x10000, 0x20000, 0x40000}) {
            if (scene.pen_usage.size() > extension) number_mask_ |= extension;
        }
    }

    // Draws lines `first` up to, but not including, `end`. Their rows do not wrap around.
    void draw(const Strip& strip, int first, int end) {
        end = std::min(end, strip.lines);
        if (first >= end) return;
        const u8* const zoom_row = &scene_.zoom_rom[half_height * strip.zoom_y];
        const int pitch = colors_.rowpixels;
        u16* const top = colors_.line<u16>((strip.y + first) % position_range) + strip.x;

        // The zoom ROM describes the upper half of a strip. The lower is its mirror image, from the bottom
        // up.
        const int middle = std::clamp(half_height, first, end);
        if (first < middle) draw_run(strip, {zoom_row + first, zoom_row + middle, 0, top, pitch});
        if (middle < end) {
            u16* const bottom = top + (end - 1 - first) * pitch;
            draw_run(strip, {zoom_row + (full_height - end), zoom_row + (full_height - middle),
                             full_height - 1, bottom, -pitch});
        }
    }

private:
    void draw_run(const Strip& strip, const LineRun& run) {
        if (strip.zoom_x == full_width) {
            draw_tiles(strip.tile_list, run, [](SpriteLine line) { return line; });
        } else {
            draw_tiles(strip.tile_list, run, line_shrinkers[strip.zoom_x]);
        }
    }

    template <class Shrink>
    [[gnu::noinline]] void draw_tiles(const u16* tile_list, LineRun run, Shrink shrink) {
        while (run.source != run.end) {
            // In the lower half the flip turns slot t of the name into 31 - t, one of the tiles 16 to 31.
            const size_t slot = (*run.source ^ run.source_flip) / tile_height;
            const Tile tile = look_up(tile_list[2 * slot], tile_list[2 * slot + 1]);
            const auto draw_line = [&](u16* row, SpriteLine line) {
                neogeo_draw_sprite_line(row, shrink(line), tile.first_color);
            };
            if (!tile.pixels) {
                run.pass_tile(0, [](u16*, size_t) {});
            } else if (tile.mirrored) {
                // The shrink picks pixels by their place on the screen, not in the tile, so a mirrored line
                // is turned round before it is shrunk.
                run.pass_tile(tile.line_flip,
                              [&](u16* row, size_t y) { draw_line(row, mirrored(tile.line(y))); });
            } else {
                run.pass_tile(tile.line_flip, [&](u16* row, size_t y) { draw_line(row, tile.line(y)); });
            }
        }
    }

    [[gnu::always_inline]] Tile look_up(u16 tile_word, u16 attributes) const {
        u32 number = (tile_word | bits(attributes, 4, 3) << 16) & number_mask_;
        const u32 animated = attributes & animate_eight ? 7 : attributes & animate_four ? 3 : 0;
        number = (number & ~animated) | ((number + scene_.animation_counter) & animated);

        const auto tile_count = static_cast<u32>(scene_.pen_usage.size());
        if (number >= tile_count) number %= tile_count;
        if (scene_.pen_usage[number] <= 1) return {};
        return {.pixels = &scene_.tiles[number * tile_bytes],
                .first_color = static_cast<u16>(16 * (attributes >> 8)),
                .mirrored = (attributes & flip_x) != 0,
                .line_flip = attributes & flip_y ? tile_height - 1 : 0};
    }

    PixelBitmap& colors_;
    const SpriteScene scene_;
    u32 number_mask_ = 0xffff;
};

}  // namespace

void convert_sprite_rom(std::span<u8> rom) {
    for (; rom.size() >= tile_bytes; rom = rom.subspan(tile_bytes)) {
        // The ROM holds the right halves of all lines, and then the left halves.
        const auto planar = load<std::array<u8, tile_bytes>>(rom.data());
        for (int line = 0; line < tile_height; ++line) {
            const SpriteLine left = pack_eight_pixels(&planar[tile_bytes / 2 + 4 * line]);
            const SpriteLine right = pack_eight_pixels(&planar[4 * line]);
            store_le(&rom[line * line_bytes], left | right << 32);
        }
    }
}

void draw_sprites(PixelBitmap& colors, const SpriteScene& scene, int first_row, int last_row) {
    StripDrawer drawer(colors, scene);
    Strip strip;
    for (int sprite = 0; sprite < sprite_count; ++sprite) {
        step_to_sprite(strip, scene.vram, sprite);
        if (strip.lines == 0 || strip.x <= -sprite_width || strip.x >= colors.width) continue;

        // The band may hold the strip's end, its beginning, or both.
        const int first = (first_row - strip.y) & (position_range - 1);
        const int end = first + last_row - first_row + 1;
        drawer.draw(strip, first, end);
        drawer.draw(strip, 0, end - position_range);
    }
}

}  // namespace qova
