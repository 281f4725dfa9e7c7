// The keys that SDL can report. They go by position, whatever the keyboard's layout prints on them.
#pragma once

#include <optional>
#include <vector>

#include "host/key_codes.h"

namespace qova {

// In the order of their scan codes.
std::vector<HostKey> host_keys();

std::optional<u8> pc_scan_code(int sdl_scancode);

}  // namespace qova
