// How a 68000 instruction finds its operands: extension words, effective addresses and what they cost.
#pragma once

#include "base/types.h"
#include "cpu/m68000/bus.h"
#include "cpu/m68000/core.h"
#include "cpu/m68k/addressing.h"
#include "cpu/m68k/mode.h"
#include "cpu/m68k/size.h"

namespace qova::m68000 {

using m68k::Mode;
using m68k::Size;

struct Access {
    static constexpr M68000Context& context = cpu;

    // The PC lives in the context throughout, so a memory handler sees it just past the words fetched.
    [[gnu::always_inline]] static u32 fetch_word() {
        const u32 address = cpu.pc;
        cpu.pc = address + 2;
        return Bus::fetch_opcode(address);
    }

    [[gnu::always_inline]] static u32 indexed_address(u32 base) {
        const u32 extension = fetch_word();
        return base + m68k::index_of<Access>(extension) + m68k::sign_extended(Size::byte, extension);
    }

    template <Size size>
    [[gnu::always_inline]] static u32 read(u32 address) {
        return m68000::read<size>(address);
    }

    template <Size size>
    [[gnu::always_inline]] static void write(u32 address, u32 value) {
        m68000::write<size>(address, value);
    }

    template <Size size>
    static u32 read_pc_relative(u32 address) {
        if constexpr (size == Size::byte) return m68000_memory_interface.read_pcrel8(address);
        if constexpr (size == Size::word) return m68000_memory_interface.read_pcrel16(address);
        return m68000_memory_interface.read_pcrel32(address);
    }
};

template <Mode mode, Size size>
using Operand = m68k::Operand<Access, mode, size>;

template <Size size = Size::word>
[[gnu::always_inline]] inline u32 fetch() {
    return m68k::fetch_immediate<Access, size>();
}

[[gnu::always_inline]] inline u32 fetch_displacement() {
    return m68k::fetch_displacement<Access, Size::word>();
}

// For the control modes, which step no register.
template <Mode mode>
[[gnu::always_inline]] inline u32 effective_address(u32 reg) {
    return m68k::effective_address<Access, mode, Size::longword>(reg);
}

// Notes the previous PC if an operand lies in memory. Bytes pushed or popped through A7 don't count.
template <Mode... modes>
inline void note_previous_pc_for() {
    if constexpr (((m68k::is_memory(modes) && !m68k::is_stack_byte(modes)) || ...)) note_previous_pc();
}

// The cycles that reaching an operand adds to its instruction. An immediate operand adds none.
constexpr int operand_cycles(Mode mode, Size size) {
    constexpr int byte_or_word[m68k::encoded_mode_count] = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 0};
    const int second_word = size == Size::longword && m68k::is_memory(mode) ? 4 : 0;
    return byte_or_word[static_cast<int>(m68k::general_form(mode))] + second_word;
}

// The timing of an instruction that takes a control mode, which follows no formula.
struct ControlCycles {
    int indirect, displaced, indexed, absolute_word, absolute_long, pc_displaced, pc_indexed;

    constexpr int of(Mode mode) const {
        switch (mode) {
        case Mode::displaced: return displaced;
        case Mode::indexed: return indexed;
        case Mode::absolute_word: return absolute_word;
        case Mode::absolute_long: return absolute_long;
        case Mode::pc_displaced: return pc_displaced;
        case Mode::pc_indexed: return pc_indexed;
        default: return indirect;
        }
    }
};

}  // namespace qova::m68000
