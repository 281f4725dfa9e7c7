// Copies the visible area of the screen bitmap into a picture: pens become display pixels, each is
// repeated by whole scales, and an effect may darken rows or columns.
#pragma once

#include <span>

#include "host/effects.h"
#include "host/picture.h"
#include "machine/bitmap.h"
#include "osd/display.h"

namespace qova {

constexpr int max_x_scale = 3;
constexpr int max_y_scale = 4;

struct BlitParams {
    const PixelBitmap& source;  // 15, 16 or 32 bits deep
    ClipRect area;
    std::span<const u32> pens;  // the display pixel of every 16-bit value; unused for a 32-bit source

    Picture& destination;  // large enough
    int destination_x = 0;
    int destination_y = 0;

    Scale scale;
    bool scanline_row = false;  // a black row follows the copies of each source row
    const EffectInfo& effect = no_effect;

    bool dirty_cells_only = false;  // copies only what dirty_grid marks, and leaves the black rows alone
};

void perform_blit(const BlitParams& params);

}  // namespace qova
