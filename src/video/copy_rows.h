// The row loops of a bitmap copy: one template for every pixel size, pen mode and reading direction. The copy
// runs them over the area it has clipped; code that keeps rows of pixels of its own may run them alone.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>

#include "base/types.h"
#include "video/pen_mode.h"

namespace qova {

// What a copy makes of one source pixel and the pixel under it, in the modes of the copy taken at their word.
// `color` is the pen to leave out, or how far the source's pixels are shifted left in the two OR modes. A pen
// that the table lacks leaves the pixel as it was.
template <PenMode mode>
struct CopyRule {
    static_assert(mode == PEN_MODE_OPAQUE || mode == PEN_MODE_OPAQUE_RAW ||
                  mode == PEN_MODE_TRANSPARENT_PEN_RAW || mode == PEN_MODE_OR || mode == PEN_MODE_OR_RAW);

    std::span<const u32> pens;
    u32 color;

    u32 operator()(u32 pixel, u32 under) const {
        const auto pen = [&](u32 index) { return index < pens.size() ? pens[index] : under; };
        const u32 shift = color % 32;
        switch (mode) {
        case PEN_MODE_OPAQUE: return pen(pixel);
        case PEN_MODE_TRANSPARENT_PEN_RAW: return pixel == color ? under : pixel;
        case PEN_MODE_OR: return pen(under | pixel << shift);
        case PEN_MODE_OR_RAW: return under | pixel << shift;
        default: return pixel;
        }
    }
};

// Copies `rows` rows of `count` pixels each: plainly (one block copy a row unless reversed), through the
// pens, ORed in plainly or through the pens, or leaving one pen out. `source` is the first pixel read; a
// reversed row is read from there to the left. The steps from one row to the next are in pixels, and negative
// to go upwards; they are the same whichever way a row is read. Every pixel stored is cut to the
// destination's size.
//
// The instances are known by names that end in the pixel's size in bits: copy_rows16 is
// copy_rows<u16, PEN_MODE_OPAQUE_RAW, false>, copy_rows_pens16 the one with PEN_MODE_OPAQUE, or_rows16 with
// PEN_MODE_OR_RAW and or_rows_pens16 with PEN_MODE_OR, and each _reversed sister has `reversed` set.
template <class Pixel, PenMode mode, bool reversed>
void copy_rows(const Pixel* source, int count, int rows, std::ptrdiff_t source_step, Pixel* dest,
               std::ptrdiff_t dest_step, std::span<const u32> pens = {}, u32 color = 0) {
    if (count <= 0) return;
    const CopyRule<mode> copied{pens, color};
    for (int row = 0; row < rows; ++row) {
        const Pixel* from = source + row * source_step;
        const std::span to(dest + row * dest_step, count);
        if constexpr (mode == PEN_MODE_OPAQUE_RAW && !reversed) {
            std::memmove(to.data(), from, to.size_bytes());
        } else {
            for (size_t i = 0; i < to.size(); ++i) {
                to[i] = static_cast<Pixel>(copied(reversed ? *(from - i) : from[i], to[i]));
            }
        }
    }
}

}  // namespace qova
