// A machine with regions, maps, CPUs and timers, but no video, sound or input. Only one can exist at a time.
#pragma once

#include <span>
#include <vector>

#include "cpu/cpu_core.h"
#include "cpu/scheduler.h"
#include "machine/game_record.h"

namespace qova {

class BareMachine {
public:
    // The board may have no CPUs at all. Without a frame rate, it gets 60 frames a second.
    explicit BareMachine(const MachineRecord& board = {});
    ~BareMachine();
    BareMachine(const BareMachine&) = delete;
    BareMachine& operator=(const BareMachine&) = delete;

    // Before start(): a zeroed region, and a core to serve its `type` in place of the built-in one.
    std::span<u8> add_region(int type, u32 length);
    void use_core(const CpuInterface& core);

    // Initialises the CPUs, the timers and the memory system, calls `game.driver_init` and resets the
    // machine.
    void start(const FrameSteps& steps = {});
    void reset();

    // Both stop between two slices, with every timer fired that was due.
    void run_for(double seconds);
    void run_frames(int count);

    // May be changed until start().
    MachineRecord board;
    GameRecord game = {.short_name = "bare", .machine = &board};

private:
    std::vector<const CpuInterface*> cores_;
    FrameSteps steps_;
};

}  // namespace qova
