// The cheat files, which hold the cheats of all games as lines of
//
//     game:cpu:address:data:code:name[:description]
//
// with the address and the data in hexadecimal. A code raised by 500 adds a subcheat to the cheat before.
#pragma once

#include <string_view>

#include "cheat/table.h"

namespace qova {

// Adds the running game's cheats to the table. A missing file, one that could not be read whole in this run,
// and lines that make no sense are passed over.
void cheat_file_load(std::string_view path);

// Fills the table afresh from the files that the option `cheat_file` lists.
void cheat_files_load_all();

// Appends to the first of those files.
void cheat_append_to_file(const CheatEntry& cheat);

}  // namespace qova
