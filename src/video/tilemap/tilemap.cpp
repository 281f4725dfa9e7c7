/*
 * Keeps the list of tile map layers and translates the game's view of each into that of the
 * screen. Tiles, scroll values and clip are given in game terms; beside them each layer holds
 * cached versions, turned to its orientation. A change of flip goes through orient_layer(), which
 * rebuilds the index maps and scroll origins and marks the tiles dirty. Dirty tiles are rendered
 * when they are next asked for. tilemap_init() must come before the first layer, since it empties
 * the list.
 */
#include "video/tilemap/tilemap.h"

#include <algorithm>
#include <list>

#include "base/log.h"
#include "state/registry.h"
#include "video/placement.h"
#include "video/priority.h"
#include "video/tilemap/tilemap_record.h"

namespace qova {
namespace {

// A list, because callers hold pointers to its records, and these stay valid while other layers
// come and go.
std::list<TilemapRecord> tilemap_list;

template <class Change>
void change_layers(TilemapRecord* layer_or_all, Change change) {
    // A null pointer stands for all layers.
    if (layer_or_all) return change(*layer_or_all);
    for (TilemapRecord& layer : tilemap_list) change(layer);
}

void mark_every_tile(TilemapRecord& layer) {
    std::ranges::fill(layer.tile_state, tile_dirty);
}

// Loading a state replaces the tile memory without marking what changed.
void tilemap_postload() {
    tilemap_mark_all_dirty(all_tilemaps);
}

// Links the game's memory offsets to the cells of the turned layer, in both directions. In a layer
// of 64 by 32 stored by rows, column 3 of row 2 has offset 131; flipped sideways it is cell 2 * 64
// + 60 = 188. The game's function must give each cell an offset of its own, as an entry holds one
// cell.
void tilemap_build_index_maps(TilemapRecord& layer) {
    layer.offset_to_cached.clear();
    for (int row = 0; row < layer.logical_rows; ++row) {
        for (int col = 0; col < layer.logical_cols; ++col) {
            const u32 offset = layer.memory_offset_fn(col, row, layer.logical_cols, layer.logical_rows);
            const ClipRect cell =
                oriented(rect_at(col, row, 1, 1), layer.orientation, layer.cached_cols, layer.cached_rows);
            const u32 index = cell.min_y * layer.cached_cols + cell.min_x;
            // Offsets may have gaps. Entries no cell claims stay empty, and
            // tilemap_mark_tile_dirty() passes over them.
            if (offset >= layer.offset_to_cached.size()) layer.offset_to_cached.resize(size_t{offset} + 1);
            layer.offset_to_cached[offset] = index;
            layer.cached_to_offset[index] = offset;
        }
    }
}

void orient_layer(TilemapRecord& layer) {
    // Must come first: the index maps and the scroll origins are both worked out from it.
    layer.orientation = Machine->orientation ^ flips_on_screen(layer.flip_attributes, Machine->orientation);
    tilemap_build_index_maps(layer);
    tilemap_apply_offsets(&layer);
    mark_every_tile(layer);
}

// One of the game's two directions of scrolling, and what it is on the screen.
class ScrollDirection {
public:
    static ScrollDirection sideways(TilemapRecord& layer) { return {layer, TILEMAP_FLIP_X}; }
    static ScrollDirection up_and_down(TilemapRecord& layer) { return {layer, TILEMAP_FLIP_Y}; }

    // Origins already stored are not moved, so the count belongs before the values: in reversed
    // order, band 0 is the last of the cached ones, and its place depends on the count.
    void set_band_count(int count) {
        logical_.bands = cached_.bands = std::clamp(count, 1, static_cast<int>(logical_.values.size()));
    }

    void set_value(int band, int value) {
        const int capacity = static_cast<int>(logical_.values.size());
        if (band < 0 || band >= capacity) return;
        logical_.values[band] = value;

        // Bands that move along the screen's x axis are stacked along y, so it is the other axis's
        // flip that reverses their order.
        const bool order_reversed = layer_.orientation & (along_screen_x_ ? ORIENT_FLIP_Y : ORIENT_FLIP_X);
        const int cached_band = order_reversed ? cached_.bands - 1 - band : band;
        // A band past the count can come out negative here: band 6 of 4 gives -3. Its value is
        // still kept for a larger count.
        if (cached_band >= 0) cached_.origins[cached_band] = origin_for(value);
    }

