// The 68000's traps, its privileged instructions, and the instructions that reach the status register.
#include <functional>

#include "cpu/m68000/core.h"
#include "cpu/m68000/operand.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

// The exception stands in for the instruction, so it stacks the instruction's own address.
Resume refuse(u32 vector) {
    m68000_exception(vector, instruction_address());
    return Resume::while_cycles_remain;
}

Resume m68000_op_line_a(u32 /*opcode*/) {
    return refuse(line_a_vector);
}

Resume m68000_op_line_f(u32 /*opcode*/) {
    return refuse(line_f_vector);
}

Resume op_trap(u32 opcode) {
    m68000_exception(first_trap_vector + (opcode & 15), cpu.pc);
    return Resume::while_cycles_remain;
}

Resume op_trapv(u32 /*opcode*/) {
    if (cpu.flags.v) m68000_exception(trapv_vector, cpu.pc);
    return charge(4);
}

template <Mode mode>
Resume op_chk(u32 opcode) {
    const i32 bound = as_signed(Size::word, Operand<mode, Size::word>(y_field(opcode)).read());
    const i32 value = as_signed(Size::word, cpu.d(x_field(opcode)));
    if (value < 0 || value > bound) {
        cpu.flags.set_n(value < 0);
        m68000_exception(chk_vector, cpu.pc);
    }
    return charge(10 + operand_cycles(mode, Size::word));
}

// The first step of a privileged instruction. In user mode it takes the exception and answers false;
// the instruction then does nothing, but still pays its own cycles.
bool check_privilege() {
    if (cpu.in_supervisor_mode()) return true;
    m68000_exception(privilege_violation_vector, instruction_address());
    return false;
}

// Only the supervisor writes SR, so the one possible change of stack is to the user's.
void write_sr(u32 status) {
    cpu.unpack_sr(status);
    if (!cpu.in_supervisor_mode()) {
        cpu.isp = cpu.sp();
        cpu.sp() = cpu.usp;
    }
}

// A new mask may admit the pending interrupt. When the slice is over, the next one takes it.
Resume charge_and_check_interrupt(int cycles) {
    const Resume resume = charge(cycles);
    if (m68k_icount >= 0) m68000_check_interrupt();
    return resume;
}

template <Mode mode>
Resume op_move_to_sr(u32 opcode) {
    if (check_privilege()) {
        note_previous_pc_for<mode>();
        write_sr(Operand<mode, Size::word>(y_field(opcode)).read());
    }
    return charge_and_check_interrupt(12 + operand_cycles(mode, Size::word));
}

template <Mode mode>
Resume op_move_to_ccr(u32 opcode) {
    note_previous_pc_for<mode>();
    cpu.unpack_ccr(Operand<mode, Size::word>(y_field(opcode)).read());
    return charge(12 + operand_cycles(mode, Size::word));
}

template <Mode mode>
Resume store_status(u32 opcode, u32 status) {
    note_previous_pc_for<mode>();
    Operand<mode, Size::word>(y_field(opcode)).write(status);
    return charge((is_memory(mode) ? 8 : 6) + operand_cycles(mode, Size::word));
}

template <Mode mode>
Resume op_move_from_sr(u32 opcode) {
    return store_status<mode>(opcode, cpu.packed_sr());
}

template <Mode mode>
Resume op_move_from_ccr(u32 opcode) {
    if (!cpu.is_68010) return m68000_op_illegal(opcode);
    return store_status<mode>(opcode, cpu.packed_ccr());
}

template <class Function>
Resume op_logic_to_ccr(u32 /*opcode*/) {
    cpu.unpack_ccr(Function{}(cpu.packed_ccr(), fetch()));
    return charge(20);
}

template <class Function>
Resume op_logic_to_sr(u32 /*opcode*/) {
    if (!check_privilege()) return charge(20);
    write_sr(Function{}(cpu.packed_sr(), fetch()));
    return charge_and_check_interrupt(20);
}

Resume op_move_to_usp(u32 opcode) {
    if (check_privilege()) cpu.usp = cpu.a(y_field(opcode));
    return charge(4);
}

Resume op_move_from_usp(u32 opcode) {
    if (check_privilege()) cpu.a(y_field(opcode)) = cpu.usp;
    return charge(4);
}

