// Looks members up in zip archives. The directories of the five archives used last stay in memory,
// since the ROM loader asks for one member after another of the same few.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk.h"
#include "files/zip.h"

namespace qova {

// The first member with this name, in any case and (but for a top_level_name) any folder, or with the CRC
// that the name spells in eight lower-case hexadecimal digits.
std::optional<std::vector<u8>> load_zipped_file(const std::string& archive_path, std::string_view name);

// What the directory says of the first member with this name; failing that, of the first with the
// expected CRC, unless that is 0.
std::optional<FileChecksum> zip_find_crc(const std::string& archive_path, std::string_view name,
                                         u32 expected_crc);

// The archive, rewound to its first entry, or null. The cache owns it.
ZipArchive* zip_cache_open(const std::string& path);
void zip_cache_release(const ZipArchive& archive);
void zip_cache_clear();

}  // namespace qova
