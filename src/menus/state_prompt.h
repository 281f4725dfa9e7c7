// Asks the player which position to save a state to, or to load one from.
#pragma once

#include "machine/bitmap.h"
#include "machine/requests.h"

namespace qova {

// Waits for a letter, a digit or UI Cancel, and leaves the work to the run loop.
void prompt_for_state_position(PixelBitmap& bitmap, StateAction action);

}  // namespace qova
