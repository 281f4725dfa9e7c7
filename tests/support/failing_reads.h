// A read that fails part way, as on a disk that cannot read a sector. The failing_reads library makes it: a
// test links it and calls qova_fail_reads, or starts the program behind failing_read_environment.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "files/read_failures.h"

extern "C" {
// Every read of the file at `path`, as it is opened from now on, fails with EIO from byte `from` on.
void qova_fail_reads(const char* path, long long from);
void qova_fail_no_reads();
}

namespace qova {

// Put before a command, makes the program's reads of `path` fail from byte `from` on.
inline std::string failing_read_environment(const std::string& path, long long from) {
    // The sanitizers want their library first, and the failing one must come before the C library.
    const char* sanitizer_options = std::getenv("ASAN_OPTIONS");
    return "env LD_PRELOAD='" QOVA_FAILING_READS_LIBRARY "' QOVA_FAILING_READ='" + std::to_string(from) +
           ':' + path + "' ASAN_OPTIONS='" + (sanitizer_options ? sanitizer_options : "") +
           ":verify_asan_link_order=0' ";
}

// One way in which a file that is there cannot be read: a mode that keeps the user out, or reads that fail
// from a byte on.
struct ReadFault {
    std::filesystem::perms mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    long long failing_from = -1;  // -1: every read succeeds
};

constexpr ReadFault write_only = {.mode = std::filesystem::perms::owner_write};
constexpr ReadFault without_mode = {.mode = std::filesystem::perms::none};
constexpr ReadFault failing_from(long long byte) {
    return {.failing_from = byte};
}

// For as long as it lives, the file cannot be read in that way by a test that links the library, and is bound
// by permissions for a mode. Then it reads again, and the run has forgotten that it could not. The reads of
// one file at a time can fail.
class FailingFile {
public:
    FailingFile(std::string path, const ReadFault& fault) : path_(std::move(path)) {
        std::filesystem::permissions(path_, fault.mode);
        if (fault.failing_from >= 0) qova_fail_reads(path_.c_str(), fault.failing_from);
    }

    ~FailingFile() {
        qova_fail_no_reads();
        std::filesystem::permissions(path_, ReadFault().mode);
        forget_read_failures();
    }

    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;

private:
    std::string path_;
};

}  // namespace qova
