// The math box's functions. Its sixteen registers hold:
//
//   R0, R1   cosine and sine of an angle      R7       x, and the divisor
//   R2, R3   an origin                        R8, R9   y with its fraction, a dividend
//   R4, R5   a point                          R11, R10 another dividend
//   R6       the number of steps, less one    R12-R15  working values
//
// Storing into a register wraps at 16 bits.
#include "chips/math_box.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/bits.h"
#include "base/log.h"

namespace qova {
namespace {

struct MathBox {
    std::array<i16, 16> mathbox_regs{};
    i16 mathbox_result = 0;
};

MathBox box;

auto& r = box.mathbox_regs;

// A negative R15 ends a chain of steps after the one under way.
bool chain_goes_on() {
    return r[15] >= 0;
}

// A restoring division, one quotient bit a step.
i16 divide(i16 high, i16 low) {
    r[14] = r[7] ^ high;
    r[13] = high;
    u16 bits_in_and_out = low;
    if (high < 0) {
        r[13] = low > 0 ? -high : ~high;
        bits_in_and_out = -low;
    }
    r[12] = std::abs(r[7]);

    r[15] = r[6];
    do {
        const i16 difference = r[13] - r[12];
        const bool fits = difference >= 0;
        r[13] = (fits ? difference : r[13]) << 1 | bit(bits_in_and_out, 15);
        bits_in_and_out = bits_in_and_out << 1 | fits;
    } while (--r[15] >= 0);

    return r[14] < 0 ? -bits_in_and_out : bits_in_and_out;
}

struct ProductSum {
    i16 whole;
    i16 fraction;
};

// Adds two 16.16 products. Their fractions are halved first, which makes room for the carry.
ProductSum add_products(i32 p, i32 q) {
    const int half_fractions = (static_cast<u16>(p) >> 1) + (static_cast<u16>(q) >> 1);
    return {static_cast<i16>((p >> 16) + (q >> 16) + bit(half_fractions, 15)),
            static_cast<i16>(half_fractions << 1)};
}

i16 rotate_y() {
    const ProductSum y = add_products(r[1] * r[4], r[0] * r[5]);
    r[8] = y.whole;
    r[9] = y.fraction;
    if (!chain_goes_on()) return r[8];

    r[8] += r[3];
    r[9] &= ~0xff;
    return divide(r[8], r[9]);
}

i16 rotate_x() {
    r[7] = add_products(r[0] * r[4], -r[1] * r[5]).whole;
    if (!chain_goes_on()) return r[7];

    r[7] += r[2];
    return rotate_y();
}

i16 rotate_about_origin() {
    r[15] = -1;
    r[4] -= r[2];
    r[5] -= r[3];
    return rotate_x();
}

i16 project() {
    r[15] = 0;
    return rotate_x();
}

// The adder is sixteen bits wide, so the sum wraps before it is halved.
i16 midpoint(i16 a, i16 b) {
    return static_cast<i16>(static_cast<i16>(a + b) >> 1);
}

// Halves the line from (R4, R5) to (R7, R8) until both ends lie on the edge of the field of view.
i16 bisect() {
    do {
        r[14] = midpoint(r[4], r[7]);
        r[15] = midpoint(r[5], r[8]);
        const bool visible = r[11] < r[14] && r[15] < r[14] && r[14] + r[15] >= 0;
        (visible ? r[7] : r[4]) = r[14];
        (visible ? r[8] : r[5]) = r[15];
    } while (--r[6] >= 0);
    return r[8];
}

// The longer side plus three eighths of the shorter.
i16 estimate_length() {
    const auto [shorter, longer] = std::minmax(r[2], r[3]);
    return longer + (shorter >> 2) + (shorter >> 3);
}

i16 estimate_distance() {
    r[2] = std::abs(static_cast<i16>(r[2] - r[0]));
    r[3] = std::abs(static_cast<i16>(r[3] - r[1]));
    return estimate_length();
}

i16 unknown_function() {
    error_log_printf("math box function 0x1f\n");
    return box.mathbox_result;
}

enum Load { nothing, low_byte, high_byte, whole_word };

// Without a computation, the result is the register.
struct Function {
    Load load;
    int reg;
    i16 (*compute)() = nullptr;
};

// clang-format off
constexpr Function functions[] = {
    /* 0x00 */ {low_byte, 0},  {high_byte, 0},
    /* 0x02 */ {low_byte, 1},  {high_byte, 1},
    /* 0x04 */ {low_byte, 2},  {high_byte, 2},
    /* 0x06 */ {low_byte, 3},  {high_byte, 3},
    /* 0x08 */ {low_byte, 4},  {high_byte, 4},
    /* 0x0a */ {low_byte, 5},  {high_byte, 5, rotate_about_origin},
    /* 0x0c */ {whole_word, 6},
    /* 0x0d */ {low_byte, 10}, {high_byte, 10},
    /* 0x0f */ {low_byte, 11}, {high_byte, 11},
    /* 0x11 */ {high_byte, 5, project},
    /* 0x12 */ {nothing, 0, rotate_y},
    /* 0x13 */ {nothing, 0, [] { return divide(r[8], r[9]); }},
    /* 0x14 */ {nothing, 0, [] { return divide(r[11], r[10]); }},
    /* 0x15 */ {low_byte, 7},  {high_byte, 7},
    /* 0x17 */ {nothing, 7},   {nothing, 9},   {nothing, 8},
    /* 0x1a */ {low_byte, 8},  {high_byte, 8},
    /* 0x1c */ {high_byte, 5, bisect},
    /* 0x1d */ {high_byte, 3, estimate_distance},
    /* 0x1e */ {nothing, 0, estimate_length},
    /* 0x1f */ {nothing, 0, unknown_function},
};
// clang-format on

}  // namespace

void mathbox_go(u32 offset, u8 data) {
    if (offset >= std::size(functions)) return;
    const Function& function = functions[offset];
    i16& reg = r[function.reg];
    if (function.load == low_byte) reg = replace_bits<u16>(reg, data, 0x00ff);
    if (function.load == high_byte) reg = replace_bits<u16>(reg, data << 8, 0xff00);
    if (function.load == whole_word) reg = data;
    box.mathbox_result = function.compute ? function.compute() : reg;
}

u8 mathbox_status_read(u32 /*offset*/) {
    return 0;
}

u8 mathbox_lo_read(u32 /*offset*/) {
    return static_cast<u8>(box.mathbox_result);
}

u8 mathbox_hi_read(u32 /*offset*/) {
    return static_cast<u8>(box.mathbox_result >> 8);
}

}  // namespace qova
