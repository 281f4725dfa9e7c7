// MULU, MULS, DIVU and DIVS, by words and by longs. None costs more or less for its operands' values.
#include "base/bits.h"
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing mulu_cycles =
  // Dn       An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L    d(PC)    d(PC,X)  #
    "54/30/27 -  58/34/31 58/34/31 60/36/32 62/38/32 64/40/34 62/38/31 66/42/31 62/38/32 64/40/34 58/34/29";
constexpr Timing muls_cycles =
  // Dn       An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L    d(PC)    d(PC,X)  #
    "54/32/27 -  58/36/31 58/36/31 60/38/32 62/40/32 64/42/34 62/40/31 66/44/31 62/40/32 64/42/34 58/36/29";
constexpr Timing mull_cycles =
  // Dn     An (An)   (An)+  -(An)  d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X) #
    "0/0/43 -  0/0/47 0/0/47 0/0/48 0/0/48 0/0/50  0/0/47 0/0/47 0/0/48 0/0/50  0/0/47";
constexpr Timing divu_cycles =
  // Dn         An (An)       (An)+      -(An)      d(An)      d(An,X)
    "140/108/44 -  144/112/48 144/112/48 146/114/49 148/116/49 150/118/51 "
  // abs.W      abs.L      d(PC)      d(PC,X)    #
    "148/116/48 152/120/48 148/116/49 150/118/51 144/112/46";
constexpr Timing divs_cycles =
  // Dn         An (An)       (An)+      -(An)      d(An)      d(An,X)
    "158/122/56 -  162/126/60 162/126/60 164/128/61 166/130/61 168/132/63 "
  // abs.W      abs.L      d(PC)      d(PC,X)    #
    "166/130/60 170/134/60 166/130/61 168/132/63 162/126/58";
constexpr Timing divl_cycles =
  // Dn     An (An)   (An)+  -(An)  d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X) #
    "0/0/84 -  0/0/88 0/0/88 0/0/89 0/0/89 0/0/91  0/0/88 0/0/88 0/0/89 0/0/91  0/0/88";
// clang-format on

// The extension word of the long forms. The high register takes a division's remainder; it is written
// first, so that the low one wins when both are the same.
struct LongWord {
    u32 word;

    u32& low() const { return cpu.d(bits(word, 12, 3)); }
    u32& high() const { return cpu.d(bits(word, 0, 3)); }
    bool has_64_bits() const { return bit(word, 10); }
    Signedness signedness() const {
        return bit(word, 11) ? Signedness::signed_operands : Signedness::unsigned_operands;
    }
};

template <Signedness signedness, Mode source>
void op_multiply_word() {
    const u32 multiplier = read_operand<source, Size::word>();
    u32& reg = cpu.d(rx());
    reg = commit_tested<Size::longword>(static_cast<u32>(product(signedness, Size::word, reg, multiplier)));
}

void multiply_long(LongWord extension, u32 multiplier) {
    const u64 exact = product(extension.signedness(), Size::longword, extension.low(), multiplier);
    const auto low = static_cast<u32>(exact);
    if (extension.has_64_bits()) {
        extension.high() = commit_tested<Size::longword>(static_cast<u32>(exact >> 32));
        cpu.set_z(exact == 0);
    } else {
        commit_tested<Size::longword>(low);
        cpu.set_v(exact != widened(extension.signedness(), low));
    }
    extension.low() = low;
}

// Sets the flags or takes the exception. An overflow sets V and, on the 68000 and 68010, clears C; it
// changes nothing else.
template <Size size>
std::optional<Division> divide(Signedness signedness, u64 dividend, u32 divisor) {
    if (divisor == 0) {
        m68020_core_exception_trap(zero_divide_vector);
        return std::nullopt;
    }
    const std::optional<Division> division = divided(signedness, size, dividend, divisor);
    if (division) {
        commit_tested<size>(division->quotient);
    } else {
        cpu.set_v(true);
        if (!cpu.is_68020_class()) cpu.set_c(false);
    }
    return division;
}

template <Signedness signedness, Mode source>
void op_divide_word() {
    const u32 divisor = read_operand<source, Size::word>();
    u32& reg = cpu.d(rx());
    if (const auto division = divide<Size::word>(signedness, widened(signedness, reg), divisor)) {
        reg = division->remainder << 16 | division->quotient;
    }
}

void divide_long(LongWord extension, u32 divisor) {
    const u64 dividend = extension.has_64_bits() ? u64{extension.high()} << 32 | extension.low()
                                                 : widened(extension.signedness(), extension.low());
    if (const auto division = divide<Size::longword>(extension.signedness(), dividend, divisor)) {
        extension.high() = division->remainder;
        extension.low() = division->quotient;
    }
}

template <auto operation, Mode source>
void op_long() {
    const LongWord extension{fetch()};
    operation(extension, read_operand<source, Size::longword>());
}

constexpr void describe(RowWriter& rows) {
    using enum Signedness;
    rows.add_modes<mulu_cycles, Size::word>(
        "1100 ddd0 11 mmmrrr", []<Mode mode>() { return op_multiply_word<unsigned_operands, mode>; });
    rows.add_modes<muls_cycles, Size::word>(
        "1100 ddd1 11 mmmrrr", []<Mode mode>() { return op_multiply_word<signed_operands, mode>; });
    rows.add_modes<divu_cycles, Size::word>(
        "1000 ddd0 11 mmmrrr", []<Mode mode>() { return op_divide_word<unsigned_operands, mode>; });
    rows.add_modes<divs_cycles, Size::word>(
        "1000 ddd1 11 mmmrrr", []<Mode mode>() { return op_divide_word<signed_operands, mode>; });
    rows.add_modes<mull_cycles, Size::longword>(
        "0100 1100 00 mmmrrr", []<Mode mode>() { return only_68020<op_long<multiply_long, mode>>; });
    rows.add_modes<divl_cycles, Size::longword>(
        "0100 1100 01 mmmrrr", []<Mode mode>() { return only_68020<op_long<divide_long, mode>>; });
}

}  // namespace

constinit const Family multiply_divide_rows = rows_of<describe>;

}  // namespace qova::m68020
