// The rotate-and-zoom walk that bitmap copies and tile maps share: each step through the destination moves
// the source position by a fixed vector.
#pragma once

#include "base/types.h"
#include "machine/bitmap.h"
#include "video/fixed_point.h"

namespace qova {

// Destination pixel (x, y) shows the source at (startx + x * incxx + y * incyx, starty + x * incxy +
// y * incyy), all in 16.16 fixed point.
struct RozMapping {
    i32 startx = 0;
    i32 starty = 0;
    i32 incxx = fixed_one;
    i32 incxy = 0;
    i32 incyx = 0;
    i32 incyy = fixed_one;
    bool wraparound = false;  // the source repeats; its sides must be powers of two
};

class RozWalk {
public:
    // The mapping is in game coordinates; the area is in the destination's own and lies inside it.
    RozWalk(const PixelBitmap& dest, const PixelBitmap& source, const RozMapping& mapping,
            const ClipRect& area);

    // `begin_row(y)` gives the function for that row of the destination, which is called with
    // (x, source x, source y) for every pixel that shows a pixel of the source.
    template <class BeginRow>
    void run(BeginRow begin_row) const {
        Vector row_start = start_;
        for (int y = area_.min_y; y <= area_.max_y; ++y, row_start += row_step_) {
            if (wraparound_) {
                run_row<true>(*this, row_start, begin_row(y));
            } else {
                run_row<false>(*this, row_start, begin_row(y));
            }
        }
    }

private:
    // Unsigned, so that one comparison finds positions on either side of the source.
    struct Vector {
        u32 x;
        u32 y;

        void operator+=(Vector step) {
            x += step.x;
            y += step.y;
        }
        Vector operator*(int count) const { return {x * count, y * count}; }
    };

    // Takes a copy of the walk, which the pixel stores cannot alias.
    template <bool wraparound, class Plot>
    static void run_row(RozWalk walk, Vector position, Plot plot) {
        for (int x = walk.area_.min_x; x <= walk.area_.max_x; ++x, position += walk.column_step_) {
            const u32 source_x = position.x >> fixed_shift;
            const u32 source_y = position.y >> fixed_shift;
            if constexpr (wraparound) {
                plot(x, source_x & (walk.source_width_ - 1), source_y & (walk.source_height_ - 1));
            } else if (source_x < walk.source_width_ && source_y < walk.source_height_) {
                plot(x, source_x, source_y);
            }
        }
    }

    ClipRect area_;
    Vector start_;  // the source position of the area's top left pixel
    Vector column_step_;
    Vector row_step_;
    u32 source_width_;
    u32 source_height_;
    bool wraparound_;
};

}  // namespace qova
