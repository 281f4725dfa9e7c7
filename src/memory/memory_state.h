// Finds out from the maps which memory is RAM, and registers that for save states.
#pragma once

namespace qova {

// One "memory" entry for each run of RAM addresses of each CPU, and one "bank" entry for each bank that a
// write map names.
void memory_register_state();
void memory_release_state();

}  // namespace qova
