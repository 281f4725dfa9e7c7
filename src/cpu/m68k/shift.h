// The eight shifts and rotates of the 68000 family as pure functions, exact for every count from 0 to
// 63. They work in 64 bits, where the bits that leave the operand can still be seen.
#pragma once

#include "base/types.h"
#include "cpu/m68k/arithmetic.h"
#include "cpu/m68k/size.h"

namespace qova::m68k {

// Bits 2-1 are the opcode's type field and bit 0 is its direction.
enum class Shift { asr, asl, lsr, lsl, roxr, roxl, ror, rol };

constexpr int shift_kind_count = 8;
constexpr u32 largest_shift_count = 63;

// X follows C, except in the plain rotates and when nothing is shifted.
constexpr bool changes_extend(Shift kind, u32 count) {
    return kind != Shift::ror && kind != Shift::rol && count != 0;
}

template <Size size>
constexpr Result with_carry(u64 value, u64 carry_in_bit_0) {
    Result result = tested<size>(static_cast<u32>(value));
    result.codes.c = (carry_in_bit_0 & 1) != 0;
    return result;
}

// Rotates the low `width` bits left by `count`, which is at most `width`.
constexpr u64 rotated_ring(u64 ring, u32 width, u32 count) {
    return ring << count | ring >> (width - count);
}

// ASL overflows when the sign changes at any step, that is when shifting back does not restore the
// operand.
template <Size size>
constexpr bool loses_sign(u32 operand, u32 result, u32 count) {
    return i64{as_signed(size, result)} >> count != as_signed(size, operand);
}

template <Shift kind, Size size>
constexpr Result shifted(u32 operand, u32 count, bool extend) {
    constexpr u32 width = bits_in(size);
    const u64 wide = operand;
    if constexpr (kind == Shift::asr) {
        const i64 above_carry = i64{as_signed(size, operand)} * 2 >> count;
        return with_carry<size>(static_cast<u64>(above_carry >> 1), static_cast<u64>(above_carry));
    } else if constexpr (kind == Shift::lsr) {
        return with_carry<size>(wide >> count, wide << 1 >> count);
    } else if constexpr (kind == Shift::asl || kind == Shift::lsl) {
        Result result = with_carry<size>(wide << count, wide << count >> width);
        result.codes.v = kind == Shift::asl && loses_sign<size>(operand, result.value, count);
        return result;
    } else if constexpr (kind == Shift::ror) {
        const u64 ring = rotated_ring(wide, width, width - count % width);
        return with_carry<size>(ring, count == 0 ? 0 : ring >> (width - 1));
    } else if constexpr (kind == Shift::rol) {
        const u64 ring = rotated_ring(wide, width, count % width);
        return with_carry<size>(ring, count == 0 ? 0 : ring);
    } else {
        // X sits above the operand's top bit and makes the ring one bit wider.
        const u32 steps = count % (width + 1);
        const u32 leftward_steps = kind == Shift::roxl ? steps : width + 1 - steps;
        const u64 ring = rotated_ring(u64{extend} << width | wide, width + 1, leftward_steps);
        return with_carry<size>(ring, ring >> width);
    }
}

}  // namespace qova::m68k
