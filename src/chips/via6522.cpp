// The 6522's counters are not stepped: they are read off the scheduler's timers.
#include "chips/via6522.h"

#include <array>

#include "chips/chip_number.h"
#include "cpu/timer.h"
#include "machine/machine.h"

namespace qova {
namespace {

// Emulates the 6522s in the `chips` table, where via6522_configure() has to supply a chip's
// handlers and clock before its timers are used. Register accesses act on two port sides, two
// timers and a shift register, while the set_input functions bring in outside levels. Timers run
// as scheduler one-shots, and their counts are worked out from time only when read. Interrupt
// sources meet in `ifr`, where raise_flag(), clear_flags() and write_interrupt_enable() keep the
// top bit in step with the interrupt output.
enum Register {
    port_b,
    port_a,
    direction_b,
    direction_a,
    t1_counter_low,
    t1_counter_high,
    t1_latch_low,
    t1_latch_high,
    t2_counter_low,
    t2_counter_high,
    shift_register,
    auxiliary_control,
    peripheral_control,
    interrupt_flags,
    interrupt_enable,
    port_a_no_handshake,
    // Sixteen, so taking an offset modulo this repeats the registers through a larger address
    // range.
    register_count,
};

// The interrupt flags.
constexpr u8 flag_c2[2] = {0x01, 0x08};
constexpr u8 flag_c1[2] = {0x02, 0x10};
constexpr u8 flag_sr = 0x04;
constexpr u8 flag_t2 = 0x20;
constexpr u8 flag_t1 = 0x40;
constexpr u8 flag_any = 0x80;
// `ier` is masked with this, so `ifr & ier` tests sources alone and flag_any can't keep itself
// set.
constexpr u8 all_sources = 0x7f;

// The auxiliary control register.
constexpr u8 acr_latch_input[2] = {0x01, 0x02};
constexpr u8 acr_shift_mode = 0x1c;
constexpr u8 shift_in_external = 0x0c;
constexpr u8 shift_out_internal = 0x18;
constexpr u8 shift_out_external = 0x1c;
constexpr u8 acr_t2_counts_pulses = 0x20;
constexpr u8 acr_t1_free_running = 0x40;
constexpr u8 acr_t1_drives_pb7 = 0x80;

constexpr u8 pb7 = 0x80;
constexpr int timer_extra_cycles = 3;

// One side's four bits of the peripheral control register.
struct LineControl {
    // Bit 0 picks the C1 edge and bits 1 to 3 the C2 mode. As examples, 8 is a handshake output,
    // 12 a C2 held low, 14 a C2 held high, and 2 an independent input on falling edges.
    u32 field;

    bool c1_rising() const { return bit(field, 0); }
    bool c2_is_output() const { return bit(field, 3); }
    bool c2_rising() const { return bit(field, 2); }
    bool c2_independent() const { return !c2_is_output() && bit(field, 1); }
    bool c2_handshake() const { return c2_is_output() && !bit(field, 2); }
    bool c2_manual() const { return c2_is_output() && bit(field, 2); }
    bool c2_manual_level() const { return bit(field, 1); }
};

// `running` is null once the timer has run out, and `idle_since` is then the time from which its
// count goes on.
struct ViaTimer {
    u16 latch = 0;
    double idle_since = 0;
    Timer* running = nullptr;
};

struct ViaChip {
    ViaInterface intf;
    // Cycles per second: seconds are multiplied by it to get counts, and counts divided by it to
    // get durations.
    double sec_to_cycles = 1;
    std::array<AdapterPort, 2> sides;
    ViaTimer t1;
    ViaTimer t2;
    u16 t2_pulse_count = 0;

    u8 sr = 0;
    u8 pcr = 0;
    u8 acr = 0;
    u8 ier = 0;
    u8 ifr = 0;

