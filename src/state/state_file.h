// Saves and loads the registered state: a 24-byte header, then the contents of every entry.
//
// Both go in three steps: begin; continue, once for each context, with that context set by
// state_save_set_instance and its CPU switched in; finish.
#pragma once

#include <string_view>

#include "files/file.h"

namespace qova {

void state_save_save_begin();
void state_save_save_continue();
// Writes the state. The caller then closes the file, which is what makes the save count.
void state_save_save_finish(FakeFileHandle& file, std::string_view game_name, bool sound_on);

// Reads and checks the whole file, which must have been saved by `game_name`. When it is refused the player
// is told why, nothing has changed, and the other two steps are left out.
[[nodiscard]] bool state_save_load_begin(FakeFileHandle& file, std::string_view game_name, bool sound_on);
void state_save_load_continue();
void state_save_load_finish();

}  // namespace qova
