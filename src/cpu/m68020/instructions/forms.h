// The operand forms that the 68020 core's arithmetic and logical instructions have in common. An operation
// is a type whose `apply<size>(destination, source)` sets the condition codes and gives the result.
#pragma once

#include "cpu/m68020/opcode_row.h"
#include "cpu/m68020/operand.h"
#include "cpu/m68k/arithmetic.h"

namespace qova::m68020 {

// Sets N and Z from a value, and clears V and C.
template <Size size>
u32 commit_tested(u32 value) {
    cpu.set_codes(m68k::tested<size>(value).codes);
    return value;
}

// Sets all five flags.
inline u32 commit(m68k::Result result) {
    cpu.set_codes(result.codes);
    cpu.set_x(result.codes.c);
    return result.value;
}

// One step of a multi-precision operation can clear Z but never set it.
inline u32 commit_extended(m68k::Result result) {
    result.codes.z &= cpu.codes().z;
    return commit(result);
}

template <class Op, Mode mode, Size size>
void combine(const Operand<mode, size>& destination, u32 source) {
    destination.write(Op::template apply<size>(destination.read(), source));
}

// <ea>,Dx; and Dy,Dx or -(Ay),-(Ax).
template <class Op, Size size, Mode source, Mode destination = Mode::data_register>
void op_toward_x() {
    const u32 value = read_operand<source, size>();
    combine<Op>(Operand<destination, size>(rx()), value);
}

// Dx,<ea> or #data,<ea>.
template <class Op, Size size, Mode source, Mode destination>
void op_toward_y() {
    const u32 value = Operand<source, size>(rx()).read();
    combine<Op>(Operand<destination, size>(ry()), value);
}

// <ea> alone, read and written back.
template <auto operation, Size size, Mode mode>
void op_in_place() {
    const Operand<mode, size> operand(ry());
    operand.write(operation(operand.read()));
}

template <class Op, SizedTiming timing>
constexpr void add_to_data_register(RowWriter& rows, m68k::Encoding encoding) {
    rows.add_forms<timing>(encoding, []<Size size, Mode mode>() { return op_toward_x<Op, size, mode>; });
}

template <class Op, Mode source, SizedTiming timing>
constexpr void add_to_operand(RowWriter& rows, m68k::Encoding encoding) {
    rows.add_forms<timing>(encoding,
                           []<Size size, Mode mode>() { return op_toward_y<Op, size, source, mode>; });
}

// Bit 3 chooses between Dy,Dx and -(Ay),-(Ax).
template <class Op, Size size>
constexpr void add_extended(RowWriter& rows, m68k::Encoding encoding, Cycles in_registers, Cycles in_memory) {
    rows.add(encoding.with(size).with_field(3, 1, 0), op_toward_x<Op, size, Mode::data_register>,
             in_registers);
    rows.add_register_pairs<Mode::pre_decrement, size>(
        encoding.with(size).with_field(3, 1, 1), in_memory,
        []<Mode source, Mode destination>() { return op_toward_x<Op, size, source, destination>; });
}

}  // namespace qova::m68020
