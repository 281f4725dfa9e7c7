/*
 * Copies pixels between bitmaps in three ways that share their clipping and pixel size rules. A
 * plain copy turns its game position into a placement in stored coordinates, clips it, and hands
 * the remaining area to the row loops for the pixel type and mode. A scrolled copy is made of
 * several plain ones, placed at wrapped positions and each clipped to its band. A rotated and
 * zoomed copy lets a RozWalk find the source pixel for each destination pixel, and can mark the
 * priority bitmap as it draws.
 */
#include "video/copy_bitmap.h"

#include "base/log.h"
#include "base/message.h"
#include "video/copy_rows.h"
#include "video/palette.h"
#include "video/placement.h"
#include "video/priority.h"
#include "video/scroll.h"

namespace qova {
namespace {

// The row loops read and write through one pixel type, so the sizes in bytes must agree. The
// depths themselves may differ, as 15 and 16 do.
bool same_pixel_size(const PixelBitmap& dest, const PixelBitmap& source) {
    if (dest.bytes_per_pixel() == source.bytes_per_pixel()) return true;
    error_log_printf("Cannot copy a bitmap of depth %d to one of depth %d\n", source.depth, dest.depth);
    return false;
}

// A copy in the destination's own coordinates.
template <class Pixel>
class BitmapCopy {
public:
    // Does no clipping itself: the area must not be empty and must lie inside both the destination
    // and the placed source.
    BitmapCopy(PixelBitmap& dest, const PixelBitmap& source, Placement at, ClipRect area)
        : dest_(dest), source_(source), at_(at), area_(area) {}

    // Turns the mode into a template argument, so that the row loops need not choose it again for
    // each pixel.
    void run(PenMode mode, u32 color) const {
        switch (mode) {
        case PEN_MODE_OPAQUE: return copy<PEN_MODE_OPAQUE>(color);
        case PEN_MODE_OPAQUE_RAW: return copy<PEN_MODE_OPAQUE_RAW>(color);
        case PEN_MODE_TRANSPARENT_PEN_RAW: return copy<PEN_MODE_TRANSPARENT_PEN_RAW>(color);
        case PEN_MODE_OR: return copy<PEN_MODE_OR>(color);
        case PEN_MODE_OR_RAW: return copy<PEN_MODE_OR_RAW>(color);
        default: return ui_show_message("copybitmap pen mode not supported");
        }
    }

private:
    template <PenMode mode>
    void copy(u32 color) const {
        const auto rows = at_.flip_x ? copy_rows<Pixel, mode, true> : copy_rows<Pixel, mode, false>;
        // The destination is always filled from the top left; flips change only how the source is
        // read. A vertical flip starts at a lower row and steps upwards with a negative pitch.
        rows(first_source_pixel(), area_.width(), area_.height(),
             at_.flip_y ? -source_.rowpixels : source_.rowpixels,
             dest_.line<Pixel>(area_.min_y) + area_.min_x, dest_.rowpixels, Machine->pens, color);
    }

    // The source pixel that lands on the area's top left corner.
    const Pixel* first_source_pixel() const {
        // The area may start inside the source when its edge is clipped off. A source 8 wide
        // placed at -3 and clipped at 0 starts at column 3, or when flipped at 8 - 1 - 3 = 4, and
        // is read leftwards from there.
        const int row = area_.min_y - at_.y;
        const int column = area_.min_x - at_.x;
        return source_.line<Pixel>(at_.flip_y ? source_.height - 1 - row : row) +
               (at_.flip_x ? source_.width - 1 - column : column);
    }

    PixelBitmap& dest_;
    const PixelBitmap& source_;
    Placement at_;
    ClipRect area_;
};

// A scrolled copy, in game coordinates.
struct ScrolledCopy {
    PixelBitmap& dest;
    const PixelBitmap& source;
    ClipRect clip;
    PenMode mode;
    u32 color;
    // Sizes as the game sees them, since the scroll positions and bands are in game coordinates.
    // They are initialised from source, which must stay declared before them.
    int width = game_bounds(source).width();
    int height = game_bounds(source).height();

