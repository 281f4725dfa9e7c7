// Shows the game's palette, its colour table and each of its sets of tiles and sprites.
#pragma once

#include "machine/bitmap.h"

namespace qova {

// Returns when the player leaves the viewer.
void show_gfx_viewer(PixelBitmap& bitmap);

}  // namespace qova
