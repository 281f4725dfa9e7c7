// Reads the user interface's texts off a screen, by looking for the font's pixels.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace qova {

struct TextPosition {
    int x;
    int y;

    bool operator==(const TextPosition&) const = default;
};

struct ScreenText {
    int width;
    int height;

    // Whether a pixel has the colour of the ink, or that of the paper.
    std::function<bool(int x, int y, bool ink)> has_color;

    // Where a text first stands.
    std::optional<TextPosition> find(std::string_view text, int first_y = 0) const;

    bool shows_row(std::string_view label, std::string_view value) const;

    // Whether a menu's arrow is on the line of this label.
    bool selects(std::string_view label) const;
};

}  // namespace qova
