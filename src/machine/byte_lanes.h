// The two halves of a 16-bit data bus, and handlers for an 8-bit device that is wired to one of them.
#pragma once

#include "machine/address_map.h"

namespace qova {

constexpr bool touches_low_byte(u16 mem_mask) {
    return (mem_mask & 0x00ff) == 0;
}

constexpr bool touches_high_byte(u16 mem_mask) {
    return (mem_mask & 0xff00) == 0;
}

template <ReadHandler8 read>
u16 lsb_read(u32 offset, u16 /*mem_mask*/) {
    return read(offset);
}

template <ReadHandler8 read>
u16 msb_read(u32 offset, u16 /*mem_mask*/) {
    return static_cast<u16>(read(offset) << 8);
}

template <WriteHandler8 write>
void lsb_write(u32 offset, u16 data, u16 mem_mask) {
    if (touches_low_byte(mem_mask)) write(offset, static_cast<u8>(data));
}

template <WriteHandler8 write>
void msb_write(u32 offset, u16 data, u16 mem_mask) {
    if (touches_high_byte(mem_mask)) write(offset, static_cast<u8>(data >> 8));
}

}  // namespace qova
