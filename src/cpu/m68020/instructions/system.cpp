// Traps, the opcodes that are no instruction, and system control: RTE, RESET, STOP and NOP.
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

void m68020_op_line_a() {
    m68020_core_exception_line_a();
}

void m68020_op_line_f() {
    m68020_core_exception_line_f();
}

void op_trap() {
    m68020_core_exception_trap_n();
}

void op_trapv() {
    if (cpu.codes().v) m68020_core_exception_trap(trapv_vector);
}

// The five kinds of coprocessor instruction, each with a handler of its own.
enum class CoprocessorForm { general, set, decrement_and_branch, trap, branch };

// There is no coprocessor. On the 68020 its opcodes are one word long and do nothing.
template <CoprocessorForm>
void op_coprocessor() {
    if (!cpu.has_68020_additions()) m68020_core_exception_line_f();
}

FrameFormat format_of_top_frame() {
    constexpr u32 format_word_offset = 6;  // above SR and PC
    if (cpu.is_68000()) return FrameFormat::normal;
    return static_cast<FrameFormat>(read<Size::word>(cpu.sp() + format_word_offset) >> frame_format_shift);
}

void op_rte() {
    FrameFormat format = format_of_top_frame();
    while (cpu.is_68020_class() && format == FrameFormat::throwaway) {
        // Only its SR counts, which selects the stack that holds the real frame.
        const u32 status = pull<Size::word>();
        cpu.sp() += 6;
        m68020_core_set_sr_no_interrupt(status);
        format = format_of_top_frame();
    }
    const bool has_instruction = cpu.is_68020_class() && format == FrameFormat::with_instruction;
    if (format != FrameFormat::normal && !has_instruction) return m68020_core_exception_format_error();

    const u32 status = pull<Size::word>();
    const u32 target = pull<Size::longword>();
    if (!cpu.is_68000()) cpu.sp() += has_instruction ? 6 : 2;
    // The PC comes first, so that an interrupt which the restored mask admits returns to it.
    jump(target);
    m68020_core_set_sr(status);
}

void op_reset() {
    cpu.reset_callback();
    m68k_icount -= cpu.cycles_reset;
}

// The slice ends even if the new mask admits an interrupt at once.
void op_stop() {
    const u32 status = fetch();
    cpu.stopped |= M68020Context::waiting_bit;
    m68020_core_set_sr(status);
    m68k_icount = 0;
}

void op_nop() {}

// No debugger answers a breakpoint.
void op_bkpt() {
    m68020_core_exception_illegal();
}

constexpr void describe(RowWriter& rows) {
    rows.add("0100 1110 0100 vvvv", op_trap, {4, 4, 4});
    rows.add("0100 1110 0111 0110", op_trapv, {4, 4, 4});
    rows.add("0100 1000 0100 1vvv", op_bkpt, {0, 10, 10});
    rows.add("0100 1010 1111 1100", m68020_op_illegal, {4, 4, 4});
    rows.add("1010 xxxx xxxx xxxx", m68020_op_line_a, {4, 4, 4});
    rows.add("1111 xxxx xxxx xxxx", m68020_op_line_f, {4, 4, 4});

    using enum CoprocessorForm;
    rows.add("1111 ppp0 00 mmmrrr", op_coprocessor<general>, {0, 0, 4});
    rows.add("1111 ppp0 01 mmmrrr", op_coprocessor<set>, {0, 0, 4});
    rows.add("1111 ppp0 01 001ddd", op_coprocessor<decrement_and_branch>, {0, 0, 4});
    rows.add("1111 ppp0 01 111ooo", op_coprocessor<trap>, {0, 0, 4});
    rows.add("1111 ppp0 1s cccccc", op_coprocessor<branch>, {0, 0, 4});

    rows.add("0100 1110 0111 0000", privileged<op_reset>, {0, 0, 0});
    rows.add("0100 1110 0111 0001", op_nop, {4, 4, 2});
    rows.add("0100 1110 0111 0010", privileged<op_stop>, {4, 4, 8});
    rows.add("0100 1110 0111 0011", privileged<op_rte>, {20, 24, 20});
}

}  // namespace

void m68020_op_illegal() {
    m68020_core_exception_illegal();
}

constinit const Family system_rows = rows_of<describe>;

}  // namespace qova::m68020
