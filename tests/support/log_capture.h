// Turns the error log on for as long as it lives, and keeps what is written to it.
#pragma once

#include <string>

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
    std::size_t size_ = 0;
};

}  // namespace qova
