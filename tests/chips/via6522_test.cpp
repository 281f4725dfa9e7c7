// The 6522 through its registers, on a 1 MHz clock.
#include "chips/via6522.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chips/probe.h"
#include "support/bare_machine.h"

namespace qova {
namespace {

// Runs 6522 number 3 on a started machine, where a cycle of its clock is a microsecond of machine
// time. Tests write registers or move input lines, let cycles pass, and then read registers back.
// Port, control line, shift and timer outputs go to the shared trace in order, while the interrupt
// output is kept as a level in irq. The set-up ends by clearing both, and the destructor resets
// the chip while the machine still exists.
enum : u32 { orb, ora, ddrb, ddra, t1cl, t1ch, t1ll, t1lh, t2cl, t2ch, sr, acr, pcr, ifr, ier, ora_quiet };

constexpr auto read = via6522_read<3>;
constexpr auto write = via6522_write<3>;

// Sits outside the fixture so that a callback without captures can read it. The fixture does not
// reset it, so a test sets it before it reads port A.
u8 port_a_pins = 0;

class Via : public testing::Test {
protected:
    Via() {
        machine_.start();
        via6522_configure(3, {.in_a_func = [](u32) { return port_a_pins; },
                              .out_a_func = probe_handler<'A'>,
                              .out_b_func = probe_handler<'B'>,
                              .out_ca2_func = probe_handler<'a'>,
                              .out_cb2_func = probe_handler<'b'>,
                              .irq_func = [](bool asserted) { irq = asserted; },
                              .sr_out_func = probe<'S', u8>,
                              .t2_func = [](double seconds) { probe<'T'>(std::lround(seconds * 1e6)); },
                              .sr_out_ext_func = probe<'X', u8>,
                              .sr_in_ext_func = [] { via6522_set_input_sr(3, 0x77); }});
        via6522_set_clock(3, 1'000'000);
        // Being static, the flag would otherwise carry over from the test before.
        irq = false;
        take_trace();
    }

    ~Via() override { via6522_reset(); }

    void run_cycles(double cycles) { machine_.run_for(cycles * 1e-6); }

