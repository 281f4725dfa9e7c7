// Video RAM and the picture made from it: a background colour, the sprites over it, and the fix layer on top.
#pragma once

#include "machine/bitmap.h"

namespace qova {

// Its low bits are added to the numbers of animated tiles.
inline u32 neogeo_auto_animation_counter = 0;

bool neogeo_vh_start();
void neogeo_vh_stop();

// The plain machine draws the frame at its end. The raster machines only hand over their bands.
void neogeo_vh_update(PixelBitmap& bitmap, bool full_refresh);
void neogeo_vh_update_raster(PixelBitmap& bitmap, bool full_refresh);

// Draws the band from the end of the last one down to `scanline`. A `marked` band ends in a dashed line.
void neogeo_partial_refresh(int scanline, bool marked);

// The 68000 reaches video RAM only through an address, a data word, and a step that each write adds to the
// address.
void neogeo_vram_address_write(u32 offset, u16 data, u16 mem_mask);
u16 neogeo_vram_data_read(u32 offset, u16 mem_mask);
void neogeo_vram_data_write(u32 offset, u16 data, u16 mem_mask);
u16 neogeo_vram_modulo_read(u32 offset, u16 mem_mask);
void neogeo_vram_modulo_write(u32 offset, u16 data, u16 mem_mask);

// Which ROM the fix layer's tiles come from.
void neogeo_fix_board_write(u32 offset, u16 data, u16 mem_mask);
void neogeo_fix_cartridge_write(u32 offset, u16 data, u16 mem_mask);

}  // namespace qova
