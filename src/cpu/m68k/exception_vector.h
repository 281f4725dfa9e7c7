// The exception vector numbers of the 68000 family.
#pragma once

#include "base/types.h"

namespace qova::m68k {

constexpr u32 address_error_vector = 3;
constexpr u32 illegal_instruction_vector = 4;
constexpr u32 zero_divide_vector = 5;
constexpr u32 chk_vector = 6;
constexpr u32 trapv_vector = 7;
constexpr u32 privilege_violation_vector = 8;
constexpr u32 line_a_vector = 10;
constexpr u32 line_f_vector = 11;
constexpr u32 format_error_vector = 14;
constexpr u32 uninitialized_interrupt_vector = 15;
constexpr u32 spurious_interrupt_vector = 24;  // the autovectors of levels 1-7 follow it
constexpr u32 first_trap_vector = 32;          // TRAP #0 to #15
constexpr u32 first_user_vector = 48;
constexpr u32 vector_count = 256;

// The interrupt level that no mask shuts out.
constexpr u32 non_maskable_level = 7;

}  // namespace qova::m68k
