/*
 * Gives each CPU its own position in time and hands out slices of cycles, one CPU at a time.
 * timer_select_cpu() opens a slice, the core counts its icount down, and close_slice() adds the
 * cycles that count to the CPU's time. While a slice is open, the current time is its end less the
 * cycles still to go, so cycles cut from icount move to `lost` and the clock reads the same.
 * cpu_timing_init() must run first, once cpu_count is set.
 */
#include "cpu/cpu_timing.h"

#include <algorithm>
#include <array>
#include <span>

#include "cpu/cpuintrf.h"
#include "machine/machine.h"

namespace qova {
namespace {

// Keeps a core's cycle counter far from overflowing when no timer is near.
constexpr double max_slice_cycles = 1 << 30;

struct CpuTiming {
    int* icount = nullptr;
    void (*burn)(int cycles) = nullptr;

    // Each CPU starts held in reset, so timer_select_cpu() passes it over until that reason is
    // cleared.
    int suspend = SUSPEND_RESET;
    int trigger = 0;
    bool nocount = false;  // it yields: its time stands still while it is suspended

    int lost = 0;     // cycles cut from the running slice, which the core will report as run
    double time = 0;  // how far it has run
    double overclock = 1;
    double clock_rate = 0;
    double cycle_time = 0;

    void remove_cycles(int cycles) {
        if (burn) {
            burn(cycles);
        } else {
            *icount -= cycles;
        }
    }

    // In a slice of 1000 cycles with 400 left, a cut to 0 adds 400 to `lost`; when the core
    // reports 1000, close_slice() counts 600. A slice is never lengthened.
    void shorten_slice_to(int cycles_left) {
        const int excess = *icount - cycles_left;
        if (excess <= 0) return;
        lost += excess;
        remove_cycles(excess);
    }
};

struct Timeline {
    std::array<CpuTiming, max_cpus> cpu_timing;
    CpuTiming* running = nullptr;
    int next_in_turn = 0;
    double slice_end_time = 0;  // between slices, the current time
    double whole_seconds = 0;

    std::span<CpuTiming> cpus() { return std::span(cpu_timing).first(cpu_count); }
} timeline;

// The time is read first because it depends on `lost` and icount, which are cleared afterwards.
// With both at zero, the clock stands at this moment until the slice closes.
void stop_running_cpu(CpuTiming& timing) {
    timeline.slice_end_time = time_in_second();
    timing.time = timeline.slice_end_time;
    timing.lost = 0;
    timing.remove_cycles(*timing.icount);
}

void skip_time_spent_spinning(CpuTiming& timing) {
    timing.time = std::max(timing.time, time_in_second());
    timing.lost = 0;
}

}  // namespace

void cpu_timing_init() {
    timeline = {};
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const CpuInterface& core = cpunum_interface(cpu);
        timeline.cpu_timing[cpu] = {.icount = core.icount, .burn = core.burn};
        cpu_set_overclock(cpu, core.overclock);
    }
}

void cpu_change_suspend(int cpu, bool suspend, int reasons) {
    CpuTiming& timing = timeline.cpu_timing[cpu];
    const bool was_suspended = timing.suspend != 0;
    // Read before nocount is cleared: a CPU that yielded must keep its old time on waking, or it
    // would lose the cycles it has to make up.
    const bool was_yielding = timing.nocount;
    timing.suspend = suspend ? timing.suspend | reasons : timing.suspend & ~reasons;
    timing.nocount = false;

    if (!was_suspended && timing.suspend != 0 && &timing == timeline.running) stop_running_cpu(timing);
    if (was_suspended && timing.suspend == 0 && !was_yielding) skip_time_spent_spinning(timing);
}

void cpu_change_suspend_nocount(int cpu, bool suspend, int reasons) {
    cpu_change_suspend(cpu, suspend, reasons);
    timeline.cpu_timing[cpu].nocount = suspend;
}

bool cpu_is_suspended(int cpu, int reasons) {
    const CpuTiming& timing = timeline.cpu_timing[cpu];
    return (timing.suspend & reasons) && !timing.nocount;
}

bool cpu_is_yielding(int cpu, int reasons) {
    const CpuTiming& timing = timeline.cpu_timing[cpu];
    return (timing.suspend & reasons) && timing.nocount;
}

void cpu_wait_trigger_spin(int cpu, int trigger) {
    cpu_change_suspend(cpu, true, SUSPEND_TRIGGER);
    timeline.cpu_timing[cpu].trigger = trigger;
}

