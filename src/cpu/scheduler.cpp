/*
 * Gives CPUs their slices, counts the cycles they run and lets them wait for triggers. Each step
 * asks the timers for a CPU and a cycle budget, runs it, adds the result to its total and reports
 * it back so that emulated time can move on. The budget and totals are shared state, from which
 * the progress queries work in the middle of a slice. Initialisation clears that state and the
 * timers, so it has to come before the reset, and the reset before the first step.
 */
#include "cpu/scheduler.h"

#include <array>

#include "cpu/frame_timing.h"
#include "cpu/interrupts.h"
#include "cpu/timer.h"
#include "cpu/watchdog.h"
#include "machine/machine.h"
#include "state/registry.h"

namespace qova {
namespace {

// Each timed wait gets a trigger number of its own, out of 256 from these.
constexpr int first_yield_trigger = -3000;
// The eight-bit counters wrap, so spins use -4000 to -3745 and yields -3000 to -2745, clear of
// each other and of TRIGGER_TIMESLICE.
constexpr int first_spin_trigger = -4000;

struct SchedulerState {
    std::array<i64, max_cpus> total_cycles{};  // without the running slice
    int cycles_running = 0;                    // the budget of the running slice
    u8 timed_spins = 0;
    u8 timed_yields = 0;
} scheduler;

void wake_for_reset(int cpu) {
    const bool is_audio_cpu = Machine->machine_record->cpu[cpu].cpu_type & CPUFLAG_AUDIO;
    if (is_audio_cpu && Machine->sample_rate == 0) {
        // With a sample rate of 0 an audio CPU stays out of the turns altogether.
        cpu_change_suspend(cpu, true, SUSPEND_DISABLED);
    } else {
        cpu_change_suspend(cpu, false, SUSPEND_ANY_REASON);
    }
}

}  // namespace

bool cpu_exec_init() {
    cpu_interface_check();
    for (int cpu = 0; const DeclaredCpu& declared : Machine->machine_record->cpus()) {
        state_save_set_instance(cpu + 1);
        const bool initialised = cpu_init_one(cpu++, declared.cpu_type);
        // Set back before the result is tested, so that a failed start does not leave the CPU's
        // instance selected.
        state_save_set_instance(0);
        if (!initialised) return false;
    }

    scheduler = {};
    cpu_interrupts_init();
    watchdog_register_state();
    timer_system_init();
    frame_timing_init();
    return true;
}

void cpu_reset_machine() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        wake_for_reset(cpu);
        cpu_interrupts_reset(cpu);
    }
    scheduler.total_cycles = {};
    end_vblank_for_reset();

    // Runs ahead of the core resets, so that the cores start from whatever it has set up.
    if (Machine->machine_record->machine_init) Machine->machine_record->machine_init();
    for (int cpu = 0; cpu < cpu_count; ++cpu) cpu_reset_core(cpu);
    vblank_counters_reset();
}

void cpu_run_step() {
    const std::optional<CpuSlice> slice = timer_schedule_next_cpu();
    if (!slice) return;
    // Stored before the CPU runs, because cycles_currently_ran() reads it from inside the slice.
    scheduler.cycles_running = slice->cycles;
    const int ran = cpunum_execute(slice->cpu, slice->cycles);
    scheduler.total_cycles[slice->cpu] += ran;
    timer_cpu_ran(slice->cpu, ran);
}

void cpu_spinuntil_trigger(int trigger) {
    if (require_active_cpu(__func__)) cpu_wait_trigger_spin(active_cpu, trigger);
}

void cpu_yielduntil_trigger(int trigger) {
    if (require_active_cpu(__func__)) cpu_wait_trigger_yield(active_cpu, trigger);
}

void cpu_spinuntil_int() {
    // Tested here as well, because active_cpu goes into the trigger number.
    if (require_active_cpu(__func__)) cpu_spinuntil_trigger(TRIGGER_INT_BASE + active_cpu);
}

void cpu_yielduntil_int() {
    if (require_active_cpu(__func__)) cpu_yielduntil_trigger(TRIGGER_INT_BASE + active_cpu);
}

void cpu_spin_until_timeslice() {
    cpu_spinuntil_trigger(TRIGGER_TIMESLICE);
}

void cpu_yield_until_timeslice() {
    cpu_yielduntil_trigger(TRIGGER_TIMESLICE);
}

void cpu_spin_for_time(double duration) {
    const int trigger = first_spin_trigger + scheduler.timed_spins++;
    cpu_spinuntil_trigger(trigger);
    // The trigger cannot fire before the CPU waits for it: even at a duration of 0, callbacks run
    // only between slices.
    timer_add_trigger(duration, trigger);
}

void cpu_yield_for_time(double duration) {
    const int trigger = first_yield_trigger + scheduler.timed_yields++;
    cpu_yielduntil_trigger(trigger);
    timer_add_trigger(duration, trigger);
}

void timer_add_trigger(double duration, int trigger) {
    timer_add_oneshot(duration, trigger, timer_fire_trigger);
}

int cycles_currently_ran() {
    // A budget of 1000 with 300 cycles left gives 700.
    return require_active_cpu(__func__) ? scheduler.cycles_running - activecpu_get_icount() : 0;
}

int cycles_left_to_run() {
    return require_active_cpu(__func__) ? activecpu_get_icount() : 0;
}

i64 cpu_gettotalcycles() {
    return require_active_cpu(__func__) ? scheduler.total_cycles[active_cpu] + cycles_currently_ran() : 0;
}

}  // namespace qova
