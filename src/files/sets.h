// Finding the files of a ROM or sample set. Each directory of the search path may hold the set as a
// directory, as a zip archive or as a ".zif" directory, tried in that order. Sets and their files
// are found whatever the case of their names, the exact name first.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk.h"
#include "files/zip_cache.h"

namespace qova {

// A ROM is read whole and knows its CRC. In an archive, a name of eight lower-case hexadecimal
// digits also finds the member with that CRC.
FileSearch<FileHandle> find_rom_in_set(std::string_view set, std::string_view name);
FileHandle open_rom_in_set(std::string_view set, std::string_view name);
FileHandle open_sample_in_set(std::string_view set, std::string_view name);

// The length and CRC of a ROM, without keeping its data. In an archive that has no such name, a member
// with the expected CRC will do, unless that is 0.
FileSearch<std::optional<FileChecksum>> osd_file_find_crc(std::string_view set, std::string_view name,
                                                          u32 expected_crc);

struct SetFile {
    std::string name;
    size_t length = 0;
};

// The files of a ROM set from all its places, without those in sub-folders. A name is listed once,
// with the length it has in the first place that holds it.
std::vector<SetFile> list_set_files(std::string_view set);

// The number, from 1, of the first directory after number `after` that holds the set; else 0.
int find_set_directory(std::span<const std::string> directories, std::string_view set, int after);

// Where sets lie and what archives hold is remembered; this makes later changes on disk visible.
void forget_set_places();

}  // namespace qova
