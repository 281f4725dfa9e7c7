/*
 * Creates the bitmaps of a piece, alike in size and depth, and derives the displayed one from its
 * colours. Where the screen is indexed, this also fills a range of the palette.
 */
#include "video/artwork/artwork_image.h"

#include "base/log.h"
#include "machine/machine.h"
#include "video/palette.h"
#include "video/rgb.h"

namespace qova {

ArtworkPiece::ArtworkPiece(int width, int height)
    : color_bitmap(width, height, Machine->scrbitmap->depth),
      alpha_bitmap(color_bitmap),
      display_bitmap(color_bitmap),
      lit_bitmap(color_bitmap) {}

bool artwork_assign_pens(ArtworkPiece& piece, int cube_base) {
    piece.display_bitmap = piece.color_bitmap;
    if (piece.display_bitmap.depth != 16) return true;

    // The whole cube has to fit behind cube_base, or no palette entry is changed.
    if (cube_base < 0 || cube_base > palette_total_colors() - color_cube_size) {
        error_log_printf("Not enough palette entries for artwork\n");
        return false;
    }
    piece.cube_base = cube_base;
    for (int value = 0; value < color_cube_size; ++value) {
        const Rgb color = unpack_components<5>(value);
        palette_set_color(cube_base + value, widen_5bit(color.r), widen_5bit(color.g), widen_5bit(color.b));
    }
    for (int y = 0; y < piece.display_bitmap.height; ++y) {
        for (u16& pen : std::span(piece.display_bitmap.line<u16>(y), piece.display_bitmap.width)) {
            // The cube is in RGB555 order, so a colour is its own index: with cube_base 100,
            // colour 5 becomes pen 105.
            pen += cube_base;
        }
    }
    return true;
}

}  // namespace qova