    void copy_at(int x, int y, const ClipRect& window) const {
        // Bands are worked out without regard to the clip and can reach beyond it.
        const ClipRect area = intersection(window, clip);
        copybitmap(dest, source, false, false, x, y, &area, mode, color);
    }

    void tile(int scroll_x, int scroll_y) const {
        const ClipRect screen = game_bounds(dest);
        // Starts one width before the wrapped position, so that the left edge is covered: at 10
        // with a width of 256 the copies stand at -246, 10, 266 and so on. It goes on to the far
        // edge because the destination can be larger than the source.
        for (int x = wrap_scroll(scroll_x, width) - width; x <= screen.max_x; x += width) {
            for (int y = wrap_scroll(scroll_y, height) - height; y <= screen.max_y; y += height) {
                copy_at(x, y, clip);
            }
        }
    }

    // x is where the whole picture stands, and the bands move along with it.
    void copy_columns(int x, std::span<const int> scroll) const {
        for_each_scroll_run(scroll, width, [&](int first, int last, int value) {
            const ClipRect band = {x + first, x + last, clip.min_y, clip.max_y};
            // Two copies close the gap that wrapping leaves: with a height of 256 and a wrapped
            // scroll of 10, they cover rows 10 to 265 and -246 to 9.
            copy_at(x, wrap_scroll(value, height), band);
            copy_at(x, wrap_scroll(value, height) - height, band);
        });
    }

