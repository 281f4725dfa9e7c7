// The pages below the setup menu.
#pragma once

#include "ui/navigation.h"

namespace qova {

// The default keys of every type of control, and the running game's own.
MenuResult menu_input_general(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult menu_input_game(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult menu_calibration(PixelBitmap& bitmap, MenuCursor& cursor);

MenuResult menu_dip_switches(PixelBitmap& bitmap, MenuCursor& cursor);

bool game_has_analog_controls();
MenuResult menu_analog_controls(PixelBitmap& bitmap, MenuCursor& cursor);

MenuResult menu_bookkeeping(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult show_game_info(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult menu_game_history(PixelBitmap& bitmap, MenuCursor& cursor);

MenuResult menu_memory_card(PixelBitmap& bitmap, MenuCursor& cursor);

}  // namespace qova
