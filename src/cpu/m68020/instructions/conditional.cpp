// The instructions that carry a condition: Bcc with BRA and BSR, DBcc, Scc and TRAPcc.
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing scc_cycles =
  // Dn    An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "4/4/4 -  12/12/10 12/12/10 14/14/11 16/16/11 18/18/13 16/16/10 20/20/10";
constexpr Timing st_cycles =
  // Dn    An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "6/4/4 -  12/12/10 12/12/10 14/14/11 16/16/11 18/18/13 16/16/10 20/20/10";
// clang-format on

// A displacement counts from the word after the opcode. A byte lies in the opcode itself.
template <Size displacement>
u32 branch_target() {
    const u32 base = cpu.pc;
    if constexpr (displacement == Size::byte) return base + sign_extended(Size::byte, cpu.ir);
    return base + fetch_displacement<displacement>();
}

// Only a long branch goes far enough to be announced to the memory interface.
template <Size displacement>
void branch_to(u32 target) {
    if constexpr (displacement == Size::longword) return jump(target);
    cpu.pc = target;
}

template <Condition condition, Size displacement>
void op_bcc() {
    if (holds(condition, cpu.codes())) {
        branch_to<displacement>(branch_target<displacement>());
        // A BRA to itself is an idle loop that only an interrupt can end.
        if (condition == Condition::t && cpu.pc == cpu.ppc) m68k_icount = 0;
    } else if constexpr (displacement == Size::byte) {
        m68k_icount -= cpu.cycles_bcc8_not_taken;
    } else {
        cpu.pc += bytes_in(displacement);
        if constexpr (displacement == Size::word) m68k_icount -= cpu.cycles_bcc16_not_taken;
    }
}

template <Size displacement>
void op_bsr() {
    const u32 target = branch_target<displacement>();
    push<Size::longword>(cpu.pc);
    branch_to<displacement>(target);
}

template <Condition condition>
void op_dbcc() {
    if (holds(condition, cpu.codes())) {
        cpu.pc += 2;
        return;
    }
    u32& counter = cpu.d(ry());
    const bool expires = truncated(Size::word, counter) == 0;
    merge(Size::word, counter, counter - 1);
    cpu.pc = expires ? cpu.pc + 2 : branch_target<Size::word>();
    // DBF costs the same either way.
    if constexpr (condition == Condition::f) return;
    m68k_icount -= expires ? cpu.cycles_dbcc_expired : cpu.cycles_dbcc_loop;
}

template <Condition condition, Mode mode>
void op_scc() {
    Operand<mode, Size::byte>(ry()).write(holds(condition, cpu.codes()) ? 0xff : 0x00);
}

// The operand is for the exception's handler to find; the processor only passes over it.
template <Condition condition, u32 operand_bytes>
void op_trapcc() {
    cpu.pc += operand_bytes;
    if (holds(condition, cpu.codes())) m68020_core_exception_trap(trapv_vector);
}

// A displacement byte of 0x00 or 0xff says that a word or a long follows.
template <Condition condition>
constexpr void describe_branch(RowWriter& rows, Cycles byte, Cycles word, Cycles longword) {
    // A branch that is never taken would be of no use, so its opcodes are BSR.
    constexpr bool is_bsr = condition == Condition::f;
    constexpr Handler long_form = is_bsr ? op_bsr<Size::longword> : op_bcc<condition, Size::longword>;
    rows.add(Encoding("0110 cccc dddddddd").with(condition),
             is_bsr ? op_bsr<Size::byte> : op_bcc<condition, Size::byte>, byte);
    rows.add(Encoding("0110 cccc 00000000").with(condition),
             is_bsr ? op_bsr<Size::word> : op_bcc<condition, Size::word>, word);
    rows.add(Encoding("0110 cccc 11111111").with(condition), only_68020<long_form>, longword);
}

template <Condition condition>
constexpr void describe_condition(RowWriter& rows) {
    if constexpr (condition == Condition::t) {
        describe_branch<condition>(rows, {10, 10, 10}, {10, 10, 10}, {0, 0, 10});
    } else if constexpr (condition == Condition::f) {
        describe_branch<condition>(rows, {18, 18, 7}, {18, 18, 7}, {0, 0, 7});
    } else {
        describe_branch<condition>(rows, {8, 8, 6}, {10, 10, 6}, {0, 0, 6});
    }

    constexpr Encoding base = Encoding("0101 cccc 11 mmmrrr").with(condition);
    rows.add_modes<condition == Condition::t ? st_cycles : scc_cycles, Size::byte>(
        base, []<Mode mode>() { return op_scc<condition, mode>; });

    // DBcc and TRAPcc take the modes that Scc has no use for.
    rows.add(base.with(Mode::address_register), op_dbcc<condition>,
             condition == Condition::f ? Cycles{14, 14, 6} : Cycles{12, 12, 6});
    rows.add(base.with(Mode::immediate), only_68020<op_trapcc<condition, 0>>, {0, 0, 4});
    rows.add(base.with(Mode::pc_displaced), only_68020<op_trapcc<condition, 2>>, {0, 0, 6});
    rows.add(base.with(Mode::pc_indexed), only_68020<op_trapcc<condition, 4>>, {0, 0, 8});
}

constexpr void describe(RowWriter& rows) {
    for_each_condition([&]<Condition condition>() { describe_condition<condition>(rows); });
}

}  // namespace

constinit const Family conditional_rows = rows_of<describe>;

}  // namespace qova::m68020
