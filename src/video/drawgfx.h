// Draws one tile or sprite. Positions, flips and clips are in game coordinates, and a null clip is the whole
// bitmap. The code, and in modes that are not raw the colour, wrap around at the set's counts.
#pragma once

#include <array>

#include "base/types.h"
#include "machine/bitmap.h"
#include "machine/graphics_element.h"
#include "video/pen_mode.h"

namespace qova {

// What each pixel value does in the draw-table modes; a board that uses them fills it in.
enum class DrawAction : u8 { skip, draw, shadow };
inline std::array<DrawAction, 256> pen_drawmode_table{};

void drawgfx(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
             int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen);

// Stays behind the pixels whose level in the priority bitmap has its bit set in the mask.
void drawgfx_masked(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                    bool flipy, int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen,
                    u32 priority_mask);

// Also stays behind every element drawn with a priority mask before it: draw from front to back.
void pdrawgfx(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
              int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, u32 priority_mask);

// The same three with a scale for each axis, in 16.16 fixed point. At any scale but 1.0 the opaque modes and
// the raw mask mode are refused.

void drawgfxzoom(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
                 int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, i32 scalex, i32 scaley);

void drawgfxzoom_masked(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                        bool flipy, int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, i32 scalex,
                        i32 scaley, u32 priority_mask);

void drawgfxzoom_priority(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                          bool flipy, int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, i32 scalex,
                          i32 scaley, u32 priority_mask);

}  // namespace qova
