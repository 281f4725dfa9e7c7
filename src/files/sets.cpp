/*
 * Finds the files of a set across a list of directories. places_of turns a set name into the
 * directories and archives that hold it, in search order, and the lookups go through these places,
 * merging each result until merge returns true. Path lookups go through stat_cache, shared by ROM
 * and sample searches, which remembers misses as well as hits. A change on disk may therefore go
 * unseen until forget_set_places is called.
 */
#include "files/sets.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <set>

#include "base/text.h"
#include "files/directories.h"
#include "files/zip_cache.h"

namespace qova {
namespace {

namespace fs = std::filesystem;

// The path of the directory's entry with this name, or else with this name in another case.
std::optional<std::string> find_ignoring_case(const std::string& directory, std::string_view name) {
    // The exact name costs one check; the directory is listed only when that fails. Among several
    // names that differ only in case, the first one listed wins.
    std::string path = join_path(directory, name);
    std::error_code error;
    if (fs::exists(path, error)) return path;
    for (const std::string& entry : list_directory(directory)) {
        if (equal_ignoring_case(entry, name)) return join_path(directory, entry);
    }
    return std::nullopt;
}

// wanted_path is the key, spelled as it was asked for, while found_path has the case used on disk.
// A record without found_path remembers that nothing was there.
struct StatRecord {
    std::string wanted_path;
    std::optional<std::string> found_path;
    bool is_directory = false;
};

// Most recently used first. The audit asks for the same few sets for file after file, and a name
// that is missing costs a walk through its directory.
std::list<StatRecord> stat_cache;

// Returns a copy, so a caller's record outlives its removal from the list.
StatRecord cached_stat(const std::string& directory, const std::string& name) {
    // Enough for the three forms of a clone, its parent and the system set.
    constexpr size_t records_per_directory = 9;

    const std::string path = join_path(directory, name);
    const auto hit = std::ranges::find(stat_cache, path, &StatRecord::wanted_path);
    if (hit != stat_cache.end()) {
        // splice moves the record to the front without copying it, which keeps the least recently
        // used one at the back for pop_back.
        stat_cache.splice(stat_cache.begin(), stat_cache, hit);
        return stat_cache.front();
    }
    // With two ROM directories there is room for 9 * (2 + 1) = 27 records. The added 1 keeps the
    // limit above 0 when there are no ROM directories, so pop_back never meets an empty list.
    if (stat_cache.size() >= records_per_directory * (rom_directories().size() + 1)) {
        stat_cache.pop_back();
    }
    StatRecord record{path, find_ignoring_case(directory, name)};
    std::error_code error;
    record.is_directory = record.found_path && fs::is_directory(*record.found_path, error);
    return stat_cache.emplace_front(std::move(record));
}

struct SetPlace {
    std::string path;
    bool is_archive;
};

// Everything that holds files of the set, in the order of the search.
std::vector<SetPlace> places_of(std::span<const std::string> directories, std::string_view set) {
    std::vector<SetPlace> places;
    if (set.empty()) return places;
    for (const std::string& directory : directories) {
        for (const std::string_view form : {"", ".zip", ".zif"}) {
            const StatRecord record = cached_stat(directory, std::string(set).append(form));
            // What is on disk decides, not the name alone: a directory called "mslug.zip" is
            // searched as a directory, while a plain file called "mslug" or "mslug.zif" is passed
            // over.
            const bool is_archive = form == ".zip" && !record.is_directory;
            if (record.found_path && (is_archive || record.is_directory)) {
                places.push_back({*record.found_path, is_archive});
            }
        }
    }
    return places;
}

using OpenLooseFile = FileHandle (*)(const std::string& path);

// Keeps a missing file apart from one that is there but failed: the first gives an empty result,
// the second carries the reason in unreadable. For a loose file that reason comes from the
// recorded read failures, so it is there only if the failure was reported.
FileSearch<FileHandle> open_in_place(const SetPlace& place, std::string_view name, OpenLooseFile open_loose) {
    if (!place.is_archive) {
        const std::optional<std::string> path = find_ignoring_case(place.path, name);
        if (!path) return {};
        FileHandle file = open_loose(*path);
        if (!file) return {.unreadable = read_failure_of(*path)};
        return {std::move(file)};
    }
    FileSearch<std::optional<ZipMemberData>> member = load_zipped_file(place.path, name);
    if (!member.found) return {nullptr, std::move(member.damage), std::move(member.unreadable)};
    // The member is already unpacked in memory, so the handle takes over its bytes and its
    // computed CRC.
    return {open_memory_file(std::move(member.found->bytes), member.found->crc)};
}

FileSearch<FileHandle> open_in_set(std::span<const std::string> directories, std::string_view set,
                                   std::string_view name, OpenLooseFile open_loose) {
    FileSearch<FileHandle> search;
    for (const SetPlace& place : places_of(directories, set)) {
        if (search.merge(open_in_place(place, name, open_loose))) break;
    }
    return search;
}

// Only an archive makes use of expected_crc. A loose file is found by name, and its checksum is
// returned whether or not it matches, so the caller has to compare.
FileSearch<std::optional<FileChecksum>> checksum_in_place(const SetPlace& place, std::string_view name,
                                                          u32 expected_crc) {
    if (place.is_archive) return zip_find_crc(place.path, name, expected_crc);
    const std::optional<std::string> path = find_ignoring_case(place.path, name);
    if (!path) return {};
    std::optional<FileChecksum> checksum = checksum_file(*path);
    if (!checksum) return {.unreadable = read_failure_of(*path)};
    return {checksum};
}

std::vector<SetFile> files_in_archive(const std::string& path) {
    std::vector<SetFile> files;
    ZipArchive* archive = zip_cache_open(path);
    if (!archive) return files;
    while (const ZipEntry* entry = zip_next_entry(*archive)) {
        // A slash marks a member in a folder, or the folder's own entry.
        if (entry->name.find_first_of("/\\") != std::string::npos) continue;
        files.push_back({entry->name, entry->uncompressed_size});
    }
    // Closes only the file on disk; the archive keeps its directory in memory, and reading a
    // member opens the file again.
    zip_close_file(*archive);
    return files;
}

std::vector<SetFile> files_in_directory(const std::string& path) {
    std::vector<SetFile> files;
    for (const std::string& name : list_directory(path)) {
        std::error_code not_a_file;
        const size_t length = fs::file_size(join_path(path, name), not_a_file);
        if (!not_a_file) files.push_back({name, length});
    }
    return files;
}

}  // namespace

FileSearch<FileHandle> find_rom_in_set(std::string_view set, std::string_view name) {
    return open_in_set(rom_directories(), set, name, load_file_with_crc);
}

// Drops the reason for a failure; find_rom_in_set keeps it.
FileHandle open_rom_in_set(std::string_view set, std::string_view name) {
    return find_rom_in_set(set, name).found;
}

FileHandle open_sample_in_set(std::string_view set, std::string_view name) {
    return open_in_set(sample_directories(), set, name, open_disk_file).found;
}

FileSearch<std::optional<FileChecksum>> osd_file_find_crc(std::string_view set, std::string_view name,
                                                          u32 expected_crc) {
    FileSearch<std::optional<FileChecksum>> search;
    for (const SetPlace& place : places_of(rom_directories(), set)) {
        if (search.merge(checksum_in_place(place, name, expected_crc))) break;
    }
    return search;
}

std::vector<SetFile> list_set_files(std::string_view set) {
    std::vector<SetFile> files;
    std::set<std::string> listed;
    for (const SetPlace& place : places_of(rom_directories(), set)) {
        const auto list_files = place.is_archive ? files_in_archive : files_in_directory;
        for (SetFile& file : list_files(place.path)) {
            // The lower-case name is the key, so "P1.ROM" in a later place is left out once
            // "p1.rom" is listed, and the earlier length stands.
            if (listed.insert(to_lower(file.name)).second) files.push_back(std::move(file));
        }
    }
    return files;
}

// Numbers count from 1 and indexes from 0, so starting at index `after` skips exactly the
// directories up to that number: after 1, the search begins with the second directory and returns
// 2 if the set is there. Passing each result back in walks through all directories that hold the
// set, until 0.
int find_set_directory(std::span<const std::string> directories, std::string_view set, int after) {
    for (int index = std::max(after, 0); index < std::ssize(directories); ++index) {
        if (!places_of(directories.subspan(index, 1), set).empty()) return index + 1;
    }
    return 0;
}

// Both caches go together, since a remembered path and a remembered archive can each be out of
// date.
void forget_set_places() {
    stat_cache.clear();
    zip_cache_clear();
}

}  // namespace qova
