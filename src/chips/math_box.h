// An arithmetic co-processor for three-dimensional games: it rotates points, divides for perspective, clips
// lines and estimates distances, all in 16 bits and before the CPU can look.
#pragma once

#include "base/types.h"

namespace qova {

// The offset picks one of 32 functions, most of which first load `data` into half a register.
void mathbox_go(u32 offset, u8 data);

u8 mathbox_status_read(u32 offset);
u8 mathbox_lo_read(u32 offset);
u8 mathbox_hi_read(u32 offset);

}  // namespace qova
