// The Z80's flag register, and the flags that depend on nothing but an 8-bit result.
#pragma once

#include <array>
#include <bit>

#include "base/types.h"

namespace qova::z80 {

constexpr u8 flag_c = 0x01;
constexpr u8 flag_n = 0x02;
constexpr u8 flag_pv = 0x04;
constexpr u8 flag_3 = 0x08;
constexpr u8 flag_h = 0x10;
constexpr u8 flag_5 = 0x20;
constexpr u8 flag_z = 0x40;
constexpr u8 flag_s = 0x80;

constexpr u8 flags_53 = flag_5 | flag_3;  // undocumented: mostly copies of the result's bits
constexpr u8 flags_szpv = flag_s | flag_z | flag_pv;

constexpr u8 flag_if(bool condition, u8 flags) {
    return condition ? flags : 0;
}

using ByteTable = std::array<u8, 256>;

template <class Rule>
constexpr ByteTable tabulate(Rule rule) {
    ByteTable table{};
    for (unsigned value = 0; value < table.size(); ++value) table[value] = rule(value);
    return table;
}

inline constexpr ByteTable z80_flags_sz =
    tabulate([](u8 result) { return (result & (flag_s | flags_53)) | flag_if(result == 0, flag_z); });

inline constexpr ByteTable z80_flags_szp = tabulate(
    [](u8 result) { return z80_flags_sz[result] | flag_if(std::popcount(result) % 2 == 0, flag_pv); });

// Indexed by the operand masked to the tested bit.
inline constexpr ByteTable z80_flags_bit =
    tabulate([](u8 tested) { return z80_flags_sz[tested] | flag_if(tested == 0, flag_pv); });

inline constexpr ByteTable z80_flags_inc = tabulate([](u8 result) {
    return z80_flags_sz[result] | flag_if((result & 0x0f) == 0, flag_h) | flag_if(result == 0x80, flag_pv);
});

inline constexpr ByteTable z80_flags_dec = tabulate([](u8 result) {
    return z80_flags_sz[result] | flag_n | flag_if((result & 0x0f) == 0x0f, flag_h) |
           flag_if(result == 0x7f, flag_pv);
});

}  // namespace qova::z80
