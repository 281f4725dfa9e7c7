/*
 * Plots, reads and fills pixels in bitmaps of 8, 16 or 32 bits a pixel. select_pixel_functions
 * picks one set of functions by screen depth, orientation and dirty tracking, and puts it in the
 * shared pointers that drawing code calls. It must run before the first call through them, and
 * again when one of those three settings changes. fill_bitmap_rect stands apart: it takes the
 * pixel type from the bitmap and applies no orientation.
 */
#include "video/pixels.h"

#include <algorithm>
#include <array>
#include <utility>

#include "video/placement.h"

namespace qova {
namespace {

template <class Pixel>
void fill_area(PixelBitmap& bitmap, const ClipRect& area, u32 pen) {
    // The area must be non-empty and inside the bitmap, since nothing is checked here. The first
    // row is filled and then serves as the source for the rows below.
    Pixel* first_row = bitmap.line<Pixel>(area.min_y) + area.min_x;
    std::fill_n(first_row, area.width(), static_cast<Pixel>(pen));
    for (int y = area.min_y + 1; y <= area.max_y; ++y) {
        std::copy_n(first_row, area.width(), bitmap.line<Pixel>(y) + area.min_x);
    }
}

template <class Pixel, int orientation, bool dirty>
void pixel_put(PixelBitmap& bitmap, int x, int y, u32 pen) {
    const Point at = oriented({x, y}, orientation, bitmap);
    // The test comes after the turn, because only then are the coordinates those of the bitmap's
    // memory. A pixel outside is dropped without a dirty mark.
    if (!bitmap.bounds().contains(at.x, at.y)) return;
    bitmap.line<Pixel>(at.y)[at.x] = static_cast<Pixel>(pen);
    if constexpr (dirty) mark_dirty(rect_at(at.x, at.y, 1, 1));
}

template <class Pixel, int orientation>
u32 pixel_get(const PixelBitmap& bitmap, int x, int y) {
    const Point at = oriented({x, y}, orientation, bitmap);
    // Outside the bitmap the answer is 0, which a caller cannot tell from a stored pen 0.
    return bitmap.bounds().contains(at.x, at.y) ? bitmap.line<Pixel>(at.y)[at.x] : 0;
}

template <class Pixel, int orientation, bool dirty>
void box_fill(PixelBitmap& bitmap, int x, int y, int width, int height, u32 pen) {
    const ClipRect box = oriented(rect_at(x, y, width, height), orientation, bitmap.width, bitmap.height);
    // Clipping follows the turn for the same reason as in pixel_put, and it gives fill_area the
    // bounds it relies on.
    const ClipRect area = intersection(box, bitmap.bounds());
    if (area.empty()) return;
    if constexpr (dirty) mark_dirty(area);
    fill_area<Pixel>(bitmap, area, pen);
}

template <int orientation>
void dirty_mark_oriented(int min_x, int min_y, int max_x, int max_y) {
    const PixelBitmap& screen = *Machine->scrbitmap;
    // The braces list both x limits before the y limits, unlike the parameters.
    mark_dirty(oriented({min_x, max_x, min_y, max_y}, orientation, screen.width, screen.height));
}

struct PixelFunctions {
    decltype(pixel_put_fn) put;
    decltype(pixel_get_fn) get;
    decltype(box_fill_fn) fill;
    decltype(dirty_mark_fn) mark;
};

template <class Pixel, bool dirty, int... orientation>
constexpr auto functions_by_orientation(std::integer_sequence<int, orientation...>) {
    // The position in the array is the orientation, so the sequence must run from 0 without gaps.
    return std::array{PixelFunctions{pixel_put<Pixel, orientation, dirty>, pixel_get<Pixel, orientation>,
                                     box_fill<Pixel, orientation, dirty>,
                                     dirty_mark_oriented<orientation>}...};
}

template <class Pixel, bool dirty>
constexpr auto pixel_function_table =
    functions_by_orientation<Pixel, dirty>(std::make_integer_sequence<int, ORIENT_MASK + 1>());

template <class Pixel>
void select_for_pixel_type() {
    const auto& table =
        dirty_tracking() ? pixel_function_table<Pixel, true> : pixel_function_table<Pixel, false>;
    const PixelFunctions& functions = table[Machine->orientation & ORIENT_MASK];
    pixel_put_fn = functions.put;
    pixel_get_fn = functions.get;
    box_fill_fn = functions.fill;
    dirty_mark_fn = functions.mark;
}

}  // namespace

void select_pixel_functions() {
    // The chosen functions trust this depth and do not look at the bitmap's own, so bitmaps passed
    // to them must have the screen's pixel type.
    switch (Machine->screen_depth) {
    case 8: return select_for_pixel_type<u8>();
    case 15:
    case 16: return select_for_pixel_type<u16>();
    default: return select_for_pixel_type<u32>();
    }
}

void fill_bitmap_rect(PixelBitmap& bitmap, u32 pen, const ClipRect* clip) {
    const ClipRect area = drawable_area(bitmap, clip);
    if (area.empty()) return;
    // Dirty tracking is asked for on each call here, not fixed at selection.
    if (dirty_tracking()) mark_dirty(area);
    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) { fill_area<Pixel>(bitmap, area, pen); });
}

void draw_cross_marker(PixelBitmap& bitmap, int x, int y, const ClipRect& clip) {
    constexpr int arm_length = 5;
    const u32 white = Machine->ui_font->colortable[1];
    // Starting at 1 leaves the centre pixel uncovered. The clip is compared with the coordinates
    // before pixel_put_fn turns them.
    for (int i = 1; i <= arm_length; ++i) {
        for (const Point at : {Point{x + i, y}, Point{x - i, y}, Point{x, y + i}, Point{x, y - i}}) {
            if (clip.contains(at.x, at.y)) pixel_put_fn(bitmap, at.x, at.y, white);
        }
    }
}

// Each bitmap turns the point by its own size, so the two may differ in dimensions but not in
// pixel type.
void plot_pixel_both(PixelBitmap& first, PixelBitmap& second, int x, int y, u32 pen) {
    pixel_put_fn(first, x, y, pen);
    pixel_put_fn(second, x, y, pen);
}

}  // namespace qova
