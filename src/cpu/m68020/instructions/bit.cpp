// BTST, BCHG, BCLR and BSET. A dynamic form has the bit's number in a register, a static one in a word.
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing dynamic_test_cycles =
  // Dn    An (An)  (An)+ -(An)   d(An)   d(An,X)  abs.W   abs.L   d(PC)   d(PC,X)  #
    "6/6/4 -  8/8/8 8/8/8 10/10/9 12/12/9 14/14/11 12/12/8 16/16/8 12/12/9 14/14/11 8/8/6";
constexpr Timing dynamic_change_set_cycles =
  // Dn    An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "8/8/4 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8";
constexpr Timing dynamic_clear_cycles =
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "10/10/4 -  12/14/8 12/14/8 14/16/9 16/18/9 18/20/11 16/18/8 20/22/8";
constexpr Timing static_test_cycles =
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L   d(PC)   d(PC,X)
    "10/10/4 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8 16/16/9 18/18/11";
constexpr Timing static_change_set_cycles =
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "12/12/4 -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8";
constexpr Timing static_clear_cycles =
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "14/14/4 -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8";
// clang-format on

// The bit lies in the whole of a data register, or in one byte anywhere else.
template <BitOperation operation, Mode number, Mode destination>
void op_bit() {
    constexpr Size size = destination == Mode::data_register ? Size::longword : Size::byte;
    const u32 selected = 1u << Operand<number, Size::word>(rx()).read() % bits_in(size);
    const Operand<destination, size> operand(ry());
    const u32 value = operand.read();
    cpu.set_z((value & selected) == 0);
    if constexpr (operation != BitOperation::test)
        operand.write(with_bits_altered(operation, value, selected));
}

template <BitOperation operation, Timing dynamic_cycles, Timing static_cycles>
constexpr void describe_operation(RowWriter& rows) {
    rows.add_modes<dynamic_cycles, Size::byte>(
        Encoding("0000 ddd1 oo mmmrrr").with_field(6, 2, operation),
        []<Mode mode>() { return op_bit<operation, Mode::data_register, mode>; });
    rows.add_modes<static_cycles, Size::byte>(
        Encoding("0000 1000 oo mmmrrr").with_field(6, 2, operation),
        []<Mode mode>() { return op_bit<operation, Mode::immediate, mode>; });
}

constexpr void describe(RowWriter& rows) {
    describe_operation<BitOperation::test, dynamic_test_cycles, static_test_cycles>(rows);
    describe_operation<BitOperation::change, dynamic_change_set_cycles, static_change_set_cycles>(rows);
    describe_operation<BitOperation::clear, dynamic_clear_cycles, static_clear_cycles>(rows);
    describe_operation<BitOperation::set, dynamic_change_set_cycles, static_change_set_cycles>(rows);
}

}  // namespace

constinit const Family bit_rows = rows_of<describe>;

}  // namespace qova::m68020
