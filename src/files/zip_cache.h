// Looks members up in zip archives. The directories of the five archives used last stay in memory,
// since the ROM loader asks for one member after another of the same few.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk.h"
#include "files/read_failures.h"
#include "files/zip.h"

namespace qova {

// A member whose data does not have the CRC that its archive gives for it.
struct ZipDamage {
    std::string archive;
    u32 recorded_crc = 0;
    u32 data_crc = 0;
};

// For the reports: "BAD CRC IN roms/set.zip, archive: 1a2b3c4d data: 5e6f7a8b".
std::string describe(const ZipDamage& damage);

// What a search for a file found. A damaged member counts as no file, as does one that cannot be read; the
// first of each that the search met is kept, to tell why nothing was found.
template <class Found>
struct FileSearch {
    Found found{};
    std::optional<ZipDamage> damage{};
    std::optional<UnreadableFile> unreadable{};

    // Takes the result of searching one more place. True once something is found.
    bool merge(FileSearch&& next) {
        found = std::move(next.found);
        if (!damage) damage = std::move(next.damage);
        if (!unreadable) unreadable = std::move(next.unreadable);
        return static_cast<bool>(found);
    }
};

// What the reports call a file of which no copy counts: "CANNOT BE READ" when the search met one that could
// not be read, otherwise "NOT FOUND".
const char* missing_verdict(const std::optional<UnreadableFile>& unreadable);
// The report's notes, followed by where the copies lie that did not count and what is wrong with them:
// "NO GOOD DUMP KNOWN; roms/set/p1.rom: Permission denied; BAD CRC IN ...".
std::string add_passed_copies(std::string notes, const std::optional<UnreadableFile>& unreadable,
                              const std::optional<ZipDamage>& damage);

// The first member with this name, in any case and (but for a top_level_name) any folder, or with the CRC
// that the name spells in eight lower-case hexadecimal digits.
FileSearch<std::optional<ZipMemberData>> load_zipped_file(const std::string& archive_path,
                                                          std::string_view name);

// The length and the CRC of the data of the first member with this name; failing that, of the first of
// another name with the expected CRC, unless that is 0.
FileSearch<std::optional<FileChecksum>> zip_find_crc(const std::string& archive_path, std::string_view name,
                                                     u32 expected_crc);

// The archive, rewound to its first entry, or null. The cache owns it.
ZipArchive* zip_cache_open(const std::string& path);
void zip_cache_release(const ZipArchive& archive);
// Forgets the archives, and what was told of them.
void zip_cache_clear();

}  // namespace qova
