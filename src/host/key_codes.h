// The OS codes of keys. Settings files store them for keys without a standard code, so their form is
// fixed: the PC scan code in bits 0-7, the virtual key in bits 8-15 and the character in bits 16-23.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "osd/input.h"

namespace qova {

struct HostKey {
    u8 scan_code;
    std::string_view name;
};

constexpr u8 scan_code_of(u32 os_code) {
    return static_cast<u8>(os_code);
}

std::vector<OsCodeEntry> build_key_list(std::span<const HostKey> keys);

}  // namespace qova
