// Slices, frames and the interrupts that a board declares.
#include "cpu/scheduler.h"

#include <gmock/gmock.h>

#include "cpu/interrupts.h"
#include "cpu/timer.h"
#include "machine/machine.h"
#include "support/scripted_board.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Checks when the scheduler calls a board's interrupt functions and frame hooks, and what the beam
// and cycle queries answer in between. A test fills in the scripted board, starts the machine,
// runs it for some frames or seconds and compares what was logged. The logs stand at file scope
// because plain functions and captureless lambdas write to them, and the fixture clears them ahead
// of each test.
constexpr double frame_time = 1.0 / 60;

struct Call {
    int cpu;
    int iloops;
    double time;
};

std::vector<Call> calls;
std::string steps_taken;

int note_interrupt() {
    calls.push_back({active_cpu, cpu_getiloops(), timer_now()});
    return IRQ_CODE_NONE;
}

class Scheduling : public ScriptedBoardTest {
protected:
    Scheduling() {
        calls.clear();
        steps_taken.clear();
    }

    void interrupt_per_frame(int cpu, int count) {
        board.cpu[cpu].vblank_interrupt = note_interrupt;
        board.cpu[cpu].vblank_interrupts_per_frame = count;
    }
};

// The call at index i falls (i + 1) / 262 of a frame in, so a frame's first call has 261 to go and
// its last, on the boundary, has 0. CPU 1 asks for no calls and must not show up.
TEST_F(Scheduling, CallsTheInterruptFunctionOnEveryLineCountingDown) {
    interrupt_per_frame(0, 262);
    interrupt_per_frame(1, 0);
    machine.start();
    machine.run_frames(2);
    ASSERT_EQ(calls.size(), 2u * 262);
    for (int i = 0; const Call& call : calls) {
        EXPECT_EQ(call.cpu, 0);
        EXPECT_EQ(call.iloops, 261 - i % 262);
        EXPECT_NEAR(call.time, ++i * frame_time / 262, 1e-12);
    }
}

TEST_F(Scheduling, SpreadsDifferentInterruptCountsOverOneFrame) {
    interrupt_per_frame(0, 4);
    interrupt_per_frame(1, 6);
    machine.start();
    machine.run_frames(1);
    std::vector<long> twelfths[2];
    // Twelfths hold both quarters and sixths of a frame as whole numbers, and rounding hides the
    // floating-point error.
    for (const Call& call : calls) twelfths[call.cpu].push_back(std::lround(call.time / frame_time * 12));
    EXPECT_THAT(twelfths[0], ElementsAre(3, 6, 9, 12));
    EXPECT_THAT(twelfths[1], ElementsAre(2, 4, 6, 8, 10, 12));
}

TEST_F(Scheduling, TimedInterruptsTakeARateOrAPeriod) {
    board.cpu[0].timed_interrupt = board.cpu[1].timed_interrupt = note_interrupt;
    // 49,999 counts as a rate, one call in about 20 µs and so 50 in 1.01 ms. 50,000 counts as a
    // period in nanoseconds, and 50 µs gives 20 calls.
    board.cpu[0].timed_interrupts_per_second = 49'999;
    board.cpu[1].timed_interrupts_per_second = 50'000;
    machine.start();
    machine.run_for(1.01e-3);
    EXPECT_EQ(std::ranges::count(calls, 0, &Call::cpu), 50);
    EXPECT_EQ(std::ranges::count(calls, 1, &Call::cpu), 20);
}

TEST_F(Scheduling, TheVerticalBlankEndsOnTheFrameBoundary) {
    board.vblank_duration = 2500;
    interrupt_per_frame(0, 262);
    machine.start();
    machine.run_for(frame_time - 2501e-6);
    EXPECT_FALSE(cpu_in_vblank());
    machine.run_for(2e-6);
    EXPECT_TRUE(cpu_in_vblank());
    // A line lasts about 63.6 µs, so the blank of 2500 µs holds 39 whole lines, whose calls are
    // still to come.
    EXPECT_EQ(calls.size(), 262u - 39);
    // This finishes the frame under way and does not add a whole one, as the time below shows.
    machine.run_frames(1);
    EXPECT_FALSE(cpu_in_vblank());
    EXPECT_NEAR(timer_now(), frame_time, 1e-12);
}

