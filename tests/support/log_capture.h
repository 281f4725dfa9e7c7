// Turns the error log on for as long as it lives, and keeps what is written to it.
#pragma once

#include <string>

#include "base/types.h"

namespace qova {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text();

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
};

}  // namespace qova
