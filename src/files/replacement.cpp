/*
 * Writes a file by filling a temporary one in the same directory and renaming it over the target.
 * begin settles the target and opens the temporary file, writes go through stdio, and commit or
 * put_in_place flushes, syncs and renames, in that order. The first error is kept in error_ and
 * blocks the rename from then on, so callers may write on and check only the result of commit. An
 * empty temporary_path_ means that the stream already writes to the target itself.
 */
#include "files/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/message.h"
#include "base/text.h"
#include "files/path.h"

namespace qova {
namespace {

namespace fs = std::filesystem;

bool write_failed = false;

// A rename would replace the link itself, where the user means the file behind it.
std::string follow_links(fs::path path) {
    // The bound also ends a circle of links.
    constexpr int deepest_link = 16;
    for (int depth = 0; depth < deepest_link; ++depth) {
        std::error_code not_a_link;
        const fs::path target = fs::read_symlink(path, not_a_link);
        if (not_a_link) break;
        // A relative target counts from the link's own directory: "cfg/a" pointing to "../b" gives
        // "cfg/../b". An absolute target replaces the whole path.
        path = path.parent_path() / target;
    }
    return path;
}

// A rename would also pass over the file's write protection, and put a file in a device's place.
bool may_replace(const std::string& path, const struct stat& status) {
    if (S_ISREG(status.st_mode)) return access(path.c_str(), W_OK) == 0;
    // begin returns null after this, and its caller reads the reason from errno; in the branch
    // above, access has set it.
    errno = S_ISDIR(status.st_mode) ? EISDIR : EPERM;
    return false;
}

// The rename itself outlasts a power cut only once its directory is synced. Not every file system
// can do that, and the file is whole either way, so a failure here is none of the save's.
void sync_directory_of(const fs::path& path) {
    const fs::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

std::unique_ptr<FileReplacement> FileReplacement::begin(const std::string& path) {
    std::string target = follow_links(path);
    struct stat old_file;
    const bool exists = stat(target.c_str(), &old_file) == 0;
    if (exists && !may_replace(target, old_file)) return nullptr;

    // Another run may be saving the same file, or may have died doing so.
    for (int attempt = 0;; ++attempt) {
        // The temporary file lies beside the target because rename cannot cross file systems. The
        // "x" makes fopen fail on a name that exists, so a taken "a.cfg.0.tmp" leads to
        // "a.cfg.1.tmp".
        std::string temporary = string_printf("%s.%d.tmp", target.c_str(), attempt);
        StdioFile stream(std::fopen(temporary.c_str(), "wbx"));
        if (!stream && errno == EEXIST) continue;
        if (!stream) return nullptr;
        // The new file takes over the old one's permission bits, which the rename would otherwise
        // lose.
        if (exists) fchmod(fileno(stream.get()), old_file.st_mode & ACCESSPERMS);
        return std::unique_ptr<FileReplacement>(
            new FileReplacement(std::move(target), std::move(temporary), std::move(stream)));
    }
}

FileReplacement::FileReplacement(std::string path, std::string temporary_path, StdioFile stream)
    : path_(std::move(path)), temporary_path_(std::move(temporary_path)), stream_(std::move(stream)) {}

// commit releases the stream, so only a replacement that was never committed can report here. The
// temporary file goes after a failed commit too; once put in place, the file stays even without a
// commit.
FileReplacement::~FileReplacement() {
    if (stream_ && error_ != 0) report_once();
    if (!temporary_path_.empty()) std::remove(temporary_path_.c_str());
}

// Later failures are often consequences of the first, so only that one is kept. EIO stands in when
// errno is 0, since an error_ of 0 means success.
void FileReplacement::note_failure() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void FileReplacement::report_once() {
    if (!std::exchange(reported_, true)) report_write_failure(path_, error_);
}

size_t FileReplacement::write(std::span<const u8> bytes) {
    if (bytes.empty()) return 0;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stream());
    if (written < bytes.size()) note_failure();
    return written;
}

// Must come before other writes and before put_in_place, after which path_ names the file being
// written. A missing old file is fine, but one that cannot be read counts as a failure, so that
// commit does not replace it with a part of itself.
void FileReplacement::keep_old_lines() {
    const StdioFile old_file(std::fopen(path_.c_str(), "rb"));
    if (!old_file) {
        if (errno != ENOENT) note_failure();
        return;
    }
    std::array<u8, 16384> piece;
    bool line_is_open = false;
    while (const size_t count = std::fread(piece.data(), 1, piece.size(), old_file.get())) {
        write(std::span(piece).first(count));
        line_is_open = piece[count - 1] != '\n';
    }
    if (std::ferror(old_file.get())) note_failure();
    // Old contents "a\nb" become "a\nb\n", so that the next line does not run on from "b".
    if (line_is_open) write(std::array<u8, 1>{'\n'});
}

bool FileReplacement::commit() {
    const bool in_place = temporary_path_.empty();
    if (std::fflush(stream()) != 0 || std::ferror(stream())) note_failure();
    if (fsync(fileno(stream())) != 0) note_failure();
    // The stream is closed even after an earlier failure, and before the rename, because fclose
    // can still report a lost write.
    if (std::fclose(stream_.release()) != 0) note_failure();
    if (error_ == 0 && !in_place && std::rename(temporary_path_.c_str(), path_.c_str()) != 0) note_failure();
    if (error_ != 0) {
        report_once();
        return false;
    }
    if (!in_place) sync_directory_of(path_);
    temporary_path_.clear();
    return true;
}

// The open stream follows the file and not its name, so writing goes on after the rename. A second
// call only tells whether a failure has been noted since.
bool FileReplacement::put_in_place() {
    if (temporary_path_.empty()) return error_ == 0;
    // fsync covers only what stdio has handed to the system, hence the flush first.
    if (std::fflush(stream()) != 0 || std::ferror(stream())) note_failure();
    if (error_ == 0 && fsync(fileno(stream())) != 0) note_failure();
    if (error_ == 0 && std::rename(temporary_path_.c_str(), path_.c_str()) != 0) note_failure();
    if (error_ != 0) {
        report_once();
        return false;
    }
    temporary_path_.clear();
    sync_directory_of(path_);
    return true;
}

void FileReplacement::flush() {
    if (std::fflush(stream()) == 0) return;
    note_failure();
    report_once();
}

void report_write_failure(const std::string& path, int error) {
    report_not_saved(path, std::strerror(error));
}

void report_not_saved(const std::string& path, const std::string& why) {
    write_failed = true;
    std::fprintf(stderr, "error: could not save %s: %s\n", path.c_str(), why.c_str());
    ui_show_message("Could not save %s", std::string(path_basename(path)).c_str());
}

bool any_write_failed() {
    return write_failed;
}

}  // namespace qova
