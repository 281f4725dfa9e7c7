// True-colour pictures, painted by a function of the pixel's position and kept in the board's 15-bit colours.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "base/types.h"

namespace qova::demo {

// Red, green and blue, each from 0 to 1.
struct Color {
    double red, green, blue;
};

// What a painter says of one pixel: nothing where the picture is clear.
using Paint = std::optional<Color>;

constexpr Color rgb(u32 hex) {
    return {(hex >> 16) / 255.0, (hex >> 8 & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

Color mix(Color from, Color to, double amount);

// The colour at `position`, from 0 to 1, along evenly spaced stops.
Color gradient(std::span<const Color> stops, double position);

// Rounds a value between 0 and 1 down to one of a few levels, which keeps a tile within its fifteen colours.
double banded(double value, int levels);

// A threshold between 0 and 1 in a 4 x 4 ordered pattern.
double dither(int x, int y);

// A repeatable number between 0 and 1 for each pair of integers.
double hash_noise(int a, int b);

// Smooth noise between 0 and 1 that passes through `knots` values as `position` goes from 0 to 1, and then
// repeats.
double looped_noise(double position, int knots, int seed);

// Five bits each of red, green and blue, from the top down, or `clear_pixel`.
using Pixel = u16;
constexpr Pixel clear_pixel = 0x8000;

// `rounding` is added to each five-bit component before its fraction is dropped.
Pixel to_pixel(Color color, double rounding = 0.5);

// The pixel as palette RAM wants it.
u16 to_color_word(Pixel pixel);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    // Everything outside the image is clear.
    Pixel at(int x, int y) const {
        const bool inside = x >= 0 && x < width && y >= 0 && y < height;
        return inside ? pixels[y * width + x] : clear_pixel;
    }
};

// One, four or eight frames of the same size: the board steps through them by itself.
using Animation = std::vector<Image>;

enum class Shading { flat, dithered };

// Calls `painter(x, y, frame)` for every pixel.
template <class Painter>
Animation paint(int width, int height, int frames, Shading shading, Painter painter) {
    Animation animation(frames, Image{width, height, {}});
    for (int frame = 0; frame < frames; ++frame) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Paint color = painter(x, y, frame);
                const double rounding = shading == Shading::dithered ? dither(x, y) : 0.5;
                animation[frame].pixels.push_back(color ? to_pixel(*color, rounding) : clear_pixel);
            }
        }
    }
    return animation;
}

// Gives every frame a one-pixel border around what it shows.
Animation outlined(Animation animation, Color color);

}  // namespace qova::demo
