// How an instruction of the 68020 core finds its operands: the prefetch, index words and PC-relative data.
#pragma once

#include "base/types.h"
#include "cpu/m68020/bus.h"
#include "cpu/m68k/addressing.h"
#include "cpu/m68k/encoding.h"

namespace qova::m68020 {

using m68k::Mode;

void refill_prefetch();

// Bit 0 of the PC is never looked at.
inline u32 m68020_core_fetch_16() {
    if ((cpu.pc & ~3u) != cpu.pref_addr) refill_prefetch();
    const u32 word = cpu.pc & 2 ? cpu.pref_data & 0xffff : cpu.pref_data >> 16;
    cpu.pc += 2;
    return word;
}

// Decodes a brief or a full index word. A full one may fetch displacements, read a pointer and cost cycles.
u32 m68020_core_indexed_ea(u32 base);

// Within the CPU's encrypted range, such an operand is read as code.
u32 m68020_core_read_pcrel(Size size, u32 address);

struct Access {
    static constexpr M68020Context& context = cpu;
    static constexpr auto fetch_word = m68020_core_fetch_16;
    static constexpr auto indexed_address = m68020_core_indexed_ea;

    template <Size size>
    static u32 read(u32 address) {
        return m68020::read<size>(address);
    }

    template <Size size>
    static void write(u32 address, u32 value) {
        m68020::write<size>(address, value);
    }

    template <Size size>
    static u32 read_pc_relative(u32 address) {
        return m68020_core_read_pcrel(size, address);
    }
};

template <Mode mode, Size size>
using Operand = m68k::Operand<Access, mode, size>;

template <Size size = Size::word>
u32 fetch() {
    return m68k::fetch_immediate<Access, size>();
}

template <Size size = Size::word>
u32 fetch_displacement() {
    return m68k::fetch_displacement<Access, size>();
}

// The registers that the opcode names in bits 11-9 and in bits 2-0.
inline u32 rx() {
    return m68k::x_field(cpu.ir);
}

inline u32 ry() {
    return m68k::y_field(cpu.ir);
}

// For the control modes, which step no register.
template <Mode mode>
u32 effective_address() {
    return m68k::effective_address<Access, mode, Size::longword>(ry());
}

// The value of the operand that bits 5-0 of the opcode describe.
template <Mode mode, Size size>
u32 read_operand() {
    return Operand<mode, size>(ry()).read();
}

}  // namespace qova::m68020
