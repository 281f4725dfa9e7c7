#include "files/zip_cache.h"

#include <algorithm>

#include "base/text.h"
#include "files/path.h"

namespace qova {
namespace {

constexpr size_t cached_archives = 5;

// Most recently used first.
std::vector<std::unique_ptr<ZipArchive>> zip_cache;

bool has_name(const ZipEntry& entry, std::string_view name) {
    const std::string_view path = entry.name;
    if (name.starts_with(top_level_prefix)) {
        return equal_ignoring_case(path, name.substr(top_level_prefix.size()));
    }
    const size_t slash = path.rfind('/');
    return equal_ignoring_case(slash == path.npos ? path : path.substr(slash + 1), name);
}

template <class Predicate>
const ZipEntry* find_entry(ZipArchive& archive, Predicate matches) {
    zip_rewind(archive);
    while (const ZipEntry* entry = zip_next_entry(archive)) {
        if (matches(*entry)) return entry;
    }
    return nullptr;
}

}  // namespace

std::optional<std::vector<u8>> load_zipped_file(const std::string& archive_path, std::string_view name) {
    ZipArchive* archive = zip_cache_open(archive_path);
    if (!archive) return std::nullopt;
    const ZipEntry* member = find_entry(*archive, [&](const ZipEntry& entry) {
        return has_name(entry, name) || (entry.crc != 0 && string_printf("%08x", entry.crc) == name);
    });
    std::optional<std::vector<u8>> bytes;
    if (member) bytes = zip_read_member(*archive, *member);
    zip_close_file(*archive);
    if (member && !bytes) zip_cache_release(*archive);
    return bytes;
}

std::optional<FileChecksum> zip_find_crc(const std::string& archive_path, std::string_view name,
                                         u32 expected_crc) {
    ZipArchive* archive = zip_cache_open(archive_path);
    if (!archive) return std::nullopt;
    zip_close_file(*archive);
    const ZipEntry* member =
        find_entry(*archive, [&](const ZipEntry& entry) { return has_name(entry, name); });
    if (!member && expected_crc != 0) {
        member = find_entry(*archive, [&](const ZipEntry& entry) { return entry.crc == expected_crc; });
    }
    if (!member) return std::nullopt;
    return FileChecksum{member->uncompressed_size, member->crc};
}

ZipArchive* zip_cache_open(const std::string& path) {
    const auto hit = std::ranges::find(zip_cache, path, &ZipArchive::path);
    if (hit != zip_cache.end()) {
        std::rotate(zip_cache.begin(), hit, hit + 1);
    } else {
        std::unique_ptr<ZipArchive> archive = zip_open(path);
        if (!archive) return nullptr;
        if (zip_cache.size() == cached_archives) zip_cache.pop_back();
        zip_cache.insert(zip_cache.begin(), std::move(archive));
    }
    zip_rewind(*zip_cache.front());
    return zip_cache.front().get();
}

void zip_cache_release(const ZipArchive& archive) {
    std::erase_if(zip_cache, [&](const auto& cached) { return cached.get() == &archive; });
}

void zip_cache_clear() {
    zip_cache.clear();
}

}  // namespace qova
