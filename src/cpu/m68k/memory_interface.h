// What the two 68000-family cores have in common toward the machine: the form of their memory callbacks
// and the cycle counter.
#pragma once

#include "base/types.h"
#include "memory/opcode_window.h"

namespace qova {

struct M68kMemoryInterface {
    u32 opcode_xor = 0;  // where an opcode word lies in a bus word of host memory
    u8 (*read8)(u32 address) = nullptr;
    u16 (*read16)(u32 address) = nullptr;
    u32 (*read32)(u32 address) = nullptr;
    void (*write8)(u32 address, u8 value) = nullptr;
    void (*write16)(u32 address, u16 value) = nullptr;
    void (*write32)(u32 address, u32 value) = nullptr;
    void (*change_pc)(u32 address) = nullptr;

    // A board that encrypts its program tells operands within the code from other data.
    u8 (*read_pcrel8)(u32 address) = nullptr;
    u16 (*read_pcrel16)(u32 address) = nullptr;
    u32 (*read_pcrel32)(u32 address) = nullptr;
    u16 (*read_data16)(u32 address) = nullptr;
    u32 (*read_data32)(u32 address) = nullptr;
};

// The usual `change_pc`: moves the opcode window only when the address lies outside it.
inline void m68k_change_pc(u32 address) {
    if (!opcode_window.contains(address)) set_opbase(address);
}

// The cycles left in the running slice. Memory handlers read and rewrite it in the middle of an
// instruction, so no handler keeps it in a local.
inline int m68k_icount = 0;

}  // namespace qova
