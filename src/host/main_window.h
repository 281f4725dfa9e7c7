// The one window: where it lies, how it switches to full screen and back, and drawing a frame in it.
#pragma once

#include "host/presenter.h"
#include "osd/display.h"

namespace qova {

// Creates the window for Machine's game. It stays hidden until there is a visible area to show.
[[nodiscard]] bool window_create();
void window_destroy();

[[nodiscard]] bool window_setup_display(const DisplayParams& params);
const PixelFormat& window_pixel_format();

// Of the display, in Hz; 0 when it is unknown.
int window_refresh_rate();

void window_adjust_to_visible_area(const ClipRect& area);
void window_draw_frame(const Frame& frame, bool wait_for_vsync);

// When the switch fails, the player is told and the game goes on as it was.
void window_toggle_full_screen();

void window_update_cursor(bool mouse_captured);

// The window has been given another size from outside. Unless that was done `freely`, it gets its shape back
// when the resizing has stopped.
void window_was_resized(bool freely);

}  // namespace qova
