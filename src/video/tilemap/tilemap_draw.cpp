// Draws a layer's picture into a bitmap: scrolled, in runs of tiles that are alike, or rotated and zoomed.
#include "base/log.h"
#include "video/alpha.h"
#include "video/placement.h"
#include "video/priority.h"
#include "video/scroll.h"
#include "video/tilemap/tilemap_record.h"

namespace qova {
namespace {

// Which pixels a draw shows, by their transparency byte.
struct PixelTest {
    // An opaque layer or TILEMAP_DRAW_OPAQUE leaves only the category bits in the mask, so
    // transparent pixels pass too. Otherwise one half's bit joins them: flags of 0x23 give mask
    // 0x2f and value 0x23, so a byte of 0x33, in both halves, passes and 0x13, in front only, does
    // not.
    PixelTest(const TilemapRecord& layer, u32 flags) {
        const bool all = layer.type == TILEMAP_TYPE_OPAQUE || (flags & TILEMAP_DRAW_OPAQUE);
        const u8 half = all ? 0 : flags & TILEMAP_DRAW_BACK ? pixel_in_back : pixel_in_front;
        mask = pixel_category_bits | half;
        value = (flags & pixel_category_bits) | half;
    }

    bool passes(u8 transparency) const { return (transparency & mask) == value; }

    u8 mask;
    u8 value;
};

// A run of pixels in one row.
struct Span {
    u8* dest;
    u8* priorities;
    const u16* colours;
    const u8* transparency;
    int length;
};

// priority_only never uses the destination pointer, which is null then; copy stores the colour
// value itself, and the other two look it up.
enum class SpanKind { priority_only, copy, lookup, blend };

// Kind and masking are constants of each instance, so no pixel pays for choosing them. The span
// must already be clipped.
template <class Pixel, SpanKind kind, bool masked>
void draw_span(Span span, PixelTest test, u8 priority) {
    const std::span<const u32> pens = Machine->remapped_colortable;
    Pixel* dest = reinterpret_cast<Pixel*>(span.dest);
    for (int i = 0; i < span.length; ++i) {
        if (masked && !test.passes(span.transparency[i])) continue;
        if (kind == SpanKind::copy) dest[i] = span.colours[i];
        if (kind == SpanKind::lookup) dest[i] = static_cast<Pixel>(pens[span.colours[i]]);
        if (kind == SpanKind::blend) dest[i] = alpha_blend<Pixel>(pens[span.colours[i]], dest[i]);
        span.priorities[i] |= priority;
    }
}

struct SpanRoutines {
    void (*whole)(Span, PixelTest, u8 priority);
    void (*masked)(Span, PixelTest, u8 priority);
};

template <class Pixel, SpanKind kind>
constexpr SpanRoutines span_routines = {draw_span<Pixel, kind, false>, draw_span<Pixel, kind, true>};

void check_depth(const PixelBitmap& dest) {
    if (dest.depth == 8) fatal_error("Tile maps cannot be drawn into a bitmap of 8 bits\n");
}

// The null test must come first, as the others read the bitmap's depth. At depth 16 values are
// copied without the table, so TILEMAP_DRAW_ALPHA has no effect there.
SpanRoutines select_span_routines(const PixelBitmap* dest, u32 flags) {
    if (!dest) return span_routines<u16, SpanKind::priority_only>;
    check_depth(*dest);
    if (dest->depth == 16) return span_routines<u16, SpanKind::copy>;
    if (flags & TILEMAP_DRAW_ALPHA) {
        return dest->depth == 15 ? span_routines<u16, SpanKind::blend> : span_routines<u32, SpanKind::blend>;
    }
    return dest->depth == 15 ? span_routines<u16, SpanKind::lookup> : span_routines<u32, SpanKind::lookup>;
}

class ScrolledDraw {
public:
    ScrolledDraw(PixelBitmap* dest, TilemapRecord& layer, u32 flags, u8 priority)
        : dest_(dest),
          layer_(layer),
          width_(layer.pixmap.width),
          height_(layer.pixmap.height),
          clip_(intersection(layer.cached_clip, priority_bitmap->bounds())),
          test_(layer, flags),
          routines_(select_span_routines(dest, flags)),
          priority_(priority) {
        if (dest) clip_ = intersection(clip_, dest->bounds());
    }

