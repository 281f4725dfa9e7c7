/*
 * Opens, replaces, checksums and lists files by path, on top of the handles of files/file.h.
 * Reading goes through open_disk_file, which reports a failed open, and replace_disk_file asks for
 * such reports before it agrees to write over a path. Failure comes back as a null handle or an
 * empty optional; the filesystem calls take an error code so that they do not throw.
 */
#include "files/disk.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/read_failures.h"

namespace qova {

namespace fs = std::filesystem;

u32 crc32_of(std::span<const u8> bytes, u32 crc_so_far) {
    // zlib takes a null pointer, which an empty span may hold, as a request to start anew.
    if (bytes.empty()) return crc_so_far;
    return static_cast<u32>(crc32_z(crc_so_far, bytes.data(), bytes.size()));
}

std::string join_path(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // Both roms and roms/ with a.zip give roms/a.zip. An empty directory gets no slash, which
    // would make the name start at the root.
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path.append(name);
}

FileHandle open_disk_file(const std::string& path) {
    std::error_code error;
    // Tested before the open, because fopen on a named pipe would wait for a writer, and on a
    // directory it may succeed. Such paths give null without a report.
    if (!fs::is_regular_file(path, error)) return nullptr;
    StdioFile stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        report_read_failure(path, errno);
        return nullptr;
    }
    return std::make_unique<FakeFileHandle>(FakeFileHandle{.file = std::move(stream), .path = path});
}

std::string why_not_readable(const std::string& path) {
    std::error_code error;
    switch (fs::status(path, error).type()) {
    case fs::file_type::regular: break;
    case fs::file_type::not_found: return "there is no such file";
    // The status call itself failed, for instance below a directory that may not be searched, so
    // the reason is in the error code.
    case fs::file_type::none: return error.message();
    case fs::file_type::directory: return "it is a directory";
    case fs::file_type::fifo: return "it is a named pipe";
    case fs::file_type::socket: return "it is a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "it is a device";
    default: return "it is not a regular file";
    }
    // A read that broke off part way would not show in a new open, so the failure noted earlier is
    // asked for first. Without one, the open is tried again just for its errno.
    if (const std::optional<UnreadableFile> failure = read_failure_of(path)) return failure->reason();
    const StdioFile stream(std::fopen(path.c_str(), "rb"));
    return stream ? "it could not be opened" : std::strerror(errno);
}

FileHandle replace_disk_file(const std::string& path) {
    if (const std::optional<UnreadableFile> failure = read_failure_of(path)) {
        // The player may have taken the file away since; what the run holds is still not what it held.
        std::error_code absent;
        const std::string reason = failure->reason();
        report_not_saved(path, fs::exists(path, absent)
                                   ? "it could not be read (" + reason + "), so it is kept as it was"
                                   : "it could not be read in this run (" + reason + "), so it is not saved");
        return nullptr;
    }
    std::unique_ptr<FileReplacement> replacement = FileReplacement::begin(path);
    if (!replacement) {
        report_write_failure(path, errno);
        return nullptr;
    }
    return std::make_unique<FakeFileHandle>(FakeFileHandle{.replacement = std::move(replacement)});
}

FileHandle load_file_with_crc(const std::string& path) {
    const FileHandle file = open_disk_file(path);
    if (!file) return nullptr;
    const size_t length = osd_file_size(*file);
    // Checked before the vector is sized, so that a huge file costs no memory.
    if (length > largest_whole_file) return nullptr;
    std::vector<u8> bytes(length);
    if (osd_file_read(*file, bytes) != length) return nullptr;
    const u32 crc = crc32_of(bytes);
    return open_memory_file(std::move(bytes), crc);
}

std::optional<FileChecksum> checksum_file(const std::string& path) {
    const FileHandle file = open_disk_file(path);
    if (!file) return std::nullopt;
    FileChecksum checksum;
    std::array<u8, 65536> piece;
    while (const size_t count = osd_file_read(*file, piece)) {
        checksum.length += count;
        checksum.crc = crc32_of(std::span(piece).first(count), checksum.crc);
    }
    // The loop ends on a count of 0 at the end of the file and after a failed read alike. Only the
    // end sets the end-of-file flag, so the checksum of half a file is not returned.
    if (!osd_file_eof(*file)) return std::nullopt;
    return checksum;
}

std::vector<std::string> list_directory(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    // A directory iterator gives the names in no particular order.
    std::ranges::sort(names);
    return names;
}

}  // namespace qova
