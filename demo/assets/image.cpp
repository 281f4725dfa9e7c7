// Colour arithmetic and noise for the painters.
#include "image.h"

#include <cmath>

namespace qova::demo {

// Gives the painters their colour arithmetic, repeatable noise and borders, and converts colours
// for the board. Colours stay in floating point until to_pixel packs them into 15 bits;
// to_color_word then rearranges those bits for palette RAM.
Color mix(Color from, Color to, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    return {std::lerp(from.red, to.red, amount), std::lerp(from.green, to.green, amount),
            std::lerp(from.blue, to.blue, amount)};
}

Color gradient(std::span<const Color> stops, double position) {
    const double scaled = std::clamp(position, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    // At position 1 this keeps to the last pair of stops instead of reading past the end. There
    // must be at least two stops.
    const std::size_t stop = std::min(static_cast<std::size_t>(scaled), stops.size() - 2);
    return mix(stops[stop], stops[stop + 1], scaled - static_cast<double>(stop));
}

double banded(double value, int levels) {
    // With 4 levels, 0.6 becomes floor(2.4) / 3 = 0.67. It takes at least two levels.
    return std::clamp(std::floor(value * levels) / (levels - 1), 0.0, 1.0);
}

double dither(int x, int y) {
    constexpr int order[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (order[y & 3][x & 3] + 0.5) / 16;
}

double hash_noise(int a, int b) {
    // Unsigned arithmetic wraps around by definition, so negative arguments work too.
    u32 value = static_cast<u32>(a) * 0x9e3779b1 + static_cast<u32>(b) * 0x632be5ab + 0x1234567;
    for (int round = 0; round < 3; ++round) value = (value ^ value >> 15) * 0x2c1b3c6d;
    return (value >> 8) / double{1 << 24};
}

double looped_noise(double position, int knots, int seed) {
    const double scaled = (position - std::floor(position)) * knots;
    const int knot = static_cast<int>(scaled);
    // Taking the knots modulo their number makes the last stretch end at the first knot's value,
    // which closes the loop.
    return std::lerp(hash_noise(knot % knots, seed), hash_noise((knot + 1) % knots, seed), scaled - knot);
}

Pixel to_pixel(Color color, double rounding) {
    const auto five_bits = [rounding](double value) {
        return std::clamp(static_cast<int>(value * 31 + rounding), 0, 31);
    };
    return static_cast<Pixel>(five_bits(color.red) << 10 | five_bits(color.green) << 5 |
                              five_bits(color.blue));
}

u16 to_color_word(Pixel pixel) {
    const int red = pixel >> 10 & 31;
    const int green = pixel >> 5 & 31;
    const int blue = pixel & 31;
    const int low_bits = (red & 1) << 2 | (green & 1) << 1 | (blue & 1);
    // Each component's lowest bit goes to the top of the word, its other four to a nibble below.
    // Full red, 0x7c00, becomes 0x4f00.
    return static_cast<u16>(low_bits << 12 | (red >> 1) << 8 | (green >> 1) << 4 | blue >> 1);
}

Animation outlined(Animation animation, Color color) {
    for (Image& frame : animation) {
        // Neighbours are looked up in an untouched copy, or border pixels would count as picture
        // and the border would spread.
        const Image plain = frame;
        const auto shows = [&plain](int x, int y) { return plain.at(x, y) != clear_pixel; };
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const bool touches = shows(x - 1, y) || shows(x + 1, y) || shows(x, y - 1) || shows(x, y + 1);
                if (touches && !shows(x, y)) frame.pixels[y * frame.width + x] = to_pixel(color);
            }
        }
    }
    return animation;
}

}  // namespace qova::demo
