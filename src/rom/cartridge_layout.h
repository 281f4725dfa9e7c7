// Works out a cartridge's ROM definition from which chips it has and how large they are.
#pragma once

#include <map>
#include <string>

#include "rom/chip_position.h"
#include "rom/rom_definition.h"

namespace qova {

struct CartridgeChip {
    std::string file_name;
    size_t length = 0;
    bool halves_exchanged = false;  // the file's second half comes first in the address space
};

using CartridgeChips = std::map<ChipPosition, CartridgeChip>;

// The board's files with the cartridge's around them; without any chips, the board's alone. Whatever is
// missing or does not fit is reported, and what remains can be loaded safely.
RomDefinition lay_out_cartridge(const CartridgeChips& chips, RomModule board_files, CartridgeLayout layout);

}  // namespace qova
