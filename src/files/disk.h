// Files on disk by their paths, and their checksums.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file.h"

namespace qova {

// Nothing larger is read into memory, whatever a directory or an archive claims: it is four times
// the largest region of any board.
constexpr size_t largest_whole_file = 0x10000000;

struct FileChecksum {
    size_t length = 0;
    u32 crc = 0;
};

// The CRC-32 of the bytes, going on from that of the bytes before them.
u32 crc32_of(std::span<const u8> bytes, u32 crc_so_far = 0);

// An empty directory is the current one.
std::string join_path(std::string_view directory, std::string_view name);

// Null unless the path is a regular file that can be read. One that is there but cannot be opened for
// reading is told, and never saved over in this run (files/read_failures.h).
FileHandle open_disk_file(const std::string& path);
// Why open_disk_file gives nothing for the path, in words for the user: "there is no such file", "it is a
// directory", or the system's reason, also for a read that failed part way.
std::string why_not_readable(const std::string& path);
// A handle whose contents replace the file when it is closed. Null, with the user told, when the
// file cannot be written, or could not be read in this run.
FileHandle replace_disk_file(const std::string& path);

// The whole file as a handle in memory, with its CRC.
FileHandle load_file_with_crc(const std::string& path);
// Reads the file piece by piece, so that its size does not matter.
std::optional<FileChecksum> checksum_file(const std::string& path);

// The names in a directory, sorted; none when it cannot be read.
std::vector<std::string> list_directory(const std::string& directory);

}  // namespace qova
