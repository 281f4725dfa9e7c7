// The watchdog. A program arms it by touching it; three seconds without another touch reset the machine.
#pragma once

#include "base/types.h"

namespace qova {

// Handlers for the maps. The reads give all ones.
u8 watchdog_reset_read8(u32 offset);
u16 watchdog_reset_read16(u32 offset, u16 mem_mask);
u32 watchdog_reset_read32(u32 offset, u32 mem_mask);
void watchdog_reset_write8(u32 offset, u8 data);
void watchdog_reset_write16(u32 offset, u16 data, u16 mem_mask);
void watchdog_reset_write32(u32 offset, u32 data, u32 mem_mask);

// For the scheduler.
void watchdog_register_state();
void watchdog_disarm();
void watchdog_count_frame();

}  // namespace qova
