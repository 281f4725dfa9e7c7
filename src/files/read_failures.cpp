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
    bool any = false;
} failures;

bool is_that_file(const ReadFailure& failure, const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || failure.inode == 0) return failure.path == path;
    return status.st_dev == failure.device && status.st_ino == failure.inode;
}

}  // namespace

void report_read_failure(const std::string& path, int error) {
    failures.any = true;
    if (read_failure_of(path) != 0) return;
    ReadFailure failure = {.path = path, .error = error};
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        failure.device = status.st_dev;
        failure.inode = status.st_ino;
    }
    failures.files.push_back(failure);
    end_progress_line();
    std::fprintf(stderr, "error: could not read %s: %s\n", path.c_str(), std::strerror(error));
    error_log_printf("could not read %s: %s\n", path.c_str(), std::strerror(error));
}

int read_failure_of(const std::string& path) {
    const auto found = std::ranges::find_if(
        failures.files, [&](const ReadFailure& failure) { return is_that_file(failure, path); });
    return found == failures.files.end() ? 0 : found->error;
}

bool any_read_failed() {
    return failures.any;
}

void forget_read_failures() {
    failures.files.clear();
}

}  // namespace qova