// Of the control register's number only bits 11 and 0 are decoded.
Resume op_movec(u32 opcode) {
    if (!cpu.is_68010) return m68000_op_illegal(opcode);
    if (!check_privilege()) return charge(4);
    const u32 extension = fetch();
    const bool is_pointer = (extension & 0x800) != 0;
    const bool is_second = (extension & 0x001) != 0;
    u32& pointer = is_second ? cpu.vbr : cpu.usp;
    u32& function_code = is_second ? cpu.dfc : cpu.sfc;
    u32& general = cpu.regs[extension >> 12];
    if ((opcode & 1) == 0) {
        general = is_pointer ? pointer : function_code;
    } else if (is_pointer) {
        pointer = general;
    } else {
        function_code = general & 7;
    }
    return charge(4);
}

Resume op_rte(u32 /*opcode*/) {
    if (check_privilege()) {
        note_previous_pc();
        const u32 frame = cpu.sp();
        cpu.sp() += 6;
        const u32 status = read<Size::word>(frame);
        const u32 target = read<Size::longword>(frame + 2);
        write_sr(status);
        jump(target);
    }
    return charge_and_check_interrupt(20);
}

// The next instruction runs however little of the slice is left. Its opcode has been fetched before the
// board is reset, so a program survives a reset that maps its own code away, if a jump comes next.
Resume op_reset(u32 opcode) {
    constexpr int cycles = 132;
    if (!check_privilege()) return charge(cycles, cpu.halted != 0 ? Resume::unless_overrun : Resume::always);
    note_previous_pc();
    const u32 next_address = cpu.pc;
    const u32 next_opcode = Bus::fetch_opcode(next_address);
    if (cpu.reset_callback != nullptr) cpu.reset_callback();
    charge(cycles);

    // The run loop takes over if the board has moved the PC, and for a run of RESETs, which must not nest.
    if (cpu.pc != next_address || next_opcode == opcode) return Resume::always;
    cpu.pc += 2;
    return m68000_jump_table[next_opcode](next_opcode);
}

Resume op_stop(u32 /*opcode*/) {
    if (!check_privilege()) return charge(4);
    write_sr(fetch());
    cpu.irq_state |= M68000Context::stopped_bit;
    m68000_check_interrupt();
    if (!cpu.is_stopped()) return Resume::unless_overrun;
    m68k_icount = 0;
    return charge(4);
}

template <class Function>
void install_status_logic(Encoding encoding) {
    install(encoding.with(Size::byte), op_logic_to_ccr<Function>);
    install(encoding.with(Size::word), op_logic_to_sr<Function>);
}

}  // namespace

Resume m68000_op_illegal(u32 /*opcode*/) {
    return refuse(illegal_instruction_vector);
}

void install_system_control() {
    install("1010 xxxx xxxx xxxx", m68000_op_line_a);
    install("1111 xxxx xxxx xxxx", m68000_op_line_f);
    install("0100 1110 0100 vvvv", op_trap);
    install("0100 1110 0110 0aaa", op_move_to_usp);
    install("0100 1110 0110 1aaa", op_move_from_usp);
    install("0100 1110 0111 0000", op_reset);
    install("0100 1110 0111 0010", op_stop);
    install("0100 1110 0111 0011", op_rte);
    install("0100 1110 0111 0110", op_trapv);
    install("0100 1110 0111 101d", op_movec);

    install_status_logic<std::bit_or<u32>>("0000 0000 ss 111100");
    install_status_logic<std::bit_and<u32>>("0000 0010 ss 111100");
    install_status_logic<std::bit_xor<u32>>("0000 1010 ss 111100");

    for_each_mode<data_modes, Size::word>([]<Mode mode>() {
        install(Encoding("0100 ddd1 10 mmmrrr").with(mode), op_chk<mode>);
        install(Encoding("0100 0100 11 mmmrrr").with(mode), op_move_to_ccr<mode>);
        install(Encoding("0100 0110 11 mmmrrr").with(mode), op_move_to_sr<mode>);
    });
    for_each_mode<alterable_data_modes, Size::word>([]<Mode mode>() {
        install(Encoding("0100 0000 11 mmmrrr").with(mode), op_move_from_sr<mode>);
        install(Encoding("0100 0010 11 mmmrrr").with(mode), op_move_from_ccr<mode>);
    });
}

}  // namespace qova::m68000
