// The front-end commands that list and verify ROM sets. Each returns its exit status.
#pragma once

#include "tools/command.h"

namespace qova {

// These two take the pattern as a game's exact name.
int list_roms(const Command& command);
int list_samples(const Command& command);

int list_missing_sets(const Command& command);
int list_checksums(const Command& command);
int list_rom_sizes(const Command& command);
// One checksum under two names.
int list_duplicate_checksums(const Command& command);
// Files that would clash or be doubled if a game and its clones shared one archive.
int list_wrong_merges(const Command& command);

constexpr int verify_roms = 1;
constexpr int verify_samples = 2;
constexpr int verify_verbose = 4;  // good sets get a line too
constexpr int verify_terse = 8;    // files get none

int verify_sets(const Command& command, int verify_flags);

void print_rom_list(std::ostream& out, RomModule definition, const char* game_name);

}  // namespace qova
