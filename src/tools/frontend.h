// The options that ask for a listing, a check or help in place of a game, and the choice between them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "options/option.h"

namespace qova {

OptionTable frontend_option_table();

// Carries out the command that the options ask for and gives its exit status. Nothing when there is none
// and the game is to be run; without a game name either, prints the help.
std::optional<int> run_frontend_command(std::string_view game_name, std::ostream& out,
                                        std::ostream& progress);

void print_disclaimer(std::ostream& out);

}  // namespace qova
