// The Z80's arithmetic. Each operation gives its result and updates the flags `f` that it is handed.
#pragma once

#include "cpu/z80/flags.h"

namespace qova::z80 {

// Bit n of a ^ b ^ sum is the carry into bit n, for a difference too. Overflow is the carry into the top
// bit differing from the carry out of it. For 16 bits the same holds of the high byte.
inline constexpr auto z80_flags_carries = [] {
    std::array<u8, 0x200> table{};
    for (unsigned carries = 0; carries < table.size(); ++carries) {
        table[carries] = (carries & flag_h) | carries >> 8 | ((carries ^ carries >> 1) >> 5 & flag_pv);
    }
    return table;
}();

constexpr u8 carry_flags(unsigned carries) {
    return z80_flags_carries[carries % z80_flags_carries.size()];
}

constexpr u8 add8(u8 a, u8 b, unsigned carry, u8& f) {
    const unsigned sum = a + b + carry;
    f = z80_flags_sz[sum & 0xff] | carry_flags(a ^ b ^ sum);
    return sum;
}

constexpr u8 subtract8(u8 a, u8 b, unsigned borrow, u8& f) {
    const unsigned difference = a - b - borrow;
    f = z80_flags_sz[difference & 0xff] | carry_flags(a ^ b ^ difference) | flag_n;
    return difference;
}

enum Arithmetic { alu_add, alu_adc, alu_sub, alu_sbc, alu_and, alu_xor, alu_or, alu_cp };

// The eight operations on the accumulator; gives its new value.
template <int operation>
constexpr u8 arithmetic(u8 a, u8 b, u8& f) {
    switch (operation) {
    case alu_add: return add8(a, b, 0, f);
    case alu_adc: return add8(a, b, f & flag_c, f);
    case alu_sub: return subtract8(a, b, 0, f);
    case alu_sbc: return subtract8(a, b, f & flag_c, f);
    case alu_and: f = z80_flags_szp[a & b] | flag_h; return a & b;
    case alu_xor: f = z80_flags_szp[a ^ b]; return a ^ b;
    case alu_or: f = z80_flags_szp[a | b]; return a | b;
    default:
        subtract8(a, b, 0, f);
        f = (f & ~flags_53) | (b & flags_53);
        return a;
    }
}

constexpr u8 increment(u8 value, u8& f) {
    f = (f & flag_c) | z80_flags_inc[++value];
    return value;
}

constexpr u8 decrement(u8 value, u8& f) {
    f = (f & flag_c) | z80_flags_dec[--value];
    return value;
}

constexpr u16 add16(u16 a, u16 b, u8& f) {
    const unsigned sum = a + b;
    f = (f & flags_szpv) | (((a ^ b) & flag_h << 8) ^ (sum & (flag_h | flags_53) << 8)) >> 8 | sum >> 16;
    return sum;
}

template <bool subtract>
constexpr u16 add_with_carry16(u16 a, u16 b, u8& f) {
    const unsigned result = subtract ? a - b - (f & flag_c) : a + b + (f & flag_c);
    f = carry_flags((a ^ b ^ result) >> 8) | (result >> 8 & (flag_s | flags_53)) |
        flag_if((result & 0xffff) == 0, flag_z) | flag_if(subtract, flag_n);
    return result;
}

enum Shift { shift_rlc, shift_rrc, shift_rl, shift_rr, shift_sla, shift_sra, shift_sll, shift_srl };

template <int operation>
constexpr u8 shift(u8 value, u8& f) {
    constexpr bool left = operation % 2 == 0;
    const unsigned out = left ? value >> 7 : value & 1;
    unsigned in = 0;
    if (operation == shift_rlc || operation == shift_rrc) in = out;
    if (operation == shift_rl || operation == shift_rr) in = f & flag_c;
    if (operation == shift_sra) in = value >> 7;
    if (operation == shift_sll) in = 1;

    const u8 result = left ? value << 1 | in : value >> 1 | in << 7;
    f = z80_flags_szp[result] | out;
    return result;
}

// RLCA, RRCA, RLA and RRA, which leave more flags alone than their prefixed namesakes.
template <int operation>
constexpr u8 rotate_accumulator(u8 a, u8& f) {
    const u8 kept = f & flags_szpv;
    const u8 result = shift<operation>(a, f);
    f = kept | (f & (flags_53 | flag_c));
    return result;
}

// The new AF after DAA, by A and, above it, the flags C, H and N.
inline constexpr auto z80_daa_table = [] {
    std::array<u16, 0x800> table{};
    for (unsigned index = 0; index < table.size(); ++index) {
        const u8 a = index;
        const bool half = index & 0x200;
        const bool subtracted = index & 0x400;
        const bool carry = (index & 0x100) || a > 0x99;
        const int low = a & 0x0f;

        const int correction = (half || low > 9 ? 0x06 : 0) + (carry ? 0x60 : 0);
        const u8 result = subtracted ? a - correction : a + correction;
        table[index] = result << 8 | z80_flags_szp[result] | flag_if(carry, flag_c) |
                       flag_if(subtracted, flag_n) | flag_if(subtracted ? half && low < 6 : low > 9, flag_h);
    }
    return table;
}();

constexpr u16 decimal_adjust(u8 a, u8 f) {
    return z80_daa_table[a | (f & flag_c) << 8 | (f & flag_h) << 5 | (f & flag_n) << 9];
}

}  // namespace qova::z80
