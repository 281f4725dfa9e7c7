// Renders one tile into a layer's picture and its transparency bitmap.
#include "base/bits.h"
#include "video/gfx_decode.h"
#include "video/placement.h"
#include "video/tilemap/tilemap_record.h"

namespace qova {
namespace {

// One pixel on its way into the layer: its pen as stored in the tile, and the value that goes into
// the picture.
struct TilePixel {
    u8 pen;
    u32 colour;
    int index;  // in the order of the pen data
};

// The halves of the layer in which a pixel is opaque.
template <u32 type>
u8 opaque_halves(const TilemapRecord& layer, const TileInfo& tile, TilePixel pixel) {
    // What the key means depends on the type: a pen, a colour or a set of pen bits.
    const u32 key = layer.transparent_value;
    const auto in_front_if = [](bool opaque) -> u8 { return opaque ? pixel_in_front : 0; };
    switch (type) {
    case TILEMAP_TYPE_TRANSPARENT_PEN: return in_front_if(pixel.pen != key || (tile.flags & TILE_OPAQUE_ALL));
    case TILEMAP_TYPE_TRANSPARENT_COLOUR: return in_front_if(pixel.colour != key);
    // One bit per pixel, highest bit first and without gaps between rows: pixel 10 is bit 5 of
    // byte 1.
    case TILEMAP_TYPE_BITMASK: return in_front_if(bit(tile.mask_bits[pixel.index / 8], 7 - pixel.index % 8));
    // Each pixel is in exactly one half. With key 8, pen 10 is in front and pen 2 in the back.
    case TILEMAP_TYPE_PEN_BIT: return (pixel.pen & key) == key ? pixel_in_front : pixel_in_back;
    case TILEMAP_TYPE_SPLIT: {
        // A set mask bit makes the pen transparent in that half, so a pixel can be in both halves
        // or in neither. Pen 33 shares bit 1 with pen 1.
        const SplitMasks& masks = layer.split_masks[bits(tile.flags, tile_split_group_shift, 2)];
        return in_front_if(!bit(masks.foreground, pixel.pen % 32)) |
               (bit(masks.background, pixel.pen % 32) ? 0 : pixel_in_back);
    }
    default: return 0;
    }
}

// Where the pen data goes in a layer's two bitmaps, which have the same pitch, as steps from the tile's
// corner.
struct TileWalk {
    int first;
    int pixel_step;
    int row_step;
};

TileWalk tile_walk(const TilemapRecord& layer, u32 flags) {
    static_assert(TILE_FLIP_X == ORIENT_FLIP_X && TILE_FLIP_Y == ORIENT_FLIP_Y &&
                  TILE_SWAP_AXES == ORIENT_SWAP_XY);
    // A tile that is not square would leave its cell if its axes were swapped.
    if (layer.tile_width != layer.tile_height) flags &= ~TILE_SWAP_AXES;
    const auto offset_of = [&](int x, int y) {
        const ClipRect at = oriented(rect_at(x, y, 1, 1), flags, layer.tile_width, layer.tile_height);
        return at.min_y * layer.pixmap.rowpixels + at.min_x;
    };
    // For a tile of 8 by 8 flipped sideways, `first` is 7, a pixel steps by -1 and a row by the
    // pitch.
    const int first = offset_of(0, 0);
    return {first, offset_of(1, 0) - first, offset_of(0, 1) - first};
}

// Without a game colour table the picture holds entry numbers instead of pens. On a direct-colour screen it
// thus stays right when the palette changes.
template <u32 type, bool raw>
u8 render_tile(TilemapRecord& layer, const TileInfo& tile, u32 cached_flags, int x, int y) {
    const TileWalk walk = tile_walk(layer, cached_flags);
    u16* colours = layer.pixmap.line<u16>(y) + x;
    u8* transparency = layer.transparency_bitmap.line<u8>(y) + x;
    const u32 base = raw ? static_cast<u32>(colortable_entry(tile.colours).value_or(0)) : 0;
    const bool packed = tile.flags & TILE_PACKED_4BIT;
    // In bytes: a row of 8 pens takes 4 when two share a byte.
    const int pitch = (layer.tile_width + tile.row_skip) / (packed ? 2 : 1);

    u8 in_any = 0;
    u8 in_all = 0xff;
    for (int row = 0; row < layer.tile_height; ++row) {
        const u8* pens = tile.pixels + row * pitch;
        int to = walk.first + row * walk.row_step;
        for (int column = 0; column < layer.tile_width; ++column, to += walk.pixel_step) {
            const u8 pen = packed ? stored_pixel<true>(pens, column) : stored_pixel<false>(pens, column);
            const TilePixel pixel = {pen, raw ? base + pen : tile.colours[pen],
                                     row * layer.tile_width + column};
            const u8 halves = opaque_halves<type>(layer, tile, pixel);
            colours[to] = static_cast<u16>(pixel.colour);
            // Category and halves share the byte, so a category must stay clear of the two opacity
            // bits.
            transparency[to] = static_cast<u8>(tile.category) | halves;
            in_any |= halves;
            in_all &= halves;
        }
    }
    // Leaves the halves in which the tile is mixed. If all pixels or none are opaque in a half,
    // its bit is 0, and one pixel speaks for the whole tile there.
    return in_any ^ in_all;
}

// Chosen when the layer is created, so the game's colour table must be settled by then.
template <u32 type>
TileRenderer renderer_for() {
    return Machine->game_colortable.empty() ? render_tile<type, true> : render_tile<type, false>;
}

}  // namespace

// The first three types are tested as bits, and the earliest match wins. The two transparent ones
// must match exactly; what is left is drawn as opaque.
TileRenderer select_tile_renderer(u32 type) {
    if (type & TILEMAP_TYPE_BITMASK) return renderer_for<TILEMAP_TYPE_BITMASK>();
    if (type & TILEMAP_TYPE_PEN_BIT) return renderer_for<TILEMAP_TYPE_PEN_BIT>();
    if (type & TILEMAP_TYPE_SPLIT) return renderer_for<TILEMAP_TYPE_SPLIT>();
    if (type == TILEMAP_TYPE_TRANSPARENT_PEN) return renderer_for<TILEMAP_TYPE_TRANSPARENT_PEN>();
    if (type == TILEMAP_TYPE_TRANSPARENT_COLOUR) return renderer_for<TILEMAP_TYPE_TRANSPARENT_COLOUR>();
    return renderer_for<TILEMAP_TYPE_OPAQUE>();
}

u8 tilemap_render_tile(TilemapRecord& layer, TileInfo& tile, int cached_col, int cached_row) {
    const int index = cached_row * layer.cached_cols + cached_col;
    u8& state = layer.tile_state[index];
    // A clean tile returns what its last rendering found, without calling the game.
    if (state != tile_dirty) return state;

    layer.tile_info_fn(layer.cached_to_offset[index], tile);
    // Flips cancel: a tile flipped sideways on a layer that is flipped the same way comes out
    // unflipped. The layer's own swap of axes is left out; the tile's is passed on below.
    const u32 flips = flips_on_screen(tile.flags, layer.orientation) ^ (layer.orientation & ~ORIENT_SWAP_XY);
    state = layer.tile_renderer(layer, tile, (tile.flags & TILE_SWAP_AXES) | flips,
                                cached_col * layer.tile_width, cached_row * layer.tile_height);
    return state;
}

}  // namespace qova
