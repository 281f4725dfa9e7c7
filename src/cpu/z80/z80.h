// The Z80, as the CPU interface sees it. The instructions and their state are in namespace z80.
#pragma once

#include "cpu/cpu_core.h"
#include "cpu/z80/daisy.h"

namespace qova {

// Register numbers for get_reg, set_reg and info.
enum Z80Register : int {
    Z80_PC = 1,
    Z80_SP,
    Z80_AF,
    Z80_BC,
    Z80_DE,
    Z80_HL,
    Z80_IX,
    Z80_IY,
    Z80_AF2,
    Z80_BC2,
    Z80_DE2,
    Z80_HL2,
    Z80_R,
    Z80_I,
    Z80_IM,
    Z80_IFF1,
    Z80_IFF2,
    Z80_HALT,
    Z80_NMI_STATE,
    Z80_IRQ_STATE,
    Z80_DC0,  // the states of the daisy chain's devices
    Z80_DC1,
    Z80_DC2,
    Z80_DC3,
};

// The cycles left in the running slice.
inline int z80_icount = 0;

void z80_init();
// The parameter is a daisy chain, or null.
void z80_reset(const void* chain);
void z80_exit();

// Runs at least one instruction. Interrupt responses since the last slice are paid for in this one.
int z80_execute(int cycles);
// Spends cycles as NOPs would.
void z80_burn(int cycles);

size_t z80_get_context(void* destination);
void z80_set_context(const void* source);
const u8* z80_get_cycle_table(int which);
void z80_set_cycle_table(int which, const u8* table);
u32 z80_get_reg(int regnum);
void z80_set_reg(int regnum, u32 value);

void z80_set_irq_line(int line, bool asserted);
void z80_set_irq_callback(IrqAckCallback callback);

std::string z80_info(const void* context, int which);
Disassembly z80_dasm(u32 pc);

extern const CpuInterface z80_interface;

}  // namespace qova