TEST_F(Scheduling, UpdatesTheFrameBeforeOrAfterTheVerticalBlank) {
    machine.start({.frame_update = [] { steps_taken += "update "; },
                   .vblank_start = [] { steps_taken += "start "; },
                   .vblank_end = [] { steps_taken += "end "; }});
    machine.run_frames(1);
    EXPECT_EQ(steps_taken, "start update start end ");

    steps_taken.clear();
    board.video_attributes = VIDEO_UPDATE_AFTER_VBLANK;
    machine.run_frames(1);
    EXPECT_EQ(steps_taken, "start update end ");
}

TEST_F(Scheduling, FollowsTheBeam) {
    board.screen_width = 320;
    board.screen_height = 256;
    interrupt_per_frame(0, 1);
    machine.start();
    machine.run_frames(1);
    EXPECT_NEAR(cpu_time_until_scanline(0), frame_time, 1e-12);

    const double line_time = frame_time / 256;
    machine.run_for(128.252 * line_time);
    EXPECT_EQ(cpu_get_scanline(), 128);
    EXPECT_EQ(cpu_get_hpos(), 80);
    EXPECT_EQ(cpu_scale_by_frame_fraction(-10), -5);
    EXPECT_NEAR(cpu_time_until_scanline(130), 1.748 * line_time, 1e-12);
    EXPECT_NEAR(cpu_time_until_scanline(0), 127.748 * line_time, 1e-12);

    const ScopedCpuContext context(0);
    // A frame has 200,000 cycles at 12 MHz, and 127.748 of its 256 lines remain.
    EXPECT_EQ(cpu_geticount(), 99'803);
}

TEST_F(Scheduling, TheCycleTotalOutgrowsThirtyTwoBits) {
    machine.start();
    i64 total = 0;
    // Each slice throws its whole budget away, so 400 seconds pass without running the
    // instructions. At 12 MHz they make 4.8 billion cycles, beyond the 4.29 billion that 32 bits
    // hold.
    cpu_scripts[1].on_slice = [] { activecpu_adjust_icount(-cycles_left_to_run()); };
    cpu_scripts[0].on_slice = [&] {
        activecpu_adjust_icount(-cycles_left_to_run());
        total = cpu_gettotalcycles();
    };
    machine.run_for(400);
    EXPECT_NEAR(total, 400.0 * main_clock, 2);
}

TEST_F(Scheduling, AnAudioCpuStandsStillWithoutSound) {
    board.cpu[1].cpu_type |= CPUFLAG_AUDIO;
    interrupt_per_frame(1, 1);
    machine.start();
    machine.run_frames(2);
    EXPECT_EQ(cpunum_get_reg(1, REG_PC), 0u);
    EXPECT_TRUE(calls.empty());

    Machine->sample_rate = 44'100;
    // The new sample rate is followed by a reset before the CPU is expected to run.
    machine.reset();
    machine.run_frames(1);
    EXPECT_NEAR(cpunum_get_reg(1, REG_PC), sound_clock / 60 / scripted_instruction_cycles, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Scheduling, TheTimesliceWakesThoseWaitingForIt) {
    board.cpu_slices_per_frame = 10;
    machine.start();
    cpu_scripts[0].on_instruction = cpu_spin_until_timeslice;
    // One instruction runs at the start of each tenth of the frame, from 0 to 0.9. Stopping at
    // 0.99 keeps out the eleventh.
    machine.run_for(0.99 * frame_time);
    EXPECT_EQ(cpunum_get_reg(0, REG_PC), 10u);
}

TEST_F(Scheduling, ResetsLeaveNoTimersBehind) {
    board.cpu[0].timed_interrupt = note_interrupt;
    board.cpu[0].timed_interrupts_per_second = 100;
    machine.start();
    // One timer left over per reset would use up the pool, and any leftover interrupt timer would
    // add to the single call due at 10 ms.
    for (int i = 0; i < max_timers; ++i) machine.reset();
    machine.run_frames(1);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace qova
