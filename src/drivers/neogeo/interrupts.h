// The 68000's two interrupts, the vertical blank (level 1) and the raster interrupt (level 2), and the video
// control registers that steer them. Both are held until the program acknowledges them.
#pragma once

#include "base/types.h"

namespace qova {

// On the raster machines, the scan line that the program sees runs `scanline_lead` lines ahead.
void neogeo_interrupts_init(int scanline_lead);

// The interrupt functions of the three machines, called for every line.
int neogeo_interrupt();
int neogeo_raster_interrupt_irq();
int neogeo_raster_interrupt_polled();

u16 neo_control_16_r(u32 offset, u16 mem_mask);
void neo_control_16_w(u32 offset, u16 data, u16 mem_mask);
void neo_irq2pos_16_w(u32 offset, u16 data, u16 mem_mask);
void neogeo_irq_ack_write(u32 offset, u16 data, u16 mem_mask);

}  // namespace qova
