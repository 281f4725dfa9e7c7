// Every support chip refuses a call that names a chip it does not have.
#include <gmock/gmock.h>

#include "chips/flip_flop.h"
#include "chips/pia6821.h"
#include "chips/ppi8255.h"
#include "chips/via6522.h"
#include "chips/volume_control.h"
#include "chips/z80_ctc.h"
#include "chips/z80_pio.h"
#include "support/log_capture.h"

namespace qova {
namespace {

// Each row of the table holds a call as text, a function that makes it, the result to expect and
// the end of the log. The functions capture nothing, so they fit a plain pointer, and all return
// double, which holds a byte, a period and a gain in decibels alike. A call without a result is
// followed by 0.0 through the comma operator, so for it the log line is the real check. The
// numbers lie just outside the range on either side, -1 or the count itself, where a comparison
// that is off by one or forgets negative numbers would show.
TEST(ChipNumbers, OutsideTheChipsAreLoggedAndReadOrWriteNothing) {
    const struct {
        const char* call;
        double (*run)();
        double result;
        const char* line;
    } cases[] = {
        {"ctc_reset(2)", [] { return ctc_reset(2), 0.0; }, 0, "Z80 CTC #2 does not exist: there are 2\n"},
        {"ctc_write_channel(-1)", [] { return ctc_write_channel(-1, 0, 0x03), 0.0; }, 0,
         "Z80 CTC #-1 does not exist: there are 2\n"},
        {"ctc_read_channel(2)", [] { return double(ctc_read_channel(2, 0)); }, 0,
         "Z80 CTC #2 does not exist: there are 2\n"},
        {"ctc_trigger_input(2)", [] { return ctc_trigger_input(2, 0, true), 0.0; }, 0,
         "Z80 CTC #2 does not exist: there are 2\n"},
        {"ctc_get_period(-1)", [] { return ctc_get_period(-1, 0); }, 0,
         "Z80 CTC #-1 does not exist: there are 2\n"},
        {"ctc_interrupt_entry(2)", [] { return double(ctc_interrupt_entry(2)); }, 0,
         "Z80 CTC #2 does not exist: there are 2\n"},
        {"ctc_reti(-1)", [] { return ctc_reti(-1), 0.0; }, 0, "Z80 CTC #-1 does not exist: there are 2\n"},

        {"pio_read_data(1)", [] { return double(pio_read_data(1, 0)); }, 0,
         "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_write_data(-1)", [] { return pio_write_data(-1, 0, 0x12), 0.0; }, 0,
         "Z80 PIO #-1 does not exist: there are 1\n"},
        {"pio_write_control(1)", [] { return pio_write_control(1, 1, 0x0f), 0.0; }, 0,
         "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_read_control(1)", [] { return double(pio_read_control(1, 0)); }, 0,
         "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_port_write(1)", [] { return pio_port_write(1, 0, 0x34), 0.0; }, 0,
         "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_port_read(-1)", [] { return double(pio_port_read(-1, 1)); }, 0,
         "Z80 PIO #-1 does not exist: there are 1\n"},
        {"pio_strobe_a(1)", [] { return pio_strobe_a(1, true), 0.0; }, 0,
         "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_strobe_b(-1)", [] { return pio_strobe_b(-1, true), 0.0; }, 0,
         "Z80 PIO #-1 does not exist: there are 1\n"},
        {"pio_reset(1)", [] { return pio_reset(1), 0.0; }, 0, "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_interrupt_entry(1)", [] { return double(pio_interrupt_entry(1)); }, 0,
         "Z80 PIO #1 does not exist: there are 1\n"},
        {"pio_reti(1)", [] { return pio_reti(1), 0.0; }, 0, "Z80 PIO #1 does not exist: there are 1\n"},

        {"via6522_configure(-1)", [] { return via6522_configure(-1, {}), 0.0; }, 0,
         "6522 #-1 does not exist: there are 8\n"},
        {"via6522_set_clock(8)", [] { return via6522_set_clock(8, 1'000'000), 0.0; }, 0,
         "6522 #8 does not exist: there are 8\n"},
        {"via6522_read_register(8)", [] { return double(via6522_read_register(8, 0)); }, 0,
         "6522 #8 does not exist: there are 8\n"},
        {"via6522_write_register(-1)", [] { return via6522_write_register(-1, 3, 0xff), 0.0; }, 0,
         "6522 #-1 does not exist: there are 8\n"},
        {"via6522_set_input_b(8)", [] { return via6522_set_input_b(8, 0x55), 0.0; }, 0,
         "6522 #8 does not exist: there are 8\n"},
        {"via6522_set_input_ca1(-1)", [] { return via6522_set_input_ca1(-1, true), 0.0; }, 0,
         "6522 #-1 does not exist: there are 8\n"},
        {"via6522_set_input_sr(8)", [] { return via6522_set_input_sr(8, 0x12), 0.0; }, 0,
         "6522 #8 does not exist: there are 8\n"},
        {"via6522_get_input(-1)", [] { return double(via6522_get_input(-1, AdapterInput::cb2)); }, 0,
         "6522 #-1 does not exist: there are 8\n"},

        {"pia_config(-1)", [] { return pia_config(-1, PiaAddressing::standard, {}), 0.0; }, 0,
         "6821 #-1 does not exist: there are 8\n"},
        {"pia_read(8)", [] { return double(pia_read(8, 1)); }, 0, "6821 #8 does not exist: there are 8\n"},
        {"pia_write(-1)", [] { return pia_write(-1, 1, 0x3f), 0.0; }, 0,
         "6821 #-1 does not exist: there are 8\n"},
        {"pia_set_input_a(8)", [] { return pia_set_input_a(8, 0x55), 0.0; }, 0,
         "6821 #8 does not exist: there are 8\n"},
        {"pia_set_input_cb2(-1)", [] { return pia_set_input_cb2(-1, true), 0.0; }, 0,
         "6821 #-1 does not exist: there are 8\n"},
        {"pia_get_input(8)", [] { return double(pia_get_input(8, AdapterInput::port_a)); }, 0,
         "6821 #8 does not exist: there are 8\n"},

        {"ppi8255_read(-1)", [] { return double(ppi8255_read(-1, 0)); }, 0xff,
         "Attempting to access an unmapped 8255 chip.  PC: 0000\n"},
        {"ppi8255_write(-1)", [] { return ppi8255_write(-1, 3, 0x80), 0.0; }, 0,
         "Attempting to access an unmapped 8255 chip.  PC: 0000\n"},
        {"ppi8255_set_port_a_read(4)", [] { return ppi8255_set_port_a_read(4, nullptr), 0.0; }, 0,
         "8255 #4 does not exist: there are 4\n"},
        {"ppi8255_set_port_c_write(-1)", [] { return ppi8255_set_port_c_write(-1, nullptr), 0.0; }, 0,
         "8255 #-1 does not exist: there are 4\n"},

        {"flipflop_config(-1)", [] { return flipflop_config(-1, {}), 0.0; }, 0,
         "flip-flop #-1 does not exist: there are 4\n"},
        {"flipflop_update(4)", [] { return flipflop_update(4, {.clock = true}), 0.0; }, 0,
         "flip-flop #4 does not exist: there are 4\n"},
        {"flipflop_output(4)", [] { return double(flipflop_output(4).value_or(true)); }, 1,
         "flip-flop #4 does not exist: there are 4\n"},
        {"flipflop_output_comp(-1)", [] { return double(flipflop_output_comp(-1).value_or(true)); }, 1,
         "flip-flop #-1 does not exist: there are 4\n"},

        {"volctl_start(-1)", [] { return volctl_start(-1, {}), 0.0; }, 0,
         "volume controller #-1 does not exist: there are 4\n"},
        {"volctl_reset_comp(4)", [] { return volctl_reset_comp(4, false), 0.0; }, 0,
         "volume controller #4 does not exist: there are 4\n"},
        {"volctl_write(-1)", [] { return volctl_write(-1, 0x01, true), 0.0; }, 0,
         "volume controller #-1 does not exist: there are 4\n"},
        {"volctl_gain_db(4)", [] { return double(volctl_gain_db(4, 0)); }, -256,
         "volume controller #4 does not exist: there are 4\n"},
        {"volctl_gain_percent(-1)", [] { return double(volctl_gain_percent(-1, 0)); }, 0,
         "volume controller #-1 does not exist: there are 4\n"},
        {"volctl_gain_percent(0, 4)", [] { return double(volctl_gain_percent(0, 4)); }, 0,
         "volume controller channel #4 does not exist: there are 4\n"},
    };
    // Of the chips in the table, the 8255 is the one this test sets up; the others have to refuse
    // a wrong number without any configuration made here. One 8255 is set up, yet its messages
    // speak of 4: the port setters check against the number of chips there can be, not the number
    // in use.
    ppi8255_init({.count = 1});
    // The refused calls do not all give 0. A read of the 8255 gives 0xff, and the gain in decibels
    // is -256 while the one in percent is 0. The flip-flop outputs are optional, and
    // value_or(true) turns an empty one into 1, where an output that is low would give 0. The last
    // row names a volume controller that exists and a channel that does not, so it gets past the
    // first check and meets the second.
    for (const auto& [call, run, result, line] : cases) {
        // Made anew for each row, so that a line from an earlier one cannot pass for this one's.
        // Neighbouring rows often expect the same text: pio_reset(1), pio_interrupt_entry(1) and
        // pio_reti(1) all end in "Z80 PIO #1 does not exist: there are 1", and with a shared log a
        // call that logged nothing would go unnoticed.
        LogCapture log;
        // The call is made here, so this has to stay between the start of the capture and the look
        // at its text. Comparing doubles exactly is fine, as 0, 1, 255 and -256 have no rounding.
        // A failure names the call and the loop goes on, so one run shows all the rows that are
        // wrong.
        EXPECT_EQ(run(), result) << call;
        // The expected text ends in a line break, so the message has to be complete and the last
        // thing logged. It also holds the number as it was passed, which shows that -1 is reported
        // as -1 and not as a large unsigned number.
        EXPECT_THAT(log.text(), testing::EndsWith(line)) << call;  // the 8255 looks for a PC first
    }
}

}  // namespace
}  // namespace qova
