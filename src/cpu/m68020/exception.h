// Exceptions and interrupts of the 68020 core, and the gates that stand before instructions which some
// variants lack or which user mode may not run.
#pragma once

#include <array>

#include "base/types.h"
#include "cpu/m68020/status.h"
#include "cpu/m68k/exception_vector.h"

namespace qova::m68020 {

// Cycles come in three columns: for the 68000, for the 68010, and for the 68EC020 and 68020.
constexpr int column_count = 3;

extern const std::array<std::array<u8, m68k::vector_count>, column_count> m68020_exception_cycles;

// From the 68010 on, the word above an exception's SR and PC says in its top four bits what frame it is.
enum class FrameFormat : u32 {
    normal = 0,
    throwaway = 1,         // on the interrupt stack, when the real frame went to the master stack
    with_instruction = 2,  // followed by the address of the instruction that trapped
};

constexpr int frame_format_shift = 12;

// These stand in for the instruction, and cost their own cycles in place of its cycles. All but the format
// error stack the instruction's own address.
void m68020_core_exception_illegal();
void m68020_core_exception_privilege();
void m68020_core_exception_line_a();
void m68020_core_exception_line_f();
void m68020_core_exception_format_error();

// These follow an instruction that has completed, and cost their cycles on top of its cycles.
void m68020_core_exception_trap(u32 vector);  // zero divide, CHK and TRAPV
void m68020_core_exception_trap_n();

// Takes the pending interrupt if it is above the mask.
void m68020_core_service_interrupt();

// Takes it whatever the mask, unless the processor is halted.
void take_interrupt(u32 level);

// A gate runs before the instruction has fetched or changed anything.

template <auto instruction>
void only_68020() {
    cpu.has_68020_additions() ? instruction() : m68020_core_exception_illegal();
}

template <auto instruction>
void since_68ec020() {
    cpu.is_68020_class() ? instruction() : m68020_core_exception_illegal();
}

template <auto instruction>
void since_68010() {
    cpu.is_68000() ? m68020_core_exception_illegal() : instruction();
}

template <auto instruction>
void privileged() {
    cpu.s_flag != 0 ? instruction() : m68020_core_exception_privilege();
}

}  // namespace qova::m68020
