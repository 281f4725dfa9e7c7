// Turns the command line and the ini files into option values, carries out the commands that need no game,
// and picks the game to run.
#pragma once

#include <span>

#include "machine/game_record.h"

namespace qova {

struct Configuration {
    const GameRecord* game = nullptr;  // null when there is nothing to run,
    int exit_status = 0;               // and this is how the process ends
};

// Once in a process. The command line wins over every ini file, and a later ini file over an earlier one:
// the program's, "vector.ini" for a vector game, the driver's, then each set's from the oldest ancestor down.
[[nodiscard]] Configuration read_configuration(std::span<const char* const> words);

// Closes the error log and the input logs. False, with the user told, when a recording could not be saved.
[[nodiscard]] bool close_config_files();

}  // namespace qova
