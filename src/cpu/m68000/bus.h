// The 68000's data accesses by size. Its bus is 16 bits wide, so a long takes two, the high word first.
// Odd addresses are passed on as they are.
#pragma once

#include "base/types.h"
#include "cpu/m68k/size.h"
#include "memory/bus.h"

namespace qova::m68000 {

using Bus = BusD16beA24;

template <m68k::Size size>
[[gnu::always_inline]] inline u32 read(u32 address) {
    if constexpr (size == m68k::Size::byte) return Bus::read<u8>(address);
    const u32 first = Bus::read<u16>(address);
    if constexpr (size == m68k::Size::word) return first;
    return first << 16 | Bus::read<u16>(address + 2);
}

template <m68k::Size size>
[[gnu::always_inline]] inline void write(u32 address, u32 value) {
    if constexpr (size == m68k::Size::byte) {
        Bus::write<u8>(address, static_cast<u8>(value));
    } else if constexpr (size == m68k::Size::word) {
        Bus::write<u16>(address, static_cast<u16>(value));
    } else {
        Bus::write<u16>(address, static_cast<u16>(value >> 16));
        Bus::write<u16>(address + 2, static_cast<u16>(value));
    }
}

}  // namespace qova::m68000
