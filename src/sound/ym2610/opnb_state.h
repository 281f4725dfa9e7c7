// The YM2610's part of a save state: all that it needs to go on from the very sample where it was saved.
#pragma once

#include "sound/ym2610/opnb.h"

namespace qova {

constexpr const char* opnb_state_module = "YM2610";

// The chip must stay where it is from now on.
void opnb_register_state(OpnbChip& chip);

// Brings what was loaded into range, and works out the rest. The host sets its timers again afterwards.
void opnb_restore_after_load(OpnbChip& chip);

}  // namespace qova
