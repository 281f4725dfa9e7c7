// The on-screen display: one slider at a time for volumes, CPU speeds and the look of the picture.
#pragma once

#include "machine/bitmap.h"

namespace qova {

// Chooses the sliders that apply to the running game.
void osd_items_build();

// One frame of the display, at the slider that was shown last. False when it has closed.
[[nodiscard]] bool osd_sliders_run(PixelBitmap& bitmap);

}  // namespace qova
