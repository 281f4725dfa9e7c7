// Sets of tiles or sprites: how a board's ROMs lay them out, and what they are decoded to.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/types.h"

namespace qova {

// Offsets are in bits, counted from the top bit of the first byte. The total or an offset with bit 31 set
// is a fraction of the region.
struct ElementLayout {
    u16 width;
    u16 height;
    u32 total;
    u16 planes;
    std::array<u32, 8> planeoffset;  // the first plane is the pixel's top bit
    std::array<u32, 64> xoffset;
    std::array<u32, 64> yoffset;
    u32 charincrement;  // from one element to the next
};

// One row of a board's decode list.
struct DecodeEntry {
    int memory_region;
    u32 start;
    const ElementLayout* gfxlayout;
    u32 color_codes_start;  // the entry of the colour table that colour code 0 begins at
    u32 total_color_codes;
};

constexpr u32 GFX_PACKED = 1;     // two pixels a byte, the even one in the low nibble
constexpr u32 GFX_SWAPXY = 2;     // a stored line is a column of the screen
constexpr u32 GFX_DONT_FREE = 4;  // the pixels lie in a memory region

struct GraphicsElement {
    int width = 0;  // as on the screen
    int height = 0;
    u32 total_elements = 0;
    u32 color_granularity = 0;  // colour table entries for each colour code
    std::span<u32> colortable;  // lent by whoever built the set
    u32 total_colors = 0;
    std::vector<u32> pen_usage;   // for each element, a bit for each pen in it; empty above 32 pens
    const u8* gfxdata = nullptr;  // into `decoded`, or into a memory region
    int line_modulo = 0;
    int char_modulo = 0;
    u32 flags = 0;
    std::vector<u8> decoded;
};

}  // namespace qova
