// Where each kind of file lives: the path options, and the lists of ROM and sample directories.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "options/option.h"

namespace qova {

struct PathOptions {
    std::string cfg_directory = "cfg";
    std::string nvram_directory = "nvram";
    std::string memcard_directory = "memcard";
    std::string input_directory = "inp";
    std::string hiscore_directory = "hi";
    std::string state_directory = "sta";
    std::string artwork_directory = "artwork";
    std::string snapshot_directory = "snap";
    std::string cheat_file = "cheat.dat";
    std::string history_file = "history.dat";
    std::string qovainfo_file = "qovainfo.dat";
};

inline PathOptions path_options;

OptionTable path_option_table();

// What the options `rompath` and `samplepath` do: directories separated by ';'.
void set_rom_path(std::string_view list);
void set_sample_path(std::string_view list);
// The directory of a game that was named with a path; it comes before those of `rompath`.
void set_game_path_directory(std::string_view directory);

// In the order in which they are searched.
std::span<const std::string> rom_directories();
std::span<const std::string> sample_directories();

}  // namespace qova
