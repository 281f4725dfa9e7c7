// Sound programs spend most of their time waiting. These recognise the common ways of doing so, and take
// the passes that fit into the slice off the cycle counter at once.
#pragma once

#include "cpu/z80/context.h"

namespace qova::z80 {

// After JR or JP at `origin`: a jump to itself, or back over a NOP, an EI or an LD SP,nn.
void skip_idle_loop(u8 jump, u16 origin);

inline void jump_and_skip_idle_loop(u8 jump, u16 origin, u16 target) {
    cpu.PC = target;
    if (u16(origin - target) <= 3) skip_idle_loop(jump, origin);
}

// After DEC BC, DE or HL: the delay loop DEC rr, LD A,high, OR low, and a JR NZ or JP NZ back.
void skip_delay_loop(int pair, u16& counter);

}  // namespace qova::z80
