// Word wrapping. The lines returned are views into the text, without the newline or blank that ended them.
#pragma once

#include <string_view>
#include <vector>

namespace qova {

// Breaks at newlines, and at the last blank that keeps a line within `columns` characters. A word
// longer than a line is cut.
std::vector<std::string_view> wrap_text(std::string_view text, int columns);

// The same for the message window, where a word that only just fits moves down as well if more follows it.
std::vector<std::string_view> wrap_message(std::string_view text, int columns);

// The length of the longest line.
int longest_line(const std::vector<std::string_view>& lines);

}  // namespace qova
