// Copies one bitmap into another with pixels of the same size: plainly, scrolled, or rotated and zoomed. Both
// are stored in the screen's orientation; positions, steps and clips are in game coordinates, and a null clip
// is the whole destination.
#pragma once

#include <span>

#include "base/types.h"
#include "machine/bitmap.h"
#include "video/pen_mode.h"
#include "video/roz.h"

namespace qova {

// The source holds pens already, so the plain and the raw modes are alike. `color` is the pen or the palette
// colour to leave out; in the two OR modes it is how far the source's pixels are shifted left.
void copybitmap(PixelBitmap& dest, const PixelBitmap& source, bool flipx, bool flipy, int sx, int sy,
                const ClipRect* clip, PenMode mode, u32 color);

// The same with the mode taken at its word: PEN_MODE_OPAQUE looks each pixel up in the machine's pens, and
// only the raw mode has a transparent pen.
void copybitmap_oriented(PixelBitmap& dest, const PixelBitmap& source, bool flipx, bool flipy, int sx, int sy,
                         const ClipRect* clip, PenMode mode, u32 color);

// The source is cut into as many equal bands as there are values, and each band wraps around. Rows scroll
// sideways and columns up and down; only one of the two can have several bands.
void copy_scrolled_bitmap(PixelBitmap& dest, const PixelBitmap& source, std::span<const int> row_scroll,
                          std::span<const int> column_scroll, const ClipRect* clip, PenMode mode, u32 color);

// Opaque, or with a transparent pen or colour. `priority` is ORed into the priority bitmap under every pixel
// that is drawn.
void copyrozbitmap(PixelBitmap& dest, const PixelBitmap& source, const RozMapping& mapping,
                   const ClipRect* clip, PenMode mode, u32 color, u8 priority);

}  // namespace qova
