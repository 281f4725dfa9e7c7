// The menu behind the Config Menu key, from which every page of settings is reached.
#pragma once

#include "machine/bitmap.h"

namespace qova {

// Chooses the rows that apply to the running game.
void setup_menu_build();

// One frame of the menu, on the page and row where the player left it. False when it has closed.
[[nodiscard]] bool setup_menu_run(PixelBitmap& bitmap);

}  // namespace qova
