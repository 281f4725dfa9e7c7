// The renderer that all menus share.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "machine/bitmap.h"

namespace qova {

struct MenuRow {
    std::string label;
    std::optional<std::string> value = {};  // at the right edge; a label without one is centred
    bool highlighted = false;               // the value is drawn inverse
};

// The ways in which the selected row's value can be changed.
struct ValueArrows {
    bool left = false;
    bool right = false;
};

// Scrolls so that the selected row stays in the middle of a list too long for the screen.
void ui_display_menu(PixelBitmap& bitmap, std::span<const MenuRow> rows, int selected,
                     ValueArrows arrows = {});

}  // namespace qova
