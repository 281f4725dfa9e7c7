// An open file, whether its bytes lie on disk or were read whole from a set or an archive.
// files/open.h opens one.
//
// What is written goes to a temporary file, and takes the old file's place only in osd_file_close,
// unless osd_file_put_in_place puts it there earlier. A handle that is dropped before either changes
// nothing on disk; for reading, dropping it is enough.
//
// A read that fails is told to the user here, and the file is then never saved over in the run. A reader
// keeps nothing of such a file, as if it were missing: it takes the file whole or not at all, as osd_fopen
// does for the player's saves, or it checks osd_file_read_failed once it has read and drops all that it read.
// One that comes back to a file asks read_failure_of (files/read_failures.h), which knows all its handles.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/stdio_file.h"
#include "base/types.h"
#include "files/replacement.h"

namespace qova {

// One of `file`, `replacement` and `data` is in use.
struct FakeFileHandle {
    StdioFile file = {};                                // a file being read from disk,
    std::string path = {};                              // at this path, or from which `data` was read
    bool read_failed = false;                           // after which it gives nothing more
    std::unique_ptr<FileReplacement> replacement = {};  // a file being written
    std::vector<u8> data = {};                          // a file held in memory
    size_t offset = 0;                                  // the position in `data`
    u32 crc = 0;                                        // of `data`, for ROMs and zipped samples
};

using FileHandle = std::unique_ptr<FakeFileHandle>;

// A handle that reads the given bytes.
FileHandle open_memory_file(std::vector<u8> bytes, u32 crc = 0);

// Makes a written file safe on disk. When any write or this step failed, the old file is still
// whole, the user has been told, and the result is false.
[[nodiscard]] bool osd_file_close(FileHandle file);

// For a file being written that is worth having up to the moment the program stops, as a recording is: it
// takes the old file's place now, and from then on holds what osd_file_flush last handed to the system,
// even after a kill or a crash. False, with the user told, when it cannot; the old file then stays whole.
[[nodiscard]] bool osd_file_put_in_place(FakeFileHandle& file);
void osd_file_flush(FakeFileHandle& file);

// These return the number of bytes moved. A failed write is remembered until osd_file_close, so a
// writer need not check each one. A failed read is told to the user, and ends the file there.
size_t osd_file_read(FakeFileHandle& file, std::span<u8> buffer);
size_t osd_file_write(FakeFileHandle& file, std::span<const u8> bytes);
size_t osd_file_write(FakeFileHandle& file, std::string_view text);
// The same, with the two bytes of every pair exchanged.
size_t osd_file_read_swap(FakeFileHandle& file, std::span<u8> buffer);
size_t osd_file_write_swap(FakeFileHandle& file, std::span<const u8> bytes);
// Fills every `stride`th byte of the buffer, starting with the first.
size_t osd_file_read_scatter(FakeFileHandle& file, std::span<u8> buffer, size_t stride);

enum class SeekFrom { start, current, end };

// A position past the end is allowed; one before the start is refused.
bool osd_file_seek(FakeFileHandle& file, i64 offset, SeekFrom origin = SeekFrom::start);
size_t osd_file_size(const FakeFileHandle& file);
u32 osd_file_crc(const FakeFileHandle& file);

// The rest is for files on disk: a file held in memory has no text and no position to tell.

// Whether the file ended at a read that failed, rather than at its end.
bool osd_file_read_failed(const FakeFileHandle& file);

std::optional<u8> osd_file_getc(FakeFileHandle& file);
bool osd_file_ungetc(FakeFileHandle& file, u8 byte);
bool osd_file_eof(const FakeFileHandle& file);
std::optional<i64> osd_file_tell(const FakeFileHandle& file);

// The next line without its LF or CRLF, or nothing at the end of the file or at a failed read, which may
// have cut the line. A longer line is cut to `max_length`, and its tail is dropped rather than taken for
// another line.
std::optional<std::string> osd_file_gets(FakeFileHandle& file, size_t max_length);

}  // namespace qova
