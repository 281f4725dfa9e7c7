// The PIO's four modes, its control words and its interrupt conditions.
#include "chips/z80_pio.h"

#include <array>

#include "base/bits.h"
#include "base/log.h"
#include "chips/chip_number.h"
#include "cpu/z80/daisy.h"

namespace qova {
namespace {

// The first four values equal the top two bits of a mode word. The last lies outside that range
// and marks a port whose next control byte is its direction mask.
enum PioMode {
    output_mode,
    input_mode,
    bidirectional_mode,  // port A's data, with port B's ready line for the input half
    bit_mode,
    PIO_MODE3_AWAIT_DIRECTION = 0x13,
};

// Control words, by their low four bits.
constexpr u8 mode_word = 0x0f;
constexpr u8 interrupt_control_word = 0x07;
constexpr u8 interrupt_enable_word = 0x03;

// The interrupt control word.
constexpr u8 interrupt_enabled = 0x80;
constexpr u8 needs_all_lines = 0x40;
constexpr u8 active_high = 0x20;
constexpr u8 mask_follows = 0x10;

// In the handshake modes a low `ready` is itself the interrupt condition, and in bit mode the
// condition comes from `input`, so changes to either are followed by an update of `int_state`.
struct PioPort {
    char name = 'A';
    void (*ready_callback)(bool) = nullptr;

    PioMode mode = input_mode;
    u8 direction = 0x01;  // in bit mode, a 1 is an input
    u8 input = 0;
    u8 output = 0;
    bool ready = false;
    bool strobe = false;

    u8 vector = 0;
    u8 int_control = 0;
    u8 int_mask = 0xff;  // in bit mode, a 1 is a line that is not watched
    u8 int_state = 0;
};

struct PioChip {
    void (*interrupt_callback)(int) = nullptr;
    PioPort a = {.name = 'A'};
    PioPort b = {.name = 'B'};

