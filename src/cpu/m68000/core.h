// The frame that the 68000's opcode handlers live in: the jump table, the run loop, cycle charges, jumps
// and exceptions.
#pragma once

#include <array>
#include <limits>

#include "base/types.h"
#include "cpu/m68000/bus.h"
#include "cpu/m68000/context.h"
#include "cpu/m68k/encoding.h"
#include "cpu/m68k/exception_vector.h"

namespace qova::m68000 {

// What a handler tells the run loop: the value is the fewest cycles that must be left in the slice for
// another instruction to run.
enum class Resume : int {
    unless_overrun = 0,
    while_cycles_remain = 1,
    always = std::numeric_limits<int>::min(),
};

// Entered with the PC past the opcode word.
using Handler = Resume (*)(u32 opcode);

extern std::array<Handler, m68k::opcode_count> m68000_jump_table;

// Fills the jump table, the first time it is called.
void m68000_build_jump_table();

// Takes a pending interrupt, then runs instructions until `m68k_icount` is spent.
void m68000_run();

// Takes the pending interrupt if the mask admits it.
void m68000_check_interrupt();

void m68000_exception(u32 vector, u32 stacked_pc);

// ILLEGAL, and every opcode that is no instruction.
Resume m68000_op_illegal(u32 opcode);

// Each family of instructions enters its own handlers. A later entry replaces an earlier one.
void install(m68k::Encoding encoding, Handler handler);
void install_moves();
void install_transfers();
void install_arithmetic();
void install_logic();
void install_shifts();
void install_program_flow();
void install_system_control();

inline constexpr M68000Context& cpu = m68000_context;

// The last step of every handler.
inline Resume charge(int cycles, Resume resume = Resume::unless_overrun) {
    m68k_icount -= cycles;
    return resume;
}

// The instruction's own address, for as long as it has fetched no extension word.
inline u32 instruction_address() {
    return cpu.pc - 2;
}

// The first step of an instruction that goes to the bus.
inline void note_previous_pc() {
    cpu.previous_pc = instruction_address();
}

void address_error(u32 odd_target);

// The opcode window follows by itself, at the next fetch.
inline void jump(u32 target) {
    if (target & 1) [[unlikely]] {
        address_error(target);
        return;
    }
    cpu.last_jump = target;
    cpu.pc = target & mem_address_mask();
}

inline void push_long(u32 value) {
    cpu.sp() -= 4;
    write<m68k::Size::longword>(cpu.sp(), value);
}

inline u32 pop_long() {
    const u32 value = read<m68k::Size::longword>(cpu.sp());
    cpu.sp() += 4;
    return value;
}

}  // namespace qova::m68000
