// The low-frequency oscillator that gives the FM channels tremolo and vibrato.
#pragma once

#include <span>

#include "base/types.h"

namespace qova {

struct FmLfo {
    u32 lfo_counter = 0;
    u32 lfo_step = 0;  // 0 while the LFO is off
};

// The wave has only 512 steps, so at all but the fastest speeds it stands still for many samples.
struct LfoRun {
    i32 lfo_am;  // 0 to 65536
    i32 lfo_pm;  // the same about zero
    u32 samples;
};

// Moves on by as many samples as `room` has entries, and describes them in the first few of those.
std::span<const LfoRun> fm_lfo_step(FmLfo& lfo, std::span<LfoRun> room);

}  // namespace qova
