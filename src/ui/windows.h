// Boxes of text. In the two windows, a line that begins with a tab is centred.
#pragma once

#include <string>
#include <string_view>

#include "machine/bitmap.h"
#include "ui/text.h"

namespace qova {

// One line at the bottom of the screen; a text too long for that gets a message window.
void ui_draw_message_bar(PixelBitmap& bitmap, std::string_view text);

// A box in the middle of the screen, as large as the wrapped text needs. What does not fit is left out.
void ui_display_message_window(PixelBitmap& bitmap, std::string_view text);

// A box of `columns` by `rows` that shows the wrapped text from `first_line` on, with an arrow where there is
// more. Gives `first_line` back, lowered if it lay too near the end.
[[nodiscard]] int ui_display_scroll_message(PixelBitmap& bitmap, int first_line, int columns, int rows,
                                            std::string_view text);

// A centred line for a window, which looks like the selected row of a menu.
std::string ui_button_line(UiText label);

}  // namespace qova
