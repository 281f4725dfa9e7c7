// The mailbox for the timed on-screen message. Anyone may post; the per-frame handler collects the newest
// message and shows it.
#pragma once

#include <optional>
#include <string>

namespace qova {

struct PostedMessage {
    std::string text;
    int seconds;
};

// Shows a line for two seconds, in place of the one that is showing.
[[gnu::format(printf, 1, 2)]] void ui_show_message(const char* format, ...);
[[gnu::format(printf, 2, 3)]] void ui_show_message_secs(int seconds, const char* format, ...);

// Empties the mailbox.
std::optional<PostedMessage> take_posted_message();

}  // namespace qova
