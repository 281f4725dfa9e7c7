#include "video/roz.h"

#include "machine/machine.h"

namespace qova {

RozWalk::RozWalk(const PixelBitmap& dest, const PixelBitmap& source, const RozMapping& mapping,
                 const ClipRect& area)
    : area_(area),
      start_{static_cast<u32>(mapping.startx), static_cast<u32>(mapping.starty)},
      column_step_{static_cast<u32>(mapping.incxx), static_cast<u32>(mapping.incxy)},
      row_step_{static_cast<u32>(mapping.incyx), static_cast<u32>(mapping.incyy)},
      source_width_(source.width),
      source_height_(source.height),
      wraparound_(mapping.wraparound) {
    // Both bitmaps are stored turned, so each step of the orientation applies to the two of them: the walk
    // starts from the destination's other edge, and positions count from the source's.
    const auto for_each_vector = [this](auto change) {
        for (Vector* vector : {&start_, &column_step_, &row_step_}) change(*vector);
    };
    const int orientation = Machine->orientation;
    if (orientation & ORIENT_SWAP_XY) {
        std::swap(column_step_, row_step_);
        for_each_vector([](Vector& vector) { std::swap(vector.x, vector.y); });
    }
    if (orientation & ORIENT_FLIP_X) {
        start_ += column_step_ * (dest.width - 1);
        column_step_ = column_step_ * -1;
        for_each_vector([](Vector& vector) { vector.x = -vector.x; });
        start_.x += (source_width_ << fixed_shift) - 1;
    }
    if (orientation & ORIENT_FLIP_Y) {
        start_ += row_step_ * (dest.height - 1);
        row_step_ = row_step_ * -1;
        for_each_vector([](Vector& vector) { vector.y = -vector.y; });
        start_.y += (source_height_ << fixed_shift) - 1;
    }
    start_ += column_step_ * area.min_x;
    start_ += row_step_ * area.min_y;
}

}  // namespace qova
