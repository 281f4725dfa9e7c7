/*
 * Remembers which files failed to be read and with what errno. report_read_failure adds a file and
 * prints it, and read_failure_of looks a path up through is_that_file. All of it lives in one
 * global without a lock. Forgetting the files leaves the count of told failures as it is, and
 * ReadFailureWatch and any_read_failed rely on that.
 */
#include "files/read_failures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/progress_line.h"

namespace qova {
namespace {

struct ReadFailure {
    std::string path;
    dev_t device = 0;  // with the inode, when the file could be found
    ino_t inode = 0;
    int error = 0;
};

struct ReadFailures {
    std::vector<ReadFailure> files;
    size_t told = 0;  // since the program started
} failures;

// Device and inode decide, so a hard or symbolic link to the file matches too. The text of the
// path decides only when the file cannot be found now, or could not be when it was reported, which
// left the inode at 0.
bool is_that_file(const ReadFailure& failure, const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || failure.inode == 0) return failure.path == path;
    return status.st_dev == failure.device && status.st_ino == failure.inode;
}

}  // namespace

std::string UnreadableFile::reason() const {
    return std::strerror(error);
}

std::string describe(const UnreadableFile& file) {
    return file.path + ": " + file.reason();
}

void report_read_failure(const std::string& path, int error) {
    // A known file keeps its first error and does not raise the count, so a ReadFailureWatch sees
    // nothing new.
    if (read_failure_of(path)) return;
    ReadFailure failure = {.path = path, .error = error};
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        failure.device = status.st_dev;
        failure.inode = status.st_ino;
    }
    failures.files.push_back(failure);
    ++failures.told;
    end_progress_line();
    const std::string line = describe({path, error});
    std::fprintf(stderr, "error: could not read %s\n", line.c_str());
    error_log_printf("could not read %s\n", line.c_str());
}

std::optional<UnreadableFile> read_failure_of(const std::string& path) {
    const auto found = std::ranges::find_if(
        failures.files, [&](const ReadFailure& failure) { return is_that_file(failure, path); });
    if (found == failures.files.end()) return std::nullopt;
    return UnreadableFile{path, found->error};
}

ReadFailureWatch::ReadFailureWatch() : told_before_(failures.told) {}

bool ReadFailureWatch::told_one() const {
    return failures.told != told_before_;
}

bool any_read_failed() {
    return failures.told != 0;
}

void forget_read_failures() {
    failures.files.clear();
}

}  // namespace qova
