// The pages that the player passes before the game starts. Each waits for keys, and gives false when the
// player would rather quit.
#pragma once

#include "machine/bitmap.h"

namespace qova {

[[nodiscard]] bool show_legal_notice(PixelBitmap& bitmap);

// The game's known problems, if it has any; then its information page.
[[nodiscard]] bool show_game_warnings(PixelBitmap& bitmap);

}  // namespace qova
