/*
 * Builds a test machine on the global Machine record, the CPU scheduler, the timers and the memory
 * system, and takes it all down again. The constructor points the globals at this object's own
 * records. Regions and cores are gathered first; start() then brings the CPUs up before the memory
 * system, which needs their buses, and both run functions step the scheduler.
 */
#include "support/bare_machine.h"

#include "base/log.h"
#include "cpu/cpuintrf.h"
#include "cpu/timer.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "state/registry.h"

namespace qova {

BareMachine::BareMachine(const MachineRecord& declared)
    : board(declared), cores_(cpu_interface_table.begin(), cpu_interface_table.end()) {
    if (board.frames_per_second == 0) board.frames_per_second = 60;
    Machine->game_record = &game;
    Machine->machine_record = &board;
}

BareMachine::~BareMachine() {
    memory_release();
    cpu_exit_all();
    timer_system_init();
    state_save_reset();
    // cores_ dies with this object, so the built-in table has to be back in use.
    cpu_use_interface_table(cpu_interface_table);
    machine_reset_pending = false;
    cancel_state_save_load();
    *Machine = {};
}

std::span<u8> BareMachine::add_region(int type, u32 length) {
    if (!alloc_memory_region(type, length, 0)) fatal_error("no room for region %#x\n", type);
    return get_memory_region(type);
}

void BareMachine::use_core(const CpuInterface& core) {
    // A type past the end grows the table, with null pointers in the gap.
    if (core.type >= cores_.size()) cores_.resize(core.type + 1);
    cores_[core.type] = &core;
}

void BareMachine::start(const FrameSteps& steps) {
    steps_ = steps;
    cpu_use_interface_table(cores_);
    if (!cpu_exec_init() || !memory_init(cpu_buses())) fatal_error("the bare machine does not start\n");
    if (game.driver_init) game.driver_init();
    reset();
}

void BareMachine::reset() {
    cpu_setup_timers(steps_);
    cpu_reset_machine();
    machine_reset_pending = false;
}

void BareMachine::run_for(double seconds) {
    static bool time_is_up;
    time_is_up = false;
    // A callback without captures can reach only a static flag, which keeps its value between runs
    // and so is cleared first.
    timer_add_oneshot(seconds, 0, [](int) { time_is_up = true; });
    while (!time_is_up) cpu_run_step();
}

void BareMachine::run_frames(int count) {
    const int last = cpu_get_current_frame() + count;
    while (cpu_get_current_frame() < last) cpu_run_step();
}

}  // namespace qova
