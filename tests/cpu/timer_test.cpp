// Timers, and the time that a running CPU sees.
#include "cpu/timer.h"

#include <gmock/gmock.h>

#include "cpu/cpuintrf.h"
#include "support/scripted_board.h"

namespace qova {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

// Checks the order in which timers fire and how the scripted CPUs share out the time between them.
// The fixture empties the logs and starts the machine, so a test only sets timers or CPU scripts,
// runs for a while and reads the logs or the cycles run. Those cycles come from the program
// counter, which goes up by one for each scripted instruction.
std::vector<int> fired;
std::vector<double> fired_at;
// The callback that changes its own timer captures nothing, so it finds the timer here.
Timer* own_timer = nullptr;

void note(int param) {
    fired.push_back(param);
    fired_at.push_back(timer_now());
}

auto times_are(std::vector<double> times) {
    return Pointwise(DoubleNear(1e-12), times);
}

class Timers : public ScriptedBoardTest {
protected:
    Timers() {
        fired.clear();
        fired_at.clear();
        machine.start();
    }

    // Has a CPU do something in one instruction, counted from 0.
    static void at_instruction(int cpu, u32 number, std::function<void()> action) {
        // The hook runs for every instruction and acts on one only. It copies its captures because
        // it outlives this call.
        cpu_scripts[cpu].on_instruction = [=] {
            if (activecpu_get_reg(REG_PC) == number) action();
        };
    }

