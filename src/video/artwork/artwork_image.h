// One backdrop or overlay, in bitmaps of the screen's depth and orientation.
#pragma once

#include <vector>

#include "base/types.h"
#include "machine/bitmap.h"
#include "osd/display.h"

namespace qova {

// An indexed screen shows artwork through a palette entry for every RGB555 value.
constexpr int color_cube_size = 0x8000;

// What an overlay's pixel does to the light behind it. All values have 5 bits.
struct OverlayShade {
    Rgb color;
    u8 largest;     // of the colour's components
    u8 dark_level;  // how bright the film looks with no light behind it
};

inline bool overlays_work_on(const PixelBitmap& screen) {
    return screen.depth == 15 || screen.depth == 16;
}

struct ArtworkPiece {
    // The size is as stored, like that of the screen bitmap.
    ArtworkPiece(int width, int height);

    PixelBitmap color_bitmap;    // RGB888 on a 32-bit screen, otherwise RGB555
    PixelBitmap alpha_bitmap;    // 0 to 255
    PixelBitmap display_bitmap;  // the pens that it shows while the game is dark
    int cube_base = 0;           // the pen of RGB555 black

    // Overlays only.
    PixelBitmap lit_bitmap;            // the pens of its colours at full brightness
    std::vector<OverlayShade> shades;  // row after row
};

// Fills display_bitmap from color_bitmap, and on an indexed screen sets up the colour cube. Fails when the
// palette has no room for it.
[[nodiscard]] bool artwork_assign_pens(ArtworkPiece& piece, int cube_base);

}  // namespace qova
