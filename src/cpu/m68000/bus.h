// The 68000's data accesses by size. Its bus is 16 bits wide, so a long takes two, the high word first.
// Odd addresses are passed on as they are.
#pragma once

#include <bit>

#include "base/bits.h"
#include "base/types.h"
#include "cpu/m68k/size.h"
#include "memory/bus.h"

namespace qova::m68000 {

using Bus = BusD16beA24;

[[gnu::noinline]] inline u32 read_word_by_word(u32 address) {
    const u32 high = Bus::read_word(address);
    return high << 16 | Bus::read_word(address + 2);
}

[[gnu::noinline]] inline void write_word_by_word(u32 address, u32 value) {
    Bus::write_word(address, static_cast<u16>(value >> 16));
    Bus::write_word(address + 2, static_cast<u16>(value));
}

// Between a long and its two words as they lie in host memory, in either direction.
constexpr u32 with_words_in_order(u32 pair) {
    return host_is_little_endian ? std::rotl(pair, 16) : pair;
}

template <m68k::Size size>
[[gnu::always_inline]] inline u32 read(u32 address) {
    if constexpr (size != m68k::Size::longword) {
        return Bus::read<m68k::Unsigned<size>>(address);
    } else if (const u8* pair = Bus::readable_pair(address)) {
        return with_words_in_order(load<u32>(pair));
    } else {
        return read_word_by_word(address);
    }
}

template <m68k::Size size>
[[gnu::always_inline]] inline void write(u32 address, u32 value) {
    if constexpr (size != m68k::Size::longword) {
        Bus::write(address, static_cast<m68k::Unsigned<size>>(value));
    } else if (u8* pair = Bus::writable_pair(address)) {
        store(pair, with_words_in_order(value));
    } else {
        write_word_by_word(address, value);
    }
}

}  // namespace qova::m68000
