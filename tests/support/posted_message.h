// The timed on-screen message, for tests that run no per-frame handler to collect it.
#pragma once

#include <string>

#include "base/message.h"

namespace qova {

// Empties the mailbox. The text is empty when none was posted.
inline std::string posted_message() {
    return take_posted_message().value_or(PostedMessage{}).text;
}

}  // namespace qova
