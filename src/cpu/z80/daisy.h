// The Z80 family's interrupt daisy chain, as a device on it sees it.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int z80_max_daisy_devices = 4;

// A device reports a change by asserting the interrupt line with (its place << 8 | these bits) as vector.
constexpr u8 Z80_INT_REQUESTED = 0x01;
constexpr u8 Z80_INT_IN_SERVICE = 0x02;

// A board hands its chain to the CPU as reset parameter: an array of these, from the lowest priority up,
// ended by z80_daisy_end unless it has four rows.
struct Z80DaisyDevice {
    void (*reset)(int param) = nullptr;
    int (*interrupt_entry)(int param) = nullptr;  // gives the vector
    void (*reti)(int param) = nullptr;
    int param = 0;
};

constexpr Z80DaisyDevice z80_daisy_end = {.param = -1};

}  // namespace qova
