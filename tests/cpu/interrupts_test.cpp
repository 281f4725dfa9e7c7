// Interrupt, reset and halt lines, as a scripted core sees them.
#include "cpu/interrupts.h"

#include <gmock/gmock.h>

#include <utility>

#include "cpu/timer.h"
#include "support/scripted_board.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Changes interrupt, halt and reset lines from outside and checks what scripted cores record of
// them. A change is queued, so events() first runs the machine briefly and then takes and empties
// the record of one CPU. Acknowledging is done in the context of the CPU concerned, as its core
// would do it. The constructor takes the events of the start, so that a test finds only its own.
class Interrupts : public ScriptedBoardTest {
protected:
    Interrupts() {
        machine.start();
        events(0);
        events(1);
    }

    // Lets queued changes land, and takes what has reached a core since the last time.
    std::vector<std::string> events(int cpu) {
        machine.run_for(1e-5);
        return std::exchange(cpu_scripts[cpu].events, {});
    }

    static int acknowledge(int cpu, int line) {
        const ScopedCpuContext context(cpu);
        return cpu_scripts[cpu].acknowledge(line);
    }

    bool makes_progress(int cpu) {
        // The first run lets a queued change land; only the second is measured, so instructions
        // from before a halt do not count as progress.
        machine.run_for(1e-5);
        const u32 before = cpunum_get_reg(cpu, REG_PC);
        machine.run_for(1e-5);
        return cpunum_get_reg(cpu, REG_PC) != before;
    }
};

TEST_F(Interrupts, AChangeWaitsUntilTheOtherCpuHasCaughtUp) {
    double requested_at = 0;
    double first_seen_at = 0;
    cpu_scripts[0].on_instruction = [&] {
        if (activecpu_get_reg(REG_PC) != 1000) return;
        requested_at = timer_now();
        cpu_set_irq_line(1, 0, LINE_ASSERT);
        cpu_generate_interrupt(1, IRQ_CODE_NMI);
        // CPU 0 is still in the middle of its instruction, so nothing may have reached CPU 1 yet.
        EXPECT_THAT(cpu_scripts[1].events, IsEmpty());
    };
    cpu_scripts[1].on_instruction = [&] {
        if (first_seen_at == 0 && !cpu_scripts[1].events.empty()) first_seen_at = timer_now();
    };
    machine.run_for(1e-3);
    EXPECT_THAT(events(1), ElementsAre("assert 0", "assert 127", "clear 127"));
    // CPU 1 must notice the change within the time of one of its own instructions.
    EXPECT_NEAR(first_seen_at, requested_at, 1.0 * scripted_instruction_cycles / sound_clock);
}

TEST_F(Interrupts, AcknowledgingGivesTheVectorAndClearsOnlyAHeldLine) {
    cpu_generate_interrupt(0, 3);
    cpu_set_irq_line_vector_state(0, 5, LINE_ASSERT, 0x40);
    cpu_generate_interrupt(0, IRQ_CODE_NONE);
    EXPECT_THAT(events(0), ElementsAre("assert 3", "assert 5"));
    EXPECT_EQ(acknowledge(0, 3), autovector);
    EXPECT_EQ(acknowledge(0, 5), 0x40);
    EXPECT_THAT(events(0), ElementsAre("clear 3"));

    cpu_generate_interrupt(1, 0xd7);
    EXPECT_THAT(events(1), ElementsAre("assert 0"));
    EXPECT_EQ(acknowledge(1, 0), 0xd7);
    cpu_set_irq_callback(1, [](int) { return 0x12; });
    EXPECT_EQ(acknowledge(1, 0), 0x12);
    machine.reset();
    // The reset drops the callback, and the vector from before it is in force again.
    EXPECT_EQ(acknowledge(1, 0), 0xd7);
}

TEST_F(Interrupts, OnlyAnAssertedLineWakesACpuThatWaitsForOne) {
    cpu_scripts[1].on_instruction = cpu_spinuntil_int;
    machine.run_for(1e-5);
    // The hook is removed while the CPU waits; otherwise it would go back to waiting straight
    // after being woken.
    cpu_scripts[1].on_instruction = nullptr;
    cpu_set_irq_line(1, 0, LINE_CLEAR);
    // An assert for another CPU must not end the wait either.
    cpu_set_irq_line(0, 1, LINE_ASSERT);
    EXPECT_FALSE(makes_progress(1));
    cpu_set_irq_line(1, 0, LINE_PULSE);
    EXPECT_TRUE(makes_progress(1));
}

TEST_F(Interrupts, AHaltedCpuMissesItsInterrupts) {
    cpu_set_halt_line(1, LINE_ASSERT);
    EXPECT_FALSE(makes_progress(1));
    cpu_set_irq_line(1, 0, LINE_ASSERT);
    // A pulse on the halt line leaves the CPU halted; only a clear lets it go on.
    cpu_set_halt_line(1, LINE_PULSE);
    EXPECT_FALSE(makes_progress(1));
    cpu_set_halt_line(1, LINE_CLEAR);
    EXPECT_TRUE(makes_progress(1));
    // The interrupt asserted during the halt is lost, not delivered late.
    EXPECT_THAT(events(1), IsEmpty());
}

TEST_F(Interrupts, TheResetLineRestartsACpuOnReleaseOrPulse) {
    // Clearing a line that was not asserted resets nothing. An assert stops the CPU, and its one
    // reset is recorded at the release.
    const struct {
        LineState state;
        size_t resets;
        bool runs;
    } steps[] = {
        {LINE_CLEAR, 0, true}, {LINE_ASSERT, 0, false}, {LINE_CLEAR, 1, true}, {LINE_PULSE, 1, true}};
    for (const auto& step : steps) {
        cpu_set_reset_line(1, step.state);
        EXPECT_EQ(events(1), std::vector<std::string>(step.resets, "reset"));
        EXPECT_EQ(makes_progress(1), step.runs);
    }
}

TEST_F(Interrupts, TheStockInterruptFunctionsObeyTheEnableAndTheVector) {
    const auto on_cpu = [](int cpu, auto function) {
        const ScopedCpuContext context(cpu);
        return function();
    };
    on_cpu(1, [] { interrupt_vector_w(0, 0xff); });
    EXPECT_THAT(events(1), IsEmpty());
    on_cpu(1, [] { interrupt_vector_w(0, 0xcf); });
    EXPECT_THAT(events(1), ElementsAre("clear 127", "clear 0"));
    EXPECT_EQ(on_cpu(1, interrupt), 0xcf);
    EXPECT_EQ(on_cpu(1, nmi_interrupt), IRQ_CODE_NONE);
    EXPECT_THAT(events(1), ElementsAre("assert 127", "clear 127"));

    on_cpu(1, [] { interrupt_enable_w(0, 0); });
    EXPECT_EQ(on_cpu(1, interrupt), IRQ_CODE_NONE);
    on_cpu(1, nmi_interrupt);
    // Both clears come from the disabling; the NMI function added nothing.
    EXPECT_THAT(events(1), ElementsAre("clear 127", "clear 0"));

    cpu_set_irq_vector(0, 4, 0x50);
    on_cpu(0, [] { return m68_irq<4>(); });
    EXPECT_THAT(events(0), ElementsAre("assert 4"));
    // Raising the line through m68_irq replaces the vector 0x50 with the autovector.
    EXPECT_EQ(acknowledge(0, 4), autovector);
}

}  // namespace
}  // namespace qova
