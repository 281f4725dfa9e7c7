// Keeps the high scores of games that forget them at power-off. "hiscore.dat" says where in memory a game's
// table lies, and which first and last bytes show that the game has set it up.
#pragma once

#include <string_view>

namespace qova {

// At every machine reset, these two in turn: find the game's ranges, and spoil their check bytes.
void hiscore_open(std::string_view game_name);
void hiscore_reset();

// After a reset and after every frame: once the game has set its table up, loads the saved one over it.
void hiscore_update();

// Before a reset and at the end of the run: saves the table if the game ever set it up, and forgets the
// ranges.
void hiscore_save();

}  // namespace qova
