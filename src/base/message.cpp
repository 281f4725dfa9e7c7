#include "base/message.h"

#include <string_view>
#include <utility>

#include "base/text.h"

namespace qova {
namespace {

constexpr int default_seconds = 2;

// Room for the longest text the system shows: "Could not save " and the name of the file, which the player
// may choose (an input log, a cheat file) and which a file system keeps to 255 bytes. The longest of the
// fixed texts, the warning after loading a state saved with the other sound setting, has 84 characters.
constexpr size_t longest_file_name = 255;
constexpr size_t longest_message = std::string_view("Could not save ").size() + longest_file_name;

std::optional<PostedMessage> mailbox;

void post(int seconds, const char* format, va_list arguments) {
    mailbox = {string_vprintf(format, arguments).substr(0, longest_message), seconds};
}

}  // namespace

void ui_show_message(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    post(default_seconds, format, arguments);
    va_end(arguments);
}

void ui_show_message_secs(int seconds, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    post(seconds, format, arguments);
    va_end(arguments);
}

std::optional<PostedMessage> take_posted_message() {
    return std::exchange(mailbox, std::nullopt);
}

}  // namespace qova
