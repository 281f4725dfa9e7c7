// The instructions that concern interrupts. Nothing polls the line: an interrupt is accepted when it is
// asserted, or else by the EI or RETN that lets it in.
#pragma once

namespace qova::z80 {

void z80_op_halt();
void z80_op_ei();
void z80_ed_retn();
void z80_ed_reti();

}  // namespace qova::z80
