// The bounds checks: CHK against one bound, CHK2 and CMP2 against a pair.
#include "base/bits.h"
#include "base/log.h"
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing chk_word_cycles =
  // Dn     An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L    d(PC)    d(PC,X)  #
    "10/8/8 -  14/12/12 14/12/12 16/14/13 18/16/13 20/18/15 18/16/12 22/20/12 18/16/13 20/18/15 14/12/10";
constexpr Timing chk_long_cycles =
  // Dn    An (An)   (An)+  -(An)  d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X) #
    "0/0/8 -  0/0/12 0/0/12 0/0/13 0/0/13 0/0/15  0/0/12 0/0/12 0/0/13 0/0/15  0/0/12";
constexpr Timing pair_cycles =
  // Dn An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X)
    "-  -  0/0/22 -     -     0/0/23 0/0/25  0/0/22 0/0/22 0/0/23 0/0/23";
// clang-format on

template <Size size, Mode mode>
void op_chk() {
    const i32 value = as_signed(size, cpu.d(rx()));
    const i32 bound = as_signed(size, read_operand<mode, size>());
    if (value >= 0 && value <= bound) return;
    cpu.set_n(value < 0);
    m68020_core_exception_trap(chk_vector);
}

// Every CHK.L is noted in the log, also on a variant that lacks it.
template <Mode mode>
void op_chk_long() {
    error_log_printf(mode == Mode::data_register ? "%08x: Chk 32d\n" : "%08x: Chk 32\n", cpu.pc);
    only_68020<op_chk<Size::longword, mode>>();
}

template <Size size, Mode mode>
void op_chk2cmp2() {
    const u32 extension = fetch();
    const bool is_address_register = bit(extension, 15);
    const bool is_chk2 = bit(extension, 11);
    const u32 value = cpu.regs[extension >> 12];
    const u32 address = effective_address<mode>();
    const u32 lower = sign_extended(size, read_memory_operand<Access, mode, size>(address));
    const u32 upper = sign_extended(size, read_memory_operand<Access, mode, size>(address + bytes_in(size)));

    // Measuring upward from the lower bound serves signed and unsigned pairs alike.
    const Size width = is_address_register ? Size::longword : size;
    const u32 distance = truncated(width, value - lower);
    const u32 range = truncated(width, upper - lower);
    cpu.set_z(distance == 0 || distance == range);
    cpu.set_c(distance > range);
    if (is_chk2 && distance > range) m68020_core_exception_trap(chk_vector);
}

constexpr void describe(RowWriter& rows) {
    rows.add_modes<chk_word_cycles, Size::word>("0100 ddd1 10 mmmrrr",
                                                []<Mode mode>() { return op_chk<Size::word, mode>; });
    rows.add_modes<chk_long_cycles, Size::longword>("0100 ddd1 00 mmmrrr",
                                                    []<Mode mode>() { return op_chk_long<mode>; });
    for_each_size([&]<Size size>() {
        rows.add_modes<pair_cycles, size>(Encoding("0000 0ss0 11 mmmrrr").with_field(9, 2, size),
                                          []<Mode mode>() { return only_68020<op_chk2cmp2<size, mode>>; });
    });
}

}  // namespace

constinit const Family bounds_rows = rows_of<describe>;

}  // namespace qova::m68020
