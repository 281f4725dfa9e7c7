// The sample ROM as both ADPCM units see it: a string of nibbles, the high one of each byte first.
#pragma once

#include <optional>
#include <span>

#include "base/types.h"

namespace qova {

using SampleRom = std::span<const u8>;

// Positions and speeds are in 16.16 fixed point.
constexpr u32 one_nibble = 0x10000;

// A unit reads a byte for its high nibble and keeps it in `latch` for the low one. A read past the end of
// the ROM yields nothing.
inline std::optional<u32> fetch_nibble(SampleRom rom, u32 nibble_address, u8& latch) {
    if (nibble_address & 1) return latch & 0x0f;
    if (nibble_address / 2 >= rom.size()) return std::nullopt;
    latch = rom[nibble_address / 2];
    return latch >> 4;
}

}  // namespace qova
