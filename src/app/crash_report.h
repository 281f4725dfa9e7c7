// A few lines on standard error when the program itself crashes: where, in which function, and why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qova {

// The linker's map file, which lies beside the program.
std::string map_file_name(std::string_view program_path);

// From now on a crash is reported, and the process then still dies of its signal.
void install_crash_report(const std::string& map_file);

// " (symbol+0x0123)" for an address as the map file counts them, or nothing when no symbol is near. The text
// lasts until the next call. Safe in a signal handler.
const char* map_symbol_lookup(const char* map_file, std::uintptr_t address);

}  // namespace qova
