// Each CPU's place in emulated time: how far it has run, how fast it runs, and why it may be standing still.
#pragma once

#include <optional>

namespace qova {

// The reasons for which a CPU is suspended. It runs when none is left.
constexpr int SUSPEND_HALT = 0x01;
constexpr int SUSPEND_RESET = 0x02;
constexpr int SUSPEND_TRIGGER = 0x08;
constexpr int SUSPEND_DISABLED = 0x10;
constexpr int SUSPEND_ANY_REASON = ~0;

// A suspended CPU keeps up with time as if it were spinning in a loop...
void cpu_change_suspend(int cpu, bool suspend, int reasons);
bool cpu_is_suspended(int cpu, int reasons);
void cpu_wait_trigger_spin(int cpu, int trigger);

// ...unless it yields: then it stays behind, and makes up the cycles when it wakes.
void cpu_change_suspend_nocount(int cpu, bool suspend, int reasons);
bool cpu_is_yielding(int cpu, int reasons);
void cpu_wait_trigger_yield(int cpu, int trigger);

// Wakes the CPUs that wait for this number, and ends the running slice so that they can run from now.
void timer_fire_trigger(int trigger);

// The factor on the CPU's declared clock.
double cpu_get_overclock(int cpu);
void cpu_set_overclock(int cpu, double factor);
double cpu_cycles_per_second(int cpu);

// The rest is for the timers. Its times count from the last whole second, which keeps a single cycle
// exact in a double however long the game runs.

struct CpuSlice {
    int cpu;
    int cycles;
};

void cpu_timing_init();

double time_in_second();
double whole_seconds();

// Opens a slice for the next CPU in turn that has cycles to run before `target`.
std::optional<CpuSlice> timer_select_cpu(double target);
// Has the open slice end at `expire`, or a cycle later, if it would run longer.
void cut_running_slice(double duration, double expire);
// Returns whether a whole second has passed and was taken off every time here.
[[nodiscard]] bool close_slice(int cpu, int cycles);

// Moves the current time to a timer's expiry. The first CPU is next in turn after that.
void advance_time_to(double time);

}  // namespace qova
