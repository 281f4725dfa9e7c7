// The arithmetic that both cores share, against references that work the slow and obvious way.
#include "cpu/m68k/arithmetic.h"

#include <gtest/gtest.h>

#include "cpu/m68k/encoding.h"
#include "cpu/m68k/shift.h"

namespace qova::m68k {
namespace {

// One place at a time, as the chip does it. Gives the value and the CCR.
std::pair<u32, u32> shift_step_by_step(Shift kind, Size size, u32 value, u32 count, bool extend) {
    // The lowest bit of a kind gives its direction, so renumbering Shift would break this
    // reference.
    const bool leftward = (static_cast<int>(kind) & 1) != 0;
    const bool through_extend = kind == Shift::roxl || kind == Shift::roxr;
    const bool plain_rotate = kind == Shift::rol || kind == Shift::ror;
    // This is the carry for a count of zero: the rotates through X copy X into C, the others clear
    // it.
    bool carry = through_extend && extend;
    bool overflow = false;
    for (u32 step = 0; step < count; ++step) {
        const bool sign = is_negative(size, value);
        carry = leftward ? sign : (value & 1) != 0;
        // A rotate through X takes in the old X, a plain rotate the bit that just left, and an
        // arithmetic right shift a copy of the sign. Everything else takes in zero.
        const u32 incoming = through_extend ? extend : plain_rotate ? carry : kind == Shift::asr && sign;
        // Cutting the value to size at every step matters going left, or bits pushed out of a byte
        // or word would stay above it and return on a later test of the value.
        value =
            truncated(size, leftward ? value << 1 | incoming : value >> 1 | incoming << (bits_in(size) - 1));
        // Overflow is sticky: the byte 0x40 shifted left twice goes to 0x80 and then 0x00, so V is
        // set although the sign ends as it began.
        overflow |= kind == Shift::asl && is_negative(size, value) != sign;
        if (!plain_rotate) extend = carry;
    }
    return {value, pack_ccr(extend, {is_negative(size, value), value == 0, overflow, carry})};
}

template <Shift kind, Size size>
void check_every_count(u32 value, bool extend) {
    for (u32 count = 0; count <= largest_shift_count; ++count) {
        const Result result = shifted<kind, size>(value, count, extend);
        // The result carries no X of its own. X follows C only where the kind and count change it,
        // and otherwise keeps its old value.
        const u32 ccr = pack_ccr(changes_extend(kind, count) ? result.codes.c : extend, result.codes);
        // A failed assertion returns from this function only, so the caller still goes on to the
        // other values, sizes and kinds.
        ASSERT_EQ(std::pair(result.value, ccr), shift_step_by_step(kind, size, value, count, extend))
            << "kind " << static_cast<int>(kind) << ", " << bits_in(size) << " bits, " << value << " by "
            << count;
    }
}

TEST(M68kArithmetic, ShiftsAgreeWithSingleStepsAtEveryCount) {
    for_each_value<Shift, shift_kind_count>([]<Shift kind>() {
        for_each_size([]<Size size>() {
            // The patterns repeat in their low parts so that each size meets its edge: 0x80008080
            // cuts to 0x80 and 0x8080, with the sign bit set every time.
            for (const u32 value :
                 {0u, 1u, 0xffffffffu, 0x80008080u, 0x7fff7f7fu, 0x40004040u, 0xc3a5d269u}) {
                check_every_count<kind, size>(truncated(size, value), false);
                check_every_count<kind, size>(truncated(size, value), true);
            }
        });
    });
}

TEST(M68kArithmetic, DivisionOverflowsExactlyWhenTheQuotientDoesNotFit) {
    constexpr auto is_signed = Signedness::signed_operands;
    constexpr auto is_unsigned = Signedness::unsigned_operands;
    constexpr std::optional<std::pair<u32, u32>> overflow;
    // Pairs of rows sit on either side of the limit: 0x6ffffffff / 7 gives 0xffffffff with 6 left
    // over, and one more in the dividend needs a 33rd bit. Signed remainders take the sign of the
    // dividend, so -7 / 2 gives -3 and -1, held in word form as 0xfffd and 0xffff.
    const struct {
        Signedness signedness;
        Size size;
        i64 dividend;
        u32 divisor;
        std::optional<std::pair<u32, u32>> quotient_and_remainder;
    } cases[] = {
        {is_unsigned, Size::word, 0xfffeffff, 0xffff, {{0xffff, 0xfffe}}},
        {is_unsigned, Size::word, 0xffff0000, 0xffff, overflow},
        {is_signed, Size::word, -7, 2, {{0xfffd, 0xffff}}},
        {is_signed, Size::word, 7, 0xfffe, {{0xfffd, 1}}},
        {is_signed, Size::word, -0x8000, 1, {{0x8000, 0}}},
        {is_signed, Size::word, 0x8000, 1, overflow},
        {is_signed, Size::word, INT32_MIN, 0xffff, overflow},
        {is_signed, Size::longword, INT32_MIN, 0xffffffff, overflow},
        {is_signed, Size::longword, INT32_MIN, 1, {{0x80000000, 0}}},
        {is_signed, Size::longword, 0x100000000, 0xfffffffe, {{0x80000000, 0}}},
        {is_signed, Size::longword, INT64_MIN, 0xffffffff, overflow},
        {is_unsigned, Size::longword, 0x6ffffffff, 7, {{0xffffffff, 6}}},
        {is_unsigned, Size::longword, 0x700000000, 7, overflow},
    };
    for (const auto& test : cases) {
        // The cast passes a negative dividend as its 64-bit pattern, which the signedness then
        // tells the function how to read.
        const auto result =
            divided(test.signedness, test.size, static_cast<u64>(test.dividend), test.divisor);
        // An empty result becomes the empty optional, so overflow and quotient are checked by the
        // same comparison.
        const auto pair = result ? std::optional(std::pair(result->quotient, result->remainder)) : overflow;
        EXPECT_EQ(pair, test.quotient_and_remainder) << test.dividend << " / " << test.divisor;
    }
}

}  // namespace
}  // namespace qova::m68k