    LineControl lines(int side) const { return {bits(pcr, 4 * side, 4)}; }
};

std::array<ViaChip, max_via_chips> chips;

bool chip_exists(int which) {
    return chip_number_in_range("6522", which, max_via_chips);
}

// Interrupts

void set_irq(ViaChip& via, bool asserted) {
    // The top flag follows the output here and nowhere else, apart from a reset.
    via.ifr = replace_bits<u8>(via.ifr, asserted ? flag_any : 0, flag_any);
    if (via.intf.irq_func) via.intf.irq_func(asserted);
}

// The flag is kept even if its source is disabled, so that a program can poll for it, and enabling
// the source later raises the interrupt.
void raise_flag(ViaChip& via, u8 flag) {
    via.ifr |= flag;
    if (via.ifr & via.ier) set_irq(via, true);
}

void clear_flags(ViaChip& via, u8 flags) {
    // flag_any is kept out of the clearing, because whether it drops depends on the enabled flags
    // that remain.
    via.ifr &= ~flags | flag_any;
    if (!(via.ifr & via.ier)) set_irq(via, false);
}

void write_interrupt_enable(ViaChip& via, u8 data) {
    // Bit 7 tells whether the 1 bits enable or disable. From 0x42, writing 0xa0 gives 0x62, while
    // writing 0x40 gives 0x02.
    via.ier = (bit(data, 7) ? via.ier | data : via.ier & ~data) & all_sources;
    const bool wanted = via.ifr & via.ier;
    // The handler is called only if the output really changes.
    if (wanted != ((via.ifr & flag_any) != 0)) set_irq(via, wanted);
}

// Ports and control lines

u8 read_pins(ViaChip& via, int side) {
    AdapterPort& port = via.sides[side];
    // With latching on, the pins stay as set_c1() sampled them at the last active C1 edge.
    if (!(via.acr & acr_latch_input[side])) port.sample();
    // While timer 1 drives PB7, that bit reads the timer's level, whatever the direction register
    // says.
    const bool timer_output = side == side_b && (via.acr & acr_t1_drives_pb7);
    return timer_output ? replace_bits(port.pins(), port.out, pb7) : port.pins();
}

// An independent C2 input keeps its flag through port accesses; it has to be cleared through the
// flag register.
void clear_line_flags(ViaChip& via, int side) {
    clear_flags(via, flag_c1[side] | (via.lines(side).c2_independent() ? 0 : flag_c2[side]));
}

// C2 goes low until the peripheral answers on C1.
void begin_handshake(ViaChip& via, int side) {
    if (via.lines(side).c2_handshake()) via.sides[side].set_c2_output(false);
}

u8 read_port(ViaChip& via, int side) {
    const u8 pins = read_pins(via, side);
    clear_line_flags(via, side);
    // Reading starts a handshake on side A only; on side B only a write does.
    if (side == side_a) begin_handshake(via, side);
    return pins;
}

void write_port(ViaChip& via, int side, u8 data) {
    AdapterPort& port = via.sides[side];
    // The timer owns PB7 in this mode, so the program's bit 7 is replaced by the present level.
    if (side == side_b && (via.acr & acr_t1_drives_pb7)) data = replace_bits(data, port.out, pb7);
    port.set_output(data);
    clear_line_flags(via, side);
    begin_handshake(via, side);
}

void write_peripheral_control(ViaChip& via, u8 data) {
    via.pcr = data;
    for (const int side : {side_a, side_b}) {
        // Only a manual level takes effect at once. In handshake mode C2 waits for the next port
        // access or C1 edge.
        if (via.lines(side).c2_manual()) via.sides[side].set_c2_output(via.lines(side).c2_manual_level());
    }
}

void set_c1(ViaChip& via, int side, bool level) {
    AdapterPort& port = via.sides[side];
    if (!take_edge(port.in_c1, level, via.lines(side).c1_rising())) return;
    // Sampled before the flag is raised, so an interrupt handler that reads the port gets the byte
    // that came with the edge.
    if (via.acr & acr_latch_input[side]) port.sample();
    raise_flag(via, flag_c1[side]);
    if (via.lines(side).c2_handshake()) port.set_c2_output(true);
}

void set_c2(ViaChip& via, int side, bool level) {
    // A level that arrives while C2 is an output is dropped, and is not remembered for later edge
    // detection.
    if (via.lines(side).c2_is_output()) return;
    if (take_edge(via.sides[side].in_c2, level, via.lines(side).c2_rising())) raise_flag(via, flag_c2[side]);
}

// Timers

void set_pb7(ViaChip& via, bool level) {
    AdapterPort& port = via.sides[side_b];
    port.set_output(replace_bits<u8>(port.out, level ? pb7 : 0, pb7));
}

// Starts the timer from its latch, or starts it over if it is running. With a latch of 997 at 1
// MHz it lasts 1000 cycles, or 1 ms.
void start(int which, ViaTimer& timer, TimerCallback timeout) {
    const double duration = (timer.latch + timer_extra_cycles) / chips[which].sec_to_cycles;
    if (timer.running) {
        timer_reschedule(timer.running, duration);
    } else {
        timer.running = timer_add_oneshot(duration, which, timeout);
    }
}

// The scheduler releases a one-shot timer that has fired.
void run_out(ViaTimer& timer) {
    timer.running = nullptr;
    timer.idle_since = timer_now();
}

// The timer is restarted or retired first, so that the port and interrupt handlers called below
// find it in its new state.
void via6522_t1_timeout(int which) {
    ViaChip& via = chips[which];
    const bool free_running = via.acr & acr_t1_free_running;
    if (free_running) {
        start(which, via.t1, via6522_t1_timeout);
    } else {
        run_out(via.t1);
    }

    u8& out_b = via.sides[side_b].out;
    // Free running flips PB7 at each timeout, which makes a square wave. A one-shot only raises
    // it, ending the low pulse that load_t1() began.
    if (via.acr & acr_t1_drives_pb7) out_b = free_running ? out_b ^ pb7 : out_b | pb7;
    via.sides[side_b].drive();
    // A flag that the program has not cleared yet is not raised again, so a free-running timer
    // doesn't call the interrupt handler every period.
    if (!(via.ifr & flag_t1)) raise_flag(via, flag_t1);
}

// Has to be called before run_out() or start(), because the elapsed time belongs to the run that
// they end.
void report_t2(const ViaChip& via) {
    if (via.t2.running && via.intf.t2_func) via.intf.t2_func(timer_elapsed(via.t2.running));
}

void via6522_t2_timeout(int which) {
    ViaChip& via = chips[which];
    report_t2(via);
    run_out(via.t2);
    if (!(via.ifr & flag_t2)) raise_flag(via, flag_t2);
}

// A counter that has run out goes on down through 0xffff.
u16 count_of(const ViaChip& via, const ViaTimer& timer, bool reloads) {
    // Time left while running, time since the end when idle.
    const double seconds = timer.running ? timer_remaining(timer.running) : timer_now() - timer.idle_since;
    const auto cycles = static_cast<i64>(seconds * via.sec_to_cycles);
    if (timer.running) return static_cast<u16>(cycles);
    // Idle and not reloading, 0 cycles give 0xffff and 5 give 0xfffa. Reloading with a latch of
    // 100, 250 cycles give 100 - 50 - 1 = 49. A zero latch takes the first way, as it can't be a
    // divisor.
    return static_cast<u16>(reloads && timer.latch != 0 ? timer.latch - cycles % timer.latch - 1 : ~cycles);
}

u16 t1_count(const ViaChip& via) {
    return count_of(via, via.t1, via.acr & acr_t1_free_running);
}

u16 t2_count(const ViaChip& via) {
    // A timer 2 that is still running shows its time, even after the mode has changed to pulses.
    const bool counts_pulses = !via.t2.running && (via.acr & acr_t2_counts_pulses);
    return counts_pulses ? via.t2_pulse_count : count_of(via, via.t2, false);
}

void set_latch_low(ViaTimer& timer, u8 data) {
    timer.latch = replace_bits<u16>(timer.latch, data, 0x00ff);
}

void set_latch_high(ViaTimer& timer, u8 data) {
    timer.latch = replace_bits<u16>(timer.latch, data << 8, 0xff00);
}

// Writing the high byte is what starts the timer, so the low byte has to be in the latch by then.
// PB7, if the timer drives it, stays low until the timeout.
void load_t1(int which, u8 high) {
    ViaChip& via = chips[which];
    set_latch_high(via.t1, high);
    clear_flags(via, flag_t1);
    if (via.acr & acr_t1_drives_pb7) set_pb7(via, false);
    start(which, via.t1, via6522_t1_timeout);
}

void load_t2(int which, u8 high) {
    ViaChip& via = chips[which];
    set_latch_high(via.t2, high);
    via.t2_pulse_count = via.t2.latch;
    clear_flags(via, flag_t2);
    // In pulse mode no scheduler timer is started, so no timeout follows from this load.
    if (via.acr & acr_t2_counts_pulses) {
        via.t2.idle_since = timer_now();
    } else {
        report_t2(via);
        start(which, via.t2, via6522_t2_timeout);
    }
}

// The shift register moves a whole byte at once.

void write_shift_register(ViaChip& via, u8 data) {
    via.sr = data;
    const u8 mode = via.acr & acr_shift_mode;
    if (mode == shift_out_internal && via.intf.sr_out_func) via.intf.sr_out_func(data);
    if (mode == shift_out_external && via.intf.sr_out_ext_func) {
        via.intf.sr_out_ext_func(data);
        // Raised after the byte is handed over, so the receiver has it before an interrupt asks
        // the program for the next.
        raise_flag(via, flag_sr);
    }
}

void write_auxiliary_control(int which, u8 data) {
    ViaChip& via = chips[which];
    via.acr = data;
    // PB7 takes the level that fits the timer: low during a run, high when idle.
    if (data & acr_t1_drives_pb7) set_pb7(via, !via.t1.running);
    // Any write with this bit set begins a new period from the latch, even if timer 1 is already
    // running.
    if (data & acr_t1_free_running) start(which, via.t1, via6522_t1_timeout);
    // Asks the other end for a byte, which it delivers through via6522_set_input_sr().
    if ((data & acr_shift_mode) == shift_in_external && via.intf.sr_in_ext_func) via.intf.sr_in_ext_func();
}

}  // namespace

void via6522_configure(int which, const ViaInterface& intf) {
    if (!chip_exists(which)) return;
    ViaChip& via = chips[which];
    via.intf = intf;
    via.sides[side_a].wiring = {intf.in_a_func, intf.out_a_func, intf.out_ca2_func};
    via.sides[side_b].wiring = {intf.in_b_func, intf.out_b_func, intf.out_cb2_func};
    via.t1.latch = 0xb5f3;
    via.t2.latch = 0xffff;
    // Gives the counters a time to count from if they are read before their first load.
    via.t1.idle_since = via.t2.idle_since = timer_now();
    // Needs `Machine` to be set up already. A different clock has to be set after this call, which
    // would overwrite it.
    via6522_set_clock(which, Machine->machine_record->cpu[0].cpu_clock);
}

void via6522_set_clock(int which, int clock) {
    if (!chip_exists(which)) return;
    // A timeout already scheduled keeps its time; only later starts and count readings use the new
    // clock.
    chips[which].sec_to_cycles = clock;
}

void via6522_reset() {
    for (ViaChip& via : chips) {
        for (ViaTimer* timer : {&via.t1, &via.t2}) {
            // Released before the chip is rebuilt, so that no timeout from before the reset
            // arrives after it.
            if (timer->running) timer_release(std::exchange(timer->running, nullptr));
        }
        // Handlers, clock and timer latches survive; all other registers and line levels return to
        // their defaults. The new value is complete before the assignment, so it may read from
        // `via` itself.
        via = {.intf = via.intf,
               .sec_to_cycles = via.sec_to_cycles,
               .sides = {{{via.sides[side_a].wiring}, {via.sides[side_b].wiring}}},
               .t1 = via.t1,
               .t2 = via.t2};
    }
}

u8 via6522_read_register(int which, u32 offset) {
    if (!chip_exists(which)) return 0;
    ViaChip& via = chips[which];
    switch (offset % register_count) {
    case port_b: return read_port(via, side_b);
    case port_a: return read_port(via, side_a);
    case direction_b: return via.sides[side_b].ddr;
    case direction_a: return via.sides[side_a].ddr;
    // Reading the low byte acknowledges the timer's interrupt; reading the high byte does not. The
    // count is worked out afresh for each byte, so the two may belong to different moments.
    case t1_counter_low: clear_flags(via, flag_t1); return t1_count(via) & 0xff;
    case t1_counter_high: return t1_count(via) >> 8;
    case t1_latch_low: return via.t1.latch & 0xff;
    case t1_latch_high: return via.t1.latch >> 8;
    case t2_counter_low: clear_flags(via, flag_t2); return t2_count(via) & 0xff;
    case t2_counter_high: return t2_count(via) >> 8;
    case shift_register: return via.sr;
    case auxiliary_control: return via.acr;
    case peripheral_control: return via.pcr;
    case interrupt_flags: return via.ifr;
    case interrupt_enable: return via.ier | flag_any;
    // Port A without the handshake: its flags and C2 are left alone.
    default: return read_pins(via, side_a);
    }
}

void via6522_write_register(int which, u32 offset, u8 data) {
    if (!chip_exists(which)) return;
    ViaChip& via = chips[which];
    switch (offset % register_count) {
    case port_b: return write_port(via, side_b, data);
    case port_a: return write_port(via, side_a, data);
    case direction_b: return via.sides[side_b].set_direction(data);
    case direction_a: return via.sides[side_a].set_direction(data);
    case t1_counter_low:
    // The low byte only goes to the latch, by either address; a running count isn't disturbed.
    case t1_latch_low: return set_latch_low(via.t1, data);
    case t1_counter_high: return load_t1(which, data);
    // Unlike t1_counter_high, this changes the latch without a restart, so a free-running timer
    // takes it up at its next period.
    case t1_latch_high: set_latch_high(via.t1, data); return clear_flags(via, flag_t1);
    case t2_counter_low: return set_latch_low(via.t2, data);
    case t2_counter_high: return load_t2(which, data);
    case shift_register: return write_shift_register(via, data);
    case auxiliary_control: return write_auxiliary_control(which, data);
    case peripheral_control: return write_peripheral_control(via, data);
    // A 1 clears its flag: 0x42 acknowledges timer 1 and CA1.
    case interrupt_flags: return clear_flags(via, data & flag_any ? all_sources : data);
    case interrupt_enable: return write_interrupt_enable(via, data);
    case port_a_no_handshake: return via.sides[side_a].set_output(data);
    }
}

void via6522_set_input_a(int which, u8 data) {
    if (!chip_exists(which)) return;
    // Port pins raise no flags; only the control lines do.
    chips[which].sides[side_a].in = data;
}

void via6522_set_input_b(int which, u8 data) {
    if (!chip_exists(which)) return;
    chips[which].sides[side_b].in = data;
}

void via6522_set_input_ca1(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c1(chips[which], side_a, level);
}

void via6522_set_input_ca2(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c2(chips[which], side_a, level);
}

void via6522_set_input_cb1(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c1(chips[which], side_b, level);
}

void via6522_set_input_cb2(int which, bool level) {
    if (!chip_exists(which)) return;
    set_c2(chips[which], side_b, level);
}

void via6522_set_input_sr(int which, u8 data) {
    if (!chip_exists(which)) return;
    // Stored before the flag is raised, so an interrupt handler reads the new byte.
    chips[which].sr = data;
    raise_flag(chips[which], flag_sr);
}

u8 via6522_get_input(int which, AdapterInput input) {
    if (!chip_exists(which)) return 0;
    return chips[which].sides[side_of(input)].level_of(input);
}

}  // namespace qova
