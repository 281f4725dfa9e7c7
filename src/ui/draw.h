// The primitives that every page is made of. Positions count from the corner of the UI area, and nothing
// is drawn outside it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "machine/bitmap.h"
#include "ui/font.h"

namespace qova {

struct UiRect {
    int x;
    int y;
    int width;
    int height;
};

struct UiTextItem {
    std::string text;
    int x;
    int y;
    TextColor color = TextColor::normal;
};

// One glyph for each character, on one line.
void ui_draw_text_at(PixelBitmap& bitmap, std::string_view text, int x, int y,
                     TextColor color = TextColor::normal);

// Each text goes on below its own start after a newline, or when the next word would leave the area.
void ui_draw_text_list(PixelBitmap& bitmap, std::span<const UiTextItem> items);

// Blackens the whole bitmap, for a page that takes the place of the game.
void ui_clear_screen(PixelBitmap& bitmap);

void ui_fill_rect(PixelBitmap& bitmap, UiRect rect, u32 pen);

// Black, in a white frame.
void ui_draw_box(PixelBitmap& bitmap, UiRect rect);

// A gauge, with a tick above and below its default position.
void ui_draw_bar(PixelBitmap& bitmap, UiRect rect, int percent, int default_percent);

struct UiSize {
    int width;
    int height;
};

// The size of a box that holds the text with half a cell around it.
UiSize ui_measure_wrapped_text(std::string_view text, int columns);
void ui_draw_wrapped_text(PixelBitmap& bitmap, std::string_view text, int columns, int x, int y,
                          TextColor color = TextColor::normal);

}  // namespace qova
