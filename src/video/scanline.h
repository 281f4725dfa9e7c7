// Runs of pixels along one row of the game's picture, for boards that draw line by line. The run's values are
// u8, u16 or u32, whatever the bitmap's depth. Pixels outside the bitmap are left out.
#pragma once

#include <optional>
#include <span>

#include "base/types.h"
#include "machine/bitmap.h"

namespace qova {

// Without a pen table the values are the pens. A value past the table is logged, and its pixel is left as it
// was.
template <class Value>
void scanline_draw(PixelBitmap& bitmap, int x, int y, std::span<const Value> values,
                   std::span<const u32> pens, std::optional<u32> transparent_pen);

// Also stores `priority` in the priority bitmap under every pixel drawn. `orientation` is the part of the
// screen's orientation that the caller has already applied to the run.
template <class Value>
void scanline_draw_pri(PixelBitmap& bitmap, int x, int y, std::span<const Value> values,
                       std::span<const u32> pens, std::optional<u32> transparent_pen, int orientation,
                       u8 priority);

template <class Value>
void scanline_read(const PixelBitmap& bitmap, int x, int y, std::span<Value> values);

}  // namespace qova