    void run() {
        const std::span<const int> rows = layer_.cached_rowscroll.in_use();
        const std::span<const int> columns = layer_.cached_colscroll.in_use();
        const Point origin = {wrap_scroll(rows[0], width_), wrap_scroll(columns[0], height_)};
        if (rows.size() == 1 && columns.size() == 1) {
            // The copies begin one layer height above the origin, to fill the space before it.
            // With a height of 256, an origin at 100 and a clip that ends at 239, they lie at -156
            // and 100.
            for (int y = origin.y - height_; y <= clip_.max_y; y += height_) {
                repeat_across({origin.x, y}, clip_);
            }
        } else if (rows.size() == 1) {
            // The bands belong to the layer and move sideways with it, so a second copy one width
            // to the left fills what the scroll uncovers.
            draw_column_bands(origin.x, columns);
            draw_column_bands(origin.x - width_, columns);
        } else if (columns.size() == 1) {
            draw_row_bands(origin.y, rows);
            draw_row_bands(origin.y - height_, rows);
        }
    }

private:
    enum class TileClass { hidden, whole, mixed };

    void draw_row_bands(int y, std::span<const int> origins) {
        for_each_scroll_run(origins, height_, [&](int first, int last, int x) {
            // This is tested before wrapping, after which the marker could pass for an ordinary
            // position.
            if (x == tilemap_hidden_band) return;
            repeat_across({wrap_scroll(x, width_), y}, {clip_.min_x, clip_.max_x, y + first, y + last});
        });
    }

    void draw_column_bands(int x, std::span<const int> origins) {
        for_each_scroll_run(origins, width_, [&](int first, int last, int y) {
            if (y == tilemap_hidden_band) return;
            repeat_down({x, wrap_scroll(y, height_)}, {x + first, x + last, clip_.min_y, clip_.max_y});
        });
    }

    void repeat_across(Point origin, const ClipRect& window) {
        for (int x = origin.x - width_; x <= clip_.max_x; x += width_) draw_instance({x, origin.y}, window);
    }

    void repeat_down(Point origin, const ClipRect& window) {
        for (int y = origin.y - height_; y <= clip_.max_y; y += height_) draw_instance({origin.x, y}, window);
    }

    // One copy of the layer. From here on, areas are in the layer's own pixels.
    void draw_instance(Point origin, const ClipRect& window) {
        const ClipRect shown = intersection(window, clip_);
        // Moves the window into the layer's pixels. With a copy at x = -412, a width of 512 and a
        // window from 0 to 319, that is 412 to 731, cut to 412 to 511; tiles 8 wide make it
        // columns 51 to 63.
        const ClipRect area = intersection(
            rect_at(shown.min_x - origin.x, shown.min_y - origin.y, shown.width(), shown.height()),
            layer_.pixmap.bounds());
        // An empty area may have edges outside the layer, which must not become tile numbers.
        if (area.empty()) return;
        for (int row = area.min_y / layer_.tile_height; row <= area.max_y / layer_.tile_height; ++row) {
            draw_tile_row(origin, area, row);
        }
    }

    void draw_tile_row(Point origin, const ClipRect& area, int row) {
        const int tile_width = layer_.tile_width;
        const int last_col = area.max_x / tile_width;
        // Neighbouring tiles of one class form a run. The scan starts at col itself, so end moves
        // on by at least one tile. Classes whole, whole, hidden, mixed give a run of two, a
        // skipped tile and a masked run of one.
        for (int col = area.min_x / tile_width, end = col; col <= last_col; col = end) {
            const TileClass run_class = classify(col, row);
            while (end <= last_col && classify(end, row) == run_class) ++end;
            if (run_class == TileClass::hidden) continue;
            const ClipRect run = rect_at(col * tile_width, row * layer_.tile_height, (end - col) * tile_width,
                                         layer_.tile_height);
            draw_run(origin, intersection(run, area), run_class);
        }
    }

