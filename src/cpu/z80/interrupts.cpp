#include "cpu/z80/interrupts.h"

#include "cpu/z80/context.h"

namespace qova::z80 {
namespace {

constexpr u16 nmi_address = 0x0066;
constexpr int nmi_cycles = 11;

int chain_length() {
    return std::min<int>(cpu.irq_max, z80_max_daisy_devices);
}

// A device number may come from a state file, so it is not trusted to name a row that the board installed.
Z80DaisyDevice chain_device(int number) {
    return number >= 0 && number < chain_length() ? cpu.daisy[number] : Z80DaisyDevice{};
}

bool interrupt_waiting() {
    return cpu.irq_state || cpu.request_irq >= 0;
}

void begin_response() {
    cpu.prev_pc = 0xffff;
    if (cpu.HALT) {
        cpu.HALT = 0;
        ++cpu.PC;
    }
}

int acknowledge() {
    constexpr int open_bus = 0xff;
    if (cpu.irq_max == 0) return cpu.irq_callback ? cpu.irq_callback(0) : open_bus;

    const Z80DaisyDevice device = chain_device(cpu.request_irq);
    const int vector = device.interrupt_entry ? device.interrupt_entry(device.param) : open_bus;
    cpu.request_irq = no_device;
    return vector;
}

// In mode 0 the device supplies an instruction: CALL or JP above its 16-bit address, or else a restart.
// Gives the cycles of the response.
int run_supplied_instruction(int vector) {
    const u8 opcode = vector >> 16;
    if (opcode != opcode_jp) push(cpu.PC);
    if (opcode == opcode_call || opcode == opcode_jp) {
        cpu.PC = vector;
        return cost(cycles_op, opcode) + cost(cycles_extra, opcode_rst_38);
    }
    cpu.PC = vector & 0x38;
    return cost(cycles_op, opcode_rst_00 + cpu.PC) + cost(cycles_extra, opcode_rst_00 + cpu.PC);
}

void z80_accept_interrupt() {
    if (!cpu.IFF1) return;
    begin_response();
    if (cpu.irq_max != 0 && cpu.request_irq < 0) return;

    cpu.IFF1 = cpu.IFF2 = 0;
    const int vector = acknowledge();
    if (cpu.IM == 2) {
        push(cpu.PC);
        cpu.PC = read_word(cpu.I << 8 | (vector & 0xff));
        cpu.extra_cycles += cost(cycles_op, opcode_call) + cost(cycles_extra, opcode_rst_38);
    } else {
        cpu.extra_cycles += run_supplied_instruction(cpu.IM == 1 ? opcode_rst_38 : vector);
    }
}

void accept_nmi() {
    begin_response();
    cpu.IFF1 = 0;
    push(cpu.PC);
    cpu.PC = nmi_address;
    cpu.extra_cycles += nmi_cycles;
}

// A device in service holds back those below it.
void scan_chain() {
    cpu.service_irq = cpu.request_irq = no_device;
    for (int device = 0; device < chain_length(); ++device) {
        if (cpu.int_state[device] & Z80_INT_IN_SERVICE) {
            cpu.request_irq = no_device;
            cpu.service_irq = device;
        }
        if (cpu.int_state[device] & Z80_INT_REQUESTED) cpu.request_irq = device;
    }
}

void take_chain_report(int report) {
    const int device = report >> 8;
    const u8 state = report & 0xff;
    if (device < 0 || device >= chain_length() || cpu.int_state[device] == state) return;

    cpu.int_state[device] = state;
    scan_chain();
    if (cpu.request_irq >= 0) z80_accept_interrupt();
}

}  // namespace

// The program counter stays on the HALT, which runs again and again until an interrupt steps over it.
void z80_op_halt() {
    --cpu.PC;
    cpu.HALT = 1;
    if (!z80_ei_shadow) z80_burn(z80_icount);
}

// No interrupt is accepted until the instruction after EI is done, so EI runs that instruction itself.
void z80_op_ei() {
    cpu.IFF2 = 1;
    if (cpu.IFF1) return;
    cpu.IFF1 = 1;

    cpu.prev_pc = cpu.PC;
    for (int run = 0; run < longest_run && Bus::fetch_opcode(cpu.PC) == opcode_ei; ++run) {
        cpu.prev_pc = cpu.PC;
        charge(cycles_op, fetch_opcode());
    }

    const bool waiting = interrupt_waiting();
    z80_ei_shadow = waiting;
    timed_op_table[fetch_opcode()]();
    z80_ei_shadow = false;
    if (waiting) z80_accept_interrupt();
}

void z80_ed_retn() {
    cpu.PC = pop();
    const bool enables = !cpu.IFF1 && cpu.IFF2 == 1;
    cpu.IFF1 = cpu.IFF2;
    if (enables && interrupt_waiting()) z80_accept_interrupt();
}

// The device in service recognises this opcode on the bus.
void z80_ed_reti() {
    const Z80DaisyDevice device = chain_device(cpu.service_irq);
    cpu.PC = pop();
    if (device.reti) device.reti(device.param);
}

}  // namespace qova::z80

namespace qova {

void z80_set_irq_line(int line, bool asserted) {
    using namespace z80;
    if (line == IRQ_LINE_NMI) {
        const bool was_asserted = std::exchange(cpu.nmi_state, asserted);
        if (asserted && !was_asserted) accept_nmi();
        return;
    }

    cpu.irq_state = asserted;
    if (!asserted) return;
    if (cpu.irq_max == 0) {
        z80_accept_interrupt();
    } else if (cpu.irq_callback) {
        take_chain_report(cpu.irq_callback(line));
    }
}

void z80_set_irq_callback(IrqAckCallback callback) {
    z80::cpu.irq_callback = callback;
}

}  // namespace qova
