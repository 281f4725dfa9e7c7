#include "base/message.h"

#include <utility>

#include "base/text.h"

namespace qova {
namespace {

constexpr int default_seconds = 2;
constexpr size_t longest_message = 79;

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