    // Any number other than pio_port_a selects port B.
    PioPort& port(int number) { return number == pio_port_a ? a : b; }
};

std::array<PioChip, max_pio_chips> chips;

bool chip_exists(int which) {
    return chip_number_in_range("Z80 PIO", which, max_pio_chips);
}

// Takes input lines from the peripheral and the rest from the output latch. With output 0xf0,
// input 0x3c and direction 0x0f, the result is 0xfc.
u8 bit_mode_pins(const PioPort& port) {
    return replace_bits(port.output, port.input, port.direction);
}

void set_ready(PioPort& port, bool level) {
    port.ready = level;
    if (port.ready_callback) port.ready_callback(level);
}

// A port in service hides its own request, and port A hides port B's too.
void update_interrupt_output(const PioChip& chip) {
    // With port A in service, a request from B stays hidden. With B in service, a request from A
    // is still reported alongside it, so A can interrupt B's handler.
    int state = chip.b.int_state & Z80_INT_IN_SERVICE ? Z80_INT_IN_SERVICE : chip.b.int_state;
    state = chip.a.int_state & Z80_INT_IN_SERVICE ? Z80_INT_IN_SERVICE : state | chip.a.int_state;
    if (chip.interrupt_callback) chip.interrupt_callback(state);
}

bool lines_match(const PioPort& port) {
    const u8 watched = port.direction & ~port.int_mask;
    const u8 active = watched & (port.int_control & active_high ? port.input : ~port.input);
    // The test for zero matters when no line is watched: `active == watched` would then hold and
    // request an interrupt for nothing.
    return active != 0 && (active == watched || !(port.int_control & needs_all_lines));
}

bool wants_interrupt(const PioChip& chip, const PioPort& port) {
    if (!(port.int_control & interrupt_enabled)) return false;
    // Ready is low once the peripheral has delivered or taken a byte, which is when the CPU has to
    // act.
    if (port.mode != bit_mode) return !port.ready;
    // While port A is bidirectional, its input half uses port B's ready line, so B requests the
    // interrupt for a byte that arrived on A.
    const bool serves_port_a = &port == &chip.b && chip.a.mode == bidirectional_mode;
    return lines_match(port) || (serves_port_a && !port.ready);
}

// Makes the request bit follow the condition, in both directions. The callback runs only on a
// change, and the exclusive or leaves the in-service bit alone.
void pio_check_irq(const PioChip& chip, PioPort& port) {
    const bool requested = port.int_state & Z80_INT_REQUESTED;
    if (requested == wants_interrupt(chip, port)) return;
    port.int_state ^= Z80_INT_REQUESTED;
    update_interrupt_output(chip);
}

// The ready line must change first, since wants_interrupt reads it.
void handshake(const PioChip& chip, PioPort& port, bool ready) {
    set_ready(port, ready);
    pio_check_irq(chip, port);
}

void run_command(PioPort& port, u8 data) {
    switch (data & 0x0f) {
    case mode_word:
        // 0x4f selects input mode at once, while 0xcf selects bit mode and first waits for the
        // direction byte.
        port.mode = data >> 6 == bit_mode ? PIO_MODE3_AWAIT_DIRECTION : static_cast<PioMode>(data >> 6);
        return error_log_printf("PIO-%c Mode %x\n", port.name, port.mode);
    case interrupt_control_word:
        port.int_control = data & 0xf0;
        // All input lines are watched until a mask byte arrives; bit 4 of the word, kept in
        // `int_control`, announces one.
        port.int_mask = 0;
        return error_log_printf("PIO-%c Controll %02x\n", port.name, data);
    case interrupt_enable_word:
        // Only the enable bit changes, so the polarity, the all-lines condition and the mask stay
        // as they were.
        port.int_control = replace_bits(port.int_control, data, interrupt_enabled);
        return error_log_printf("PIO-%c enable %02x\n", port.name, data & interrupt_enabled);
    default:
        // An odd word that matched no case above is rejected; an even one is the interrupt vector.
        if (bit(data, 0)) return error_log_printf("PIO-%c illegal command %02x\n", port.name, data);
        port.vector = data;
        return error_log_printf("PIO-%c vector %02x\n", port.name, data);
    }
}

void strobe(const PioChip& chip, PioPort& port, bool level) {
    if (port.mode != output_mode) return;
    // Only a rising edge counts: it means the peripheral has taken the byte, so ready drops and,
    // if enabled, an interrupt asks for the next one. Holding the level high has no further
    // effect.
    if (level && !port.strobe) {
        error_log_printf("PIO-%c positive strobe\n", port.name);
        set_ready(port, false);
        if (port.int_control & interrupt_enabled) port.int_state |= Z80_INT_REQUESTED;
    }
    port.strobe = level;
    update_interrupt_output(chip);
}

}  // namespace

void pio_init(const PioConfig& config) {
    chips = {};
    if (config.count == 0) return;
    chips[0].interrupt_callback = config.interrupt_callback;
    chips[0].a.ready_callback = config.ready_callback_a;
    chips[0].b.ready_callback = config.ready_callback_b;
    pio_reset(0);
}

void pio_reset(int which) {
    if (!chip_exists(which)) return;
    PioChip& chip = chips[which];
    // Fields not named here return to their defaults: input mode, interrupts disabled and all
    // lines masked. The input survives because the peripheral drives it, and the callbacks because
    // only pio_init sets them.
    for (PioPort* port : {&chip.a, &chip.b}) {
        *port = {.name = port->name,
                 .ready_callback = port->ready_callback,
                 .input = port->input,
                 .vector = port->vector};
        set_ready(*port, false);
    }
    update_interrupt_output(chip);
}

// The request stays until the handler removes its cause.
int pio_interrupt_entry(int which) {
    if (!chip_exists(which)) return 0;
    PioChip& chip = chips[which];
    // Port B is chosen only when A has neither a request nor a service in progress, which gives A
    // priority.
    PioPort& port = chip.a.int_state == 0 && chip.b.int_state == Z80_INT_REQUESTED ? chip.b : chip.a;
    if (port.int_state == 0) {
        error_log_printf("PIO entry INT : non IRQ\n");
    } else {
        port.int_state |= Z80_INT_IN_SERVICE;
    }
    update_interrupt_output(chip);
    return port.vector;
}

void pio_reti(int which) {
    if (!chip_exists(which)) return;
    PioChip& chip = chips[which];
    // Port A is released first if both are in service. A request whose cause remains becomes
    // visible again once the in-service bit is gone.
    PioPort& port = chip.a.int_state & Z80_INT_IN_SERVICE ? chip.a : chip.b;
    port.int_state &= ~Z80_INT_IN_SERVICE;
    update_interrupt_output(chip);
}

void pio_write_control(int which, int number, u8 data) {
    if (!chip_exists(which)) return;
    PioPort& port = chips[which].port(number);
    if (port.mode == PIO_MODE3_AWAIT_DIRECTION) {
        port.direction = data;
        port.mode = bit_mode;
    } else if (port.int_control & mask_follows) {
        port.int_mask = data;
        port.int_control &= ~mask_follows;
        error_log_printf("PIO-%c interrupt mask %02x\n", port.name, data);
    } else {
        run_command(port, data);
        pio_check_irq(chips[which], port);
    }
}

u8 pio_read_control(int which, int number) {
    if (!chip_exists(which)) return 0;
    error_log_printf("PIO-%c controll read\n", chips[which].port(number).name);
    return 0;
}

void pio_write_data(int which, int number, u8 data) {
    if (!chip_exists(which)) return;
    PioPort& port = chips[which].port(number);
    // The latch is written in every mode, so a value stored early appears on the output lines once
    // the port enters bit mode.
    port.output = data;
    if (port.mode == output_mode || port.mode == bidirectional_mode) handshake(chips[which], port, true);
    if (port.mode == PIO_MODE3_AWAIT_DIRECTION) error_log_printf("PIO-%c data write,bad mode\n", port.name);
}

u8 pio_read_data(int which, int number) {
    if (!chip_exists(which)) return 0;
    PioChip& chip = chips[which];
    PioPort& port = chip.port(number);
    switch (port.mode) {
    case output_mode: return port.output;
    // Reading the byte raises ready, which tells the peripheral that the port can take another and
    // withdraws the interrupt request.
    case input_mode: handshake(chip, port, true); return port.input;
    case bidirectional_mode:
        if (number != pio_port_a) error_log_printf("PIO-B mode 2 \n");
        set_ready(chip.b, true);
        pio_check_irq(chip, port);
        return port.input;
    case bit_mode: return bit_mode_pins(port);
    default: error_log_printf("PIO-%c data read,bad mode\n", port.name); return 0;
    }
}

void pio_port_write(int which, int number, u8 data) {
    if (!chip_exists(which)) return;
    PioChip& chip = chips[which];
    PioPort& port = chip.port(number);
    // Stored before the switch, because in bit mode pio_check_irq compares the new levels.
    port.input = data;
    switch (port.mode) {
    case output_mode: return error_log_printf("PIO-%c OUTPUT mode and data write\n", port.name);
    case input_mode: return handshake(chip, port, false);
    case bidirectional_mode: return handshake(chip, chip.b, false);
    case bit_mode: return pio_check_irq(chip, port);
    default: return;
    }
}

u8 pio_port_read(int which, int number) {
    if (!chip_exists(which)) return 0;
    PioPort& port = chips[which].port(number);
    if (port.mode == bit_mode) return bit_mode_pins(port);
    // The peripheral has taken the byte, so ready drops and, if enabled, an interrupt asks the CPU
    // for the next one.
    if (port.mode == output_mode || port.mode == bidirectional_mode) handshake(chips[which], port, false);
    if (port.mode == input_mode) error_log_printf("PIO-%c INPUT mode and data read\n", port.name);
    return port.output;
}

void pio_strobe_a(int which, bool level) {
    if (!chip_exists(which)) return;
    strobe(chips[which], chips[which].a, level);
}

void pio_strobe_b(int which, bool level) {
    if (!chip_exists(which)) return;
    strobe(chips[which], chips[which].b, level);
}

u8 pio_0_read(u32 offset) {
    // Offset 3, for example, reads port B's control register and offset 2 its data.
    return (bit(offset, 0) ? pio_read_control : pio_read_data)(0, bit(offset, 1));
}

void pio_0_write(u32 offset, u8 data) {
    (bit(offset, 0) ? pio_write_control : pio_write_data)(0, bit(offset, 1), data);
}

}  // namespace qova
