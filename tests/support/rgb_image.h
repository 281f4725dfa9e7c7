// A picture as another program saw it: a decoded file, or a screen.
#pragma once

#include <vector>

#include "base/types.h"

namespace qova {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<u32> pixels;  // 0xRRGGBB

    u32 at(int x, int y) const { return pixels.at(y * width + x); }
};

}  // namespace qova
