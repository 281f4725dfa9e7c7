// The status register of the 68020 core: packing it, unpacking it, and the change of stack that goes with
// a change of mode.
#pragma once

#include "base/types.h"
#include "cpu/m68020/context.h"

namespace qova::m68020 {

inline constexpr M68020Context& cpu = m68020_context;

u32 m68020_core_get_ccr(const M68020Context& context = cpu);
u32 m68020_core_get_sr(const M68020Context& context = cpu);
void m68020_core_set_ccr(u32 value);

// Parks A7 in the slot of the mode being left, and loads that of the new mode.
void m68020_core_switch_stack(u32 s_flag, u32 m_flag);

// Sets every field of SR and leaves the stack pointers alone, for when they are restored as well.
void unpack_sr(u32 value);

void m68020_core_set_sr_no_interrupt(u32 value);

// Also takes the pending interrupt, if the new mask admits it.
void m68020_core_set_sr(u32 value);

}  // namespace qova::m68020
