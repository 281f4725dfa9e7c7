// A Z80 with a CTC above a PIO on its daisy chain, running daisy_chain.s.
#include <gtest/gtest.h>

#include "chips/z80_ctc.h"
#include "chips/z80_pio.h"
#include "cpu/interrupts.h"
#include "cpu/z80/daisy.h"
#include "machine/regions.h"
#include "support/bare_machine.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

// A small program runs on the Z80 while the test writes letters to the PIO from outside and the
// CTC's timer interrupts on its own. The handlers send letters to port 0x20, which collects them
// in reports, so the string shows which handler ran inside which.
constexpr int cpu_clock = 4'000'000;
constexpr double millisecond = 0.001;

std::string reports;

template <int place>
void report_to_cpu(int state) {
    // The device's index in chain goes above the low byte, so the template arguments below have to
    // match the order there: 0 for the PIO, 1 for the CTC.
    cpu_set_irq_line_vector_state(0, 0, LINE_ASSERT, place << 8 | state);
}

constexpr Z80DaisyDevice chain[] = {
    {pio_reset, pio_interrupt_entry, pio_reti, 0},
    {ctc_reset, ctc_interrupt_entry, ctc_reti, 0},
    z80_daisy_end,
};

constexpr MemoryReadRange read_map[] = {{0x0000, 0xffff, HANDLER_RAM}};
constexpr MemoryWriteRange write_map[] = {{0x0000, 0xffff, HANDLER_RAM}};
constexpr PortReadRange inputs[] = {{0x10, 0x13, pio_0_read}};
constexpr PortWriteRange outputs[] = {
    {0x00, 0x03, ctc_write<0>},
    {0x10, 0x13, pio_0_write},
    {0x20, 0x20, +[](u32, u8 letter) { reports += static_cast<char>(letter); }},
};

TEST(DaisyChain, TheCtcInterruptsThePiosHandlerButNotTheOtherWayRound) {
    BareMachine machine;
    machine.board.cpu[0] = {CPU_Z80, cpu_clock, read_map, write_map, inputs, outputs};
    machine.board.cpu[0].reset_param = chain;
    machine.board.machine_init = [] {
        ctc_init({.count = 1, .clock = {cpu_clock}, .interrupt_callback = {report_to_cpu<1>}});
        pio_init({.count = 1, .interrupt_callback = report_to_cpu<0>});
    };
    std::ranges::copy(read_file(DAISY_CHAIN_IMAGE), machine.add_region(REGION_CPU1, 0x10000).begin());
    machine.start();

    // The timer interrupts every 8 ms, and a handler takes about 0.7 ms.
    const struct {
        double wait;
        char letter;
    } bytes[] = {{4, 'A'}, {11.8, 'B'}, {8.5, 'C'}};
    // The letters arrive at 4, 15.8 and 24.3 ms. The timer's interrupt at 16 ms cuts into B's
    // handler, giving BTtb; C comes during the timer's handler of 24 ms and waits, giving TtCc.
    for (const auto& [wait, letter] : bytes) {
        machine.run_for(wait * millisecond);
        pio_port_write(0, pio_port_a, letter);
    }
    machine.run_for(10 * millisecond);
    EXPECT_EQ(reports, "AaTtBTtbTtCcTt");

    ctc_init({});
}

}  // namespace
}  // namespace qova
