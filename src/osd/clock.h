// What the emulator asks of a wall clock.
#pragma once

#include "base/types.h"

namespace qova {

constexpr i64 cycles_per_second = 1'000'000'000;

// A count that rises steadily by cycles_per_second each second.
i64 cycle_counter();

}  // namespace qova
