// From game coordinates to those of a bitmap: what every drawing call does first.
#pragma once

#include "machine/machine.h"
#include "osd/display.h"

namespace qova {

struct Point {
    int x;
    int y;
};

constexpr ClipRect rect_at(int x, int y, int width, int height) {
    return {x, x + width - 1, y, y + height - 1};
}

inline Point oriented(Point point, int orientation, const PixelBitmap& bitmap) {
    const ClipRect pixel =
        oriented(rect_at(point.x, point.y, 1, 1), orientation, bitmap.width, bitmap.height);
    return {pixel.min_x, pixel.min_y};
}

// The size of a bitmap as the game sees it.
inline ClipRect game_bounds(const PixelBitmap& bitmap) {
    return oriented(bitmap.bounds(), Machine->orientation & ORIENT_SWAP_XY, 0, 0);
}

// The pixels of the bitmap that a clip in game coordinates lets through. A null clip lets all through.
inline ClipRect drawable_area(const PixelBitmap& bitmap, const ClipRect* clip) {
    if (!clip) return bitmap.bounds();
    return intersection(oriented(*clip, Machine->orientation, bitmap.width, bitmap.height), bitmap.bounds());
}

// A picture's place in a bitmap.
struct Placement {
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

// For a picture that is stored as the screen shows it, as bitmaps are. Its size is the stored one.
inline Placement place_bitmap(const PixelBitmap& dest, Placement at, int width, int height) {
    const int orientation = Machine->orientation;
    if (orientation & ORIENT_SWAP_XY) at = {at.y, at.x, at.flip_y, at.flip_x};
    if (orientation & ORIENT_FLIP_X) at.x = dest.width - width - at.x;
    if (orientation & ORIENT_FLIP_Y) at.y = dest.height - height - at.y;
    return at;
}

// Elements are stored turned but never mirrored, so a mirrored screen flips them as they are drawn.
inline Placement place_element(const PixelBitmap& dest, Placement at, int width, int height) {
    at = place_bitmap(dest, at, width, height);
    at.flip_x ^= (Machine->orientation & ORIENT_FLIP_X) != 0;
    at.flip_y ^= (Machine->orientation & ORIENT_FLIP_Y) != 0;
    return at;
}

inline bool dirty_tracking() {
    return Machine->machine_record->video_attributes & VIDEO_DIRTY_TRACKING;
}

inline void mark_dirty(const ClipRect& area) {
    osd_display_mark_dirty(area.min_x, area.min_y, area.max_x, area.max_y);
}

}  // namespace qova
