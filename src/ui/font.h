// The UI font as a graphics element.
#pragma once

#include <memory>

#include "machine/graphics_element.h"

namespace qova {

// The font's two colour codes.
enum class TextColor { normal, inverse };

// Picks the cell size that suits the screen and stores it in Machine, so the UI area must be known. The
// display fills the font's colour table when it allocates its pens.
std::unique_ptr<GraphicsElement> build_ui_font();

u32 ui_black_pen();
u32 ui_white_pen();

}  // namespace qova
