// The 68000's run loop, interrupts and exception processing.
#include "cpu/m68000/core.h"

#include <algorithm>

#include "cpu/m68000/operand.h"

namespace qova {

// Instructions are fetched a word at a time and dispatched through a table indexed by opcode; the
// handlers take their cycles off m68k_icount and answer how many must be left for another to run.
// Interrupts are examined before the loop starts, and like traps and faults they go through
// m68000_exception, which stacks a six-byte frame and jumps through the vector table. The
// registers in `cpu` and the cycle count are shared by these steps. The jump table has to be built
// before the first run.
M68000Context m68000_context;

}  // namespace qova

namespace qova::m68000 {

using namespace m68k;

std::array<Handler, opcode_count> m68000_jump_table;

namespace {

constexpr int m68000_exception_cycles(u32 vector) {
    switch (vector) {
    case zero_divide_vector: return 42;
    case chk_vector: return 44;
    case illegal_instruction_vector:
    case trapv_vector:
    case privilege_violation_vector:
    case line_a_vector:
    case line_f_vector: return 38;
    default: break;
    }
    if (vector < spurious_interrupt_vector) return 0;
    const bool is_trap = vector >= first_trap_vector && vector < first_user_vector;
    return is_trap ? 38 : 46;
}

// An address error that cannot be taken stops the processor for good, and with it the slice.
void halt() {
    cpu.halted = 1;
    // The count must fall below 0, since a handler that returns unless_overrun would let the loop
    // go on at 0. A deeper overrun is kept.
    m68k_icount = std::min(m68k_icount, -1);
}

void run_instructions() {
    Resume resume = Resume::unless_overrun;
    while (m68k_icount >= static_cast<int>(resume)) {
        const u32 opcode = fetch();
        resume = m68000_jump_table[opcode](opcode);
    }
}

}  // namespace

void install(Encoding encoding, Handler handler) {
    for_each_opcode(encoding.mask(), encoding.match(),
                    [=](u32 opcode) { m68000_jump_table[opcode] = handler; });
}

void m68000_build_jump_table() {
    if (m68000_jump_table[0] != nullptr) return;
    m68000_jump_table.fill(m68000_op_illegal);
    install_moves();
    install_transfers();
    install_arithmetic();
    install_logic();
    install_shifts();
    install_program_flow();
    install_system_control();
}

void m68000_run() {
    m68000_check_interrupt();
    if (cpu.is_stopped() || cpu.halted != 0) {
        // A waiting or halted processor uses up its slice, so 100 becomes 0, while an overrun such
        // as -1 stays.
        m68k_icount = std::min(m68k_icount, 0);
    } else {
        run_instructions();
    }
    // Between slices both saved stack pointers are current.
    (cpu.in_supervisor_mode() ? cpu.isp : cpu.usp) = cpu.sp();
}

void m68000_check_interrupt() {
    const u32 level = cpu.irq_state & M68000Context::level_bits;
    const u32 mask = cpu.sr_high & M68000Context::interrupt_mask_bits;
    if (level <= mask && level != non_maskable_level) return;
    if (cpu.halted != 0) return;

    // Taking an interrupt consumes the request: a line that stays asserted interrupts once.
    cpu.irq_state &= ~(M68000Context::level_bits | M68000Context::stopped_bit);
    const int answer = cpu.irq_callback != nullptr ? cpu.irq_callback(static_cast<int>(level)) : autovector;
    m68000_exception(answer < 0 ? spurious_interrupt_vector + level : static_cast<u32>(answer), cpu.pc);
    // The mask changes after the exception has stacked the old SR, so that returning from the
    // handler restores the former mask.
    cpu.sr_high = (cpu.sr_high & ~M68000Context::interrupt_mask_bits) | level;
}

void m68000_exception(u32 vector, u32 stacked_pc) {
    m68k_icount -= m68000_exception_cycles(vector % vector_count);
    const u32 old_sr = cpu.packed_sr();
    if (!cpu.in_supervisor_mode()) {
        cpu.sr_high |= M68000Context::supervisor_bit;
        cpu.usp = cpu.sp();
        cpu.sp() = cpu.isp;
    }
    cpu.sp() -= 6;
    write<Size::word>(cpu.sp(), old_sr);
    write<Size::longword>(cpu.sp() + 2, stacked_pc);

    const u32 target = read<Size::longword>(cpu.vbr + 4 * vector);
    // jump() would answer an odd target with another address error, which reads this same vector,
    // so the recursion would not end.
    if (vector == address_error_vector && (target & 1) != 0) {
        halt();
    } else {
        jump(target);
    }
}

void address_error(u32 odd_target) {
    m68000_exception(address_error_vector, odd_target - 2);
}

}  // namespace qova::m68000
