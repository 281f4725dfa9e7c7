// The inside of a layer. Logical terms are the driver's; cached terms are those of the layer's picture, which
// is kept turned and mirrored as the screen shows it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "video/palette.h"
#include "video/tilemap/tilemap.h"

namespace qova {

// The byte that the transparency bitmap has for each pixel.
constexpr u8 pixel_category_bits = 0x0f;
constexpr u8 pixel_in_front = 0x10;  // simply "opaque", unless the layer is split
constexpr u8 pixel_in_back = 0x20;

// A tile's state is this, or else the bits of that byte in which its pixels differ.
constexpr u8 tile_dirty = 0x80;

// Renders the tile whose top left pixel is (x, y), and gives its state.
using TileRenderer = u8 (*)(TilemapRecord& layer, const TileInfo& tile, u32 cached_flags, int x, int y);

// Scrolling along one of the game's axes.
struct LogicalScroll {
    int bands = 1;
    std::vector<int> values;
    int offset = 0;
    int offset_flipped = 0;
};

// Scrolling along one of the screen's axes: where the layer's origin lies for each band.
struct CachedScroll {
    int bands = 1;
    std::vector<int> origins;

    std::span<const int> in_use() const { return std::span(origins).first(bands); }
};

struct SplitMasks {
    u32 foreground = 0;
    u32 background = 0;

    bool operator==(const SplitMasks&) const = default;
};

struct TilemapRecord {
    TileInfoFunction tile_info_fn;
    MemoryOffsetFunction memory_offset_fn;
    u32 type;
    TileRenderer tile_renderer;

    int logical_cols;
    int logical_rows;
    int cached_cols;
    int cached_rows;
    int tile_width;  // cached
    int tile_height;
    PixelBitmap pixmap;
    PixelBitmap transparency_bitmap;

    std::vector<u8> tile_state;  // by cached index, as is the next
    std::vector<u32> cached_to_offset;
    std::vector<std::optional<u32>> offset_to_cached;

    bool enabled = true;
    u32 flip_attributes = 0;
    int orientation = 0;  // the screen's, with those flips
    u32 transparent_value = no_transparent_pen;
    std::array<SplitMasks, tile_split_groups> split_masks{};

    LogicalScroll logical_rowscroll;
    LogicalScroll logical_colscroll;
    CachedScroll cached_rowscroll;
    CachedScroll cached_colscroll;

    ClipRect logical_clip;
    ClipRect cached_clip;

    int tile_depth = 0;
    int colour_group_shift = 0;
    std::vector<u8> colour_group_table;
};

// The game's x and y flips, as flips of the screen's axes.
constexpr u32 flips_on_screen(u32 flips, int orientation) {
    if (!(orientation & ORIENT_SWAP_XY)) return flips & (ORIENT_FLIP_X | ORIENT_FLIP_Y);
    return (flips & ORIENT_FLIP_X ? ORIENT_FLIP_Y : 0) | (flips & ORIENT_FLIP_Y ? ORIENT_FLIP_X : 0);
}

TileRenderer select_tile_renderer(u32 type);

// Renders a tile if it is dirty, and gives its state.
u8 tilemap_render_tile(TilemapRecord& layer, TileInfo& tile, int cached_col, int cached_row);

}  // namespace qova
