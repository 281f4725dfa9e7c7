// What plain and zoomed element drawing share: the call, and the walk over the clipped element.
#pragma once

#include <cstddef>
#include <optional>

#include "video/pen_rule.h"
#include "video/placement.h"

namespace qova {

// The arguments of drawgfx and its relatives.
struct ElementDraw {
    const GraphicsElement* gfx;
    u32 code;
    u32 color;
    Placement at;
    const ClipRect* clip;
    PenMode mode;
    u32 pen;
    PixelBitmap* priority = nullptr;
    u32 priority_mask = 0;
};

void draw_element(PixelBitmap& bitmap, ElementDraw draw);

// One direction of the walk. Flips are negative steps, and a set with exchanged axes has its two directions
// exchanged, so that the source is always read along its stored lines.
struct WalkAxis {
    int count;
    int source;       // the first stored line or pixel; 16.16 fixed point in a zoomed walk
    int source_step;  // in a zoomed walk only
    std::ptrdiff_t dest_step;
    std::ptrdiff_t priority_step;
};

struct BlitJob {
    const u8* source;
    int source_pitch;
    u8* dest;  // the pixel that the walk begins at
    u8* priority;
    u32 priority_mask;
    WalkAxis along;   // a stored line
    WalkAxis across;  // from one stored line to the next
    PenSource pens;
};

// Brings both into the set's range. Fails for a set without elements or colours.
[[nodiscard]] bool wrap_code_and_color(ElementDraw& draw);

// The pixels that a picture of this size covers and the draw may touch.
ClipRect covered_area(const PixelBitmap& bitmap, const ElementDraw& draw, int width, int height);

// A job that begins at bitmap pixel `first`. Code and colour must be in range.
BlitJob make_blit_job(PixelBitmap& bitmap, const ElementDraw& draw, Point first, WalkAxis x, WalkAxis y);

// Nothing for a mode that elements cannot be drawn in.
std::optional<BlitVariant> blit_variant(const ElementDraw& draw);

// The unscaled loops.
void run_element_blitter(const PixelBitmap& bitmap, BlitVariant variant, const BlitJob& job);

}  // namespace qova
