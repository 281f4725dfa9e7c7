// Colours as words: RGB555 and RGB888, both with blue in the low bits.
#pragma once

#include <algorithm>

#include "base/bits.h"
#include "osd/display.h"

namespace qova {

constexpr u8 max_5bit = 31;

// Five bits as eight, so that the brightest value stays the brightest.
constexpr u8 widen_5bit(u32 value) {
    return static_cast<u8>(value << 3 | value >> 2);
}

// A colour whose components have `width` bits each, as one word and taken apart again.

template <int width>
constexpr u32 pack_components(u32 r, u32 g, u32 b) {
    return r << 2 * width | g << width | b;
}

template <int width>
constexpr Rgb unpack_components(u32 word) {
    return {static_cast<u8>(bits(word, 2 * width, width)), static_cast<u8>(bits(word, width, width)),
            static_cast<u8>(bits(word, 0, width))};
}

constexpr u32 to_rgb555(Rgb color) {
    return pack_components<5>(color.r >> 3, color.g >> 3, color.b >> 3);
}

constexpr u32 to_rgb888(Rgb color) {
    return pack_components<8>(color.r, color.g, color.b);
}

// Light adds up until a gun is at its brightest.
template <int width>
constexpr u32 add_light(u32 first, u32 second) {
    constexpr int brightest = (1 << width) - 1;
    const Rgb a = unpack_components<width>(first);
    const Rgb b = unpack_components<width>(second);
    return pack_components<width>(std::min(a.r + b.r, brightest), std::min(a.g + b.g, brightest),
                                  std::min(a.b + b.b, brightest));
}

}  // namespace qova
