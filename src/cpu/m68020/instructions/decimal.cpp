// Binary-coded decimal: ABCD, SBCD, NBCD, PACK and UNPK. No digit is checked for being below 10.
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing nbcd_cycles =
  // Dn    An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "6/6/6 -  12/12/10 12/12/10 14/14/11 16/16/11 18/18/13 16/16/10 20/20/10";
// clang-format on

// The manual leaves N and V undefined. Here N follows the result and V keeps its value.
u32 commit_decimal(u32 value, bool carry) {
    Result result = tested<Size::byte>(value);
    result.codes.v = cpu.codes().v;
    result.codes.c = carry;
    return commit_extended(result);
}

// Both work digit by digit. A digit or a total that has gone below zero wraps, and so counts as too large.

struct DecimalAdd {
    template <Size>
    static u32 apply(u32 destination, u32 source) {
        u32 total = (destination & 0x0f) + (source & 0x0f) + cpu.extend();
        if (total > 9) total += 6;
        total += (destination & 0xf0) + (source & 0xf0);
        const bool carry = total > 0x99;
        return commit_decimal(carry ? total - 0xa0 : total, carry);
    }
};

struct DecimalSubtract {
    template <Size>
    static u32 apply(u32 destination, u32 source) {
        u32 total = (destination & 0x0f) - (source & 0x0f) - cpu.extend();
        if (total > 9) total -= 6;
        total += (destination & 0xf0) - (source & 0xf0);
        const bool borrow = total > 0x99;
        return commit_decimal(borrow ? total + 0xa0 : total, borrow);
    }
};

template <Mode mode>
void op_nbcd() {
    constexpr u32 one_hundred = 0x9a;  // nine tens and ten units, so that no digit has to borrow
    const Operand<mode, Size::byte> operand(ry());
    u32 rest = truncated(Size::byte, one_hundred - operand.read() - cpu.extend());
    if (rest == one_hundred) {
        // There was nothing to subtract, and nothing is written.
        cpu.set_n(true);
        cpu.set_c(false);
        cpu.set_x(false);
        return;
    }
    if ((rest & 0x0f) == 10) rest += 6;
    operand.write(commit_decimal(rest, true));
}

// Unpacked, two digits are a word in a register, or two bytes in memory with the tens at the lower address.

template <Mode mode>
u32 read_unpacked() {
    if constexpr (mode == Mode::data_register) return cpu.d(ry());
    const u32 units = read_operand<mode, Size::byte>();
    return read_operand<mode, Size::byte>() << 8 | units;
}

template <Mode mode>
void write_unpacked(u32 digits) {
    if constexpr (mode == Mode::data_register) return merge(Size::word, cpu.d(rx()), digits);
    Operand<mode, Size::byte>(rx()).write(digits);
    Operand<mode, Size::byte>(rx()).write(digits >> 8);
}

template <Mode source, Mode destination>
void op_pack() {
    const u32 unpacked = read_unpacked<source>();
    const u32 adjusted = unpacked + fetch();
    Operand<destination, Size::byte>(rx()).write((adjusted >> 4 & 0xf0) | (adjusted & 0x0f));
}

template <Mode source, Mode destination>
void op_unpk() {
    const u32 packed = read_operand<source, Size::byte>();
    write_unpacked<destination>(((packed & 0xf0) << 4 | (packed & 0x0f)) + fetch());
}

constexpr void describe(RowWriter& rows) {
    add_extended<DecimalAdd, Size::byte>(rows, "1100 xxx1 00 00myyy", {6, 6, 4}, {18, 18, 16});
    add_extended<DecimalSubtract, Size::byte>(rows, "1000 xxx1 00 00myyy", {6, 6, 4}, {18, 18, 16});
    rows.add_modes<nbcd_cycles, Size::byte>("0100 1000 00 mmmrrr", []<Mode mode>() { return op_nbcd<mode>; });

    const auto pack = []<Mode source, Mode destination>() {
        return only_68020<op_pack<source, destination>>;
    };
    const auto unpk = []<Mode source, Mode destination>() {
        return only_68020<op_unpk<source, destination>>;
    };
    rows.add_register_pairs<Mode::data_register, Size::byte>("1000 xxx1 01 000yyy", {0, 0, 6}, pack);
    rows.add_register_pairs<Mode::pre_decrement, Size::byte>("1000 xxx1 01 001yyy", {0, 0, 13}, pack);
    rows.add_register_pairs<Mode::data_register, Size::byte>("1000 xxx1 10 000yyy", {0, 0, 8}, unpk);
    rows.add_register_pairs<Mode::pre_decrement, Size::byte>("1000 xxx1 10 001yyy", {0, 0, 13}, unpk);
}

}  // namespace

constinit const Family decimal_rows = rows_of<describe>;

}  // namespace qova::m68020
