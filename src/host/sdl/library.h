// Starting and stopping SDL, and telling the player what went wrong in it.
#pragma once

namespace qova {

// Fails, with a message, where there is no display to show a window on.
[[nodiscard]] bool sdl_start_video();
void sdl_stop_video();

bool sdl_runs_on_x11();

// Prints "{what}: {SDL's reason}" on standard error.
void report_sdl_error(const char* what);

}  // namespace qova
