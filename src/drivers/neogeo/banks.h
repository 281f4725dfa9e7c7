// The windows into the cartridge's ROMs, one megabyte for the 68000 and four small ones for the Z80, and the
// Z80's RAM beside them.
#pragma once

#include "base/types.h"

namespace qova {

// Puts every window at its power-on position and clears the Z80's RAM. A reset leaves both as they are.
void neogeo_banks_init();

void neogeo_bankswitch(u32 offset, u16 data, u16 mem_mask);

// Window 0 is the Z80's smallest, of 2 KB; each of the next three is twice as large. A page is as large as
// its window.
void neogeo_select_z80_page(int window, u8 page);

}  // namespace qova
