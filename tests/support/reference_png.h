// PNG files written and read by libpng, to check our own reader and writer against.
#pragma once

#include <png.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/types.h"
#include "support/rgb_image.h"

namespace qova {

struct PngSource {
    u32 width;
    u32 height;
    int color_type;
    int bit_depth;
    std::vector<u8> samples;  // a byte for each, or two at 16 bits
    std::vector<png_color> palette = {};
    std::vector<u8> trans = {};
    int filter = PNG_FILTER_NONE;
    int interlace = PNG_INTERLACE_NONE;
    std::string screen_text = {};
};

std::vector<u8> libpng_write(PngSource source);

std::optional<RgbImage> libpng_read(std::span<const u8> file);

}  // namespace qova
