// A line on the terminal that shows how far a long job has come, each figure written over the last: it ends
// in '\r'. A message printed meanwhile would run into it, so whoever prints one ends the line first.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace qova {

// Writes the text over the progress line, which is on this stream; the stream must outlast the line.
void show_progress_line(std::ostream& stream, std::string_view text);

// Writes blanks over the line, at least `width` of them, and goes back to its start: the text that follows
// takes its place.
void clear_progress_line(std::ostream& stream, size_t width);

// Ends the line that shows, which is kept as it is, so that the next text starts a line of its own.
void end_progress_line();

}  // namespace qova
