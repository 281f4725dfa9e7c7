/*
 * Carries out reads, writes and seeks on a handle according to which source it holds: a stdio
 * stream for reading, a FileReplacement for writing, or bytes in memory. Disk reads end in
 * read_from_disk or osd_file_getc, which mark the handle on an error so that it gives nothing
 * more. Writes go to the replacement alone and need osd_file_close to commit them, unless the file
 * was put in place before. The swapped, scattered and line-wise calls are built on these.
 */
#include "files/file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "base/bits.h"
#include "files/read_failures.h"

namespace qova {
namespace {

// Null for a file held in memory.
std::FILE* stream_of(const FakeFileHandle& file) {
    return file.replacement ? file.replacement->stream() : file.file.get();
}

void note_read_failure(FakeFileHandle& file) {
    file.read_failed = true;
    // The stream can report an error while errno is zero, which would name no reason, so EIO is
    // given instead.
    report_read_failure(file.path, errno != 0 ? errno : EIO);
}

size_t read_from_disk(FakeFileHandle& file, std::span<u8> buffer) {
    if (file.read_failed) return 0;
    const size_t count = std::fread(buffer.data(), 1, buffer.size(), file.file.get());
    // A short count may just be the end of the file; ferror tells the two apart. The bytes read
    // before the error are still returned, and the next call gives 0.
    if (count < buffer.size() && std::ferror(file.file.get())) note_read_failure(file);
    return count;
}

}  // namespace

FileHandle open_memory_file(std::vector<u8> bytes, u32 crc) {
    return std::make_unique<FakeFileHandle>(FakeFileHandle{.data = std::move(bytes), .crc = crc});
}

bool osd_file_close(FileHandle file) {
    if (!file) return false;
    // A handle without a replacement has nothing to commit, so closing it succeeds.
    return !file->replacement || file->replacement->commit();
}

bool osd_file_put_in_place(FakeFileHandle& file) {
    return file.replacement && file.replacement->put_in_place();
}

void osd_file_flush(FakeFileHandle& file) {
    if (file.replacement) file.replacement->flush();
}

size_t osd_file_read(FakeFileHandle& file, std::span<u8> buffer) {
    if (buffer.empty()) return 0;
    if (file.file) return read_from_disk(file, buffer);
    // A seek may have gone past the end, and the unsigned subtraction below would then wrap round
    // to a huge count.
    if (file.offset >= file.data.size()) return 0;
    const size_t count = std::min(buffer.size(), file.data.size() - file.offset);
    std::copy_n(file.data.data() + file.offset, count, buffer.data());
    file.offset += count;
    return count;
}

size_t osd_file_write(FakeFileHandle& file, std::span<const u8> bytes) {
    return file.replacement ? file.replacement->write(bytes) : 0;
}

size_t osd_file_write(FakeFileHandle& file, std::string_view text) {
    return osd_file_write(file, view_as_bytes(std::span(text)));
}

size_t osd_file_read_swap(FakeFileHandle& file, std::span<u8> buffer) {
    const size_t count = osd_file_read(file, buffer);
    reverse_words(buffer.first(count), 2);
    return count;
}

size_t osd_file_write_swap(FakeFileHandle& file, std::span<const u8> bytes) {
    // The caller's bytes are const, so the pairs are exchanged in a copy.
    std::vector<u8> swapped(bytes.begin(), bytes.end());
    reverse_words(swapped, 2);
    return osd_file_write(file, swapped);
}

size_t osd_file_read_scatter(FakeFileHandle& file, std::span<u8> buffer, size_t stride) {
    // Rounded up so that a last partial step counts: 10 bytes with a stride of 4 give (10 + 3) / 4
    // = 3, for positions 0, 4 and 8. The stride must not be zero.
    const size_t wanted = (buffer.size() + stride - 1) / stride;
    std::array<u8, 4096> piece;
    size_t done = 0;
    while (done < wanted) {
        const size_t count =
            osd_file_read(file, std::span(piece).first(std::min(piece.size(), wanted - done)));
        if (count == 0) break;
        for (size_t i = 0; i < count; ++i) buffer[(done + i) * stride] = piece[i];
        done += count;
    }
    return done;
}

bool osd_file_seek(FakeFileHandle& file, i64 offset, SeekFrom origin) {
    // Each origin is first turned into a distance from the start, so that one test refuses all
    // negative results. A file in memory has no position to tell, and its own offset is used.
    if (origin == SeekFrom::current) offset += osd_file_tell(file).value_or(file.offset);
    if (origin == SeekFrom::end) offset += static_cast<i64>(osd_file_size(file));
    if (offset < 0) return false;
    if (std::FILE* stream = stream_of(file)) return fseeko(stream, offset, SEEK_SET) == 0;
    file.offset = static_cast<size_t>(offset);
    return true;
}

size_t osd_file_size(const FakeFileHandle& file) {
    std::FILE* stream = stream_of(file);
    if (!stream) return file.data.size();
    // fstat does not count bytes that still wait in the stdio buffer, so they are handed over
    // first.
    if (file.replacement) std::fflush(stream);
    struct stat status;
    return fstat(fileno(stream), &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
}

u32 osd_file_crc(const FakeFileHandle& file) {
    return file.crc;
}

bool osd_file_read_failed(const FakeFileHandle& file) {
    return file.read_failed;
}

std::optional<u8> osd_file_getc(FakeFileHandle& file) {
    if (!file.file || file.read_failed) return std::nullopt;
    const int byte = std::getc(file.file.get());
    if (byte != EOF) return static_cast<u8>(byte);
    if (std::ferror(file.file.get())) note_read_failure(file);
    return std::nullopt;
}

bool osd_file_ungetc(FakeFileHandle& file, u8 byte) {
    return file.file && std::ungetc(byte, file.file.get()) != EOF;
}

bool osd_file_eof(const FakeFileHandle& file) {
    std::FILE* stream = stream_of(file);
    // For a stream this turns true once a read has run into the end, not when the last byte was
    // taken. Without a stream it is always true.
    return !stream || std::feof(stream);
}

std::optional<i64> osd_file_tell(const FakeFileHandle& file) {
    std::FILE* stream = stream_of(file);
    const i64 position = stream ? ftello(stream) : -1;
    if (position < 0) return std::nullopt;
    return position;
}

std::optional<std::string> osd_file_gets(FakeFileHandle& file, size_t max_length) {
    std::optional<u8> byte = osd_file_getc(file);
    if (!byte) return std::nullopt;
    std::string line;
    for (; byte && *byte != '\n'; byte = osd_file_getc(file)) {
        // With a max_length of 4 the line abcdef gives abcd, and the loop still reads on to the
        // LF, so that the next call starts at the next line.
        if (line.size() < max_length) line += static_cast<char>(*byte);
    }
    if (file.read_failed) return std::nullopt;
    // The CR is stored like other characters and counts towards max_length until it is removed
    // here. A last line without an LF gets here too and is returned.
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

}  // namespace qova
