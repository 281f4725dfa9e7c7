// The Z80's results and flags, worked out in plain integers.
#pragma once

namespace qova::z80_reference {

// Works out the value and the F register of Z80 operations with ordinary int arithmetic, as a
// reference for the tests. The flag names are bit masks of F, and each formula returns a value
// together with its flags. Additions, subtractions and comparisons go through the sum, while
// logic, shifts and decimal adjustment share the parity rule.
enum Flag { C = 0x01, N = 0x02, PV = 0x04, H = 0x10, Z = 0x40, S = 0x80, copied = 0x28 };

struct Outcome {
    int value;
    int flags;
};

inline int result_flags(int result) {
    return (result & (S | copied)) | (result == 0 ? Z : 0);
}

inline Outcome logical(int result, int others) {
    int ones = 0;
    for (int rest = result; rest != 0; rest /= 2) ones += rest % 2;
    return {result, result_flags(result) | (ones % 2 == 0 ? PV : 0) | others};
}

// a + sign * (b + carry) in `width` bits.
inline Outcome sum(int a, int sign, int b, int carry, int width = 8) {
    const int range = 1 << width;
    const int half_range = range / 16;
    const auto as_signed = [&](int value) { return value >= range / 2 ? value - range : value; };
    const int whole = a + sign * (b + carry);
    // The half carry leaves bit 3 in 8 bits and bit 11 in 16. For 0x7f + 1 this is 15 + 1 = 16,
    // which sets H, and the signed sum of 128 does not fit, which sets PV.
    const int half = a % half_range + sign * (b % half_range + carry);
    const int exact = as_signed(a) + sign * (as_signed(b) + carry);
    const int result = whole & (range - 1);
    // For 16 bits, S and the copied bits come from the upper byte, but Z looks at the whole
    // result.
    return {result, (result >> (width - 8) & (S | copied)) | (result == 0 ? Z : 0) |
                        (whole != result ? C : 0) | (half < 0 || half >= half_range ? H : 0) |
                        (exact != as_signed(result) ? PV : 0) | (sign < 0 ? N : 0)};
}

inline Outcome shifted(int operation, int a, int carry) {
    const int top = a / 128;
    const int bottom = a % 2;
    const int results[] = {a * 2 + top, a / 2 + bottom * 128, a * 2 + carry, a / 2 + carry * 128,
                           a * 2,       a / 2 + top * 128,    a * 2 + 1,     a / 2};
    // Even operations shift left and drop the top bit into C, odd ones shift right and drop the
    // bottom bit. 0x81 under operation 0 gives 0x03 with C set.
    return logical(results[operation] % 256, operation % 2 == 0 ? top : bottom);
}

inline Outcome decimal_adjusted(int a, int f) {
    const int sign = f & N ? -1 : 1;
    const bool carry = (f & C) || a >= 0x9a;
    int result = a;
    // Both corrections are chosen from the original A. 0x9a with no flags gets 0x06 and 0x60,
    // wraps to 0 and sets C, Z and H.
    if ((f & H) || a % 16 >= 10) result += sign * 0x06;
    if (carry) result += sign * 0x60;
    result &= 0xff;
    return logical(result, (f & N) | carry | ((a ^ result) & H));
}

// ADD, ADC, SUB, SBC, AND, XOR, OR and CP.
inline Outcome operated(int operation, int a, int b, int carry) {
    switch (operation) {
    case 0: return sum(a, 1, b, 0);
    case 1: return sum(a, 1, b, carry);
    case 2: return sum(a, -1, b, 0);
    case 3: return sum(a, -1, b, carry);
    case 4: return logical(a & b, H);
    case 5: return logical(a ^ b, 0);
    case 6: return logical(a | b, 0);
    // CP throws the difference away and takes the copied bits from the operand.
    default: return {a, (sum(a, -1, b, 0).flags & ~copied) | (b & copied)};
    }
}

}  // namespace qova::z80_reference