    static inline bool irq = false;

private:
    BareMachine machine_;
};

TEST_F(Via, TimerOneInterruptsOnceAndThenCountsOnDown) {
    write(ier, 0xc0);
    write(t1cl, 0x10);
    write(t1ch, 0x01);
    run_cycles(10.5);
    // The timer expires three cycles after its latch value, here 0x110 + 3 = 275. After 10.5
    // cycles the count reads 275 - 11 = 264. The half cycle keeps the later checks, at 274.5 and
    // 275.5, clear of the moment of expiry.
    EXPECT_EQ(read(t1ch) << 8 | read(t1cl), 0x113 - 11);
    run_cycles(0x113 - 11);
    EXPECT_FALSE(irq);
    run_cycles(1);
    EXPECT_TRUE(irq);
    EXPECT_EQ(read(ifr), 0xc0);

    run_cycles(0x300);
    EXPECT_EQ(read(t1ch) << 8 | read(t1cl), 0xffff - 0x300);
    // Reading the low count has cleared the flag. The counter now wraps twice, and a one-shot
    // timer must not raise it again.
    run_cycles(0x20000);
    EXPECT_FALSE(irq);
}

TEST_F(Via, FreeRunningTimerOneMakesASquareWaveOnPb7UntilAReset) {
    write(acr, 0xc0);
    // 97 + 3 gives a half wave of 100 cycles, sampled in its middle from cycle 50 on.
    write(t1cl, 97);
    write(t1ch, 0);
    run_cycles(50);
    for (const int level : {0x00, 0x80, 0x00, 0x80}) {
        // Bit 7 is written as the opposite of the expected level, to show that it comes from the
        // timer and not from the register.
        write(orb, 0xff - level);
        EXPECT_EQ(read(orb), level);
        run_cycles(100);
    }

    // Starts timer two as well, so that the reset has both timers to stop. The latch of timer one
    // survives it.
    write(t2ch, 1);
    via6522_reset();
    run_cycles(1000);
    EXPECT_EQ(read(ifr), 0);
    EXPECT_EQ(read(t1ll), 97);
    EXPECT_EQ(take_trace(), "");
}

TEST_F(Via, TimerTwoReportsHowLongItRanAndStandsStillWhenCountingPulses) {
    write(t2cl, 0x3d);
    write(t2ch, 0);
    run_cycles(0x10);
    // A restart reports the time run so far, 0x10 cycles. The second run goes to its end at 0x3d +
    // 3 = 0x40.
    write(t2ch, 0);
    run_cycles(0x100);
    EXPECT_EQ(take_trace(), "T=10 T=40");

    // The flag is set whether or not it is enabled.
    EXPECT_EQ(read(ifr), 0x20);
    write(ier, 0xa0);
    EXPECT_TRUE(irq);
    write(ier, 0x7f);
    EXPECT_FALSE(irq);

    write(acr, 0x20);
    write(t2ch, 0x12);
    run_cycles(0x2000);
    EXPECT_EQ(read(ifr), 0);
    EXPECT_EQ(read(t2ch) << 8 | read(t2cl), 0x123d);
}

TEST_F(Via, PortALatchesOnItsEdgeAndShakesHands) {
    write(ora_quiet, 0xa5);
    write(ddra, 0xf0);
    // Writing the same direction twice gives only one A=a0 in the trace.
    write(ddra, 0xf0);
    write(acr, 0x01);
    write(pcr, 0x09);
    write(ier, 0x82);

    port_a_pins = 0x13;
    via6522_input_write<3, via6522_set_input_ca1>(0, 0x80);
    // The pins change after the rising edge, so a read of the latch must still give the 3 of 0x13.
    port_a_pins = 0x14;
    via6522_set_input_ca1(3, false);
    EXPECT_EQ(read(ora_quiet), 0xa3);
    EXPECT_TRUE(irq);
    EXPECT_EQ(take_trace(), "A=a0 a=1");

    EXPECT_EQ(read(ora), 0xa3);
    EXPECT_FALSE(irq);
    EXPECT_EQ(take_trace(), "a=0");
}

TEST_F(Via, Cb2IsAnInputOfEitherKindOrAnOutput) {
    const struct {
        u8 pcr_value, flags, flags_after_port_write;
        const char* outputs;
    } cases[] = {
        {0x00, 0x18, 0, ""},
        {0x60, 0x18, 0x08, ""},
        {0x80, 0x10, 0, "b=1 b=0"},
        {0xe0, 0x10, 0, "b=1"},
    };
    for (const auto& [pcr_value, flags, flags_after_port_write, outputs] : cases) {
        // The second case ends with the CB2 flag set; left there, it would turn the 0x10 of the
        // third into 0x18.
        write(ifr, 0x80);
        write(pcr, pcr_value);
        // Going up and then down offers both edges, so an input of either polarity sees its own.
        for (const bool level : {true, false}) {
            via6522_set_input_cb1(3, level);
            via6522_set_input_cb2(3, level);
            EXPECT_EQ(via6522_get_input(3, AdapterInput::cb1), level);
        }
        EXPECT_EQ(read(ifr), flags);
        write(orb, 0);
        EXPECT_EQ(read(ifr), flags_after_port_write);
        EXPECT_EQ(take_trace(), outputs);
    }
}

TEST_F(Via, TheShiftRegisterMovesWholeBytes) {
    write(acr, 0x18);
    write(sr, 0x11);
    EXPECT_EQ(read(ifr), 0);
    write(acr, 0x1c);
    write(sr, 0x22);
    EXPECT_EQ(read(ifr), 0x04);
    EXPECT_EQ(take_trace(), "S=11 X=22");

    write(acr, 0x0c);
    // The read calls the external input function, which supplies 0x77 before the value is
    // returned.
    EXPECT_EQ(read(sr), 0x77);
}

}  // namespace
}  // namespace qova
