// The one place from which the loader, the audit and the listings learn which ROMs a set consists of.
#pragma once

#include <string>
#include <vector>

#include "machine/game_record.h"
#include "machine/rom_entry.h"

namespace qova {

struct RomDefinition {
    std::vector<RomEntry> entries;

    // What is wrong with the files that a cartridge's layout was worked out from, as report lines with their
    // line ends. A set with errors neither runs nor verifies.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    // Worked out from the files on disk, which then have no checksums of their own to be held to.
    bool made_from_files = false;
};

// The list in the game's record. Where that holds only the board's files, the cartridge's are added as they
// are found on disk, with checksums of 0.
RomDefinition game_rom_definition(const GameRecord& game);

inline std::vector<RomFile> game_rom_files(const GameRecord& game) {
    return romdef_files(game_rom_definition(game).entries);
}

}  // namespace qova
