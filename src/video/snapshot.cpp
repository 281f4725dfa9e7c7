/*
 * Saves the screen as a picture under a file name not yet taken. The picture is cropped to the
 * visible area and enlarged where the board's pixels are not square, except for vector games,
 * whose bitmap is written as it is.
 */
#include "video/snapshot.h"

#include <tuple>

#include "base/text.h"
#include "files/open.h"
#include "machine/machine.h"
#include "video/png/png_write.h"

namespace qova {
namespace {

// A game called "mygame" gets "mygame", then "myga0000", "myga0001" and so on. The number is kept
// between calls, so names already tried are not tried again.
std::string free_snapshot_name(const char* game) {
    std::string name = string_printf("%.8s", game);
    while (osd_file_exists(name, FileKind::snapshot)) {
        name = string_printf("%.4s%04d", game, snapshot_number++);
    }
    return name;
}

PixelBitmap enlarged_copy(const PixelBitmap& bitmap, const ClipRect& area, int scale_x, int scale_y) {
    PixelBitmap copy(area.width() * scale_x, area.height() * scale_y, bitmap.depth);
    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) {
        for (int y = 0; y < copy.height; ++y) {
            // Division repeats the source: at a scale of 2, rows 0 and 1 of the copy both come
            // from the area's first row.
            const Pixel* from = bitmap.line<Pixel>(area.min_y + y / scale_y) + area.min_x;
            for (int x = 0; x < copy.width; ++x) copy.line<Pixel>(y)[x] = from[x / scale_x];
        }
    });
    return copy;
}

}  // namespace

void take_snapshot(const PixelBitmap& bitmap) {
    const char* game = Machine->game_record->short_name;
    FileHandle file = osd_fopen(game, free_snapshot_name(game), FileKind::snapshot, FileMode::write);

    // Half an image is dropped with its handle. The file layer tells the player of a write that failed.
    if (file && save_bitmap_snapshot(*file, bitmap)) std::ignore = osd_file_close(std::move(file));
}

bool save_bitmap_snapshot(FakeFileHandle& file, const PixelBitmap& bitmap) {
    const u32 attributes = Machine->machine_record->video_attributes;
    if (attributes & VIDEO_VECTOR_SCREEN) return png_write_snapshot(file, bitmap);

    int scale_x = attributes & VIDEO_WIDE_PIXELS ? 2 : 1;
    int scale_y = attributes & VIDEO_TALL_PIXELS ? 2 : 1;
    // The attributes speak of the game's axes. On a turned screen, wide pixels are doubled
    // downwards.
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(scale_x, scale_y);
    // `bitmap` may be smaller than the visible area; with nothing in common, no image is written
    // and the result is false.
    const ClipRect area = intersection(Machine->absolute_visible_area, bitmap.bounds());
    return !area.empty() && png_write_snapshot(file, enlarged_copy(bitmap, area, scale_x, scale_y));
}

}  // namespace qova
