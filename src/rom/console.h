// The dealings with the terminal before there is a screen to write on: the ROM loader's, and the prompt of a
// recording that is about to be played back.
#pragma once

#include <string>

namespace qova {

// Shows the name in a line that the next one overwrites. An empty name clears the line.
void osd_show_loading_message(const std::string& name);

// Asks for a key; false when the player answers with Ctrl+C or quits. Without a terminal to read there is
// no one to ask, and the answer is yes.
[[nodiscard]] bool confirm_at_terminal();

// Waits until the player presses Return. Without a terminal to read, or from a background job, there is no
// one to wait for, and the input is left alone.
void wait_for_return_at_terminal();

}  // namespace qova
