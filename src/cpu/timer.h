// Emulated time, and everything that happens at a given moment of it. Times are in seconds.
//
// No CPU runs past the next timer by more than an instruction, and callbacks run between the CPUs' slices.
// So whatever one CPU does that another must see at the right moment travels through a timer.
//
// Timers outlive a machine reset, and are not part of a save state: their owners set them again after a load.
#pragma once

#include <optional>

#include "cpu/cpu_timing.h"

namespace qova {

struct Timer;
using TimerCallback = void (*)(int param);

constexpr double TIME_NOW = 0;  // as soon as the running instruction is done
constexpr double TIME_NEVER = 1e30;

// Running out of timers is fatal.
constexpr int max_timers = 256;

// Whether half of them are taken. No board needs that many.
bool timers_are_scarce();

// Frees every timer and sets the time to 0.
void timer_system_init();

// Timers that expire within a nanosecond of each other fire in the order they were set. A one-shot is
// released when it has fired, unless its callback rescheduled it. Without a callback, a timer only measures.
Timer* timer_add_oneshot(double duration, int param, TimerCallback callback);
Timer* timer_add_periodic(double period, int param, TimerCallback callback);

// Starts a timer again from now. A periodic one keeps its period after that.
void timer_reschedule(Timer* timer, double duration);
// A disabled timer keeps its expiry but does not fire. Returns whether it was enabled.
bool timer_enable(Timer* timer, bool enable);
void timer_release(Timer* timer);

// The current time advances with every cycle of the running CPU.
double timer_now();
double timer_elapsed(const Timer* timer);
double timer_remaining(const Timer* timer);
double timer_start_time(const Timer* timer);
double timer_expire_time(const Timer* timer);

// The next CPU that is behind the earliest timer. When none is, fires what is due then and gives nothing.
std::optional<CpuSlice> timer_schedule_next_cpu();
// Closes that slice.
void timer_cpu_ran(int cpu, int cycles);

}  // namespace qova
