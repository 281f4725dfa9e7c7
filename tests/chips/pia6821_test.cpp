// The 6821 through its registers.
#include "chips/pia6821.h"

#include <gtest/gtest.h>

#include "chips/probe.h"

namespace qova {
namespace {

// Drives two emulated PIAs by register accesses and input calls, and compares the outputs,
// gathered in order in one shared trace, with an expected string. The fixture configures chips 0
// and 7 and then empties the trace, so a test sees only what it caused itself. Taking the trace
// also empties it, so an expectation covers just the steps since the one before.
enum : u32 { port_a, control_a, port_b, control_b };

class Pia : public testing::Test {
protected:
    Pia() {
        pia_unconfig();
        pia_config(0, PiaAddressing::standard,
                   {.in_a_func = [](u32) -> u8 { return 0x3c; },
                    .out_a_func = probe_handler<'A'>,
                    .out_b_func = probe_handler<'B'>,
                    .out_ca2_func = probe_handler<'a'>,
                    .out_cb2_func = probe_handler<'b'>,
                    .irq_a_func = probe<'I', bool>});
        pia_config(7, PiaAddressing::alternate,
                   {.in_cb2_func = [](u32) -> u8 { return 1; }, .irq_b_func = probe<'I', bool>});
        take_trace();
    }
};

TEST_F(Pia, TheControlRegisterSelectsDirectionOrData) {
    pia_write(0, port_a, 0xf0);
    EXPECT_EQ(pia_read(0, port_a), 0xf0);
    pia_write(0, control_a, 0xc4);
    pia_write(0, port_a, 0xa5);
    // The direction 0xf0 makes the upper four lines outputs, so the read joins 0xa0 from the
    // register to 0x0c from the pins at 0x3c.
    EXPECT_EQ(pia_read(0, port_a), 0xac);
    EXPECT_EQ(pia_read(0, control_a), 0x04);
    EXPECT_EQ(take_trace(), "A=0 A=a0");

    pia_reset();
    // Bit 2 of the control register is clear again, so this reads the direction and not the pins.
    EXPECT_EQ(pia_read(0, port_a), 0);
}

TEST_F(Pia, ASharedInterruptLineStaysUpUntilEveryChipIsServed) {
    pia_write(0, control_a, 0x05);
    pia_input_write<0, pia_set_input_ca1>(0, 1);
    EXPECT_EQ(pia_read(0, control_a), 0x05);
    pia_set_input_ca1(0, false);
    EXPECT_EQ(pia_read(0, control_a), 0x85);

    // Chip 7 finds its CB2 risen when it looks.
    msb_write<pia_register_write<7>>(3, 0x1c00, 0x00ff);
    EXPECT_EQ(msb_read<pia_register_read<7>>(3, 0), 0x5c00);
    EXPECT_EQ(take_trace(), "I=1 I=1");

    // Both chips report to the same function, so serving chip 0 still gives 1 while chip 7
    // requests.
    pia_read(0, port_a);
    pia_set_input_b(7, 0x42);
    EXPECT_EQ(pia_read(7, 1), 0x42);
    EXPECT_EQ(take_trace(), "I=1 I=0");
}

TEST_F(Pia, SideAStrobesOnAReadAndSideBOnAWrite) {
    const struct {
        u8 control;
        const char* outputs;
    } cases[] = {
        {0x2c, "a=1 b=1 a=0 a=1 b=0 b=1"},  // pulse
        {0x24, "a=1 b=1 a=0 b=0"},          // handshake: C1 raises the line
        {0x3c, "a=1 b=1"},                  // manual
    };
    for (const auto& [control, outputs] : cases) {
        pia_reset();
        pia_write(0, control_a, control);
        pia_write(0, control_b, control);
        for (const auto set_c1 : {pia_set_input_ca1, pia_set_input_cb1}) {
            set_c1(0, true);
            set_c1(0, false);
        }
        // The read of B and the write of A must add nothing to the trace: the A read strobes CA2
        // and the B write CB2.
        pia_read(0, port_b);
        pia_read(0, port_a);
        pia_write(0, port_b, 0);
        pia_write(0, port_a, 0);
        EXPECT_EQ(take_trace(), outputs);
    }
}

}  // namespace
}  // namespace qova
