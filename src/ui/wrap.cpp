/*
 * Cuts lines off the front of a text until nothing is left. Both wrappers share this loop and
 * differ only in how far right a blank may end a line: "ab cd ef" in 5 columns gives "ab cd" and
 * "ef" from wrap_text, but "ab" and "cd ef" from wrap_message.
 */
#include "ui/wrap.h"

#include <algorithm>

namespace qova {
namespace {

// Removes the first line from `text`. A blank may end it at any position up to `last_break`.
std::string_view take_line(std::string_view& text, size_t columns, size_t last_break) {
    size_t length = std::min(text.find('\n'), text.size());
    if (length > columns) {
        const size_t blank = text.rfind(' ', last_break);
        // A blank at 0 would give an empty line, so the text is cut at the full width instead.
        length = blank != std::string_view::npos && blank > 0 ? blank : columns;
    }
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    if (text.starts_with('\n') || text.starts_with(' ')) text.remove_prefix(1);
    return line;
}

std::vector<std::string_view> wrap(std::string_view text, size_t columns, size_t last_break) {
    std::vector<std::string_view> lines;
    while (!text.empty()) lines.push_back(take_line(text, columns, last_break));
    return lines;
}

}  // namespace

std::vector<std::string_view> wrap_text(std::string_view text, int columns) {
    // With no columns, a cut would remove nothing and the loop would not end.
    columns = std::max(columns, 1);
    return wrap(text, columns, columns);
}

std::vector<std::string_view> wrap_message(std::string_view text, int columns) {
    columns = std::max(columns, 1);
    return wrap(text, columns, columns - 1);
}

int longest_line(const std::vector<std::string_view>& lines) {
    size_t longest = 0;
    for (const std::string_view line : lines) longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

}  // namespace qova
