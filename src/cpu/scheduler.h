// Runs the machine: the CPUs take turns in slices between timers, and a tick timer builds the video frame
// out of the CPUs' interrupts. Also the ways a CPU can give up its time, and the position of the beam.
#pragma once

#include "base/types.h"

namespace qova {

// What the layers above do in each frame.
struct FrameSteps {
    // Sound, picture and user interface: at the frame's last tick, or after the vertical blank on a board
    // that asks for that.
    void (*frame_update)() = [] {};
    void (*vblank_start)() = [] {};  // also once at every reset
    void (*vblank_end)() = [] {};
};

// Initialises the CPUs of the running machine, their interrupt lines and the timers. cpu_exit_all() undoes
// it.
[[nodiscard]] bool cpu_exec_init();

// The two halves of a machine reset, between which the sound chips are reset. The first starts the frame
// timing afresh; the second wakes the CPUs, calls the driver's `machine_init` and resets the cores.
void cpu_setup_timers(const FrameSteps& steps);
void cpu_reset_machine();

// Runs one slice of one CPU or, when all have caught up, fires the timers that are due.
void cpu_run_step();

// Giving up time. All of these act on the active CPU. One that spins loses the time; one that yields runs it
// later.

constexpr int TRIGGER_TIMESLICE = -1000;

void cpu_spinuntil_trigger(int trigger);
void cpu_yielduntil_trigger(int trigger);
void cpu_spinuntil_int();
void cpu_yielduntil_int();
void cpu_spin_until_timeslice();
void cpu_yield_until_timeslice();
void cpu_spin_for_time(double duration);
void cpu_yield_for_time(double duration);

// Fires a trigger after a while.
void timer_add_trigger(double duration, int trigger);

// The active CPU's progress

int cycles_currently_ran();
int cycles_left_to_run();
// Since the last machine reset.
i64 cpu_gettotalcycles();
// The cycles until its next vertical-blank interrupt.
int cpu_geticount();
// Inside its interrupt function: how many more calls follow in this frame.
int cpu_getiloops();

// The beam, which starts at the end of the vertical blank

// Frames completed since the last machine reset.
int cpu_get_current_frame();
bool cpu_in_vblank();
// `value` times the part of the frame that has passed.
int cpu_scale_by_frame_fraction(int value);
int cpu_get_scanline();
int cpu_get_hpos();
double cpu_get_scanline_period();
// A whole frame, for the line that the beam has just reached.
double cpu_time_until_scanline(int scanline);

}  // namespace qova
