// How the 68020 core reaches memory: through a record of callbacks for a 32-bit big-endian bus. A word or a
// long may lie at any address, and there are no address or bus errors.
#pragma once

#include "base/types.h"
#include "cpu/m68020/status.h"
#include "cpu/m68k/memory_interface.h"
#include "cpu/m68k/size.h"

namespace qova {

extern const M68kMemoryInterface m68020_memory_interface_a24;
extern const M68kMemoryInterface m68020_memory_interface_a32;

// The record in force.
extern M68kMemoryInterface m68020_memory_interface;

}  // namespace qova

namespace qova::m68020 {

using m68k::Size;

template <Size size>
u32 read(u32 address) {
    address &= cpu.address_mask;
    if constexpr (size == Size::byte) return m68020_memory_interface.read8(address);
    if constexpr (size == Size::word) return m68020_memory_interface.read16(address);
    return m68020_memory_interface.read32(address);
}

template <Size size>
void write(u32 address, u32 value) {
    address &= cpu.address_mask;
    if constexpr (size == Size::byte) return m68020_memory_interface.write8(address, static_cast<u8>(value));
    if constexpr (size == Size::word)
        return m68020_memory_interface.write16(address, static_cast<u16>(value));
    m68020_memory_interface.write32(address, value);
}

// The word of code that an address lies in.
u32 read_opcode_word(u32 address);

template <Size size>
void push(u32 value) {
    cpu.sp() -= m68k::bytes_in(size);
    write<size>(cpu.sp(), value);
}

template <Size size>
u32 pull() {
    const u32 value = read<size>(cpu.sp());
    cpu.sp() += m68k::bytes_in(size);
    return value;
}

inline void jump(u32 target) {
    cpu.pc = target;
    m68020_memory_interface.change_pc(target & cpu.address_mask);
}

}  // namespace qova::m68020
