// The calendar chip as it is wired to the board.
#pragma once

#include "base/types.h"

namespace qova {

void neogeo_clock_init();

// Takes the date from the host. From then on the chip counts emulated time.
void neogeo_clock_load();

// Once a frame.
void neogeo_clock_tick();

void neogeo_clock_write(u32 offset, u16 data, u16 mem_mask);
bool neogeo_clock_pulse_bit();
bool neogeo_clock_data_bit();

}  // namespace qova
