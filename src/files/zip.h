// Reads zip archives of one disk whose members are stored or deflated, without ZIP64 records. Errors are
// printed on standard output, on lines of their own, with their details in the error log. Each is told
// once: the searches of one run pass the same archives again and again.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/file.h"

namespace qova {

// A member, as the central directory describes it.
struct ZipEntry {
    std::string name;  // with its folders
    u8 version_needed = 0;
    u8 system_needed = 0;
    u16 method = 0;
    u32 crc = 0;
    u32 compressed_size = 0;
    u32 uncompressed_size = 0;
    u16 disk_number_start = 0;
    u32 local_header_offset = 0;
};

struct ZipArchive {
    std::string path;
    FileHandle file;  // null between look-ups; reopened when a member is read
    u16 disk_number = 0;
    std::vector<u8> directory;
    size_t cursor = 0;  // where the next entry starts in `directory`
    ZipEntry entry;     // the one read last
};

// Reads the central directory. Dropping the result closes the archive.
std::unique_ptr<ZipArchive> zip_open(const std::string& path);

// The entry lasts until the next call. Null at the end of the directory or at a damaged entry.
const ZipEntry* zip_next_entry(ZipArchive& archive);
void zip_rewind(ZipArchive& archive);
// Closes the stream and keeps the directory.
void zip_close_file(ZipArchive& archive);

// A member's data, with its CRC and the one that the archive gives for it.
struct ZipMemberData {
    std::vector<u8> bytes;
    u32 crc = 0;           // of the bytes
    u32 recorded_crc = 0;  // the central directory's; the local header's where only that one differs

    bool is_intact() const { return crc == recorded_crc; }
};

// Data that is not what the archive recorded is reported, and given all the same: what it is can still
// be told by its CRC.
std::optional<ZipMemberData> zip_read_member(ZipArchive& archive, const ZipEntry& entry);
// The member's bytes as they lie in the archive.
std::optional<std::vector<u8>> zip_read_raw(ZipArchive& archive, const ZipEntry& entry);

// Errors told from now on are told again.
void zip_forget_told_errors();

}  // namespace qova
