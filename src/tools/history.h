// Free text about the games: their stories from the history file, and notes on their emulation from the
// information file.
#pragma once

#include <optional>
#include <string>

#include "machine/game_record.h"

namespace qova {

// The game's story and then its notes, each from its nearest ancestor when it has none of its own. Words are
// joined by blanks and paragraphs end with '\n'. The text is cut at a whole word to stay shorter than `size`.
// Nothing when neither file has a section for the game. A file that could not be read whole in this run has
// none.
std::optional<std::string> load_driver_history(const GameRecord& game, size_t size);

// A file is indexed at its first look-up; this makes later changes to it visible.
void forget_history_indexes();

}  // namespace qova
