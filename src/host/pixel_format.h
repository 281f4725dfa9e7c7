// How a display packs red, green and blue into a pixel.
#pragma once

#include <array>
#include <bit>

#include "base/types.h"
#include "osd/display.h"

namespace qova {

// One colour's place in a pixel: its 8-bit level loses `right_shift` bits and moves up by `left_shift`.
struct ColorField {
    int right_shift = 0;
    int left_shift = 0;

    constexpr u32 pack(u32 level) const { return level >> right_shift << left_shift; }
    constexpr u8 unpack(u32 pixel) const { return static_cast<u8>(pixel >> left_shift << right_shift); }
    constexpr u32 mask() const { return pack(0xff); }

    bool operator==(const ColorField&) const = default;
};

struct PixelFormat {
    int depth = 0;  // 16, 24 or 32
    ColorField red;
    ColorField green;
    ColorField blue;

    constexpr int bytes_per_pixel() const { return depth / 8; }
    constexpr u32 pack(Rgb color) const {
        return red.pack(color.r) | green.pack(color.g) | blue.pack(color.b);
    }
    constexpr Rgb unpack(u32 pixel) const {
        return {red.unpack(pixel), green.unpack(pixel), blue.unpack(pixel)};
    }

    bool operator==(const PixelFormat&) const = default;
};

constexpr PixelFormat compute_pixel_format_shifts(int depth, u32 red_mask, u32 green_mask, u32 blue_mask) {
    const auto field = [](u32 mask) { return ColorField{8 - std::popcount(mask), std::countr_zero(mask)}; };
    return {depth, field(red_mask), field(green_mask), field(blue_mask)};
}

// The formats of the two direct-colour screens.
constexpr PixelFormat rgb555 = compute_pixel_format_shifts(16, 0x7c00, 0x03e0, 0x001f);
constexpr PixelFormat xrgb8888 = compute_pixel_format_shifts(32, 0xff0000, 0x00ff00, 0x0000ff);

}  // namespace qova
