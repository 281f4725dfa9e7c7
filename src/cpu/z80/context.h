// The live Z80: its registers, and the steps on them and on the bus that instructions are made of.
#pragma once

#include "base/bits.h"
#include "cpu/z80/cycles.h"
#include "cpu/z80/z80.h"
#include "memory/bus.h"

namespace qova::z80 {

constexpr i8 no_device = -1;

struct Z80Context {
    u16 prev_pc = 0;  // of the running instruction; all ones after an interrupt response
    u16 SP = 0;
    u16 PC = 0;
    u16 AF = flag_z;
    u16 BC = 0;
    u16 DE = 0;
    u16 HL = 0;
    u16 IX = 0xffff;
    u16 IY = 0xffff;
    u16 AF2 = 0;
    u16 BC2 = 0;
    u16 DE2 = 0;
    u16 HL2 = 0;
    u8 R = 0;   // counts in all eight bits...
    u8 R2 = 0;  // ...but reads with the top bit that was last written, kept here
    u8 IFF1 = 0;
    u8 IFF2 = 0;
    u8 HALT = 0;
    u8 IM = 0;
    u8 I = 0;

    u8 nmi_state = 0;
    u8 irq_state = 0;
    IrqAckCallback irq_callback = nullptr;
    int extra_cycles = 0;  // interrupt responses that no slice has paid for yet

    u8 irq_max = 0;  // the length of the daisy chain
    i8 request_irq = no_device;
    i8 service_irq = no_device;
    std::array<u8, z80_max_daisy_devices> int_state{};
    std::array<Z80DaisyDevice, z80_max_daisy_devices> daisy{};

