// The shifts and rotates.
#include "cpu/m68k/shift.h"

#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing memory_shift_cycles =
  // Dn An (An)    (An)+   -(An)    d(An)    d(An,X)  abs.W   abs.L
    "-  -  12/12/9 12/12/9 14/14/10 16/16/10 18/18/12 16/16/9 20/20/9";
constexpr Timing memory_asl_cycles =
  // Dn An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "-  -  12/12/10 12/12/10 14/14/11 16/16/11 18/18/13 16/16/10 20/20/10";
constexpr Timing memory_rotate_cycles =
  // Dn An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "-  -  12/12/11 12/12/11 14/14/12 16/16/12 18/18/14 16/16/11 20/20/11";
// clang-format on

// In a register, the 68000 and the 68010 take the same time for every kind, and the 68020 for every size.
constexpr Cycles register_cycles(Size size, u8 on_68020) {
    const auto earlier = static_cast<u8>(by_size(size, 6, 8));
    return {earlier, earlier, on_68020};
}

template <Shift kind, Size size, Mode mode>
void shift_operand(u32 count) {
    const Operand<mode, size> operand(ry());
    const Result result = shifted<kind, size>(operand.read(), count, cpu.extend());
    operand.write(result.value);
    cpu.set_codes(result.codes);
    if (changes_extend(kind, count)) cpu.set_x(result.codes.c);
}

// The count's cycles are already in the table, opcode by opcode.
template <Shift kind, Size size>
void op_shift_by_constant() {
    shift_operand<kind, size, Mode::data_register>(quick_count(cpu.ir));
}

template <Shift kind, Size size>
void op_shift_by_register() {
    const u32 count = cpu.d(rx()) & largest_shift_count;
    m68k_icount -= static_cast<int>(count) << cpu.shift_count_shift;
    shift_operand<kind, size, Mode::data_register>(count);
}

template <Shift kind, Mode mode>
void op_shift_memory() {
    shift_operand<kind, Size::word, mode>(1);
}

// The two figures are the 68020's cycles.
template <Shift kind, Timing in_memory>
constexpr void describe_kind(RowWriter& rows, u8 by_constant, u8 by_register) {
    for_each_size([&]<Size size>() {
        rows.add(Encoding("1110 cccd ss 0tt rrr").with_register_shift(kind).with(size),
                 op_shift_by_constant<kind, size>, register_cycles(size, by_constant));
        rows.add(Encoding("1110 cccd ss 1tt rrr").with_register_shift(kind).with(size),
                 op_shift_by_register<kind, size>, register_cycles(size, by_register));
    });
    rows.add_modes<in_memory, Size::word>(Encoding("1110 0ttd 11 mmmrrr").with_memory_shift(kind),
                                          []<Mode mode>() { return op_shift_memory<kind, mode>; });
}

constexpr void describe(RowWriter& rows) {
    describe_kind<Shift::asr, memory_shift_cycles>(rows, 6, 6);
    describe_kind<Shift::asl, memory_asl_cycles>(rows, 8, 8);
    describe_kind<Shift::lsr, memory_shift_cycles>(rows, 4, 6);
    describe_kind<Shift::lsl, memory_shift_cycles>(rows, 4, 6);
    describe_kind<Shift::roxr, memory_shift_cycles>(rows, 12, 12);
    describe_kind<Shift::roxl, memory_shift_cycles>(rows, 12, 12);
    describe_kind<Shift::ror, memory_rotate_cycles>(rows, 8, 8);
    describe_kind<Shift::rol, memory_rotate_cycles>(rows, 8, 8);
}

}  // namespace

constinit const Family shift_rows = rows_of<describe>;

}  // namespace qova::m68020