    void apply_offset() {
        for (int band = 0; band < logical_.bands; ++band) set_value(band, logical_.values[band]);
    }

private:
    ScrollDirection(TilemapRecord& layer, u32 axis)
        : layer_(layer),
          flipped_(layer.flip_attributes & axis),
          along_screen_x_(flips_on_screen(axis, layer.orientation) == ORIENT_FLIP_X),
          logical_(axis == TILEMAP_FLIP_X ? layer.logical_rowscroll : layer.logical_colscroll),
          cached_(along_screen_x_ ? layer.cached_rowscroll : layer.cached_colscroll) {}

    int origin_for(int value) const {
        // A marker and not a distance, so it must reach the cached table unchanged.
        if (value == tilemap_hidden_band) return value;
        // Taken in 64 bits, so that extreme scroll values cannot overflow the subtraction.
        const i64 origin = i64{flipped_ ? logical_.offset_flipped : logical_.offset} - value;
        const bool mirrored = layer_.orientation & (along_screen_x_ ? ORIENT_FLIP_X : ORIENT_FLIP_Y);
        const PixelBitmap& screen = *Machine->scrbitmap;
        const int room =
            along_screen_x_ ? screen.width - layer_.pixmap.width : screen.height - layer_.pixmap.height;
        // On a mirrored axis the distance counts from the far edge. A picture 512 wide on a screen
        // of 320 has a room of -192; an origin of -16 becomes -176, which puts its right edge 16
        // pixels past the screen's.
        return static_cast<int>(mirrored ? room - origin : origin);
    }

