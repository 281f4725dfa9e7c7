// The scheduler's side of the frame timing. What drivers ask of it is in cpu/scheduler.h.
#pragma once

namespace qova {

// Forgets the timers of an earlier run.
void frame_timing_init();

// At a machine reset, before the driver's own...
void end_vblank_for_reset();
// ...and after the CPUs': begins frame 0.
void vblank_counters_reset();

}  // namespace qova
