// The 68000's branches, jumps, calls and returns, and Scc.
#include "cpu/m68000/core.h"
#include "cpu/m68000/operand.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

//                                    (An) d16 idx  .W  .L dPC iPC
constexpr ControlCycles jmp_cycles = {16, 22, 28, 22, 26, 22, 24};
constexpr ControlCycles jsr_cycles = {24, 30, 36, 30, 34, 30, 32};

// The chip's PC has 32 bits although its bus has 24: a program that jumped to an address with a
// non-zero upper byte finds that byte in its return addresses.
void call(u32 target) {
    constexpr u32 upper_byte = 0xff000000;
    push_long((cpu.last_jump & upper_byte) | (cpu.pc & ~upper_byte));
    jump(target);
}

// A short branch holds its displacement in the opcode; with a zero there, a word follows.
template <Size displacement>
u32 branch_target(u32 opcode) {
    const u32 base = cpu.pc;
    return base + (displacement == Size::byte ? sign_extended(Size::byte, opcode) : fetch_displacement());
}

template <Condition condition, Size displacement>
Resume op_branch(u32 opcode) {
    if (!holds(condition, cpu.flags.codes())) {
        if constexpr (displacement == Size::word) cpu.pc += 2;
        return charge(8);
    }
    jump(branch_target<displacement>(opcode));
    return charge(10);
}

template <Size displacement>
Resume op_bsr(u32 opcode) {
    call(branch_target<displacement>(opcode));
    return charge(18);
}

// The loop's branch only moves the PC: it is not checked for an odd target.
template <Condition condition>
Resume op_dbcc(u32 opcode) {
    if (!holds(condition, cpu.flags.codes())) {
        u32& counter = cpu.d(y_field(opcode));
        const bool expires = truncated(Size::word, counter) == 0;
        merge(Size::word, counter, counter - 1);
        if (!expires) {
            cpu.pc = branch_target<Size::word>(opcode);
            return charge(10);
        }
    }
    cpu.pc += 2;
    return charge(12);
}

template <Condition condition, Mode mode>
Resume op_scc(u32 opcode) {
    note_previous_pc_for<mode>();
    const bool is_true = holds(condition, cpu.flags.codes());
    Operand<mode, Size::byte>(y_field(opcode)).write(is_true ? 0xff : 0x00);
    if constexpr (mode == Mode::data_register) return charge(is_true ? 6 : 4);
    return charge(8 + operand_cycles(mode, Size::byte));
}

template <Mode mode>
Resume op_jmp(u32 opcode) {
    note_previous_pc();
    jump(effective_address<mode>(y_field(opcode)));
    return charge(jmp_cycles.of(mode));
}

template <Mode mode>
Resume op_jsr(u32 opcode) {
    note_previous_pc();
    call(effective_address<mode>(y_field(opcode)));
    return charge(jsr_cycles.of(mode));
}

Resume op_rts(u32 /*opcode*/) {
    note_previous_pc();
    jump(pop_long());
    return charge(16);
}

Resume op_rtr(u32 /*opcode*/) {
    note_previous_pc();
    const u32 frame = cpu.sp();
    cpu.sp() += 6;
    cpu.unpack_ccr(read<Size::word>(frame));
    jump(read<Size::longword>(frame + 2));
    return charge(20);
}

Resume op_rtd(u32 opcode) {
    if (!cpu.is_68010) return m68000_op_illegal(opcode);
    note_previous_pc();
    const u32 target = pop_long();
    cpu.sp() += fetch_displacement();
    jump(target);
    return charge(16);
}

Resume op_nop(u32 /*opcode*/) {
    return charge(4);
}

template <Condition condition>
void install_conditional() {
    // A branch that is never taken would be of no use, so its opcodes are BSR.
    if constexpr (condition != Condition::f) {
        install(Encoding("0110 cccc dddddddd").with(condition), op_branch<condition, Size::byte>);
        install(Encoding("0110 cccc 00000000").with(condition), op_branch<condition, Size::word>);
    }
    install(Encoding("0101 cccc 11 001ddd").with(condition), op_dbcc<condition>);
    for_each_mode<alterable_data_modes, Size::byte>([]<Mode mode>() {
        install(Encoding("0101 cccc 11 mmmrrr").with(condition).with(mode), op_scc<condition, mode>);
    });
}

}  // namespace

void install_program_flow() {
    for_each_condition([]<Condition condition>() { install_conditional<condition>(); });
    install("0110 0001 dddddddd", op_bsr<Size::byte>);
    install("0110 0001 00000000", op_bsr<Size::word>);
    for_each_mode<control_modes, Size::longword>([]<Mode mode>() {
        install(Encoding("0100 1110 11 mmmrrr").with(mode), op_jmp<mode>);
        install(Encoding("0100 1110 10 mmmrrr").with(mode), op_jsr<mode>);
    });
    install("0100 1110 0111 0001", op_nop);
    install("0100 1110 0111 0100", op_rtd);
    install("0100 1110 0111 0101", op_rts);
    install("0100 1110 0111 0111", op_rtr);
}

}  // namespace qova::m68000
