// Fills the machine's memory regions from a game's ROM files, and reports what is missing or differs.
#pragma once

#include "rom/rom_definition.h"

namespace qova {

// Loads the ROMs of Machine's game. Each file is looked for in the game's set and then in its ancestors',
// first by name and then by CRC. The report goes to standard output. When it holds only warnings, the
// player confirms them with a key at the terminal, if there is one; the files that a definition was made
// from are listed without a question.
[[nodiscard]] bool readroms();

// The same with any definition.
[[nodiscard]] bool load_rom_regions(const RomDefinition& definition);

}  // namespace qova
