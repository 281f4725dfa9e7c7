// The 68020 core's state from the outside: its variant, registers by id, whole contexts and save states.
#pragma once

#include "base/types.h"
#include "cpu/m68020/context.h"

namespace qova::m68020 {

// The codes that select a variant, and that the register `cpu_type` reads as.
constexpr u32 variant_68000 = 1;
constexpr u32 variant_68010 = 2;
constexpr u32 variant_68ec020 = 3;
constexpr u32 variant_68020 = 4;

enum class M68020RegisterId : u32 {
    d0 = 0,
    a0 = 8,
    pc = 16,
    sr,
    sp,
    usp,
    isp,
    msp,
    sfc,
    dfc,
    vbr,
    cacr,
    caar,
    pref_addr,  // read only
    pref_data,  // read only
    ppc,
    ir,
    cpu_type,
};

// Touches no register, and ignores a code that is no variant. Gives the code back.
u32 m68020_core_select_variant(u32 code);

// A null context is the live one. An id that is no register reads as 0 and ignores writes.
u32 m68020_core_read_register(const void* context, M68020RegisterId id);
void m68020_core_write_register(M68020RegisterId id, u32 value);

// Neither copies anything when given null.
void m68020_core_load_context(const void* source);
size_t m68020_core_save_context(void* destination);
size_t m68020_core_context_size();

// For the CPU in `active_cpu`.
void m68020_register_state(const char* module);

}  // namespace qova::m68020
