// The SNK Neo-Geo MVS board, as game records and the rest of the emulator see it.
#pragma once

#include "drivers/neogeo/controls.h"
#include "machine/game_record.h"

namespace qova {

// The plain board draws each frame at once. The raster board also raises the line interrupt, and draws in
// bands between those; the polled one starts a band wherever the program has read the beam's position.
extern const MachineRecord neogeo_machine;
extern const MachineRecord neogeo_raster_machine;
extern const MachineRecord neogeo_raster_polled_machine;

// The set with the board's own ROMs, and the ancestor of every cartridge.
extern const GameRecord neogeo_bios_record;

// The first prepares the ROMs and the board for a run; the second follows at power-on and at every reset.
void neogeo_driver_init();
void neogeo_machine_reset();

// The record of a cartridge for the joystick cabinet that is no clone.
inline GameRecord neogeo_game_record(const char* name, const char* year, const char* manufacturer,
                                     const char* description, const MachineRecord& machine, RomModule roms) {
    return {.source_file = "src/drivers/neogeo.c",
            .clone_of = &neogeo_bios_record,
            .short_name = name,
            .description = description,
            .year = year,
            .manufacturer = manufacturer,
            .machine = &machine,
            .port_definitions = neogeo_input_ports,
            .driver_init = neogeo_driver_init,
            .rom_list = roms};
}

inline bool is_neogeo_game(const GameRecord& game) {
    const GameRecord* parent = game.clone_of;
    return parent && (parent == &neogeo_bios_record || parent->clone_of == &neogeo_bios_record);
}

}  // namespace qova
