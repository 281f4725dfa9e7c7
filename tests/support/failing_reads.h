// A read that fails part way, as on a disk that cannot read a sector. The failing_reads library makes it: a
// test links it and calls qova_fail_reads, or starts the program behind failing_read_environment.
#pragma once

#include <cstdlib>
#include <string>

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

}  // namespace qova
