// Exception processing of the 68020 core: supervisor entry, the stack frames of each variant, and cycles.
#include "cpu/m68020/exception.h"

#include <optional>

#include "cpu/m68020/bus.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// What an acknowledge callback answers when no device claims the interrupt.
constexpr int spurious_interrupt = -2;

struct VectorCycles {
    u32 last_vector;  // each line begins after the one before it
    std::array<u8, column_count> cycles;
};

constexpr VectorCycles vector_cycles[] = {
    {1, {4, 4, 4}},      // reset
    {3, {50, 126, 50}},  // bus and address error
    {4, {34, 38, 20}},   // illegal instruction
    {5, {38, 44, 38}},   // zero divide
    {6, {40, 44, 40}},   // CHK
    {7, {34, 34, 20}},   // TRAPV
    {8, {34, 38, 34}},   // privilege violation
    {9, {34, 38, 25}},   // trace
    {11, {4, 4, 20}},    // line A and line F
    {14, {4, 4, 4}},     // format error
    {15, {44, 44, 30}},  // uninitialised interrupt
    {23, {4, 4, 4}},     // reserved
    {31, {44, 46, 30}},  // spurious interrupt and autovectors
    {47, {34, 38, 20}},  // TRAP
    {255, {4, 4, 4}},    // user interrupts
};

constexpr auto spread_vector_cycles() {
    std::array<std::array<u8, vector_count>, column_count> table{};
    u32 vector = 0;
    for (const VectorCycles& line : vector_cycles) {
        for (; vector <= line.last_vector; ++vector) {
            for (int column = 0; column < column_count; ++column) table[column][vector] = line.cycles[column];
        }
    }
    return table;
}

// Gives the SR to stack. M is left as it is, so an exception may run on the master stack.
u32 m68020_core_exception_entry() {
    const u32 old_sr = m68020_core_get_sr();
    cpu.t1_flag = 0;
    cpu.t0_flag = 0;
    m68020_core_switch_stack(M68020Context::supervisor, cpu.m_flag);
    return old_sr;
}

void push_frame(FrameFormat format, u32 vector, u32 stacked_pc, u32 old_sr) {
    if (format == FrameFormat::with_instruction) push<Size::longword>(cpu.ppc);
    if (!cpu.is_68000()) push<Size::word>(static_cast<u32>(format) << frame_format_shift | 4 * vector);
    push<Size::longword>(stacked_pc);
    push<Size::word>(old_sr);
}

u32 read_vector(u32 vector) {
    return read<Size::longword>(cpu.vbr + 4 * vector);
}

void m68020_core_jump_vector(u32 vector) {
    jump(read_vector(vector));
}

void take_exception(u32 vector, u32 stacked_pc, FrameFormat format = FrameFormat::normal) {
    push_frame(format, vector, stacked_pc, m68020_core_exception_entry());
    m68020_core_jump_vector(vector);
    m68k_icount -= cpu.exception_cycles[vector];
}

// The run loop is yet to charge the opcode's cycles, so they are given back in advance.
void take_in_place(u32 vector, u32 stacked_pc) {
    take_exception(vector, stacked_pc);
    m68k_icount += cpu.instr_cycles[cpu.ir];
}

// An answer that is no vector cancels the interrupt.
std::optional<u32> acknowledge(u32 level) {
    const int answer = cpu.int_ack_callback(static_cast<int>(level));
    if (answer == autovector) return spurious_interrupt_vector + level;
    if (answer == spurious_interrupt) return spurious_interrupt_vector;
    if (static_cast<u32>(answer) >= vector_count) return std::nullopt;
    return answer;
}

}  // namespace

constinit const std::array<std::array<u8, vector_count>, column_count> m68020_exception_cycles =
    spread_vector_cycles();

void m68020_core_exception_illegal() {
    take_in_place(illegal_instruction_vector, cpu.ppc);
}

void m68020_core_exception_privilege() {
    take_in_place(privilege_violation_vector, cpu.ppc);
}

void m68020_core_exception_line_a() {
    take_in_place(line_a_vector, cpu.ppc);
}

void m68020_core_exception_line_f() {
    take_in_place(line_f_vector, cpu.ppc);
}

void m68020_core_exception_format_error() {
    take_in_place(format_error_vector, cpu.pc);
}

void m68020_core_exception_trap(u32 vector) {
    take_exception(vector, cpu.pc,
                   cpu.is_68020_class() ? FrameFormat::with_instruction : FrameFormat::normal);
}

void m68020_core_exception_trap_n() {
    take_exception(first_trap_vector + (cpu.ir & 15), cpu.pc);
}

void m68020_core_service_interrupt() {
    if (cpu.int_level > cpu.int_mask) take_interrupt(cpu.int_level >> M68020Context::level_shift);
}

void take_interrupt(u32 level) {
    cpu.stopped &= ~M68020Context::waiting_bit;
    if (cpu.stopped != 0) return;
    const std::optional<u32> vector = acknowledge(level);
    if (!vector) return;

    const u32 old_sr = m68020_core_exception_entry();
    cpu.int_mask = level << M68020Context::level_shift;
    u32 handler = read_vector(*vector);
    if (handler == 0) handler = read_vector(uninitialized_interrupt_vector);

    push_frame(FrameFormat::normal, *vector, cpu.pc, old_sr);
    if (cpu.has_68020_additions() && cpu.m_flag != 0) {
        // The handler runs on the interrupt stack. The second frame's SR leads RTE back to the master stack.
        constexpr u32 sr_supervisor_bit = 0x2000;
        m68020_core_switch_stack(M68020Context::supervisor, 0);
        push_frame(FrameFormat::throwaway, *vector, cpu.pc, old_sr | sr_supervisor_bit);
    }
    jump(handler);
    cpu.int_cycles += cpu.exception_cycles[*vector];
}

}  // namespace qova::m68020
