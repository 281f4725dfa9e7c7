// How a 68000 instruction finds its operands: extension words, effective addresses and what they cost.
#pragma once

#include "base/types.h"
#include "cpu/m68000/bus.h"
#include "cpu/m68000/core.h"
#include "cpu/m68k/mode.h"
#include "cpu/m68k/size.h"

namespace qova::m68000 {

using m68k::Mode;
using m68k::Size;

// The PC lives in the context throughout, so a memory handler always sees it just past the words fetched.
inline u32 fetch_word() {
    const u32 address = cpu.pc;
    cpu.pc = address + 2;
    return Bus::fetch_opcode(address);
}

inline u32 fetch_displacement() {
    return m68k::sign_extended(Size::word, fetch_word());
}

template <Size size>
inline u32 fetch_immediate() {
    const u32 first = fetch_word();
    if constexpr (size == Size::longword) return first << 16 | fetch_word();
    return m68k::truncated(size, first);
}

inline u32 indexed_address(u32 base) {
    constexpr u32 long_index_bit = 0x0800;
    const u32 extension = fetch_word();
    const u32 index = cpu.regs[extension >> 12];
    const u32 offset = extension & long_index_bit ? index : m68k::sign_extended(Size::word, index);
    return base + offset + m68k::sign_extended(Size::byte, extension);
}

// Fetches the mode's extension words and steps its register.
template <Mode mode, Size size = Size::longword>
inline u32 effective_address(u32 reg) {
    static_assert(m68k::is_memory(mode));
    constexpr u32 step = m68k::step_of(mode, size);
    const u32 extension_address = cpu.pc;
    switch (m68k::general_form(mode)) {
    case Mode::post_increment: return (cpu.a(reg) += step) - step;
    case Mode::pre_decrement: return cpu.a(reg) -= step;
    case Mode::displaced: return fetch_displacement() + cpu.a(reg);
    case Mode::indexed: return indexed_address(cpu.a(reg));
    case Mode::absolute_word: return fetch_displacement();
    case Mode::absolute_long: return fetch_immediate<Size::longword>();
    case Mode::pc_displaced: return extension_address + fetch_displacement();
    case Mode::pc_indexed: return indexed_address(extension_address);
    default: return cpu.a(reg);
    }
}

template <Mode mode, Size size>
inline u32 read_memory_operand(u32 address) {
    if constexpr (!m68k::is_pc_relative(mode)) return read<size>(address);
    if constexpr (size == Size::byte) return m68000_memory_interface.read_pcrel8(address);
    if constexpr (size == Size::word) return m68000_memory_interface.read_pcrel16(address);
    return m68000_memory_interface.read_pcrel32(address);
}

// An operand that has been located: constructing one decodes its mode once, for any number of accesses.
template <Mode mode, Size size>
class Operand {
public:
    explicit Operand(u32 reg) {
        if constexpr (m68k::is_memory(mode)) {
            place_ = effective_address<mode, size>(reg);
        } else if constexpr (mode == Mode::immediate) {
            place_ = fetch_immediate<size>();
        } else {
            place_ = mode == Mode::address_register ? 8 + reg : reg;
        }
    }

    u32 read() const {
        if constexpr (m68k::is_memory(mode)) return read_memory_operand<mode, size>(place_);
        if constexpr (mode == Mode::immediate) return place_;
        return m68k::truncated(size, cpu.regs[place_]);
    }

    void write(u32 value) const {
        static_assert(m68k::alterable_data_modes.contains(mode));
        if constexpr (mode == Mode::data_register) {
            m68k::merge(size, cpu.regs[place_], value);
        } else {
            m68000::write<size>(place_, value);
        }
    }

private:
    u32 place_;  // an address, a register number or the immediate value itself
};

// Notes the previous PC if an operand lies in memory. Bytes pushed or popped through A7 don't count.
template <Mode... modes>
inline void note_previous_pc_for() {
    if constexpr (((m68k::is_memory(modes) && !m68k::is_stack_byte(modes)) || ...)) note_previous_pc();
}

// The cycles that reaching an operand adds to its instruction. An immediate operand adds none.
consteval int operand_cycles(Mode mode, Size size) {
    constexpr int byte_or_word[m68k::encoded_mode_count] = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 0};
    const int second_word = size == Size::longword && m68k::is_memory(mode) ? 4 : 0;
    return byte_or_word[static_cast<int>(m68k::general_form(mode))] + second_word;
}

// The timing of an instruction that takes a control mode, which follows no formula.
struct ControlCycles {
    int indirect, displaced, indexed, absolute_word, absolute_long, pc_displaced, pc_indexed;

    consteval int of(Mode mode) const {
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