    // When the pixels of a tile are all alike, one of them decides for the rest.
    TileClass classify(int col, int row) {
        // The state holds the bits in which the tile's pixels differ, and only those that the test
        // reads matter: 0x20 is not mixed for a front draw, whose mask is 0x1f. The call also
        // renders a dirty tile, so it must come before the bitmaps are read.
        if (tilemap_render_tile(layer_, tile_, col, row) & test_.mask) return TileClass::mixed;
        const u8 corner =
            layer_.transparency_bitmap.line<u8>(row * layer_.tile_height)[col * layer_.tile_width];
        return test_.passes(corner) ? TileClass::whole : TileClass::hidden;
    }

    void draw_run(Point origin, const ClipRect& run, TileClass run_class) const {
        const auto routine = run_class == TileClass::whole ? routines_.whole : routines_.masked;
        const int dest_x = origin.x + run.min_x;
        for (int y = run.min_y; y <= run.max_y; ++y) {
            // The destination is addressed in bytes and so needs the pixel size, while the colours
            // are counted in 16-bit pixels. Without a destination its pointer stays null.
            const Span span = {
                .dest = dest_ ? dest_->line<u8>(origin.y + y) + dest_x * dest_->bytes_per_pixel() : nullptr,
                .priorities = priority_bitmap->line<u8>(origin.y + y) + dest_x,
                .colours = layer_.pixmap.line<u16>(y) + run.min_x,
                .transparency = layer_.transparency_bitmap.line<u8>(y) + run.min_x,
                .length = run.width(),
            };
            routine(span, test_, priority_);
        }
    }

    PixelBitmap* dest_;
    TilemapRecord& layer_;
    int width_;
    int height_;
    // Kept within the priority bitmap and the destination, if there is one, because draw_run
    // writes to both without checking bounds.
    ClipRect clip_;
    PixelTest test_;
    SpanRoutines routines_;
    u8 priority_;
    TileInfo tile_;
};

template <class Pixel>
void draw_along(const RozWalk& walk, PixelBitmap& dest, const TilemapRecord& layer, PixelTest test,
                u8 priority) {
    const u16* colours = layer.pixmap.line<u16>(0);
    const u8* transparency = layer.transparency_bitmap.line<u8>(0);
    const size_t pitch = layer.pixmap.rowpixels;
    walk.run([&](int y) {
        Pixel* row = dest.line<Pixel>(y);
        u8* priorities = priority_bitmap->line<u8>(y);
        return [=](int x, u32 source_x, u32 source_y) {
            // One index serves both bitmaps, which relies on their having the same pitch in
            // pixels.
            const size_t from = source_y * pitch + source_x;
            if (!test.passes(transparency[from])) return;
            row[x] = colours[from];
            priorities[x] |= priority;
        };
    });
}

}  // namespace

// A disabled layer leaves the priority bitmap alone as well.
void tilemap_draw(PixelBitmap* dest, TilemapRecord* layer, u32 flags, u8 priority) {
    if (layer->enabled) ScrolledDraw(dest, *layer, flags, priority).run();
}

void tilemap_draw_roz(PixelBitmap& dest, TilemapRecord* layer, const RozMapping& mapping, u32 flags,
                      u8 priority) {
    if (!layer->enabled) return;
    check_depth(dest);
    const ClipRect area = intersection(drawable_area(dest, &layer->logical_clip), priority_bitmap->bounds());
    // tilemap_get_pixmap brings the whole layer up to date, since a rotated view can reach tiles
    // anywhere in it. It has to run before draw_along, which reads both bitmaps without rendering.
    const RozWalk walk(dest, tilemap_get_pixmap(layer), mapping, area);
    const auto draw = dest.depth == 32 ? draw_along<u32> : draw_along<u16>;
    draw(walk, dest, *layer, PixelTest(*layer, flags), priority);
}

}  // namespace qova
