// The 68000 as the CPU interface sees it. Its register numbers are in cpu/m68k/debug_view.h.
#pragma once

#include <string>

#include "base/types.h"
#include "cpu/cpu_core.h"
#include "cpu/m68k/debug_view.h"
#include "cpu/m68k/memory_interface.h"

namespace qova {

// The row of cpu_interface_table for CPU_M68000.
extern const CpuInterface m68000_interface;

// What a board with an encrypted program gives as the CPU's reset parameter. It stays in force through
// later resets that have none.
struct M68000FetchOverride {
    u8 (*read_pcrel8)(u32 address);
    u16 (*read_pcrel16)(u32 address);
    u32 (*read_pcrel32)(u32 address);
    u16 (*read_data16)(u32 address);
    u32 (*read_data32)(u32 address);
};

void m68000_init();
void m68000_reset(const void* param);
void m68000_exit();

// Runs until the cycles are overrun, so a budget of 0 runs one instruction.
int m68000_execute(int cycles);

size_t m68000_get_context(void* destination);
void m68000_set_context(const void* source);
u32 m68000_get_reg(int regnum);
void m68000_set_reg(int regnum, u32 value);

// The core keeps one pending level: a line replaces it, and clearing any line withdraws it. An interrupt
// that the mask admits is taken at once, and costs the next slice nothing.
void m68000_set_irq_line(int line, bool asserted);
void m68000_raise_irq_now(u32 irq_state);
void m68000_clear_irq();

// A reset forgets both callbacks.
void m68000_set_irq_callback(IrqAckCallback callback);
void m68000_set_reset_callback(void (*callback)());

std::string m68000_info(const void* context, int which);
Disassembly m68000_dasm(u32 pc);

}  // namespace qova