    u8 refresh() const { return (R & 0x7f) | (R2 & 0x80); }
    void set_refresh(u8 value) {
        R = value;
        R2 = value & 0x80;
    }
};

inline Z80Context z80_context;
inline constexpr Z80Context& cpu = z80_context;

// Set while the instruction after EI runs with an interrupt waiting: it must not idle the slice away.
inline bool z80_ei_shadow = false;

// The address of the last (IX+d) or (nn) operand.
inline u16 z80_indexed_address = 0;

// Registers

inline u8& high(u16& pair) {
    return reinterpret_cast<u8*>(&pair)[host_is_little_endian];
}

inline u8& low(u16& pair) {
    return reinterpret_cast<u8*>(&pair)[!host_is_little_endian];
}

inline u8& accumulator() {
    return high(cpu.AF);
}

inline u8& flags() {
    return low(cpu.AF);
}

template <Index index>
u16& index_register() {
    return index == Index::hl ? cpu.HL : index == Index::ix ? cpu.IX : cpu.IY;
}

template <int pair, Index index = Index::hl>
u16& register_pair() {
    if constexpr (pair == pair_hl) return index_register<index>();
    return pair == pair_bc ? cpu.BC : pair == pair_de ? cpu.DE : cpu.SP;
}

template <int operand, Index index = Index::hl>
u8& register8() {
    static_assert(operand != at_hl);
    if constexpr (operand == reg_a) return accumulator();
    u16& pair = register_pair<operand / 2, index>();
    return operand % 2 == 0 ? high(pair) : low(pair);
}

// NZ, Z, NC, C, PO, PE, P, M.
template <int condition>
bool holds() {
    constexpr u8 tested[] = {flag_z, flag_c, flag_pv, flag_s};
    return ((flags() & tested[condition / 2]) != 0) == (condition % 2 != 0);
}

// The bus

using Bus = BusD8A16;
using Ports = PortBusD8A16;

inline void charge(CycleTable table, u8 opcode) {
    z80_icount -= cost(table, opcode);
}

// The fetches look into the opcode window themselves. What lies outside it takes these two, which find the
// address again, so that the usual path keeps nothing for them.

[[gnu::noinline, gnu::cold]] inline size_t last_opcode() {
    return Bus::fetch_opcode(u16(cpu.PC - 1));
}

[[gnu::noinline, gnu::cold]] inline u8 last_byte() {
    return Bus::fetch_argument(u16(cpu.PC - 1));
}

// An opcode byte: a machine cycle with a memory refresh in it.
[[gnu::always_inline]] inline size_t fetch_opcode() {
    ++cpu.R;
    const u32 offset = cpu.PC++ - opcode_window.start;
    return offset < opcode_window.limit ? opcode_window.opcode_base[offset] : last_opcode();
}

[[gnu::always_inline]] inline u8 fetch_byte() {
    const u32 offset = cpu.PC++ - opcode_window.start;
    return offset < opcode_window.limit ? opcode_window.opcode_arg_base[offset] : last_byte();
}

// Its two bytes may lie in different banks.
[[gnu::noinline]] inline u16 word_argument_at(u16 address) {
    const u8 first = Bus::fetch_argument(address);
    return first | Bus::fetch_argument(u16(address + 1)) << 8;
}

[[gnu::always_inline]] inline u16 fetch_word() {
    const u16 pc = cpu.PC;
    const u32 offset = pc - opcode_window.start;
    cpu.PC = pc + 2;
    if (u64{offset} + 1 < opcode_window.limit) [[likely]] {
        return load_le<u16>(opcode_window.opcode_arg_base + offset);
    }
    return word_argument_at(pc);
}

[[gnu::always_inline]] inline u16 fetch_address() {
    return z80_indexed_address = fetch_word();
}

[[gnu::noinline]] inline u16 read_word_in_bytes(u16 address) {
    const u8 first = Bus::read<u8>(address);
    return first | Bus::read<u8>(u16(address + 1)) << 8;
}

[[gnu::noinline]] inline void write_word_in_bytes(u16 address, u16 value) {
    Bus::write<u8>(address, value);
    Bus::write<u8>(u16(address + 1), value >> 8);
}

[[gnu::always_inline]] inline u16 read_word(u16 address) {
    const u8* bytes = Bus::readable_pair(address);
    return bytes ? load_le<u16>(bytes) : read_word_in_bytes(address);
}

[[gnu::always_inline]] inline void write_word(u16 address, u16 value) {
    u8* bytes = Bus::writable_pair(address);
    return bytes ? store_le(bytes, value) : write_word_in_bytes(address, value);
}

[[gnu::always_inline]] inline void push(u16 value) {
    write_word(cpu.SP -= 2, value);
}

[[gnu::always_inline]] inline u16 pop() {
    const u16 value = read_word(cpu.SP);
    cpu.SP += 2;
    return value;
}

// The address of (HL), (IX+d) or (IY+d). The last two take their displacement from the instruction.
template <Index index>
[[gnu::always_inline]] inline u16 operand_address() {
    if constexpr (index == Index::hl) return cpu.HL;
    return z80_indexed_address = index_register<index>() + i8(fetch_byte());
}

template <int operand, Index index = Index::hl>
[[gnu::always_inline]] inline u8 read_operand() {
    if constexpr (operand == at_hl) {
        return Bus::read<u8>(operand_address<index>());
    } else {
        return register8<operand, index>();
    }
}

// Replaces an operand by what `change(value, flags)` gives.
template <int operand, Index index = Index::hl>
[[gnu::always_inline]] inline void modify_operand(auto change) {
    if constexpr (operand == at_hl) {
        const u16 address = operand_address<index>();
        Bus::write<u8>(address, change(Bus::read<u8>(address), flags()));
    } else {
        u8& target = register8<operand, index>();
        target = change(target, flags());
    }
}

// Fetches an opcode, charges it from its cycle table and runs its handler.
[[gnu::always_inline]] inline void dispatch(const HandlerTable& handlers, CycleTable cycles) {
    const size_t opcode = fetch_opcode();
    z80_icount -= z80_cycle_tables[cycles][opcode];
    handlers[opcode]();
}

// A run of prefixes or of EIs counts as one instruction. Memory full of them must not hang the emulator.
constexpr int longest_run = 0x10000;

}  // namespace qova::z80
