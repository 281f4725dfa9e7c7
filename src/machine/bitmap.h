// The surface that everything is drawn on.
#pragma once

#include <memory>
#include <vector>

#include "base/types.h"
#include "machine/geometry.h"

namespace qova {

// Drawing code may run this many pixels past any edge of a bitmap.
constexpr int bitmap_guard = 16;

struct PixelBitmap {
    // Zeroed, with the size as given whatever the screen's orientation. The depth is 8, 15, 16 or 32.
    PixelBitmap(int width, int height, int depth);

    int width;
    int height;
    int depth;
    int rowpixels;  // the distance from one row to the next
    int rowbytes;

    int bytes_per_pixel() const { return (depth + 7) / 8; }
    ClipRect bounds() const { return {0, width - 1, 0, height - 1}; }

    // Pixel 0 of row y, which may be a guard row. Pixel is u8, u16 or u32 by the depth; u8 also gives the
    // bytes of any row.
    template <class Pixel>
    Pixel* line(int y) {
        return reinterpret_cast<Pixel*>(storage_.data() + row_offset(y));
    }
    template <class Pixel>
    const Pixel* line(int y) const {
        return reinterpret_cast<const Pixel*>(storage_.data() + row_offset(y));
    }

private:
    std::ptrdiff_t row_offset(int y) const { return origin_ + std::ptrdiff_t{y} * rowbytes; }

    std::ptrdiff_t origin_;
    std::vector<u8> storage_;
};

// Calls `visit` with a value of the bitmap's pixel type, so that one generic lambda serves every depth.
template <class Visitor>
decltype(auto) with_pixel_type(const PixelBitmap& bitmap, Visitor&& visit) {
    if (bitmap.depth == 8) return visit(u8{});
    if (bitmap.depth == 32) return visit(u32{});
    return visit(u16{});
}

// A bitmap whose width and height are exchanged when the screen's axes are; a negative depth keeps them as
// given. Null for an unknown depth.
std::unique_ptr<PixelBitmap> osd_alloc_bitmap(int width, int height, int depth);

// The same, at the depth of the screen.
std::unique_ptr<PixelBitmap> alloc_screen_bitmap(int width, int height);

}  // namespace qova
