// The menu behind the Config Menu key, from which every page of settings is reached.
#pragma once

#include "machine/bitmap.h"

namespace qova {

// Chooses the rows that apply to the running game.
void setup_menu_build();

// Goes to the page and row at which the menu was last closed.
void setup_menu_open();

// One frame of the menu, or of the page that is open below it. False when it has closed.
[[nodiscard]] bool setup_menu_run(PixelBitmap& bitmap);

}  // namespace qova
