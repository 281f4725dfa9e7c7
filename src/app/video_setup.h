// Sets the video side up for Machine's game: depth and orientation, palette, graphics, display and font.
#pragma once

namespace qova {

// Settles the colour depth and the orientations from the game and the options. Comes before the window
// is created.
void choose_screen_format();

// After a failure there is nothing to close.
[[nodiscard]] bool vh_open();
void video_close();

}  // namespace qova
