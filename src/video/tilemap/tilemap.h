// Scrolling layers of tiles. A driver says how its video memory is laid out and what each tile looks like;
// the layer keeps a picture of itself, and renders a tile again only when it is marked dirty and about to be
// seen. Everything here is in the game's terms, whichever way the screen is turned.
#pragma once

#include <limits>

#include "base/types.h"
#include "machine/bitmap.h"
#include "video/roz.h"

namespace qova {

struct TilemapRecord;

// Which pixels of a layer are transparent.
constexpr u32 TILEMAP_TYPE_OPAQUE = 0;
constexpr u32 TILEMAP_TYPE_TRANSPARENT_PEN = 1;     // those of the transparent value
constexpr u32 TILEMAP_TYPE_SPLIT = 2;               // a front and a back half, each with a mask of pens
constexpr u32 TILEMAP_TYPE_BITMASK = 4;             // each tile brings a bit for each pixel
constexpr u32 TILEMAP_TYPE_TRANSPARENT_COLOUR = 8;  // those whose colour is the transparent value
constexpr u32 TILEMAP_TYPE_PEN_BIT = 16;  // pens with all bits of the value are in front, the rest behind

constexpr u32 TILE_FLIP_X = 0x01;
constexpr u32 TILE_FLIP_Y = 0x02;
constexpr u32 TILE_SWAP_AXES = 0x04;    // square tiles only
constexpr u32 TILE_OPAQUE_ALL = 0x08;   // the transparent pen does not apply
constexpr u32 TILE_PACKED_4BIT = 0x10;  // two pixels a byte, the low nibble first

constexpr int tile_split_groups = 4;
constexpr int tile_split_group_shift = 5;
constexpr u32 TILE_SPLIT_GROUP(u32 group) {
    return group << tile_split_group_shift;
}

// The driver's answer for one tile. It is cleared once for each draw: a field that is left alone keeps the
// value of the tile before.
struct TileInfo {
    const u8* pixels = nullptr;    // stored as the screen is turned, like those of a decoded element
    const u32* colours = nullptr;  // into the machine's remapped colour table
    u32 flags = 0;
    int row_skip = 0;               // pixels from the end of one row to the start of the next
    u32 category = 0;               // 0 to 15; a draw shows one category
    const u8* mask_bits = nullptr;  // 1 for an opaque pixel, the first in the top bit
};

using TileInfoFunction = void (*)(u32 memory_offset, TileInfo& tile);
using MemoryOffsetFunction = u32 (*)(u32 col, u32 row, u32 num_cols, u32 num_rows);

u32 tilemap_offset_by_rows(u32 col, u32 row, u32 num_cols, u32 num_rows);
u32 tilemap_offset_by_columns(u32 col, u32 row, u32 num_cols, u32 num_rows);

// Around every run, with or without layers: the priority bitmap lives between the two.
void tilemap_init();
void tilemap_close();

// The layer lasts until it is disposed of, or the run ends. It is clipped to the visible area.
TilemapRecord* tilemap_create(TileInfoFunction tile_info_fn, MemoryOffsetFunction memory_offset_fn, u32 type,
                              int tile_width, int tile_height, int cols, int rows);
void tilemap_dispose(TilemapRecord* layer);

// Does not mark the tiles dirty.
void tilemap_set_transparent_value(TilemapRecord* layer, u32 value);

// A bit for each pen that is transparent in that half. A group that does not exist is logged.
void tilemap_set_split_masks(TilemapRecord* layer, int group, u32 foreground_mask, u32 background_mask);

// Kept for the driver; drawing does not use them.
void tilemap_set_colour_groups(TilemapRecord* layer, int depth, int shift);

constexpr TilemapRecord* all_tilemaps = nullptr;

void tilemap_mark_tile_dirty(TilemapRecord* layer, u32 memory_offset);
void tilemap_mark_all_dirty(TilemapRecord* layer_or_all);

constexpr u32 TILEMAP_FLIP_X = 1;
constexpr u32 TILEMAP_FLIP_Y = 2;
void tilemap_set_flip(TilemapRecord* layer_or_all, u32 attributes);

// Rows scroll sideways and columns up and down, in equal bands. With several bands both ways nothing is
// drawn.
void tilemap_set_row_scroll_count(TilemapRecord* layer, int count);
void tilemap_set_column_scroll_count(TilemapRecord* layer, int count);

// The value is the layer's pixel that comes to the screen's edge.
constexpr int tilemap_hidden_band = std::numeric_limits<int>::min();
void tilemap_set_row_scroll(TilemapRecord* layer, int row, int value);
void tilemap_set_column_scroll(TilemapRecord* layer, int column, int value);

// Where the unscrolled layer lies on the screen, as it is and while it is flipped.
void tilemap_set_x_offsets(TilemapRecord* layer, int dx, int dx_flipped);
void tilemap_set_y_offsets(TilemapRecord* layer, int dy, int dy_flipped);
void tilemap_apply_offsets(TilemapRecord* layer);

// Null for an area of the layer's own size. The clip follows the flips that are set now, not later ones.
void tilemap_set_clip(TilemapRecord* layer, const ClipRect* clip);
void tilemap_set_enabled(TilemapRecord* layer, bool enabled);

// The flags of a draw; bits 0-3 are the category.
constexpr u32 TILEMAP_DRAW_OPAQUE = 0x10;  // with the transparent pixels
constexpr u32 TILEMAP_DRAW_BACK = 0x20;    // the back half of a split layer
constexpr u32 TILEMAP_DRAW_ALPHA = 0x80;   // blended, on a direct-colour screen

// ORs `priority` into the priority bitmap under every pixel drawn. Without a destination it does only that.
void tilemap_draw(PixelBitmap* dest, TilemapRecord* layer, u32 flags, u8 priority);

// Stores the layer's colour values as they are, at every depth.
void tilemap_draw_roz(PixelBitmap& dest, TilemapRecord* layer, const RozMapping& mapping, u32 flags,
                      u8 priority);

// The whole layer as 16-bit colour values, brought up to date; and a byte for each of its pixels, as it
// stands.
PixelBitmap& tilemap_get_pixmap(TilemapRecord* layer);
PixelBitmap& tilemap_get_transparency_bitmap(TilemapRecord* layer);

}  // namespace qova
