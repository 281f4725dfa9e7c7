/*
 * Sends formatted text to the log stream if one is set, and ends the program on fatal faults.
 */
#include "base/log.h"

#include <cstdarg>
#include <cstdlib>

#include "base/text.h"

namespace qova {

void error_log_printf(const char* format, ...) {
    if (!error_log_enabled()) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(error_log_file, format, arguments);
    va_end(arguments);
}

void fatal_error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = string_vprintf(format, arguments);
    va_end(arguments);

    std::fputs(text.c_str(), stdout);
    // Passed as an argument, since a percent sign in the finished text would otherwise be
    // formatted again.
    error_log_printf("%s", text.c_str());
    std::exit(EXIT_FAILURE);
}

}  // namespace qova