    // The same with the axes exchanged: each band is a group of rows, wrapped sideways, and y
    // moves all of them together.
    void copy_rows(int y, std::span<const int> scroll) const {
        for_each_scroll_run(scroll, height, [&](int first, int last, int value) {
            const ClipRect band = {clip.min_x, clip.max_x, y + first, y + last};
            copy_at(wrap_scroll(value, width), y, band);
            copy_at(wrap_scroll(value, width) - width, y, band);
        });
    }
};

// The walk asks the outer function for a row and calls the function it returns for the pixels of
// that row. Pixels equal to the key change neither the picture nor the priorities.
template <class Pixel, bool with_priority>
void copy_along(const RozWalk& walk, PixelBitmap& dest, const PixelBitmap& source, u32 key, u8 priority) {
    const Pixel* pixels = source.line<Pixel>(0);
    const size_t pitch = source.rowpixels;
    walk.run([&](int y) {
        Pixel* row = dest.line<Pixel>(y);
        // The bitmap may be absent, so it is touched only in the instances that mark priorities.
        u8* priorities = with_priority ? priority_bitmap->line<u8>(y) : nullptr;
        // Captured by value, because the row pointers are locals of the outer function and are
        // gone once it has returned.
        return [=](int x, u32 source_x, u32 source_y) {
            const Pixel pixel = pixels[source_y * pitch + source_x];
            if (pixel == key) return;
            row[x] = pixel;
            // ORed in, so marks left by earlier layers remain.
            if constexpr (with_priority) priorities[x] |= priority;
        };
    });
}

}  // namespace

void copybitmap(PixelBitmap& dest, const PixelBitmap& source, bool flipx, bool flipy, int sx, int sy,
                const ClipRect* clip, PenMode mode, u32 color) {
    // Must come before the mode is rewritten below, after which a palette colour could no longer
    // be told from a pen.
    if (mode == PEN_MODE_TRANSPARENT_COLOR) color = pen_to_leave_out(color);
    // A second look-up would take the source's pens for indices. The OR modes pass through
    // unchanged, so PEN_MODE_OR still goes through the table.
    if (mode == PEN_MODE_OPAQUE) {
        mode = PEN_MODE_OPAQUE_RAW;
    } else if (mode == PEN_MODE_TRANSPARENT_PEN || mode == PEN_MODE_TRANSPARENT_COLOR) {
        mode = PEN_MODE_TRANSPARENT_PEN_RAW;
    }
    copybitmap_oriented(dest, source, flipx, flipy, sx, sy, clip, mode, color);
}

void copybitmap_oriented(PixelBitmap& dest, const PixelBitmap& source, bool flipx, bool flipy, int sx, int sy,
                         const ClipRect* clip, PenMode mode, u32 color) {
    // From here on everything is in stored coordinates. The intersection keeps reads within the
    // source as well as writes within the destination.
    const Placement at = place_bitmap(dest, {sx, sy, flipx, flipy}, source.width, source.height);
    const ClipRect area =
        intersection(rect_at(at.x, at.y, source.width, source.height), drawable_area(dest, clip));
    // The area is tested first, so a copy that is wholly clipped away logs no complaint about
    // depths.
    if (area.empty() || !same_pixel_size(dest, source)) return;
    with_pixel_type(dest,
                    [&]<class Pixel>(Pixel) { BitmapCopy<Pixel>(dest, source, at, area).run(mode, color); });
}

void copy_scrolled_bitmap(PixelBitmap& dest, const PixelBitmap& source, std::span<const int> row_scroll,
                          std::span<const int> column_scroll, const ClipRect* clip, PenMode mode, u32 color) {
    // An empty source has no size to wrap by, and the tiling loops would never advance.
    if (source.bounds().empty()) return;
    const ScrolledCopy copy = {dest, source, clip ? *clip : game_bounds(dest), mode, color};
    const size_t rows = row_scroll.size();
    const size_t columns = column_scroll.size();

    // Without scroll values the source is drawn once at the origin and does not wrap.
    if (rows == 0 && columns == 0) {
        copy.copy_at(0, 0, copy.clip);
    } else if (rows == 0) {
        copy.copy_columns(0, column_scroll);
    } else if (columns == 0) {
        copy.copy_rows(0, row_scroll);
    } else if (rows == 1 && columns == 1) {
        // One value each way moves the picture as a whole, so it can be tiled over the
        // destination.
        copy.tile(row_scroll[0], column_scroll[0]);
    } else if (rows == 1) {
        // The single row value shifts the whole picture sideways, bands included. The second pass,
        // one width to the left, fills the part that the shift uncovers.
        const int x = wrap_scroll(row_scroll[0], copy.width);
        copy.copy_columns(x, column_scroll);
        copy.copy_columns(x - copy.width, column_scroll);
    } else if (columns == 1) {
        // The same for a single column value: the second pass stands one height higher.
        const int y = wrap_scroll(column_scroll[0], copy.height);
        copy.copy_rows(y, row_scroll);
        copy.copy_rows(y - copy.height, row_scroll);
    }
}

void copyrozbitmap(PixelBitmap& dest, const PixelBitmap& source, const RozMapping& mapping,
                   const ClipRect* clip, PenMode mode, u32 color, u8 priority) {
    switch (mode) {
    // Opaque copies use the same loop as transparent ones, so the caller's colour must be replaced
    // or its pixels would be left out.
    case PEN_MODE_OPAQUE: color = no_transparent_pen; break;
    case PEN_MODE_TRANSPARENT_PEN: break;
    case PEN_MODE_TRANSPARENT_COLOR: color = pen_to_leave_out(color); break;
    default: return ui_show_message("copyrozbitmap unsupported trans %02x", mode);
    }
    if (source.bounds().empty() || !same_pixel_size(dest, source)) return;

    // Without bits to set or a bitmap to hold them, the cheaper loop without priorities does the
    // same work.
    const bool with_priority = priority != 0 && priority_bitmap;
    ClipRect area = drawable_area(dest, clip);
    // The priorities are written at the same coordinates as the pixels, so the area must fit both
    // bitmaps.
    if (with_priority) area = intersection(area, priority_bitmap->bounds());
    const RozWalk walk(dest, source, mapping, area);
    with_pixel_type(dest, [&]<class Pixel>(Pixel) {
        // Chosen once for the whole copy, which keeps the test out of the pixel loop.
        const auto copy = with_priority ? copy_along<Pixel, true> : copy_along<Pixel, false>;
        copy(walk, dest, source, color, priority);
    });
}

}  // namespace qova
