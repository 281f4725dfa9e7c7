// The operand forms that the 68000's arithmetic and logical instructions have in common. An operation is
// a type whose `apply<size>(destination, source)` sets the condition codes and gives the result, or gives
// nothing if the instruction only compares.
#pragma once

#include <type_traits>

#include "cpu/m68000/core.h"
#include "cpu/m68000/operand.h"

namespace qova::m68000 {

// Handler templates are written here once for the many combinations of operation, size and
// addressing mode, and the install functions enter the two-operand ones in the jump table. Such a
// handler notes its address where needed, forms its operands from the opcode's register fields,
// passes them through combine() and charges its cycles. An operation whose apply() returns void is
// recognised at compile time, which drops the write to the destination and selects the shorter
// timing for immediate data against memory.
template <class Op>
constexpr bool only_compares = std::is_void_v<decltype(Op::template apply<Size::word>(0, 0))>;

template <class Op, Mode mode, Size size>
inline void combine(const Operand<mode, size>& destination, u32 source) {
    if constexpr (only_compares<Op>) {
        Op::template apply<size>(destination.read(), source);
    } else {
        destination.write(Op::template apply<size>(destination.read(), source));
    }
}

// A long takes longer from a register than from memory before the operand's own cycles are added:
// 8 against 6.
constexpr int cycles_to_register(Mode source, Size size) {
    return m68k::by_size(size, 4, m68k::is_register(source) ? 8 : 6) + operand_cycles(source, size);
}

// <ea>,Dn
template <class Op, Size size, Mode source>
Resume op_to_data_register(u32 opcode) {
    // This comes first because the address is worked out as PC - 2, which holds only until an
    // extension word is fetched.
    note_previous_pc_for<source>();
    const u32 value = Operand<source, size>(m68k::y_field(opcode)).read();
    combine<Op>(Operand<Mode::data_register, size>(m68k::x_field(opcode)), value);
    return charge(cycles_to_register(source, size));
}

// Dn,<ea>
template <class Op, Size size, Mode destination>
Resume op_from_data_register(u32 opcode) {
    note_previous_pc_for<destination>();
    const Operand<destination, size> operand(m68k::y_field(opcode));
    combine<Op>(operand, m68k::truncated(size, cpu.d(m68k::x_field(opcode))));
    return charge(m68k::by_size(size, 8, 12) + operand_cycles(destination, size));
}

template <class Op>
constexpr int cycles_with_immediate(Mode destination, Size size) {
    if (destination == Mode::data_register) {
        return m68k::by_size(size, 8, Op::long_immediate_to_register_cycles);
    }
    // A comparison writes nothing back, so a long in memory costs 12 cycles before addressing
    // instead of 20.
    const int base = only_compares<Op> ? m68k::by_size(size, 8, 12) : m68k::by_size(size, 12, 20);
    return base + operand_cycles(destination, size);
}

// #data,<ea>
template <class Op, Size size, Mode destination>
Resume op_with_immediate(u32 opcode) {
    note_previous_pc_for<destination>();
    // The immediate data precedes the destination's extension words in the instruction, so it must
    // be fetched before the operand is formed.
    const u32 value = fetch<size>();
    combine<Op>(Operand<destination, size>(m68k::y_field(opcode)), value);
    return charge(cycles_with_immediate<Op>(destination, size));
}

// <ea> alone, read and written back.
template <auto operation, Size size, Mode mode, int cycles>
Resume op_in_place(u32 opcode) {
    note_previous_pc_for<mode>();
    const Operand<mode, size> operand(m68k::y_field(opcode));
    operand.write(operation(operand.read()));
    return charge(cycles + operand_cycles(mode, size));
}

template <class Op, m68k::ModeSet sources>
void install_to_data_register(m68k::Encoding encoding) {
    m68k::for_each_form<sources>([=]<Size size, Mode mode>() {
        // Of these instructions only CMP takes the low byte of an address register.
        if constexpr (size != Size::byte || mode != Mode::address_register || only_compares<Op>) {
            install(encoding.with(size).with(mode), op_to_data_register<Op, size, mode>);
        }
    });
}

// By default the destination is memory alone, because with a register there the same patterns
// encode other instructions, such as ABCD in the AND group. EOR passes a wider set.
template <class Op, m68k::ModeSet destinations = m68k::alterable_memory_modes>
void install_from_data_register(m68k::Encoding encoding) {
    m68k::for_each_form<destinations>([=]<Size size, Mode mode>() {
        install(encoding.with(size).with(mode), op_from_data_register<Op, size, mode>);
    });
}

template <class Op>
void install_with_immediate(m68k::Encoding encoding) {
    m68k::for_each_form<m68k::alterable_data_modes>([=]<Size size, Mode mode>() {
        install(encoding.with(size).with(mode), op_with_immediate<Op, size, mode>);
    });
}

}  // namespace qova::m68000
