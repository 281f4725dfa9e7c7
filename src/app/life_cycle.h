// The life of one game: the machine is built, runs until the player quits, and is taken down again.
#pragma once

#include "machine/game_record.h"

namespace qova {

// Runs a game under the current options. When it cannot start, one line on standard output says why and the
// result is false.
[[nodiscard]] bool emulate_game(const GameRecord& game);

// Whether the last game got past its start-up pages.
bool game_was_played();

}  // namespace qova
