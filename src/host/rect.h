// Sizes and rectangles on the host's screen.
#pragma once

namespace qova {

// Gives host code plain integer sizes and rectangles, which start out empty and compare field by
// field.
struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Exclusive, as bottom() is: x 10 and width 5 give 15, the first column outside.
    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr Size size() const { return {width, height}; }

    bool operator==(const Rect&) const = default;
};

constexpr Rect at_origin(Size size) {
    return {0, 0, size.width, size.height};
}

// A size larger than the area gets a negative offset: 800 in 640 starts at -80.
constexpr Rect centered(Size size, const Rect& area) {
    return {area.x + (area.width - size.width) / 2, area.y + (area.height - size.height) / 2, size.width,
            size.height};
}

}  // namespace qova
