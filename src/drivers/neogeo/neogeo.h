// The SNK Neo-Geo MVS board, as game records and the rest of the emulator see it.
#pragma once

#include "machine/game_record.h"

namespace qova {

// The plain board draws each frame at once. The raster board also raises the line interrupt, and draws in
// bands between those; the polled one starts a band wherever the program has read the beam's position.
extern const MachineRecord neogeo_machine;
extern const MachineRecord neogeo_raster_machine;
extern const MachineRecord neogeo_raster_polled_machine;

// The set with the board's own ROMs, and the ancestor of every cartridge.
extern const GameRecord neogeo_bios_record;

void neogeo_driver_init();

inline bool is_neogeo_game(const GameRecord& game) {
    const GameRecord* parent = game.clone_of;
    return parent && (parent == &neogeo_bios_record || parent->clone_of == &neogeo_bios_record);
}

}  // namespace qova
