// Rectangles, and the ways a screen can be turned.
#pragma once

#include <algorithm>
#include <utility>

namespace qova {

// The axes are exchanged first; the flips then apply to the bitmap's own axes.
constexpr int ORIENT_FLIP_X = 1;
constexpr int ORIENT_FLIP_Y = 2;
constexpr int ORIENT_SWAP_XY = 4;
constexpr int ORIENT_MASK = 7;

// All four edges belong to the rectangle.
struct ClipRect {
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = 0;

    constexpr int width() const { return max_x - min_x + 1; }
    constexpr int height() const { return max_y - min_y + 1; }
    constexpr bool empty() const { return min_x > max_x || min_y > max_y; }
    constexpr bool contains(int x, int y) const {
        return x >= min_x && x <= max_x && y >= min_y && y <= max_y;
    }
    bool operator==(const ClipRect&) const = default;
};

constexpr ClipRect intersection(const ClipRect& a, const ClipRect& b) {
    return {std::max(a.min_x, b.min_x), std::min(a.max_x, b.max_x), std::max(a.min_y, b.min_y),
            std::min(a.max_y, b.max_y)};
}

// Where a rectangle in game coordinates lies in a bitmap of the given (already turned) size.
constexpr ClipRect oriented(ClipRect rect, int orientation, int width, int height) {
    if (orientation & ORIENT_SWAP_XY) rect = {rect.min_y, rect.max_y, rect.min_x, rect.max_x};
    if (orientation & ORIENT_FLIP_X) {
        rect = {width - 1 - rect.max_x, width - 1 - rect.min_x, rect.min_y, rect.max_y};
    }
    if (orientation & ORIENT_FLIP_Y) {
        rect = {rect.min_x, rect.max_x, height - 1 - rect.max_y, height - 1 - rect.min_y};
    }
    return rect;
}

}  // namespace qova
