// What the emulator asks of the host as a whole. Like everything in this folder, it is defined in host/.
#pragma once

namespace qova {

// Creates the window and opens the input devices for Machine's game.
[[nodiscard]] bool osd_startup();
void osd_shutdown();

}  // namespace qova
