// The system ROM: the patches that take out the self-tests an emulated board cannot pass, and the two
// settings that the driver writes into it.
#pragma once

#include "base/types.h"

namespace qova {

// Maps and patches the ROM. Returns whether it has the alternate layout, that of the trackball cabinet.
bool neogeo_bios_init();

// 0 is Japan, 1 the USA, 2 Europe.
void neogeo_bios_set_territory(u16 territory);

// Where the next boot goes. The alternate layout has no card manager to go to.
void neogeo_bios_set_boot(bool card_manager);

}  // namespace qova
