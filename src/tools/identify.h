// The front-end commands that recognise ROM files by their checksums. The pattern is the path of a file, of
// a zip archive, or of a directory of either.
#pragma once

#include "tools/command.h"

namespace qova {

// A line for each file, with the games that use it.
int identify_roms(const Command& command);

// One word for the whole path.
int tell_whether_known(const Command& command);

}  // namespace qova
