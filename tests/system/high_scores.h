// The demo's entry in the high-score database.
#pragma once

#include "support/temp_directory.h"

namespace qova {

// The last flight's score and the ships that are left, of which there are three once the game is set up.
inline void write_hiscore_database() {
    write_file("hiscore.dat", "demo:\n0:100000:6:00:03\n");
}

}  // namespace qova
