// The diagnostic log, and the way out for faults that leave nothing to run.
#pragma once

#include <cstdio>

namespace qova {

// Where the log goes; null while it is off. Whoever sets it keeps the stream open and closes it.
inline std::FILE* error_log_file = nullptr;

// Hot paths ask this first when their log line's arguments cost something to work out.
inline bool error_log_enabled() {
    return error_log_file != nullptr;
}

// Adds no line end. Formats nothing while the log is off.
[[gnu::format(printf, 1, 2)]] void error_log_printf(const char* format, ...);

// For a driver that is set up wrongly: prints the text on standard output, logs it and exits with status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void fatal_error(const char* format, ...);

}  // namespace qova
