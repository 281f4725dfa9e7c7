// The slots of a CpuInterface for the second 68000-family core. No board uses the core, so it has no row in
// cpu_interface_table. A host that makes one gives it the bus BusD32beA32 and the counter `m68k_icount`.
//
// The core starts as a 68020; cpu/m68020/registers.h can make it another variant. Its register numbers are in
// cpu/m68k/debug_view.h.
#pragma once

#include <string>

#include "base/types.h"
#include "cpu/cpu_core.h"
#include "cpu/m68k/debug_view.h"
#include "cpu/m68k/memory_interface.h"

namespace qova {

void m68020_init();
void m68020_reset(const void* param);
void m68020_exit();
int m68020_execute(int cycles);

size_t m68020_get_context(void* destination);
void m68020_set_context(const void* source);
u32 m68020_get_reg(int regnum);
void m68020_set_reg(int regnum, u32 value);

// The core keeps one level: a line replaces it, and clearing any line drops it to 0.
void m68020_set_irq_line(int line, bool asserted);
void m68020_set_irq_callback(IrqAckCallback callback);

std::string m68020_info(const void* context, int which);
Disassembly m68020_dasm(u32 pc);

}  // namespace qova
