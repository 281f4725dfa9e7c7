// The machine-readable description of every game, for ROM managers and graphical front ends.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "machine/game_record.h"

namespace qova {

// A "game" record for each game, then a "resource" record for each BIOS set that they descend from.
void print_listinfo(std::ostream& out, std::span<const GameRecord* const> games);

void print_game_info(std::ostream& out, const GameRecord& game);
void print_resource_info(std::ostream& out, const GameRecord& bios);

// In double quotes, with the escapes of C.
void print_quoted_text(std::ostream& out, std::string_view text);

}  // namespace qova
