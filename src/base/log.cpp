#include "base/log.h"

#include <cstdarg>
#include <cstdlib>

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
    std::vprintf(format, arguments);
    va_end(arguments);
    std::exit(EXIT_FAILURE);
}

}  // namespace qova