    static int cycles_run(int cpu) { return cpunum_get_reg(cpu, REG_PC) * scripted_instruction_cycles; }
};

TEST_F(Timers, FireInOrderOfExpiryAndTiesInOrderOfSetting) {
    timer_add_oneshot(3e-3, 6, note);
    timer_add_oneshot(2e-3, 3, note);
    timer_add_oneshot(2e-3, 4, note);
    // Half a nanosecond early still counts as a tie, so 5 waits behind 3 and 4, which were set
    // before it. The 3 ns of the next timer are enough to put 2 in front.
    timer_add_oneshot(2e-3 - 5e-10, 5, note);
    timer_add_oneshot(2e-3 - 3e-9, 2, note);
    timer_add_oneshot(1e-3, 1, [](int param) { timer_add_oneshot(TIME_NOW, param, note); });
    timer_release(timer_add_oneshot(1e-3, 99, note));
    machine.run_for(4e-3);
    EXPECT_THAT(fired, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(Timers, ACallbackMayRescheduleOrReleaseItsOwnTimer) {
    own_timer = timer_add_periodic(1e-3, 0, [](int) {
        note(0);
        // Only the next expiry moves, from 3 ms to 2 + 5 = 7 ms. The period of 1 ms stays, which
        // gives the call at 8 ms.
        if (fired.size() == 2) timer_reschedule(own_timer, 5e-3);
        if (fired.size() == 4) timer_release(own_timer);
    });
    machine.run_for(20e-3);
    EXPECT_THAT(fired_at, times_are({1e-3, 2e-3, 7e-3, 8e-3}));
}

TEST_F(Timers, ADisabledTimerNeitherFiresNorHoldsUpOthers) {
    Timer* timer = timer_add_oneshot(2e-3, 2, note);
    // The result is the state before the call, so it is true here and false when the timer is
    // enabled again.
    EXPECT_TRUE(timer_enable(timer, false));
    timer_add_oneshot(3e-3, 3, note);
    machine.run_for(4e-3);
    EXPECT_THAT(fired, ElementsAre(3));
    EXPECT_FALSE(timer_enable(timer, true));
}

TEST_F(Timers, TimeStaysExactAcrossWholeSeconds) {
    // A timer without a callback serves as a stopwatch, with 2.5 s gone and 7.5 s left of its 10
    // at the end.
    const Timer* stopwatch = timer_add_oneshot(10, 0, nullptr);
    timer_add_periodic(0.7, 0, note);
    machine.run_for(2.5);
    EXPECT_THAT(fired_at, times_are({0.7, 1.4, 2.1}));
    EXPECT_NEAR(timer_elapsed(stopwatch), 2.5, 1e-12);
    EXPECT_NEAR(timer_remaining(stopwatch), 7.5, 1e-12);
    EXPECT_NEAR(timer_start_time(stopwatch), 0, 1e-12);
    EXPECT_NEAR(timer_expire_time(stopwatch), 10, 1e-12);
    EXPECT_NEAR(cycles_run(0), 2.5 * main_clock, scripted_instruction_cycles);
    EXPECT_NEAR(cycles_run(1), 2.5 * sound_clock, scripted_instruction_cycles);
}

TEST_F(Timers, CpusTakeTurnsUpToEachTimer) {
    std::vector<int> turns;
    std::vector<double> budgets;
    for (int cpu : {0, 1}) {
        cpu_scripts[cpu].on_slice = [&] {
            turns.push_back(active_cpu);
            budgets.push_back(cycles_left_to_run());
        };
    }
    timer_add_oneshot(1e-3, 0, nullptr);
    machine.run_for(3e-3);
    EXPECT_THAT(turns, ElementsAre(0, 1, 0, 1));
    // The timer at 1 ms cuts the run into 1 ms and 2 ms, and both CPUs finish the first part
    // before either begins the second. CPU 1 has half the clock and so half the budget.
    EXPECT_THAT(budgets, Pointwise(DoubleNear(1), {12'000, 6'000, 24'000, 12'000}));
}

TEST_F(Timers, ATimerSetInsideASliceEndsItWithoutLosingCycles) {
    // Instructions 0 to 300 take 301 * 4 = 1204 cycles, and a delay of 50 µs adds 600 at 12 MHz.
    const std::pair<double, int> delays_and_cycles[] = {{TIME_NOW, 1204}, {50e-6, 1804}};
    for (const auto& [delay, cycles] : delays_and_cycles) {
        machine.run_for(1e-3);
        // The reset puts the program counter back to 0, on which both at_instruction and
        // cycles_run depend.
        machine.reset();
        fired.clear();
        at_instruction(0, 300, [delay] {
            timer_add_oneshot(delay, 0, [](int) { fired = {cycles_run(0), cycles_run(1)}; });
        });
        machine.run_for(1e-3);
        ASSERT_EQ(fired.size(), 2u);
        EXPECT_NEAR(fired[0], cycles, 1);
        EXPECT_NEAR(fired[1], cycles / 2, 2 * scripted_instruction_cycles);
        EXPECT_NEAR(cycles_run(0), 12'000, scripted_instruction_cycles);
    }
}

TEST_F(Timers, SpinningLosesTheTimeAndYieldingMakesItUp) {
    at_instruction(0, 300, [] { cpu_spin_for_time(500e-6); });
    at_instruction(1, 300, [] { cpu_yield_for_time(500e-6); });
    machine.run_for(400e-6);
    EXPECT_EQ(cycles_run(0), 1204);
    EXPECT_EQ(cycles_run(1), 1204);
    machine.run_for(600e-6);
    // CPU 0 stops for good 500 µs, or 6,000 of its 12,000 cycles. CPU 1 also stands still for 500
    // µs but catches up to the full 6,000 that its clock allows in 1 ms.
    EXPECT_NEAR(cycles_run(0), 6'000, scripted_instruction_cycles);
    EXPECT_NEAR(cycles_run(1), 6'000, 2 * scripted_instruction_cycles);
}

TEST_F(Timers, OverclockingScalesTheCycles) {
    cpu_set_overclock(1, 1.5);
    machine.run_for(1e-3);
    EXPECT_NEAR(cycles_run(1), 9'000, scripted_instruction_cycles);
}

TEST_F(Timers, FiredTimersReturnToThePoolAndAnEmptyPoolIsFatal) {
    for (int i = 0; i < 2 * max_timers; ++i) machine.run_for(1e-6);
    // The death test runs in a child process, so this test's own pool is not used up.
    EXPECT_EXIT(for (int i = 0; i < max_timers; ++i) timer_add_oneshot(1, 0, nullptr),
                testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace qova
