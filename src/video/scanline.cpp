/*
 * Draws and reads horizontal runs of pixels given in the game's coordinates. The public templates
 * pass their run on to walk_run(), which turns it to the screen's orientation and steps through
 * the bitmap; for the two that draw, draw_run() adds the pen table and transparency. The priority
 * version needs priority_bitmap to exist, which tilemap_init() sees to.
 */
#include "video/scanline.h"

#include "base/log.h"
#include "video/placement.h"
#include "video/priority.h"

namespace qova {
namespace {

// Calls `visit(pixel, index in the run, place in the bitmap)` for each pixel of the run that is in the
// bitmap.
template <class Bitmap, class Visit>
void walk_run(Bitmap& bitmap, Point start, size_t length, int orientation, Visit visit) {
    // Two neighbouring pixels are turned and their difference is the step, so no orientation needs
    // a case of its own. With a horizontal flip in a bitmap 320 wide, x = 10 lands on 309 and x =
    // 11 on 308: a step of (-1, 0).
    const Point first = oriented(start, orientation, bitmap);
    const Point second = oriented({start.x + 1, start.y}, orientation, bitmap);
    const Point step = {second.x - first.x, second.y - first.y};
    const ClipRect bounds = bitmap.bounds();

    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) {
        Point at = first;
        for (size_t index = 0; index < length; ++index, at.x += step.x, at.y += step.y) {
            // Tested per pixel, so a run that starts left of the bitmap still shows its later
            // part, with `index` still matching its values.
            if (bounds.contains(at.x, at.y)) visit(bitmap.template line<Pixel>(at.y)[at.x], index, at);
        }
    });
}

// A value past the pen table leaves its pixel as it was; the first one is logged.
template <class Value, class OnDrawn>
void draw_run(PixelBitmap& bitmap, Point start, int orientation, std::span<const Value> values,
              std::span<const u32> pens, std::optional<u32> transparent_pen, OnDrawn on_drawn) {
    std::optional<u32> without_pen;
    walk_run(bitmap, start, values.size(), orientation, [&](auto& pixel, size_t index, Point at) {
        const u32 value = values[index];
        // An empty optional equals no value, so without a transparent pen nothing is skipped here.
        if (value == transparent_pen) return;
        if (!pens.empty() && value >= pens.size()) {
            if (!without_pen) without_pen = value;
            return;
        }
        pixel = pens.empty() ? value : pens[value];
        on_drawn(at);
    });
    if (without_pen) {
        error_log_printf("error: scanline value %u has no pen: there are %zu\n", *without_pen, pens.size());
    }
}

}  // namespace

template <class Value>
void scanline_draw(PixelBitmap& bitmap, int x, int y, std::span<const Value> values,
                   std::span<const u32> pens, std::optional<u32> transparent_pen) {
    draw_run(bitmap, {x, y}, Machine->orientation, values, pens, transparent_pen, [](Point) {});
}

template <class Value>
void scanline_draw_pri(PixelBitmap& bitmap, int x, int y, std::span<const Value> values,
                       std::span<const u32> pens, std::optional<u32> transparent_pen, int orientation,
                       u8 priority) {
    PixelBitmap& priorities = *priority_bitmap;
    // Exclusive or takes out what the caller has already applied: if that is the whole of the
    // screen's orientation, nothing is left to turn.
    draw_run(bitmap, {x, y}, orientation ^ Machine->orientation, values, pens, transparent_pen,
             [&](Point at) {
                 if (priorities.bounds().contains(at.x, at.y)) priorities.line<u8>(at.y)[at.x] = priority;
             });
}

template <class Value>
void scanline_read(const PixelBitmap& bitmap, int x, int y, std::span<Value> values) {
    // Entries for pixels outside the bitmap keep what the caller had in them.
    walk_run(bitmap, {x, y}, values.size(), Machine->orientation,
             [&](u32 pixel, size_t index, Point) { values[index] = static_cast<Value>(pixel); });
}

using Pens = std::span<const u32>;
using Key = std::optional<u32>;
// The template bodies are in this file, so a value type can be used elsewhere only if it is
// instantiated here.
template void scanline_draw(PixelBitmap&, int, int, std::span<const u8>, Pens, Key);
template void scanline_draw(PixelBitmap&, int, int, std::span<const u16>, Pens, Key);
template void scanline_draw(PixelBitmap&, int, int, std::span<const u32>, Pens, Key);
template void scanline_draw_pri(PixelBitmap&, int, int, std::span<const u8>, Pens, Key, int, u8);
template void scanline_draw_pri(PixelBitmap&, int, int, std::span<const u16>, Pens, Key, int, u8);
template void scanline_draw_pri(PixelBitmap&, int, int, std::span<const u32>, Pens, Key, int, u8);
template void scanline_read(const PixelBitmap&, int, int, std::span<u8>);
template void scanline_read(const PixelBitmap&, int, int, std::span<u16>);
template void scanline_read(const PixelBitmap&, int, int, std::span<u32>);

}  // namespace qova
