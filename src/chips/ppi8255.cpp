// The 8255's three ports are alike, but for the lines that a control word can make inputs.
#include "chips/ppi8255.h"

#include <algorithm>

#include "base/bits.h"
#include "base/log.h"
#include "chips/chip_number.h"
#include "cpu/cpuintrf.h"

namespace qova {
namespace {

// Emulates a small set of 8255s held in the shared `state`, which ppi8255_init() must fill first,
// since chips at or above its count are refused. Register traffic passes check_access() and then
// goes to a data port or to the control word. A control word either sets the direction of all the
// ports or changes one line of port C. Whatever alters a latch ends by driving the port's write
// handler with the level its pins now show.
enum Register : u32 { port_a, port_b, port_c, control };

// The control word. Without its top bit, it sets or clears one line of port C.
constexpr u8 is_mode_word = 0x80;
// A word with any of these three bits, 0x40, 0x20 or 0x04, is refused whole.
constexpr u8 handshake_modes = 0x64;
constexpr u8 a_is_input = 0x10;
constexpr u8 c_upper_is_input = 0x08;
constexpr u8 b_is_input = 0x02;
constexpr u8 c_lower_is_input = 0x01;

// Read back from a refused access, from the control register, and from an input port without a
// handler.
constexpr u8 open_bus = 0xff;

// One port's direction mask, latch and handlers. Port C can be mixed, so `io` is kept per line and
// not as a single flag.
struct Port {
    ReadHandler8 read = nullptr;
    WriteHandler8 write = nullptr;
    u8 io = 0xff;  // a 1 is an input
    u8 latch = 0;

    // Inputs float high.
    u8 output() const { return latch | io; }

    // Handlers get offset 0 whichever port they serve, so a handler shared by two ports can't tell
    // them apart.
    void drive() const {
        if (write) write(0, output());
    }
};

using Ppi8255Chip = std::array<Port, 3>;

struct Ppi8255Chips {
    std::array<Ppi8255Chip, max_ppi8255_chips> chips;
    int count = 0;
};

Ppi8255Chips state;

u32 pc() {
    return activecpu_get_reg(REG_PC);
}

// Has to come before any indexing by chip or register. Offsets are not wrapped: 4 is an error and
// not port A again.
bool check_access(int which, u32 offset) {
    if (which < 0 || which >= state.count) {
        error_log_printf("Attempting to access an unmapped 8255 chip.  PC: %04X\n", pc());
        return false;
    }
    if (offset > control) {
        error_log_printf("Attempting to access an invalid 8255 register.  PC: %04X\n", pc());
        return false;
    }
    return true;
}

// A refused word changes neither directions nor latches. For example, 0x91 makes A and the lower
// half of C inputs, so A is then driven with 0xff, B with 0x00 and C with 0x0f.
void ppi8255_set_mode(int which, u8 word) {
    if (word & handshake_modes) {
        return error_log_printf("8255 chip %d: Setting an unsupported mode %02X.  PC: %04X\n", which,
                                word & handshake_modes, pc());
    }
    Ppi8255Chip& chip = state.chips[which];
    chip[port_a].io = word & a_is_input ? 0xff : 0;
    chip[port_b].io = word & b_is_input ? 0xff : 0;
    chip[port_c].io = (word & c_upper_is_input ? 0xf0 : 0) | (word & c_lower_is_input ? 0x0f : 0);
    // All directions and latches are settled before the first handler runs, so a handler that
    // reads another port of the chip finds the new mode there.
    for (Port& port : chip) port.latch = 0;
    for (const Port& port : chip) port.drive();
}

void write_line(Port& port, u8 word) {
    port.latch = replace_bits<u8>(port.latch, bit(word, 0) ? 0xff : 0, 1 << bits(word, 1, 3));
    port.drive();
}

// A handler may be set before the chips are counted.
Port* port_of(int which, Register number) {
    return chip_number_in_range("8255", which, max_ppi8255_chips) ? &state.chips[which][number] : nullptr;
}

void write_port(int which, u32 number, u8 data) {
    Port& port = state.chips[which][number];
    // The latch takes the byte even where lines are inputs; output() then shows those lines as 1.
    port.latch = data;
    if (port.write) return port.drive();
    error_log_printf("8255 chip %d: Port %c is being written to but has no handler.  PC: %08X - %02X\n",
                     which, 'A' + number, pc(), port.output());
}

}  // namespace

void ppi8255_init(const Ppi8255Config& config) {
    state.count = std::min(config.count, max_ppi8255_chips);
    for (int which = 0; which < state.count; ++which) {
        // Whole ports are replaced: `io` returns to 0xff, `latch` to 0, and handlers set earlier
        // give way to those of the config. Nothing is driven here.
        state.chips[which] = {{{config.port_a_read[which], config.port_a_write[which]},
                               {config.port_b_read[which], config.port_b_write[which]},
                               {config.port_c_read[which], config.port_c_write[which]}}};
    }
}

u8 ppi8255_read(int which, u32 offset) {
    if (!check_access(which, offset) || offset == control) return open_bus;
    const Port& port = state.chips[which][offset];
    // A pure output port reads back its latch without calling the read handler.
    if (port.io == 0) return port.latch;
    // Input lines come from the handler and output lines from the latch. With `io` 0xf0, latch
    // 0x05 and a handler that returns 0xa7, the result is 0xa5.
    if (port.read) return replace_bits(port.latch, port.read(0), port.io);

    error_log_printf("8255 chip %d: Port %c is being read but has no handler.  PC: %04X\n", which,
                     'A' + offset, pc());
    return open_bus;
}

void ppi8255_write(int which, u32 offset, u8 data) {
    if (!check_access(which, offset)) return;
    if (offset != control) {
        write_port(which, offset, data);
    } else if (data & is_mode_word) {
        ppi8255_set_mode(which, data);
    } else {
        write_line(state.chips[which][port_c], data);
    }
}

void ppi8255_set_port_a_read(int which, ReadHandler8 handler) {
    if (Port* const port = port_of(which, port_a)) port->read = handler;
}

void ppi8255_set_port_b_read(int which, ReadHandler8 handler) {
    if (Port* const port = port_of(which, port_b)) port->read = handler;
}

void ppi8255_set_port_c_read(int which, ReadHandler8 handler) {
    if (Port* const port = port_of(which, port_c)) port->read = handler;
}

void ppi8255_set_port_a_write(int which, WriteHandler8 handler) {
    if (Port* const port = port_of(which, port_a)) port->write = handler;
}

void ppi8255_set_port_b_write(int which, WriteHandler8 handler) {
    if (Port* const port = port_of(which, port_b)) port->write = handler;
}

void ppi8255_set_port_c_write(int which, WriteHandler8 handler) {
    if (Port* const port = port_of(which, port_c)) port->write = handler;
}

}  // namespace qova
