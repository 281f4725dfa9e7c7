// The ROM definitions that are known in full.
#pragma once

#include <array>

#include "machine/rom_entry.h"

namespace qova {

// The board's four files, each in a region of its own.
using BoardRoms = std::array<RomEntry, 8>;

extern const BoardRoms neogeo_board_roms;
extern const BoardRoms irrmaze_board_roms;  // with the trackball cabinet's BIOS

extern const std::array<RomEntry, 25> nam1975_roms;

}  // namespace qova
