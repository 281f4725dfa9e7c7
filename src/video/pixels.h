// Single pixels, boxes and fills, in game coordinates. Whatever lies outside the bitmap is left out.
#pragma once

#include "base/types.h"
#include "machine/bitmap.h"

namespace qova {

// The routines for bitmaps of the screen's depth, in the current orientation.
inline void (*pixel_put_fn)(PixelBitmap& bitmap, int x, int y, u32 pen) = nullptr;
inline u32 (*pixel_get_fn)(const PixelBitmap& bitmap, int x, int y) = nullptr;
inline void (*box_fill_fn)(PixelBitmap& bitmap, int x, int y, int width, int height, u32 pen) = nullptr;
inline void (*dirty_mark_fn)(int min_x, int min_y, int max_x, int max_y) = nullptr;

// Sets the four routines. Call it whenever the machine's depth or orientation has changed.
void select_pixel_functions();

// A null clip fills the whole bitmap.
void fill_bitmap_rect(PixelBitmap& bitmap, u32 pen, const ClipRect* clip);

// A gun sight in the user interface's white.
void draw_cross_marker(PixelBitmap& bitmap, int x, int y, const ClipRect& clip);

void plot_pixel_both(PixelBitmap& first, PixelBitmap& second, int x, int y, u32 pen);

}  // namespace qova
