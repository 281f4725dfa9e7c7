// The main loop of a game: resets the machine and runs it, saving and loading states on request.
#pragma once

namespace qova {

// Calls `frame_update` once in every emulated frame. Returns when that answers true, which means that the
// player wants to quit, or when `quit_requested` is set.
void cpu_run_loop(bool (*frame_update)());

}  // namespace qova
