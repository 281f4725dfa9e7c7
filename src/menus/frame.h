// The user interface's turn in each frame: it reads the UI keys and draws over the game's picture.
#pragma once

#include "machine/bitmap.h"

namespace qova {

// Before the run loop, once sound and video have started.
void ui_init();

// After the frame is drawn and before it is presented. Does not return while the game is paused. True
// when the run is to end.
[[nodiscard]] bool ui_handle_frame(PixelBitmap& bitmap);

bool ui_setup_active();
bool ui_osd_active();

}  // namespace qova
