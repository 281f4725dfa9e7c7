// The front-end commands that list games and their boards. Each returns its exit status.
#pragma once

#include "tools/command.h"

namespace qova {

int list_names(const Command& command);
int list_full_names(const Command& command);
int list_makers(const Command& command);  // here the pattern applies to the titles
int list_details(const Command& command);
int list_game_table(const Command& command);
int list_clones(const Command& command);
int list_source_files(const Command& command);
int list_sample_directories(const Command& command);

// For the driver writer: screens that look wrongly declared, and figures to draw charts from.
int list_wrong_orientations(const Command& command);
int list_wrong_frame_rates(const Command& command);
int list_palette_sizes(const Command& command);
int list_cpu_statistics(const Command& command);

}  // namespace qova