    // The flips above are read when the object is made, so one must not be kept across a change of
    // orientation.
    const TilemapRecord& layer_;
    bool flipped_;
    bool along_screen_x_;
    LogicalScroll& logical_;
    CachedScroll& cached_;
};

void allocate_tables(TilemapRecord& layer) {
    layer.tile_state.resize(layer.cached_cols * layer.cached_rows);
    layer.cached_to_offset.resize(layer.tile_state.size());

    // A band can be as narrow as a pixel.
    const int max_bands = std::max(layer.pixmap.width, layer.pixmap.height);
    // Both directions and both tables get the same size, so a band number that fits one fits the
    // other, on a turned screen too.
    layer.logical_rowscroll.values.resize(max_bands);
    layer.logical_colscroll.values.resize(max_bands);
    layer.cached_rowscroll.origins.resize(max_bands);
    layer.cached_colscroll.origins.resize(max_bands);
}

}  // namespace

u32 tilemap_offset_by_rows(u32 col, u32 row, u32 num_cols, u32) {
    return row * num_cols + col;
}

// Column 3 of row 2 with 32 rows is 3 * 32 + 2 = 98.
u32 tilemap_offset_by_columns(u32 col, u32 row, u32, u32 num_rows) {
    return col * num_rows + row;
}

void tilemap_init() {
    tilemap_list.clear();
    state_save_register_func_postload(tilemap_postload);
    // Made to the screen's size, so the screen bitmap must exist already.
    priority_bitmap = std::make_unique<PixelBitmap>(Machine->scrbitmap->width, Machine->scrbitmap->height, 8);
}

void tilemap_close() {
    tilemap_list.clear();
    priority_bitmap.reset();
}

TilemapRecord* tilemap_create(TileInfoFunction tile_info_fn, MemoryOffsetFunction memory_offset_fn, u32 type,
                              int tile_width, int tile_height, int cols, int rows) {
    if (Machine->scrbitmap->depth == 8) fatal_error("Tile maps need a screen of 15, 16 or 32 bits\n");
    if (std::min({tile_width, tile_height, cols, rows}) < 1) fatal_error("A tile map cannot be empty\n");

    // On a turned screen a map of 64 by 32 tiles is cached as 32 by 64, and each tile's sides
    // change places as well.
    const bool swapped = Machine->orientation & ORIENT_SWAP_XY;
    if (swapped) std::swap(tile_width, tile_height);
    const int cached_cols = swapped ? rows : cols;
    const int cached_rows = swapped ? cols : rows;

    TilemapRecord& layer = tilemap_list.emplace_front(TilemapRecord{
        .tile_info_fn = tile_info_fn,
        .memory_offset_fn = memory_offset_fn,
        .type = type,
        .tile_renderer = select_tile_renderer(type),
        .logical_cols = cols,
        .logical_rows = rows,
        .cached_cols = cached_cols,
        .cached_rows = cached_rows,
        .tile_width = tile_width,
        .tile_height = tile_height,
        .pixmap = {cached_cols * tile_width, cached_rows * tile_height, 16},
        .transparency_bitmap = {cached_cols * tile_width, cached_rows * tile_height, 8},
    });
    // The order matters: orient_layer() writes into these tables, and the clip is turned by the
    // orientation it sets.
    allocate_tables(layer);
    orient_layer(layer);
    tilemap_set_clip(&layer, &Machine->visible_area);
    return &layer;
}

void tilemap_dispose(TilemapRecord* layer) {
    // Found by address, so a null pointer removes nothing.
    tilemap_list.remove_if([layer](const TilemapRecord& listed) { return &listed == layer; });
}

// Rendered tiles are not marked dirty, so this belongs before the layer is first drawn.
void tilemap_set_transparent_value(TilemapRecord* layer, u32 value) {
    layer->transparent_value = value;
}

void tilemap_set_split_masks(TilemapRecord* layer, int group, u32 foreground_mask, u32 background_mask) {
    if (group < 0 || group >= tile_split_groups) {
        return error_log_printf("error: tilemap_set_split_masks() called with group %d, but there are %d\n",
                                group, tile_split_groups);
    }
    const SplitMasks masks = {foreground_mask, background_mask};
    // Which pixels are opaque is stored with the rendered tiles, so new masks mean rendering them
    // again; equal masks cost nothing.
    if (std::exchange(layer->split_masks[group], masks) != masks) mark_every_tile(*layer);
}

void tilemap_set_colour_groups(TilemapRecord* layer, int depth, int shift) {
    // One entry per group: 2048 colours with a shift of 4 make 128.
    layer->colour_group_table.assign(Machine->machine_record->color_count >> shift, 0);
    layer->tile_depth = depth;
    layer->colour_group_shift = shift;
}

void tilemap_mark_tile_dirty(TilemapRecord* layer, u32 memory_offset) {
    if (memory_offset >= layer->offset_to_cached.size()) return;
    if (const auto index = layer->offset_to_cached[memory_offset]) layer->tile_state[*index] = tile_dirty;
}

void tilemap_mark_all_dirty(TilemapRecord* layer_or_all) {
    change_layers(layer_or_all, mark_every_tile);
}

void tilemap_set_flip(TilemapRecord* layer_or_all, u32 attributes) {
    change_layers(layer_or_all, [attributes](TilemapRecord& layer) {
        // Games may set the flip every frame; only a change is worth the rebuilding.
        if (std::exchange(layer.flip_attributes, attributes) != attributes) orient_layer(layer);
    });
}

void tilemap_set_row_scroll_count(TilemapRecord* layer, int count) {
    ScrollDirection::sideways(*layer).set_band_count(count);
}

void tilemap_set_column_scroll_count(TilemapRecord* layer, int count) {
    ScrollDirection::up_and_down(*layer).set_band_count(count);
}

void tilemap_set_row_scroll(TilemapRecord* layer, int row, int value) {
    ScrollDirection::sideways(*layer).set_value(row, value);
}

void tilemap_set_column_scroll(TilemapRecord* layer, int column, int value) {
    ScrollDirection::up_and_down(*layer).set_value(column, value);
}

void tilemap_set_x_offsets(TilemapRecord* layer, int dx, int dx_flipped) {
    layer->logical_rowscroll.offset = dx;
    layer->logical_rowscroll.offset_flipped = dx_flipped;
    tilemap_apply_offsets(layer);
}

void tilemap_set_y_offsets(TilemapRecord* layer, int dy, int dy_flipped) {
    layer->logical_colscroll.offset = dy;
    layer->logical_colscroll.offset_flipped = dy_flipped;
    tilemap_apply_offsets(layer);
}

void tilemap_apply_offsets(TilemapRecord* layer) {
    ScrollDirection::sideways(*layer).apply_offset();
    ScrollDirection::up_and_down(*layer).apply_offset();
}

void tilemap_set_clip(TilemapRecord* layer, const ClipRect* clip) {
    const PixelBitmap& screen = *Machine->scrbitmap;
    layer->logical_clip = clip ? *clip : Machine->visible_area;
    // Without a clip the whole picture counts, while the logical clip falls back to the visible
    // area.
    layer->cached_clip =
        clip ? oriented(*clip, layer->orientation, screen.width, screen.height) : layer->pixmap.bounds();
}

void tilemap_set_enabled(TilemapRecord* layer, bool enabled) {
    layer->enabled = enabled;
}

PixelBitmap& tilemap_get_pixmap(TilemapRecord* layer) {
    // Shared by all the calls, so what the game's function does not set is left from the tile
    // before.
    TileInfo tile;
    for (int row = 0; row < layer->cached_rows; ++row) {
        for (int col = 0; col < layer->cached_cols; ++col) tilemap_render_tile(*layer, tile, col, row);
    }
    return layer->pixmap;
}

// Renders nothing itself. tilemap_get_pixmap() brings both bitmaps up to date and has to be called
// first.
PixelBitmap& tilemap_get_transparency_bitmap(TilemapRecord* layer) {
    return layer->transparency_bitmap;
}

}  // namespace qova
