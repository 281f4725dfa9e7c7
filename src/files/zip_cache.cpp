/*
 * Answers look-ups by name or CRC from a short list of open archives, kept in order of use. A
 * look-up takes its archive from zip_cache_open, walks the directory with find_entry, and hands
 * the match to read_found, which sorts the outcome into found, damaged or unreadable. The list is
 * shared by all callers and owns the archives, so a pointer to one lasts only until it is evicted,
 * released or cleared.
 */
#include "files/zip_cache.h"

#include <algorithm>

#include "base/text.h"
#include "files/path.h"
#include "files/read_failures.h"

namespace qova {
namespace {

constexpr size_t cached_archives = 5;

// Most recently used first.
std::vector<std::unique_ptr<ZipArchive>> zip_cache;

// A name with the top-level prefix must equal the entry's whole path; other names are compared
// with the part after the last slash, so "p1.rom" matches "set/P1.ROM".
bool has_name(const ZipEntry& entry, std::string_view name) {
    const std::string_view path = entry.name;
    if (name.starts_with(top_level_prefix)) {
        return equal_ignoring_case(path, name.substr(top_level_prefix.size()));
    }
    const size_t slash = path.rfind('/');
    return equal_ignoring_case(slash == path.npos ? path : path.substr(slash + 1), name);
}

// The entry returned belongs to the archive and is overwritten by the next step through its
// directory. Null also when a damaged entry ends the walk early.
template <class Predicate>
const ZipEntry* find_entry(ZipArchive& archive, Predicate matches) {
    zip_rewind(archive);
    while (const ZipEntry* entry = zip_next_entry(archive)) {
        if (matches(*entry)) return entry;
    }
    return nullptr;
}

// The member's data, unless it cannot be read or is damaged. An archive that cannot give a member
// leaves the cache, so that it is read again from disk next time.
FileSearch<std::optional<ZipMemberData>> read_found(ZipArchive& archive, const ZipEntry* member) {
    FileSearch<std::optional<ZipMemberData>> search;
    std::optional<ZipMemberData> data = member ? zip_read_member(archive, *member) : std::nullopt;
    // The cached archive keeps its directory but no open stream.
    zip_close_file(archive);
    if (data && data->is_intact()) {
        search.found = std::move(data);
    } else if (data) {
        search.damage = ZipDamage{archive.path, data->recorded_crc, data->crc};
    } else if (member) {
        // Must come before the release, which destroys the archive along with its path and the
        // entry.
        search.unreadable = read_failure_of(archive.path);
        zip_cache_release(archive);
    }
    return search;
}

// The length and the CRC of the data of the first member that matches.
template <class Predicate>
FileSearch<std::optional<FileChecksum>> checksum_member(const std::string& archive_path, Predicate matches) {
    ZipArchive* archive = zip_cache_open(archive_path);
    if (!archive) return {.unreadable = read_failure_of(archive_path)};
    FileSearch<std::optional<ZipMemberData>> data = read_found(*archive, find_entry(*archive, matches));
    FileSearch<std::optional<FileChecksum>> checksum{.damage = std::move(data.damage),
                                                     .unreadable = std::move(data.unreadable)};
    if (data.found) checksum.found = FileChecksum{data.found->bytes.size(), data.found->crc};
    return checksum;
}

}  // namespace

std::string describe(const ZipDamage& damage) {
    return string_printf("BAD CRC IN %s, archive: %08x data: %08x", damage.archive.c_str(),
                         damage.recorded_crc, damage.data_crc);
}

const char* missing_verdict(const std::optional<UnreadableFile>& unreadable) {
    return unreadable ? "CANNOT BE READ" : "NOT FOUND";
}

std::string add_passed_copies(std::string notes, const std::optional<UnreadableFile>& unreadable,
                              const std::optional<ZipDamage>& damage) {
    const auto add_note = [&](const std::string& note) { notes += (notes.empty() ? "" : "; ") + note; };
    if (unreadable) add_note(describe(*unreadable));
    if (damage) add_note(describe(*damage));
    return notes;
}

FileSearch<std::optional<ZipMemberData>> load_zipped_file(const std::string& archive_path,
                                                          std::string_view name) {
    ZipArchive* archive = zip_cache_open(archive_path);
    if (!archive) return {.unreadable = read_failure_of(archive_path)};
    const ZipEntry* member = find_entry(*archive, [&](const ZipEntry& entry) {
        // Directory order decides between a name match and a CRC match. An entry with CRC
        // 0x1a2b3c4d answers to "1a2b3c4d" but not to "1A2B3C4D".
        return has_name(entry, name) || (entry.crc != 0 && string_printf("%08x", entry.crc) == name);
    });
    return read_found(*archive, member);
}

FileSearch<std::optional<FileChecksum>> zip_find_crc(const std::string& archive_path, std::string_view name,
                                                     u32 expected_crc) {
    FileSearch search =
        checksum_member(archive_path, [&](const ZipEntry& entry) { return has_name(entry, name); });
    // A member of that name, damaged, need not be read again.
    if (!search.found && expected_crc != 0) {
        // Looks the archive up again by path, since a failed read in the first search releases it.
        // The merge keeps damage already noted by the first search.
        search.merge(checksum_member(archive_path, [&](const ZipEntry& entry) {
            return entry.crc == expected_crc && !has_name(entry, name);
        }));
    }
    return search;
}

ZipArchive* zip_cache_open(const std::string& path) {
    const auto hit = std::ranges::find(zip_cache, path, &ZipArchive::path);
    if (hit != zip_cache.end()) {
        // Moves the hit to the front and shifts those before it back by one: A B C becomes C A B.
        // Only the owning pointers move, so archive addresses stay valid.
        std::rotate(zip_cache.begin(), hit, hit + 1);
    } else {
        std::unique_ptr<ZipArchive> archive = zip_open(path);
        if (!archive) return nullptr;
        // Evicts the archive unused for longest, and only once the new one has opened, so a failed
        // open costs no cached directory.
        if (zip_cache.size() == cached_archives) zip_cache.pop_back();
        zip_cache.insert(zip_cache.begin(), std::move(archive));
    }
    // A cached archive's cursor stands wherever the last search stopped.
    zip_rewind(*zip_cache.front());
    return zip_cache.front().get();
}

void zip_cache_release(const ZipArchive& archive) {
    std::erase_if(zip_cache, [&](const auto& cached) { return cached.get() == &archive; });
}

void zip_cache_clear() {
    zip_cache.clear();
    zip_forget_told_errors();
}

}  // namespace qova
