// The CTC through its registers, on a 1 MHz clock.
#include "chips/z80_ctc.h"

#include <gtest/gtest.h>

#include "chips/probe.h"
#include "support/bare_machine.h"

namespace qova {
namespace {

class Ctc : public testing::Test {
protected:
    Ctc() {
        machine_.start();
        ctc_init({.count = 2,
                  .clock = {1, 1'000'000},
                  .no_timer_mask = {0, 0x04},
                  .interrupt_callback = {nullptr, probe<'I', int>},
                  .zero_count_output0 = {nullptr, probe_handler<'Z'>},
                  .zero_count_output2 = {nullptr, probe_handler<'Y'>}});
        take_trace();
    }

    ~Ctc() override { ctc_init({}); }

    static void program(int channel, u8 control, u8 constant) {
        ctc_write<1>(channel, control);
        ctc_write<1>(channel, constant);
    }

    static void pulse(int channel) {
        ctc_trigger_input(1, channel, true);
        ctc_trigger_input(1, channel, false);
    }

    std::string run_cycles(double cycles) {
        machine_.run_for(cycles * 1e-6);
        return take_trace();
    }

private:
    BareMachine machine_;
};

TEST_F(Ctc, ATimerCountsPrescaledCyclesAndReloadsUntilItIsReset) {
    // The prescaler is 16, so the period is 10 x 16 = 160 cycles. After 40 cycles two whole counts
    // have passed and 8 remain.
    program(0, 0x87, 10);
    EXPECT_DOUBLE_EQ(ctc_get_period(1, 0), 160e-6);
    EXPECT_EQ(run_cycles(40), "");
    EXPECT_EQ(ctc_read<1>(0), 8);
    EXPECT_EQ(run_cycles(119), "");
    EXPECT_EQ(run_cycles(2), "I=1 Z=1 Z=0");
    // The first request is still waiting, so the interrupt output does not change again.
    EXPECT_EQ(run_cycles(160), "Z=1 Z=0");

    ctc_write<1>(0, 0x03);
    EXPECT_EQ(run_cycles(1000), "I=0");
    EXPECT_EQ(ctc_get_period(1, 0), 0);
}

TEST_F(Ctc, ATriggeredTimerWaitsForItsEdge) {
    program(0, 0x2d, 0);  // 256 × 256 cycles from a falling edge
    ctc_trigger_write<1, 0>(0, 1);
    EXPECT_EQ(run_cycles(100'000), "");
    ctc_trigger_write<1, 0>(0, 0);
    EXPECT_EQ(run_cycles(65535), "");
    // A further edge must not restart a running timer, or the zero would come 65536 cycles later.
    pulse(0);
    EXPECT_EQ(run_cycles(2), "Z=1 Z=0");
}

TEST_F(Ctc, AChannelWithoutATimerStillCountsEdges) {
    program(2, 0x05, 1);
    EXPECT_EQ(run_cycles(1000), "");
    // The period is still worked out as 1 x 16 cycles, although the mask keeps this timer from
    // running.
    EXPECT_DOUBLE_EQ(ctc_get_period(1, 2), 16e-6);

    program(2, 0x55, 3);
    pulse(2);
    ctc_trigger_input(1, 2, true);
    // The line is already high, so this is no edge and the count stays at 3 - 2 = 1.
    ctc_trigger_input(1, 2, true);
    EXPECT_EQ(ctc_read<1>(2), 1);
    ctc_trigger_input(1, 2, false);
    EXPECT_EQ(take_trace(), "");
    pulse(2);
    EXPECT_EQ(take_trace(), "Y=1 Y=0");
    EXPECT_EQ(ctc_read<1>(2), 3);
}

TEST_F(Ctc, AChannelInServiceHoldsBackThoseBelowIt) {
    ctc_write<1>(0, 0x4e);
    ctc_write<1>(1, 0x80);  // only channel 0 takes a vector
    program(1, 0xc5, 1);
    program(3, 0xc5, 1);

    pulse(3);
    pulse(1);
    // The vector is 0x48 from channel 0 plus twice the channel: 0x4a for channel 1, 0x4e for
    // channel 3.
    EXPECT_EQ(ctc_interrupt_entry(1), 0x4a);
    EXPECT_EQ(take_trace(), "I=1 I=1 I=2");
    ctc_reti(1);
    EXPECT_EQ(ctc_interrupt_entry(1), 0x4e);
    // Channel 1 may interrupt the service of channel 3, so request and service stand together as
    // I=3.
    pulse(1);
    EXPECT_EQ(take_trace(), "I=1 I=2 I=3");
    EXPECT_EQ(ctc_interrupt_entry(1), 0x4a);
    ctc_reti(1);
    ctc_reti(1);
    EXPECT_EQ(take_trace(), "I=2 I=2 I=0");
}

}  // namespace
}  // namespace qova
