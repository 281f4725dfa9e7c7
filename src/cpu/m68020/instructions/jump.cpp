// Jumps, subroutine calls and returns, and the 68020's module calls.
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing jmp_cycles =
  // Dn An (An)  (An)+ -(An) d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X)
    "-  -  8/8/4 -     -     10/10/5 12/12/7 10/10/4 12/12/4 10/10/5 14/14/7";
constexpr Timing jsr_cycles =
  // Dn An (An)    (An)+ -(An) d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X)
    "-  -  16/16/4 -     -     18/18/5 22/22/7 18/18/4 20/20/4 18/18/5 22/22/7";
constexpr Timing callm_cycles =
  // Dn An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X)
    "-  -  0/0/64 -     -     0/0/65 0/0/67  0/0/64 0/0/64 0/0/65 0/0/67";
// clang-format on

template <Mode mode>
void op_jmp() {
    jump(effective_address<mode>());
    // A jump to itself is an idle loop that only an interrupt can end.
    if (cpu.pc == cpu.ppc) m68k_icount = 0;
}

template <Mode mode>
void op_jsr() {
    const u32 target = effective_address<mode>();
    push<Size::longword>(cpu.pc);
    jump(target);
}

void op_rts() {
    jump(pull<Size::longword>());
}

void op_rtr() {
    m68020_core_set_ccr(pull<Size::word>());
    op_rts();
}

void op_rtd() {
    const u32 target = pull<Size::longword>();
    cpu.sp() += fetch_displacement();
    jump(target);
}

// Modules are not emulated. CALLM passes over its address and one more word, and RTM does nothing.

template <Mode mode>
void op_callm() {
    effective_address<mode>();
    cpu.pc += 2;
}

void op_rtm() {}

constexpr void describe(RowWriter& rows) {
    rows.add_modes<jmp_cycles, Size::longword>("0100 1110 11 mmmrrr",
                                               []<Mode mode>() { return op_jmp<mode>; });
    rows.add_modes<jsr_cycles, Size::longword>("0100 1110 10 mmmrrr",
                                               []<Mode mode>() { return op_jsr<mode>; });
    rows.add("0100 1110 0111 0100", since_68010<op_rtd>, {0, 16, 10});
    rows.add("0100 1110 0111 0101", op_rts, {16, 16, 10});
    rows.add("0100 1110 0111 0111", op_rtr, {20, 20, 14});

    rows.add_modes<callm_cycles, Size::longword>("0000 0110 11 mmmrrr",
                                                 []<Mode mode>() { return since_68ec020<op_callm<mode>>; });
    rows.add("0000 0110 1100 rrrr", since_68ec020<op_rtm>, {0, 0, 19});
}

}  // namespace

constinit const Family jump_rows = rows_of<describe>;

}  // namespace qova::m68020
