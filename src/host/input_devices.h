// The keyboard, the mouse and the joysticks, as the rest of the host sees them. The emulator's side is
// osd/input.h.
#pragma once

namespace qova {

void osd_input_init();
void osd_input_exit();

// Takes the desktop's events, the window's among them, and reads the devices. Once a frame.
void poll_input_devices();

// While the game is paused the mouse belongs to the desktop.
void input_set_paused(bool paused);

}  // namespace qova
