// Integer arithmetic as the 68000 family does it: pure functions from operands to a result and its
// condition codes. Operands arrive zero-extended from their size, and results leave that way.
#pragma once

#include <optional>

#include "base/types.h"
#include "cpu/m68k/condition.h"
#include "cpu/m68k/size.h"

namespace qova::m68k {

struct Result {
    u32 value = 0;
    ConditionCodes codes;
};

// The outcome of a move or a logical operation: N and Z describe the value, V and C are clear.
template <Size size>
constexpr Result tested(u32 value) {
    const auto number = static_cast<Signed<size>>(value);
    return {truncated(size, value), {.n = number < 0, .z = number == 0}};
}

// V is the overflow of the operation on signed numbers, and C that of the same on unsigned ones. Said this
// way, they compile to the host's own flags.

template <Size size>
constexpr Result sum(u32 destination, u32 source) {
    Signed<size> signed_sum = 0;
    Unsigned<size> unsigned_sum = 0;
    const bool v = __builtin_add_overflow(Signed<size>(destination), Signed<size>(source), &signed_sum);
    const bool c = __builtin_add_overflow(Unsigned<size>(destination), Unsigned<size>(source), &unsigned_sum);
    return {unsigned_sum, {signed_sum < 0, signed_sum == 0, v, c}};
}

template <Size size>
constexpr Result difference(u32 destination, u32 source) {
    Signed<size> rest = 0;
    const bool v = __builtin_sub_overflow(Signed<size>(destination), Signed<size>(source), &rest);
    const bool c = Unsigned<size>(destination) < Unsigned<size>(source);
    return {Unsigned<size>(rest), {rest < 0, rest == 0, v, c}};
}

// Two steps as one. At most one of them carries, and if both overflow the second has undone the first.
constexpr Result chained(Result first, Result second) {
    second.codes.v ^= first.codes.v;
    second.codes.c |= first.codes.c;
    return second;
}

template <Size size>
constexpr Result sum(u32 destination, u32 source, bool carry) {
    const Result first = sum<size>(destination, source);
    return chained(first, sum<size>(first.value, carry));
}

template <Size size>
constexpr Result difference(u32 destination, u32 source, bool borrow) {
    const Result first = difference<size>(destination, source);
    return chained(first, difference<size>(first.value, borrow));
}

// ADDQ, SUBQ and the shifts hold a count of 1 to 8 in bits 11-9, where 0 stands for 8.
constexpr u32 quick_count(u32 opcode) {
    return (((opcode >> 9) - 1) & 7) + 1;
}

// In the order of bits 7-6 of the opcode.
enum class BitOperation { test, change, clear, set };

constexpr u32 with_bits_altered(BitOperation operation, u32 value, u32 bits) {
    switch (operation) {
    case BitOperation::test: return value;
    case BitOperation::change: return value ^ bits;
    case BitOperation::clear: return value & ~bits;
    case BitOperation::set: return value | bits;
    }
    return value;
}

enum class Signedness { unsigned_operands, signed_operands };

// The exact product of two words or two longs, in two's complement.
constexpr u64 product(Signedness signedness, Size size, u32 multiplicand, u32 multiplier) {
    if (signedness == Signedness::signed_operands) {
        return static_cast<u64>(i64{as_signed(size, multiplicand)} * as_signed(size, multiplier));
    }
    return u64{truncated(size, multiplicand)} * truncated(size, multiplier);
}

// A long as the 64-bit number it stands for.
constexpr u64 widened(Signedness signedness, u32 value) {
    return signedness == Signedness::signed_operands ? static_cast<u64>(i64{static_cast<i32>(value)}) : value;
}

struct Division {
    u32 quotient = 0;
    u32 remainder = 0;
};

// Divides by a word or a long that is not zero. The quotient is rounded toward zero and the remainder
// takes the dividend's sign. There is no result when the quotient does not fit the divisor's size.
constexpr std::optional<Division> divided(Signedness signedness, Size size, u64 dividend, u32 divisor) {
    // Working on magnitudes spares the host the one signed division that it cannot do either.
    const bool is_signed = signedness == Signedness::signed_operands;
    const bool negative_dividend = is_signed && static_cast<i64>(dividend) < 0;
    const bool negative_divisor = is_signed && is_negative(size, divisor);
    const bool negative_quotient = negative_dividend != negative_divisor;
    const u64 numerator = negative_dividend ? -dividend : dividend;
    const u64 denominator = truncated(size, negative_divisor ? -divisor : divisor);

    const u64 all_ones = truncated(size, 0xffffffffu);
    const u64 largest_quotient = is_signed ? all_ones / 2 + negative_quotient : all_ones;
    if (numerator / denominator > largest_quotient) return std::nullopt;

    const auto quotient = static_cast<u32>(numerator / denominator);
    const auto remainder = static_cast<u32>(numerator % denominator);
    return Division{truncated(size, negative_quotient ? -quotient : quotient),
                    truncated(size, negative_dividend ? -remainder : remainder)};
}

}  // namespace qova::m68k
