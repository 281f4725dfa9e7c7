// The wall clock as frame pacing sees it. Tests put a clock of their own in its place.
#pragma once

#include "base/types.h"

namespace qova {

// Times are in the ticks of cycle_counter.
class Clock {
public:
    virtual ~Clock() = default;
    virtual i64 now() = 0;
    virtual void wait_until(i64 due) = 0;
};

Clock& wall_clock();

}  // namespace qova
