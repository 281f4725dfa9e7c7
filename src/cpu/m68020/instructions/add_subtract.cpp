// ADD and SUB with their address, immediate, quick and extended forms.
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr SizedTiming to_register_cycles = {
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X) #
    "4/4/2 -     8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 12/12/7 14/14/9 10/8/4",
    "4/4/2 4/4/2 8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 12/12/7 14/14/9 10/8/4",
    "6/6/2 6/6/2 14/14/6 14/14/6 16/16/7 18/18/7 20/20/9 18/18/6 22/22/6 18/18/7 20/20/9 16/14/6",
};
constexpr SizedTiming to_memory_cycles = {
  // Dn An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "-  -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "-  -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "-  -  20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
constexpr Timing word_to_address_cycles =
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X) #
    "8/8/2 8/8/2 12/12/6 12/12/6 14/14/7 16/16/7 18/18/9 16/16/6 20/20/6 16/16/7 18/18/9 14/12/4";
constexpr Timing long_to_address_cycles =
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X) #
    "6/6/2 6/6/2 14/14/6 14/14/6 16/16/7 18/18/7 20/20/9 18/18/6 22/22/6 18/18/7 20/20/9 16/14/6";
constexpr SizedTiming immediate_cycles = {
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "8/8/2   -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8",
    "8/8/2   -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8",
    "16/14/2 -  28/28/8 28/28/8 30/30/9 32/32/9 34/34/11 32/32/8 36/36/8",
};
constexpr SizedTiming addq_cycles = {
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "4/4/2 -     12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "4/4/2 4/4/2 12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "8/8/2 8/8/2 20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
constexpr SizedTiming subq_cycles = {
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "4/4/2 -     12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "4/4/2 8/4/2 12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "8/8/2 8/8/2 20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
// clang-format on

enum class Sign { plus, minus };

template <Sign sign, Size size>
Result calculate(u32 destination, u32 source, bool carry) {
    return sign == Sign::plus ? sum<size>(destination, source, carry)
                              : difference<size>(destination, source, carry);
}

template <Sign sign>
struct Plain {
    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit(calculate<sign, size>(destination, source, false));
    }
};

template <Sign sign>
struct Extended {
    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit_extended(calculate<sign, size>(destination, source, cpu.extend()));
    }
};

// An address register always takes all 32 bits, and changes no flag.
template <Sign sign>
void move_address(u32& reg, u32 distance) {
    reg += sign == Sign::plus ? distance : -distance;
}

template <Sign sign, Size size, Mode source>
void op_to_address_register() {
    const u32 value = read_operand<source, size>();
    move_address<sign>(cpu.a(rx()), sign_extended(size, value));
}

template <Sign sign, Size size, Mode destination>
void op_quick() {
    if constexpr (destination == Mode::address_register) {
        move_address<sign>(cpu.a(ry()), quick_count(cpu.ir));
    } else {
        combine<Plain<sign>>(Operand<destination, size>(ry()), quick_count(cpu.ir));
    }
}

template <Sign sign, SizedTiming quick_cycles>
constexpr void describe_one(RowWriter& rows, Encoding main, Encoding immediate, Encoding quick) {
    const Encoding to_register = main.with_field(8, 1, 0);
    const Encoding to_memory = main.with_field(8, 1, 1);
    add_to_data_register<Plain<sign>, to_register_cycles>(rows, to_register);
    add_to_operand<Plain<sign>, Mode::data_register, to_memory_cycles>(rows, to_memory);
    add_to_operand<Plain<sign>, Mode::immediate, immediate_cycles>(rows, immediate);
    rows.add_forms<quick_cycles>(quick, []<Size size, Mode mode>() { return op_quick<sign, size, mode>; });

    // The address forms take the size code that is left over, with their own size in bit 8.
    rows.add_modes<word_to_address_cycles, Size::word>(main.with_field(6, 3, 0b011), []<Mode mode>() {
        return op_to_address_register<sign, Size::word, mode>;
    });
    rows.add_modes<long_to_address_cycles, Size::longword>(main.with_field(6, 3, 0b111), []<Mode mode>() {
        return op_to_address_register<sign, Size::longword, mode>;
    });

    // The extended forms take the two register modes, which the form to memory has no use for.
    const Encoding extended = to_memory.with_field(4, 2, 0);
    add_extended<Extended<sign>, Size::byte>(rows, extended, {4, 4, 2}, {18, 18, 12});
    add_extended<Extended<sign>, Size::word>(rows, extended, {4, 4, 2}, {18, 18, 12});
    add_extended<Extended<sign>, Size::longword>(rows, extended, {8, 6, 2}, {30, 30, 12});
}

constexpr void describe(RowWriter& rows) {
    describe_one<Sign::plus, addq_cycles>(rows, "1101 xxxd ss mmmrrr", "0000 0110 ss mmmrrr",
                                          "0101 qqq0 ss mmmrrr");
    describe_one<Sign::minus, subq_cycles>(rows, "1001 xxxd ss mmmrrr", "0000 0100 ss mmmrrr",
                                           "0101 qqq1 ss mmmrrr");
}

}  // namespace

constinit const Family add_subtract_rows = rows_of<describe>;

}  // namespace qova::m68020
