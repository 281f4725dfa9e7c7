// Carries out the cheats, frame by frame. It exists only while the option `cheat` is on.
#pragma once

#include "cheat/table.h"
#include "machine/bitmap.h"

namespace qova {

// While this is off, active cheats stand still.
inline bool cheats_enabled = true;

// Set by the cheat menu in each of its frames, in which activation keys are only keys.
inline bool cheat_menu_open = false;

// Around the run loop.
void cheat_system_init();
void cheat_system_exit();

// Draws the watches, follows the cheat keys and lets every active subcheat act.
void cheat_frame_update(PixelBitmap& bitmap);

void cheat_switch(CheatEntry& cheat, bool activate);

}  // namespace qova
