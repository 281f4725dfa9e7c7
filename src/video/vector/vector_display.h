// A vector monitor on a direct-colour screen. Each frame the driver lists the points that the beam goes to;
// the update erases the pixels of the last list and draws the new one.
#pragma once

#include "base/types.h"
#include "machine/bitmap.h"

namespace qova {

// Takes the beam, flicker, antialias and translucency options. Fails on an indexed screen.
[[nodiscard]] bool vecdisp_start();
void vecdisp_stop();

// A board's video_update.
void vecdisp_update(PixelBitmap& bitmap, bool full_refresh);

void vecdisp_clear_list();

// A line from the point before. Coordinates are those of the visible area, in fixed point; the colour is
// 0xRRGGBB, and intensity 0 only moves the beam.
void vecdisp_add_point(i32 x, i32 y, u32 colour, int intensity);

// Limits the lines that follow.
void vecdisp_add_clip(i32 x1, i32 y1, i32 x2, i32 y2);

// The number of fraction bits in coordinates.
void vecdisp_set_shift(int shift);

// The game's own orientation, which applies before the screen's.
void vecdisp_set_flip_x(bool on);
void vecdisp_set_flip_y(bool on);
void vecdisp_set_swap_xy(bool on);

// A factor for every point's intensity.
void vecdisp_set_intensity(float factor);
float vecdisp_get_intensity();

// In percent.
void vecdisp_set_flicker(float flicker);
float vecdisp_get_flicker();

void vecdisp_set_gamma(float gamma);
float vecdisp_get_gamma();

// Lines are to be dim enough to brighten where they cross.
bool vecdisp_translucency();

}  // namespace qova
