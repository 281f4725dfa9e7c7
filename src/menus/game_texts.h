// What the information pages have to say about a game.
#pragma once

#include <span>
#include <string>

#include "machine/game_record.h"

namespace qova {

std::string legal_notice_text(const GameRecord& game);

// Empty for a game without known problems. One that does not work names its relatives in `games` that do.
std::string game_warnings_text(const GameRecord& game, std::span<const GameRecord* const> games);

// The running game's title, processors, sound chips and screen.
std::string game_info_text();

}  // namespace qova
