/*
 * Sends the error log to a memory stream, which is flushed before its buffer is read and closed
 * before it is freed.
 */
#include "support/log_capture.h"

#include <cstdlib>

#include "base/log.h"

namespace qova {

LogCapture::LogCapture() {
    error_log_file = open_memstream(&buffer_, &size_);
}

LogCapture::~LogCapture() {
    std::fclose(error_log_file);
    error_log_file = nullptr;
    std::free(buffer_);
}

std::string LogCapture::text() {
    std::fflush(error_log_file);
    return {buffer_, size_};
}

}  // namespace qova
