// A status register as the cores show it.
#pragma once

#include <string>
#include <string_view>

#include "base/bits.h"

namespace qova {

// `letters` names the register's bits from the top; those that are clear become dots.
inline std::string flag_letters(u32 flags, std::string_view letters) {
    std::string text(letters);
    int position = static_cast<int>(text.size());
    for (char& letter : text) {
        if (!bit(flags, --position)) letter = '.';
    }
    return text;
}

}  // namespace qova
