/*
 * Lays out bitmaps with a guard border on all four sides, and creates them to suit the screen's
 * orientation and depth.
 */
#include "machine/bitmap.h"

#include "base/log.h"
#include "machine/machine.h"

namespace qova {

// At width 10 and depth 16, rowpixels is 16 + 32 = 48 and rowbytes 96, so pixel 0 of row 0 lies 16
// * (96 + 2) = 1568 bytes in.
PixelBitmap::PixelBitmap(int width, int height, int depth)
    : width(width),
      height(height),
      depth(depth),
      rowpixels((width + 7) / 8 * 8 + 2 * bitmap_guard),
      rowbytes(rowpixels * bytes_per_pixel()),
      origin_(bitmap_guard * (rowbytes + bytes_per_pixel())),
      storage_(static_cast<size_t>(height + 2 * bitmap_guard) * rowbytes) {}

std::unique_ptr<PixelBitmap> osd_alloc_bitmap(int width, int height, int depth) {
    if (depth < 0) {
        depth = -depth;
    } else if (Machine->orientation & ORIENT_SWAP_XY) {
        std::swap(width, height);
    }
    if (depth != 8 && depth != 15 && depth != 16 && depth != 32) {
        error_log_printf("osd_alloc_bitmap() unknown depth %d\n", depth);
        return nullptr;
    }
    return std::make_unique<PixelBitmap>(width, height, depth);
}

// Reads the depth from the screen bitmap, which must therefore exist already.
std::unique_ptr<PixelBitmap> alloc_screen_bitmap(int width, int height) {
    return osd_alloc_bitmap(width, height, Machine->scrbitmap->depth);
}

}  // namespace qova