void cpu_wait_trigger_yield(int cpu, int trigger) {
    cpu_change_suspend_nocount(cpu, true, SUSPEND_TRIGGER);
    timeline.cpu_timing[cpu].trigger = trigger;
}

void timer_fire_trigger(int trigger) {
    // The cut leaves time_in_second() unchanged, so CPUs that were spinning wake at the present
    // moment.
    if (timeline.running) timeline.running->shorten_slice_to(0);
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        CpuTiming& timing = timeline.cpu_timing[cpu];
        if (timing.suspend != 0 && timing.trigger == trigger) {
            cpu_change_suspend(cpu, false, SUSPEND_TRIGGER);
            timing.trigger = 0;
        }
    }
}

double cpu_get_overclock(int cpu) {
    return timeline.cpu_timing[cpu].overclock;
}

void cpu_set_overclock(int cpu, double factor) {
    CpuTiming& timing = timeline.cpu_timing[cpu];
    timing.overclock = factor;
    // A clock of 8,000,000 at a factor of 0.5 gives 4,000,000 cycles a second, of 250 ns each. The
    // product must not be zero, as the next line divides by it.
    timing.clock_rate = Machine->machine_record->cpu[cpu].cpu_clock * factor;
    timing.cycle_time = 1 / timing.clock_rate;
}

double cpu_cycles_per_second(int cpu) {
    return timeline.cpu_timing[cpu].clock_rate;
}

double time_in_second() {
    const CpuTiming* running = timeline.running;
    const int cycles_to_go = running ? running->lost + *running->icount : 0;
    if (cycles_to_go <= 0) return timeline.slice_end_time;
    return timeline.slice_end_time - cycles_to_go * running->cycle_time;
}

double whole_seconds() {
    return timeline.whole_seconds;
}

std::optional<CpuSlice> timer_select_cpu(double target) {
    for (int turn = 0, cpu = timeline.next_in_turn; turn < cpu_count; ++turn, ++cpu) {
        if (cpu == cpu_count) cpu = 0;
        CpuTiming& timing = timeline.cpu_timing[cpu];
        // From 0 to a target of 0.001 at 1,000,000 cycles a second, the budget is 1000. A fraction
        // of a cycle cannot be run, so it stays for a later slice.
        const double budget = (target - timing.time) * timing.clock_rate;
        if (timing.suspend != 0 || budget < 1) continue;

        const int cycles = static_cast<int>(std::min(budget, max_slice_cycles));
        timeline.running = &timing;
        timeline.next_in_turn = cpu + 1;
        timeline.slice_end_time = timing.time + cycles * timing.cycle_time;
        return CpuSlice{cpu, cycles};
    }

    // No CPU can run before the target, so spinning ones are moved up to it while yielding ones
    // keep their time.
    for (CpuTiming& timing : timeline.cpus()) {
        if (timing.suspend != 0 && !timing.nocount) {
            timing.time = target;
            timing.lost = 0;
        }
    }
    return std::nullopt;
}

void cut_running_slice(double duration, double expire) {
    CpuTiming* running = timeline.running;
    if (!running || expire >= timeline.slice_end_time) return;
    const double cycles_until = (expire - time_in_second()) * running->clock_rate;
    // Rounding down and adding one keeps the slice from ending before the expiry: 12.6 cycles
    // become 13, and so do exactly 12.
    running->shorten_slice_to(duration <= 0 ? 0 : static_cast<int>(cycles_until) + 1);
}

bool close_slice(int cpu, int cycles) {
    // A CPU that was suspended during its slice had its time set at that moment.
    CpuTiming& timing = timeline.cpu_timing[cpu];
    if (timing.suspend == 0) {
        timing.time += (cycles - timing.lost) * timing.cycle_time;
        timing.lost = 0;
    }

    const bool second_passed = timing.time >= 1;
    if (second_passed) {
        // Each CPU loses the same second, so the distances between them hold; one at 0.9 goes to
        // -0.1.
        for (CpuTiming& each : timeline.cpus()) each.time -= 1;
        timeline.whole_seconds += 1;
    }
    timeline.slice_end_time = timing.time;
    timeline.running = nullptr;
    return second_passed;
}

void advance_time_to(double time) {
    // Between slices, time_in_second() returns this field as it is.
    timeline.slice_end_time = time;
    timeline.next_in_turn = 0;
}

}  // namespace qova
