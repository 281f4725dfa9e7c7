#include "base/progress_line.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace qova {
namespace {

// The stream of the line that shows, and how long its text is; null when none shows.
struct ProgressLine {
    std::ostream* stream = nullptr;
    size_t length = 0;
};

ProgressLine showing;

}  // namespace

void show_progress_line(std::ostream& stream, std::string_view text) {
    stream << text << '\r' << std::flush;
    showing = {&stream, text.size()};
}

void clear_progress_line(std::ostream& stream, size_t width) {
    if (showing.stream == &stream) {
        width = std::max(width, showing.length);
        showing = {};
    }
    end_progress_line();
    stream << std::string(width, ' ') << '\r' << std::flush;
}

void end_progress_line() {
    if (!showing.stream) return;
    *showing.stream << '\n' << std::flush;
    showing = {};
}

}  // namespace qova
