#include "files/zip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "base/bits.h"
#include "base/log.h"
#include "base/progress_line.h"
#include "base/text.h"
#include "files/disk.h"
#include "files/read_failures.h"

namespace qova {
namespace {

// The offsets of the fields that matter here, in the three records of the format.
namespace end_record {
constexpr std::array<u8, 4> signature = {'P', 'K', 5, 6};
constexpr size_t disk_number = 4;
constexpr size_t directory_disk = 6;
constexpr size_t entries_on_disk = 8;
constexpr size_t total_entries = 10;
constexpr size_t directory_size = 12;
constexpr size_t directory_offset = 16;
constexpr size_t size = 22;
}  // namespace end_record

// A ZIP64 archive has an end record of its own, and its locator comes just before the usual one, whose
// fields that are too small for their values hold all ones.
namespace zip64_locator {
constexpr std::array<u8, 4> signature = {'P', 'K', 6, 7};
constexpr size_t size = 20;
}  // namespace zip64_locator

namespace directory_entry {
constexpr size_t version_needed = 6;
constexpr size_t system_needed = 7;
constexpr size_t method = 10;
constexpr size_t crc = 16;
constexpr size_t compressed_size = 20;
constexpr size_t uncompressed_size = 24;
constexpr size_t name_length = 28;
constexpr size_t extra_length = 30;
constexpr size_t comment_length = 32;
constexpr size_t disk_number_start = 34;
constexpr size_t local_header_offset = 42;
constexpr size_t size = 46;
}  // namespace directory_entry

namespace local_header {
constexpr size_t flags = 6;
constexpr size_t crc = 14;
constexpr size_t name_length = 26;
constexpr size_t extra_length = 28;
constexpr size_t size = 30;
}  // namespace local_header

// The CRC and the sizes follow the data, and the local header has 0 in their place.
constexpr u16 flag_data_descriptor = 0x08;

constexpr u16 method_stored = 0;
constexpr u16 method_deflated = 8;
constexpr u8 newest_version = 20;
// Deflate needs two bits for its longest match, of 258 bytes.
constexpr u64 best_deflate_ratio = 1032;

constexpr const char* file_system_corrupt = "Your filesystem seems to be corrupt, please check it";
constexpr const char* corrupt = "The zipfile seems to be corrupt, please check it";
constexpr const char* unsupported = "The format of this zipfile is not supported, please recompress it";

// Each search that passes the archive meets its fault again, and the player need not read it again.
std::set<std::string> told_errors;

// The reason, when there is one, follows on a line of its own. A read that failed says nothing of the
// archive, which may well be whole: the system's reason then stands in for the explanation, and is the
// fault that is told once, at whichever step it stopped the reader.
std::nullopt_t zip_error(const char* detail, const char* explanation, const std::string& path,
                         const char* reason = nullptr) {
    const std::optional<UnreadableFile> failure = read_failure_of(path);
    const std::string told = failure ? failure->reason() : explanation;
    if (!told_errors.insert(path + '\n' + (failure ? told : detail)).second) return std::nullopt;
    end_progress_line();
    std::printf("Error in zipfile %s\n%s\n", path.c_str(), told.c_str());
    if (reason) std::printf("%s\n", reason);
    error_log_printf("Error in zipfile %s: %s\n", path.c_str(), detail);
    return std::nullopt;
}

// Whether the file has that many bytes after its position, so that room may be made for them.
bool can_supply(const FakeFileHandle& file, size_t count) {
    const auto position = static_cast<u64>(osd_file_tell(file).value_or(0));
    return count <= largest_whole_file && position + count <= osd_file_size(file);
}

std::optional<std::vector<u8>> read_bytes(FakeFileHandle& file, size_t count) {
    if (!can_supply(file, count)) return std::nullopt;
    std::vector<u8> bytes(count);
    if (osd_file_read(file, bytes) != count) return std::nullopt;
    return bytes;
}

struct EndRecord {
    std::array<u8, end_record::size> fields;
    size_t offset;  // in the file
};

// A comment of any length may follow the record, so ever longer tails of the file are searched.
std::optional<EndRecord> zip_find_ecd(FakeFileHandle& file) {
    const size_t length = osd_file_size(file);
    if (length < end_record::size) return std::nullopt;
    for (size_t tail_size = 1024;; tail_size *= 2) {
        const size_t count = std::min(tail_size, length);
        if (!osd_file_seek(file, -static_cast<i64>(count), SeekFrom::end)) return std::nullopt;
        const std::optional<std::vector<u8>> tail = read_bytes(file, count);
        if (!tail) return std::nullopt;

        const auto last_end = tail->end() - end_record::size + end_record::signature.size();
        const auto start = std::find_end(tail->begin(), last_end, end_record::signature.begin(),
                                         end_record::signature.end());
        if (start != last_end) {
            EndRecord record{.offset = length - count + static_cast<size_t>(start - tail->begin())};
            std::copy_n(start, record.fields.size(), record.fields.begin());
            return record;
        }
        if (count == length) return std::nullopt;
        error_log_printf("Retry reading of zip ecd for %zu bytes\n", tail_size * 2);
    }
}

bool follows_zip64_locator(FakeFileHandle& file, size_t end_record_offset) {
    std::array<u8, zip64_locator::signature.size()> signature;
    return end_record_offset >= zip64_locator::size &&
           osd_file_seek(file, static_cast<i64>(end_record_offset - zip64_locator::size)) &&
           osd_file_read(file, signature) == signature.size() && signature == zip64_locator::signature;
}

std::optional<ZipArchive> read_archive(const std::string& path) {
    FileHandle file = open_disk_file(path);
    if (!file) return zip_error("Opening for reading", file_system_corrupt, path);
    if (osd_file_size(*file) == 0) return zip_error("Empty file", corrupt, path);

    const std::optional<EndRecord> record = zip_find_ecd(*file);
    if (!record) return zip_error("Reading ECD (end of central directory)", corrupt, path);
    if (follows_zip64_locator(*file, record->offset)) {
        return zip_error("Archive uses ZIP64", unsupported, path,
                         "The zipfile uses ZIP64, which is not read");
    }
    const u8* fields = record->fields.data();
    const u16 disk_number = load_le<u16>(fields + end_record::disk_number);
    const u16 entries = load_le<u16>(fields + end_record::entries_on_disk);
    if (disk_number != load_le<u16>(fields + end_record::directory_disk) || entries == 0 ||
        entries != load_le<u16>(fields + end_record::total_entries)) {
        return zip_error("Cannot span disks", unsupported, path);
    }

    if (!osd_file_seek(*file, load_le<u32>(fields + end_record::directory_offset))) {
        return zip_error("Seeking to central directory", corrupt, path);
    }
    auto directory = read_bytes(*file, load_le<u32>(fields + end_record::directory_size));
    if (!directory) return zip_error("Reading central directory", corrupt, path);
    return ZipArchive{path, std::move(file), disk_number, std::move(*directory), 0, {}};
}

// What a member's local header says of it.
struct LocalHeader {
    std::optional<u32> crc;  // none when a data descriptor gives it
};

std::optional<LocalHeader> zip_seek_data(ZipArchive& archive, const ZipEntry& entry) {
    if (!archive.file) archive.file = open_disk_file(archive.path);
    if (!archive.file) return std::nullopt;
    const std::string& path = archive.path;

    FakeFileHandle& file = *archive.file;
    std::array<u8, local_header::size> header;
    if (!osd_file_seek(file, entry.local_header_offset)) return zip_error("Seeking to header", corrupt, path);
    if (osd_file_read(file, header) != header.size()) return zip_error("Reading header", corrupt, path);
    const int variable_fields =
        load_le<u16>(&header[local_header::name_length]) + load_le<u16>(&header[local_header::extra_length]);
    if (!osd_file_seek(file, variable_fields, SeekFrom::current)) {
        return zip_error("Seeking to compressed data", corrupt, path);
    }
    if (load_le<u16>(&header[local_header::flags]) & flag_data_descriptor) return LocalHeader{};
    return LocalHeader{load_le<u32>(&header[local_header::crc])};
}

// The archive gives a member's CRC in its central directory and, mostly, in its local header too.
ZipMemberData check_member(const ZipArchive& archive, const ZipEntry& entry, const LocalHeader& local,
                           std::vector<u8> bytes) {
    const u32 crc = crc32_of(bytes);
    const u32 recorded_crc = crc == entry.crc ? local.crc.value_or(crc) : entry.crc;
    if (crc != recorded_crc) {
        const std::string detail =
            string_printf("CRC of %s is %08x, not %08x", entry.name.c_str(), crc, recorded_crc);
        zip_error(detail.c_str(), corrupt, archive.path);
    }
    return ZipMemberData{std::move(bytes), crc, recorded_crc};
}

// Feeds the inflater until its stream ends, which must use up both input and output exactly.
bool run_inflater(z_stream& stream, FakeFileHandle& file, size_t remaining) {
    std::array<u8, 65536> input;
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_in == 0) {
            const std::span piece = std::span(input).first(std::min(remaining, input.size()));
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(osd_file_read(file, piece));
            remaining -= stream.avail_in;
        }
        if (stream.avail_in == 0) {
            if (!osd_file_read_failed(file)) error_log_printf("inflate error: compressed size too small\n");
            return false;
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    // With input at hand, the inflater can only be stuck for want of room.
    if (result != Z_STREAM_END && result != Z_BUF_ERROR) {
        error_log_printf("inflate error: %d\n", result);
        return false;
    }
    if (result == Z_BUF_ERROR || stream.avail_out > 0 || remaining > 0) {
        error_log_printf("zip size mismatch. %i\n", static_cast<int>(remaining));
        return false;
    }
    return true;
}

std::optional<std::vector<u8>> zip_inflate(FakeFileHandle& file, u32 compressed_size, u32 size) {
    if (!can_supply(file, compressed_size) || size > compressed_size * best_deflate_ratio ||
        size > largest_whole_file) {
        error_log_printf("zip size mismatch. %i\n", static_cast<int>(compressed_size));
        return std::nullopt;
    }
    z_stream stream{};
    // A negative window size tells zlib that the data has no header of its own.
    if (const int result = inflateInit2(&stream, -MAX_WBITS); result != Z_OK) {
        error_log_printf("inflateInit error: %d\n", result);
        return std::nullopt;
    }
    std::vector<u8> bytes(size);
    u8 no_room = 0;  // zlib wants an address even for an empty member
    stream.next_out = bytes.empty() ? &no_room : bytes.data();
    stream.avail_out = size;
    const bool inflated = run_inflater(stream, file, compressed_size);
    if (const int result = inflateEnd(&stream); result != Z_OK) {
        error_log_printf("inflateEnd error: %d\n", result);
        return std::nullopt;
    }
    if (!inflated) return std::nullopt;
    return bytes;
}

std::optional<ZipMemberData> read_deflated(ZipArchive& archive, const ZipEntry& entry) {
    const std::string& path = archive.path;
    if (entry.version_needed > newest_version) return zip_error("Version too new", unsupported, path);
    if (entry.system_needed != 0) return zip_error("OS not supported", unsupported, path);
    if (entry.disk_number_start != archive.disk_number) {
        return zip_error("Cannot span disks", unsupported, path);
    }
    const std::optional<LocalHeader> local = zip_seek_data(archive, entry);
    if (!local) return std::nullopt;
    auto bytes = zip_inflate(*archive.file, entry.compressed_size, entry.uncompressed_size);
    if (!bytes) return zip_error("Inflating compressed data", corrupt, path);
    return check_member(archive, entry, *local, std::move(*bytes));
}

std::optional<std::vector<u8>> read_stored(ZipArchive& archive, const ZipEntry& entry) {
    std::optional<std::vector<u8>> bytes = read_bytes(*archive.file, entry.compressed_size);
    if (!bytes) return zip_error("Reading compressed data", corrupt, archive.path);
    return bytes;
}

}  // namespace

std::unique_ptr<ZipArchive> zip_open(const std::string& path) {
    std::optional<ZipArchive> archive = read_archive(path);
    return archive ? std::make_unique<ZipArchive>(std::move(*archive)) : nullptr;
}

const ZipEntry* zip_next_entry(ZipArchive& archive) {
    namespace field = directory_entry;
    if (archive.cursor >= archive.directory.size()) return nullptr;
    const std::span<const u8> rest = std::span(archive.directory).subspan(archive.cursor);
    if (rest.size() < field::size || rest.size() - field::size < load_le<u16>(&rest[field::name_length])) {
        zip_error("Invalid filename length in directory", corrupt, archive.path);
        return nullptr;
    }
    const std::span name = rest.subspan(field::size, load_le<u16>(&rest[field::name_length]));
    archive.entry = {
        .name = {name.begin(), name.end()},
        .version_needed = rest[field::version_needed],
        .system_needed = rest[field::system_needed],
        .method = load_le<u16>(&rest[field::method]),
        .crc = load_le<u32>(&rest[field::crc]),
        .compressed_size = load_le<u32>(&rest[field::compressed_size]),
        .uncompressed_size = load_le<u32>(&rest[field::uncompressed_size]),
        .disk_number_start = load_le<u16>(&rest[field::disk_number_start]),
        .local_header_offset = load_le<u32>(&rest[field::local_header_offset]),
    };
    archive.cursor += field::size + name.size() + load_le<u16>(&rest[field::extra_length]) +
                      load_le<u16>(&rest[field::comment_length]);
    return &archive.entry;
}

void zip_rewind(ZipArchive& archive) {
    archive.cursor = 0;
}

void zip_close_file(ZipArchive& archive) {
    archive.file.reset();
}

std::optional<ZipMemberData> zip_read_member(ZipArchive& archive, const ZipEntry& entry) {
    if (entry.method == method_deflated) return read_deflated(archive, entry);
    if (entry.method != method_stored) {
        return zip_error("Compression method unsupported", unsupported, archive.path);
    }
    if (entry.uncompressed_size != entry.compressed_size) {
        return zip_error("Wrong uncompressed size in store compression", corrupt, archive.path);
    }
    const std::optional<LocalHeader> local = zip_seek_data(archive, entry);
    if (!local) return std::nullopt;
    std::optional<std::vector<u8>> bytes = read_stored(archive, entry);
    if (!bytes) return std::nullopt;
    return check_member(archive, entry, *local, std::move(*bytes));
}

std::optional<std::vector<u8>> zip_read_raw(ZipArchive& archive, const ZipEntry& entry) {
    if (!zip_seek_data(archive, entry)) return std::nullopt;
    return read_stored(archive, entry);
}

void zip_forget_told_errors() {
    told_errors.clear();
}

}  // namespace qova
