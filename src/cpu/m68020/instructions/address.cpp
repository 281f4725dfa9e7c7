// Addresses, stack frames and exchanges: LEA, PEA, LINK, UNLK, EXG and SWAP.
#include <bit>
#include <utility>

#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing lea_cycles =
  // Dn An (An)  (An)+ -(An) d(An) d(An,X) abs.W abs.L   d(PC) d(PC,X)
    "-  -  4/4/6 -     -     8/8/7 12/12/9 8/8/6 12/12/6 8/8/7 12/12/9";
constexpr Timing pea_cycles =
  // Dn An (An)    (An)+ -(An) d(An)    d(An,X)  abs.W   abs.L   d(PC)    d(PC,X)
    "-  -  10/10/9 -     -     16/16/10 20/20/12 16/16/9 20/20/9 16/16/10 20/20/12";
// clang-format on

template <Mode mode>
void op_lea() {
    cpu.a(rx()) = effective_address<mode>();
}

template <Mode mode>
void op_pea() {
    push<Size::longword>(effective_address<mode>());
}

template <Size displacement>
void op_link() {
    push<Size::longword>(cpu.a(ry()));
    cpu.a(ry()) = cpu.sp();
    cpu.sp() += fetch_displacement<displacement>();
}

// The stack pointer is stored as the push has already lowered it.
template <Size displacement>
void op_link_a7() {
    push<Size::longword>(cpu.sp() - 4);
    cpu.sp() += fetch_displacement<displacement>();
}

void op_unlk() {
    cpu.sp() = cpu.a(ry());
    cpu.a(ry()) = pull<Size::longword>();
}

void op_unlk_a7() {
    cpu.sp() = read<Size::longword>(cpu.sp());
}

void op_exg_dd() {
    std::swap(cpu.d(rx()), cpu.d(ry()));
}

void op_exg_aa() {
    std::swap(cpu.a(rx()), cpu.a(ry()));
}

void op_exg_da() {
    std::swap(cpu.d(rx()), cpu.a(ry()));
}

u32 swap_halves(u32 operand) {
    return commit_tested<Size::longword>(std::rotl(operand, 16));
}

constexpr void describe(RowWriter& rows) {
    rows.add_modes<lea_cycles, Size::longword>("0100 aaa1 11 mmmrrr",
                                               []<Mode mode>() { return op_lea<mode>; });
    rows.add_modes<pea_cycles, Size::longword>("0100 1000 01 mmmrrr",
                                               []<Mode mode>() { return op_pea<mode>; });

    rows.add("0100 1110 0101 0aaa", op_link<Size::word>, {16, 16, 5});
    rows.add("0100 1110 0101 0111", op_link_a7<Size::word>, {16, 16, 5});
    rows.add("0100 1000 0000 1aaa", only_68020<op_link<Size::longword>>, {0, 0, 6});
    rows.add("0100 1000 0000 1111", only_68020<op_link_a7<Size::longword>>, {0, 0, 6});
    rows.add("0100 1110 0101 1aaa", op_unlk, {12, 12, 6});
    rows.add("0100 1110 0101 1111", op_unlk_a7, {12, 12, 6});

    rows.add("1100 xxx1 0100 0yyy", op_exg_dd, {6, 6, 2});
    rows.add("1100 xxx1 0100 1yyy", op_exg_aa, {6, 6, 2});
    rows.add("1100 xxx1 1000 1yyy", op_exg_da, {6, 6, 2});
    rows.add("0100 1000 0100 0ddd", op_in_place<swap_halves, Size::longword, Mode::data_register>, {4, 4, 4});
}

}  // namespace

constinit const Family address_rows = rows_of<describe>;

}  // namespace qova::m68020
