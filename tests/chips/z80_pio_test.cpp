// The PIO between a CPU and a peripheral.
#include "chips/z80_pio.h"

#include <gtest/gtest.h>

#include "chips/probe.h"

namespace qova {
namespace {

// Plays both sides of one PIO: the CPU through its data and control registers, the peripheral
// through port and strobe calls. Calling start() initialises the chip, sends control words to one
// port and drops the trace so far. From then on the trace shows the ready lines as A and B and the
// interrupt state as I, with bit 0 for a request and bit 1 for service.
constexpr u32 data_a = 0;
constexpr u32 control_a = 1;
constexpr u32 data_b = 2;
constexpr u32 control_b = 3;

void start(u32 control, std::initializer_list<u8> words) {
    pio_init({1, probe<'I', int>, probe<'A', bool>, probe<'B', bool>});
    for (const u8 word : words) pio_0_write(control, word);
    take_trace();
}

TEST(Pio, OutputModeInterruptsWhenThePeripheralHasTakenTheByte) {
    start(control_b, {0x0f});
    pio_0_write(data_b, 0x5a);
    pio_0_write(control_b, 0x83);
    EXPECT_EQ(take_trace(), "B=1");
    EXPECT_EQ(pio_0_port_read<pio_port_b>(0), 0x5a);
    EXPECT_EQ(take_trace(), "B=0 I=1");

    // A new byte withdraws the request and raises ready again; the strobe then counts as the byte
    // being taken.
    pio_0_write(data_b, 0x5b);
    pio_strobe_a(0, true);  // port A is an input
    pio_strobe_b(0, true);
    EXPECT_EQ(take_trace(), "B=1 I=0 B=0 I=1");
}

TEST(Pio, BidirectionalModeTakesInputOnPortBsReadyLine) {
    start(control_a, {0x8f});
    pio_0_write(data_a, 0x11);
    pio_0_port_write<pio_port_a>(0, 0x22);
    // The two directions have separate registers, so the CPU gets 0x22 although it wrote 0x11 to
    // the same address.
    EXPECT_EQ(pio_0_read(data_a), 0x22);
    EXPECT_EQ(pio_port_read(0, pio_port_a), 0x11);
    EXPECT_EQ(take_trace(), "A=1 B=0 B=1 A=0");
}

TEST(Pio, BitModeWatchesTheInputsThatTheMaskLeaves) {
    constexpr u8 or_low = 0x97, or_high = 0xb7, and_low = 0xd7, and_high = 0xf7;
    // Lines 0-3 are inputs, and the mask leaves 0, 1 and the output 4.
    const struct {
        u8 control, mask, pins;
        bool requests;
    } cases[] = {
        {or_high, 0xec, 0xfc, false},  {or_high, 0xec, 0x02, true},   {or_low, 0xec, 0x03, false},
        {or_low, 0xec, 0xfe, true},    {and_high, 0xec, 0xfe, false}, {and_high, 0xec, 0x03, true},
        {and_low, 0xec, 0x01, false},  {and_low, 0xec, 0xfc, true},   {and_low, 0xff, 0x00, false},
        {and_high, 0xff, 0xff, false},
    };
    for (const auto& [control, mask, pins, requests] : cases) {
        // Bit 7 is held back here, so that no request can arise before the pins are in place; the
        // 0x83 below then enables interrupts.
        start(control_a, {0xcf, 0x0f, static_cast<u8>(control & 0x7f), mask});
        pio_0_write(data_a, 0xa5);
        pio_port_write(0, pio_port_a, pins);
        pio_0_write(control_a, 0x83);
        // The mask 0xec leaves bits 0, 1 and 4, but only the inputs 0 and 1 count. With 0xff
        // nothing is watched, and even the AND condition does not request.
        EXPECT_EQ(take_trace(), requests ? "I=1" : "") << std::hex << +control << " " << +pins;
        EXPECT_EQ(pio_0_read(data_a), 0xa0 | (pins & 0x0f));
    }
}

TEST(Pio, PortAIsServedFirstAndKeepsItsRequestUntilItIsRead) {
    start(control_a, {0x20, 0x83});
    pio_0_write(control_b, 0x22);
    pio_0_write(control_b, 0x83);
    EXPECT_EQ(pio_interrupt_entry(0), 0x20);
    pio_reti(0);
    // The return ends the service, not the request, so port A comes before port B once more.
    EXPECT_EQ(pio_interrupt_entry(0), 0x20);
    pio_0_read(data_a);
    pio_reti(0);
    EXPECT_EQ(take_trace(), "I=1 I=2 I=1 I=2 A=1 I=2 I=1");

    EXPECT_EQ(pio_interrupt_entry(0), 0x22);
    pio_reset(0);
    EXPECT_EQ(take_trace(), "I=2 A=0 B=0 I=0");
}

}  // namespace
}  // namespace qova
