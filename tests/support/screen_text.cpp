/*
 * Finds text by comparing the screen with the font at every possible position, top to bottom and
 * left to right within a line of pixels. Row and menu queries are built on that search.
 */
#include "support/screen_text.h"

#include "base/bits.h"
#include "ui/font_data.h"

namespace qova {
namespace {

constexpr std::string_view selection_arrow = "\x1a";

bool text_is_at(const ScreenText& screen, std::string_view text, int left, int top) {
    for (const u8 character : text) {
        for (int y = 0; y < glyph_height; ++y) {
            for (int x = 0; x < glyph_width; ++x) {
                // Bit 7 is the glyph's leftmost pixel. Paper is compared as well as ink, so a
                // solid block of ink does not pass for a letter.
                const bool ink = bit(ui_font_data[character * glyph_height + y], 7 - x);
                if (!screen.has_color(left + x, top + y, ink)) return false;
            }
        }
        left += glyph_width;
    }
    return true;
}

}  // namespace

std::optional<TextPosition> ScreenText::find(std::string_view text, int first_y) const {
    // Negative for a text wider than the screen, which then is not found.
    const int last_x = width - std::ssize(text) * glyph_width;
    for (int y = first_y; y <= height - glyph_height; ++y) {
        for (int x = 0; x <= last_x; ++x) {
            if (text_is_at(*this, text, x, y)) return TextPosition{x, y};
        }
    }
    return std::nullopt;
}

bool ScreenText::shows_row(std::string_view label, std::string_view value) const {
    const std::optional<TextPosition> left = find(label);
    // Searching from the label's height makes a value further up irrelevant; one further down
    // fails the comparison below.
    const std::optional<TextPosition> right = left ? find(value, left->y) : std::nullopt;
    return right && right->y == left->y;
}

bool ScreenText::selects(std::string_view label) const {
    return shows_row(selection_arrow, label);
}

}  // namespace qova
