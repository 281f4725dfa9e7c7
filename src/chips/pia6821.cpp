// The 6821's two sides differ in one thing only: A strobes its C2 when it is read, B when it is written.
#include "chips/pia6821.h"

#include <array>

#include "chips/chip_number.h"

namespace qova {
namespace {

// The control register. Two of its bits change their meaning while C2 is an output.
constexpr u8 c1_interrupt_enabled = 0x01;
constexpr u8 c1_rising = 0x02;
constexpr u8 data_selected = 0x04;  // else the direction register
constexpr u8 c2_interrupt_enabled = 0x08;
constexpr u8 c2_high_or_pulse = 0x08;
constexpr u8 c2_rising = 0x10;
constexpr u8 c2_manual = 0x10;
constexpr u8 c2_is_output = 0x20;
constexpr u8 writable_bits = 0x3f;
// The two flags are never stored in the control register; read_control adds them from irq1 and
// irq2.
constexpr u8 c2_flag = 0x40;
constexpr u8 c1_flag = 0x80;

using IrqFunction = void (*)(bool);

// irq1 and irq2 remember edges even while their interrupts are disabled. irq_state is what this
// side currently asks of its interrupt line.
struct PiaSide {
    AdapterPort port;
    ReadHandler8 in_c1_func = nullptr;
    ReadHandler8 in_c2_func = nullptr;
    IrqFunction irq_func = nullptr;

    u8 control = 0;
    bool irq1 = false;
    bool irq2 = false;
    bool irq_state = false;

