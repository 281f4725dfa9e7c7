// Runs each arithmetic instruction on every input, against formulas in plain integers.
#include <gtest/gtest.h>

#include <random>

#include "cpu/z80/formulas.h"
#include "support/z80_machine.h"

namespace qova {
namespace {

using namespace z80_reference;

// Runs single instructions on the core and compares AF, and HL for the 16-bit ones, with the plain
// formulas. The 8-bit tests go through all values of the inputs they vary, while the 16-bit test
// draws its operands at random. Each check loads the code, sets the registers, executes and packs
// the expected value and flags the way AF holds them. The run helper sets only AF and BC, so a
// test that needs HL and DE must set them first.
class Z80Arithmetic : public testing::Test {
protected:
    // Runs one instruction on A, F and B, and gives AF.
    u32 run(std::initializer_list<u8> code, int a, int f, int b = 0) {
        machine.load(code);
        z80_set_reg(Z80_AF, a << 8 | f);
        z80_set_reg(Z80_BC, b << 8);
        // A budget of 0 cycles still runs one instruction, and the checks need exactly one.
        z80_execute(0);
        return z80_get_reg(Z80_AF);
    }

    static u32 af(Outcome outcome) { return outcome.value << 8 | outcome.flags; }

    Z80Machine machine;
};

TEST_F(Z80Arithmetic, OperationsOnTheAccumulator) {
    for (int input = 0; input < 0x20000; ++input) {
        // The 17 input bits are A, then B, then the carry on top. F goes in as 0x00 or 0xff, so a
        // result that leaned on a flag other than carry would show.
        const int a = input & 0xff, b = input >> 8 & 0xff, carry = input >> 16;
        for (int operation = 0; operation < 8; ++operation) {
            ASSERT_EQ(run({u8(0x80 + 8 * operation)}, a, carry * 0xff, b),
                      af(operated(operation, a, b, carry)))
                << "operation " << operation << ", input " << std::hex << input;
        }
    }
}

TEST_F(Z80Arithmetic, OneOperandInstructions) {
    for (int input = 0; input < 0x10000; ++input) {
        const int a = input >> 8, f = input & 0xff, carry = f & C;
        const int kept = f & (S | Z | PV);
        // INC and DEC leave the carry alone, so the old one replaces what the sum gives.
        const auto keeping_carry = [&](Outcome o) { return Outcome{o.value, (o.flags & ~C) | carry}; };

        ASSERT_EQ(run({0x3c}, a, f), af(keeping_carry(sum(a, 1, 1, 0)))) << "INC " << input;
        ASSERT_EQ(run({0x3d}, a, f), af(keeping_carry(sum(a, -1, 1, 0)))) << "DEC " << input;
        ASSERT_EQ(run({0xed, 0x44}, a, f), af(sum(0, -1, a, 0))) << "NEG " << input;
        ASSERT_EQ(run({0x2f}, a, f), af({255 - a, kept | carry | H | N | (~a & copied)})) << "CPL " << input;
        ASSERT_EQ(run({0x37}, a, f), af({a, kept | C | (a & copied)})) << "SCF " << input;
        // The old carry moves to H while C is inverted.
        ASSERT_EQ(run({0x3f}, a, f), af({a, kept | (carry ? H : C) | (a & copied)})) << "CCF " << input;

        for (int y = 0; y < 8; ++y) {
            const Outcome shift = shifted(y, a, carry);
            ASSERT_EQ(run({0xcb, u8(0x07 + 8 * y)}, a, f), af(shift)) << "shift " << y << " " << input;
            // Only the tested bit is left in place, so S can come from bit 7 alone and the copied
            // flags from bits 3 and 5.
            const int tested = a & 1 << y;
            ASSERT_EQ(run({0xcb, u8(0x47 + 8 * y)}, a, f),
                      af({a, result_flags(tested) | (tested ? 0 : PV) | H | carry}));
            // Only the first four shifts have a one-byte form. From 4 on, the same pattern gives
            // DAA, CPL, SCF and CCF.
            if (y >= 4) continue;
            ASSERT_EQ(run({u8(0x07 + 8 * y)}, a, f), af({shift.value, kept | (shift.flags & (copied | C))}));
        }
    }
}

TEST_F(Z80Arithmetic, DecimalAdjust) {
    for (int input = 0; input < 0x10000; ++input) {
        const int a = input >> 8, f = input & 0xff;
        ASSERT_EQ(run({0x27}, a, f), af(decimal_adjusted(a, f))) << input;
    }
}

TEST_F(Z80Arithmetic, SixteenBits) {
    std::mt19937 random;
    for (int round = 0; round < 50'000; ++round) {
        // Every other operand lies beside a carry boundary.
        const auto operand = [&] {
            // Even rounds leave the low 11 bits all 0 or all 1, such as 0x2800 or 0xd7ff, so that
            // a carry coming in can ripple far up.
            return int(round % 2 ? random() : random() << 11 ^ -(random() % 2)) & 0xffff;
        };
        const int hl = operand(), de = operand(), f = random() & 0xff;
        const auto check = [&](std::initializer_list<u8> code, Outcome expected) {
            z80_set_reg(Z80_HL, hl);
            z80_set_reg(Z80_DE, de);
            // A goes in as 0, so comparing the whole of AF with the flags also checks that A is
            // untouched.
            return run(code, 0, f) == u32(expected.flags) && z80_get_reg(Z80_HL) == u32(expected.value);
        };
        const Outcome added = sum(hl, 1, de, 0, 16);
        // ADD keeps S, Z and PV, whereas ADC and SBC below set every flag.
        ASSERT_TRUE(check({0x19}, {added.value, (f & (S | Z | PV)) | (added.flags & ~(S | Z | PV))}));
        ASSERT_TRUE(check({0xed, 0x5a}, sum(hl, 1, de, f & C, 16))) << hl << " + " << de;
        ASSERT_TRUE(check({0xed, 0x52}, sum(hl, -1, de, f & C, 16))) << hl << " - " << de;
    }
}

}  // namespace
}  // namespace qova
