// The tool's two steps, and the files they read and write. Any failure ends the program with a message.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace qova::demo {

using std::filesystem::path;

void draw_assets(const path& directory);
void pack_sets(const path& directory, const path& roms);

std::vector<u8> read_bytes(const path& file);
void write_bytes(const path& file, std::span<const u8> bytes);
void write_text(const path& file, std::string_view text);

}  // namespace qova::demo