    // True for an output that is not under manual control: 0x24 and 0x2c strobe, 0x34 and 0x3c do
    // not.
    bool strobes() const { return (control & (c2_is_output | c2_manual)) == c2_is_output; }
};

struct PiaChip {
    PiaAddressing addressing = PiaAddressing::standard;
    std::array<PiaSide, 2> sides;
};

std::array<PiaChip, max_pia_chips> chips;

bool chip_exists(int which) {
    return chip_number_in_range("6821", which, max_pia_chips);
}

// Sides and chips that were given the same function share one line, which stays asserted until the
// last of them lets go.
bool anyone_asserts(IrqFunction line) {
    for (const PiaChip& chip : chips) {
        for (const PiaSide& side : chip.sides) {
            if (side.irq_func == line && side.irq_state) return true;
        }
    }
    return false;
}

void pia_update_interrupts(PiaSide& side) {
    const bool state = (side.irq1 && (side.control & c1_interrupt_enabled)) ||
                       (side.irq2 && (side.control & c2_interrupt_enabled));
    // The state has to be stored before the callback's argument is computed, because
    // anyone_asserts reads it back.
    if (std::exchange(side.irq_state, state) == state) return;
    if (side.irq_func) side.irq_func(anyone_asserts(side.irq_func));
}

// C2 goes low: for a moment in pulse mode, else until the peripheral answers on C1.
void strobe(PiaSide& side) {
    if (!side.strobes()) return;
    side.port.set_c2_output(false);
    if (side.control & c2_high_or_pulse) side.port.set_c2_output(true);
}

void set_c1(PiaSide& side, bool level) {
    if (!take_edge(side.port.in_c1, level, side.control & c1_rising)) return;
    side.irq1 = true;
    pia_update_interrupts(side);
    // Ends the handshake that strobe began: with control 0x24, C2 stays low until the active edge
    // on C1. This does not depend on the C1 interrupt being enabled.
    if (side.strobes() && !(side.control & c2_high_or_pulse)) side.port.set_c2_output(true);
}

void set_c2(PiaSide& side, bool level) {
    // take_edge comes first so that the input level is still tracked while C2 is an output, though
    // no flag is set then.
    if (!take_edge(side.port.in_c2, level, side.control & c2_rising) || (side.control & c2_is_output)) return;
    side.irq2 = true;
    pia_update_interrupts(side);
}

// Reading the data is what acknowledges both interrupts; reading the control register leaves them
// pending.
u8 read_data(PiaSide& side) {
    side.port.sample();
    const u8 pins = side.port.pins();
    side.irq1 = side.irq2 = false;
    pia_update_interrupts(side);
    return pins;
}

u8 read_control(PiaSide& side) {
    // Polled inputs are brought up to date before the flags are put together, so an edge found
    // here shows in this very read. With control 0x05, an active C1 edge makes the result 0x85.
    if (side.in_c1_func) set_c1(side, side.in_c1_func(0));
    if (side.in_c2_func) set_c2(side, side.in_c2_func(0));
    const bool shows_c2 = side.irq2 && !(side.control & c2_is_output);
    return side.control | (side.irq1 ? c1_flag : 0) | (shows_c2 ? c2_flag : 0);
}

void write_control(PiaSide& side, u8 data) {
    // In manual mode this bit is the level itself: 0x3c drives C2 high and 0x34 drives it low.
    if (data & c2_is_output) side.port.set_c2_output(data & c2_high_or_pulse);
    side.control = data & writable_bits;
    // Enabling an interrupt can raise the line at once if its edge was remembered earlier, as when
    // 0x04 becomes 0x05 with irq1 set.
    pia_update_interrupts(side);
}

struct Address {
    int side;
    bool control;
};

// The two layouts swap the low address bits. Offset 2 is side B's data in the standard one, and
// side A's control in the alternate one.
Address decode(const PiaChip& chip, u32 offset) {
    if (chip.addressing == PiaAddressing::alternate) return {bit(offset, 0), bit(offset, 1)};
    return {bit(offset, 1), bit(offset, 0)};
}

void wire(PiaSide& side, const AdapterWiring& wiring, ReadHandler8 c1, ReadHandler8 c2, IrqFunction irq) {
    side.port.wiring = wiring;
    side.in_c1_func = c1;
    side.in_c2_func = c2;
    side.irq_func = irq;
}

}  // namespace

// Changes only the addressing and the wiring; pia_reset is what returns the registers to zero.
void pia_config(int which, PiaAddressing addressing, const PiaInterface& intf) {
    if (!chip_exists(which)) return;
    PiaChip& chip = chips[which];
    chip.addressing = addressing;
    wire(chip.sides[side_a], {intf.in_a_func, intf.out_a_func, intf.out_ca2_func}, intf.in_ca1_func,
         intf.in_ca2_func, intf.irq_a_func);
    wire(chip.sides[side_b], {intf.in_b_func, intf.out_b_func, intf.out_cb2_func}, intf.in_cb1_func,
         intf.in_cb2_func, intf.irq_b_func);
}

void pia_unconfig() {
    chips = {};
}

void pia_reset() {
    for (PiaChip& chip : chips) {
        for (PiaSide& side : chip.sides) {
            // Fills the members by position, so the wiring survives and all the rest takes its
            // defaults. The order of the fields in PiaSide matters here.
            side = {{side.port.wiring}, side.in_c1_func, side.in_c2_func, side.irq_func};
        }
    }
}

u8 pia_read(int which, u32 offset) {
    if (!chip_exists(which)) return 0;
    const Address address = decode(chips[which], offset);
    PiaSide& side = chips[which].sides[address.side];
    if (address.control) return read_control(side);
    // After a reset the control register is 0, so the direction register answers until the program
    // selects the data.
    if (!(side.control & data_selected)) return side.port.ddr;

    const u8 pins = read_data(side);
    if (address.side == side_a) strobe(side);
    return pins;
}

void pia_write(int which, u32 offset, u8 data) {
    if (!chip_exists(which)) return;
    const Address address = decode(chips[which], offset);
    PiaSide& side = chips[which].sides[address.side];
    if (address.control) return write_control(side, data);
    if (!(side.control & data_selected)) return side.port.set_direction(data);

    // The data goes out before the strobe, so a peripheral that reacts to C2 finds it in place.
    side.port.set_output(data);
    if (address.side == side_b) strobe(side);
}

// Only stores the level. If side A has an input function, the next data read replaces it.
void pia_set_input_a(int which, u8 data) {
    if (!chip_exists(which)) return;
    chips[which].sides[side_a].port.in = data;
}

void pia_set_input_b(int which, u8 data) {
    if (!chip_exists(which)) return;
    chips[which].sides[side_b].port.in = data;
}

// Shares the stored level with the polling in read_control, so an edge reported both ways counts
// once.
void pia_set_input_ca1(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c1(chips[which].sides[side_a], level);
}

void pia_set_input_ca2(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c2(chips[which].sides[side_a], level);
}

void pia_set_input_cb1(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c1(chips[which].sides[side_b], level);
}

void pia_set_input_cb2(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c2(chips[which].sides[side_b], level);
}

// Gives the stored level without polling the input functions or clearing a flag.
u8 pia_get_input(int which, AdapterInput input) {
    if (!chip_exists(which)) return 0;
    return chips[which].sides[side_of(input)].port.level_of(input);
}

}  // namespace qova
