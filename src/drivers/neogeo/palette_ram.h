// Palette RAM: two banks of 4096 colours, of which the program sees, and the picture shows, one at a time.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int neogeo_colors = 4096;

void neogeo_palette_start();

// Brings the pens up to date after a change of bank. Call it before drawing.
void neogeo_palette_refresh();

u16 neogeo_paletteram_read(u32 offset, u16 mem_mask);
void neogeo_paletteram_write(u32 offset, u16 data, u16 mem_mask);
void neogeo_palette_bank0_write(u32 offset, u16 data, u16 mem_mask);
void neogeo_palette_bank1_write(u32 offset, u16 data, u16 mem_mask);

}  // namespace qova
