// CLR, TST, NEG, NEGX, EXT, EXTB and TAS.
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr SizedTiming clr_cycles = {
  // Dn    An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "4/4/2 -  12/8/8  12/8/8  14/10/9 16/12/9 18/14/11 16/12/8 20/14/8",
    "4/4/2 -  12/8/8  12/8/8  14/10/9 16/12/9 18/14/11 16/12/8 20/14/8",
    "6/6/2 -  20/12/8 20/12/8 22/14/9 24/16/9 26/20/11 24/16/8 28/20/8",
};
constexpr SizedTiming tst_cycles = {
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC) d(PC,X) #
    "4/4/2 -     8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 0/0/7 0/0/9   0/0/6",
    "4/4/2 0/0/2 8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 0/0/7 0/0/9   0/0/6",
    "4/4/2 0/0/2 12/12/6 12/12/6 14/14/7 16/16/7 18/18/9 16/16/6 20/20/6 0/0/7 0/0/9   0/0/6",
};
constexpr SizedTiming negate_cycles = {
  // Dn    An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "4/4/2 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "4/4/2 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "6/6/2 -  20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
constexpr Timing tas_cycles =
  // Dn    An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "4/4/4 -  18/18/16 18/18/16 20/20/17 22/22/17 24/24/19 22/22/16 26/26/16";
// clang-format on

// The operand is not read first, on any variant.
template <Size size, Mode mode>
void op_clr() {
    Operand<mode, size>(ry()).write(0);
    commit_tested<size>(0);
}

template <Size size, Mode mode>
void op_tst() {
    commit_tested<size>(read_operand<mode, size>());
}

template <Size size>
u32 negate(u32 operand) {
    return commit(difference<size>(0, operand));
}

template <Size size>
u32 negate_extended(u32 operand) {
    return commit_extended(difference<size>(0, operand, cpu.extend()));
}

template <Size from, Size to>
void op_ext() {
    u32& reg = cpu.d(ry());
    merge(to, reg, commit_tested<to>(sign_extended(from, reg)));
}

u32 test_and_set(u32 operand) {
    return commit_tested<Size::byte>(operand) | 0x80;
}

constexpr void describe(RowWriter& rows) {
    rows.add_forms<clr_cycles>("0100 0010 ss mmmrrr",
                               []<Size size, Mode mode>() { return op_clr<size, mode>; });
    rows.add_forms<tst_cycles>("0100 1010 ss mmmrrr", []<Size size, Mode mode>() {
        return alterable_data_modes.contains(mode) ? op_tst<size, mode> : only_68020<op_tst<size, mode>>;
    });
    rows.add_forms<negate_cycles>(
        "0100 0100 ss mmmrrr", []<Size size, Mode mode>() { return op_in_place<negate<size>, size, mode>; });
    rows.add_forms<negate_cycles>("0100 0000 ss mmmrrr", []<Size size, Mode mode>() {
        return op_in_place<negate_extended<size>, size, mode>;
    });
    rows.add_modes<tas_cycles, Size::byte>(
        "0100 1010 11 mmmrrr", []<Mode mode>() { return op_in_place<test_and_set, Size::byte, mode>; });
    rows.add("0100 1000 10 000ddd", op_ext<Size::byte, Size::word>, {4, 4, 4});
    rows.add("0100 1000 11 000ddd", op_ext<Size::word, Size::longword>, {4, 4, 4});
    rows.add("0100 1001 11 000ddd", only_68020<op_ext<Size::byte, Size::longword>>, {0, 0, 4});
}

}  // namespace

constinit const Family one_operand_rows = rows_of<describe>;

}  // namespace qova::m68020
