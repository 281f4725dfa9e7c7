// The 68000's integer and decimal arithmetic.
#include "cpu/m68k/arithmetic.h"

#include "cpu/m68000/core.h"
#include "cpu/m68000/forms.h"
#include "cpu/m68000/operand.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

// Ends an ordinary addition or subtraction: the flags follow the result, and cpu.x takes a copy of
// the carry for a later extended step. Compare goes without this, so it leaves cpu.x alone.
template <Size size>
u32 commit(Result result) {
    cpu.flags.set_from<size>(result);
    cpu.x = result.codes.c;
    return result.value;
}

// One step of a multi-precision operation can clear Z but never set it, so that Z ends up describing
// the whole number.
u32 commit_extended(Result result) {
    // If the low part gave 5, Z is clear and stays so even when the high part gives 0. Z must
    // therefore be set before the first step of a chain, or a zero result goes unnoticed.
    result.codes.z &= cpu.flags.codes().z;
    cpu.flags.set(result.codes);
    cpu.x = result.codes.c;
    return result.value;
}

// Each operation type offers apply() for data, which sets flags, and may offer apply_to_address()
// for address registers. The handler templates below take such a type as a parameter and supply
// operands and cycles.
struct Add {
    static constexpr int long_immediate_to_register_cycles = 16;

    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit<size>(sum<size>(destination, source));
    }
    // Address arithmetic uses all 32 bits and changes no flags.
    static void apply_to_address(u32& reg, u32 source) { reg += source; }
};

struct Subtract {
    static constexpr int long_immediate_to_register_cycles = 16;

    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit<size>(difference<size>(destination, source));
    }
    static void apply_to_address(u32& reg, u32 source) { reg -= source; }
};

// Compare subtracts for the flags alone: apply() returns nothing, so there is no value to store.
struct Compare {
    static constexpr int long_immediate_to_register_cycles = 14;

    template <Size size>
    static void apply(u32 destination, u32 source) {
        cpu.flags.set_from<size>(difference<size>(destination, source));
    }
    // Unlike the address forms of Add and Subtract, this one does set flags, and it compares 32
    // bits even when the source was a word.
    static void apply_to_address(u32 reg, u32 source) { apply<Size::longword>(reg, source); }
};

struct AddExtended {
    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        // The carry of the previous step enters the sum through cpu.x, and commit_extended()
        // leaves the new one there.
        return commit_extended(sum<size>(destination, source, cpu.x));
    }
};

struct SubtractExtended {
    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit_extended(difference<size>(destination, source, cpu.x));
    }
};

// The decimal instructions work in binary and then correct each digit that left the range 0 to 9. The
// manual leaves N and V undefined: V is cleared, and after ABCD and SBCD N is a copy of C.
u32 commit_decimal(u32 value, bool carry, bool negative) {
    // Corrections can carry past the byte, so it is cut to 8 bits before Z is judged. 0x99 plus
    // 0x01 comes in as 0x100 and becomes 0 with carry.
    value &= 0xff;
    return commit_extended({value, {.n = negative, .z = value == 0, .c = carry}});
}

struct Decimal {
    u32 value;
    bool carry;
};

bool low_digit_overflows(u32 destination, u32 source, u32 binary) {
    // The exclusive or of both operands and the result leaves the carries that entered each bit,
    // and bit 4 holds the one out of the low digit. 0x08 plus 0x09 is 0x11, whose low digit looks
    // valid, but the test yields 0x10 and exposes the carry.
    const bool half_carry = ((destination ^ source ^ binary) & 0x10) != 0;
    return (binary & 0x0f) > 9 || half_carry;
}

Decimal decimal_sum(u32 destination, u32 source) {
    const Result binary = sum<Size::byte>(destination, source, cpu.x);
    const bool low = low_digit_overflows(destination, source, binary.value);
    // The limit is 0x99 and not 0x9f because a correction of the low digit carries into the high
    // one. With cpu.x clear, 0x45 plus 0x38 is 0x7d and needs only the 6, giving 0x83, while 0x99
    // plus 0x01 is 0x9a and needs both.
    const bool high = binary.value > 0x99 || binary.codes.c;
    return {binary.value + (low ? 0x06 : 0) + (high ? 0x60 : 0), high};
}

Decimal decimal_difference(u32 destination, u32 source) {
    const Result binary = difference<Size::byte>(destination, source, cpu.x);
    const bool low = low_digit_overflows(destination, source, binary.value);
    const bool high = binary.value > 0x99 || binary.codes.c;
    // With cpu.x clear, 0x42 minus 0x15 is 0x2d, which corrects to 0x27. The last term catches a
    // borrow made by the correction itself: 0x10 minus 0x0f leaves 0x01, and taking 6 from that
    // wraps to 0xfb, so the carry is set.
    return {binary.value - (low ? 0x06 : 0) - (high ? 0x60 : 0), high || (low && binary.value < 0x06)};
}

// Wraps a decimal function in the shape of the operation types above, so the register-pair
// handlers can use it. The size parameter is there only for that shape, as the work is on bytes.
template <auto operation>
struct DecimalOperation {
    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        const Decimal result = operation(destination, source);
        return commit_decimal(result.value, result.carry, result.carry);
    }
};

// With cpu.x clear, negating 0x25 gives 0xdb in binary and 0x75 after both corrections, with
// carry. N comes from bit 7 of the corrected byte here, not from the carry.
u32 negate_decimal(u32 operand) {
    const Decimal result = decimal_difference(0, operand);
    return commit_decimal(result.value, result.carry, is_negative(Size::byte, result.value));
}

// Negation is a subtraction from zero. With SubtractExtended it also takes in cpu.x and keeps the
// Z rule for multi-precision numbers.
template <class Op, Size size>
u32 subtract_from_zero(u32 operand) {
    return Op::template apply<size>(0, operand);
}

// ADDA, SUBA and CMPA work on the whole register, whatever the size of the source.
template <class Op, Size size, Mode source>
Resume op_to_address_register(u32 opcode) {
    note_previous_pc_for<source>();
    // The source is read before the register is changed, so any step the addressing mode makes on
    // that same register is already part of the sum.
    const u32 value = Operand<source, size>(y_field(opcode)).read();
    // A word source of 0x8000 acts as 0xffff8000.
    Op::apply_to_address(cpu.a(x_field(opcode)), sign_extended(size, value));
    return charge(cycles_to_register(source, size));
}

template <class Op, Size size, Mode destination>
Resume op_quick(u32 opcode) {
    note_previous_pc_for<destination>();
    combine<Op>(Operand<destination, size>(y_field(opcode)), quick_count(opcode));
    // A byte added to memory costs 4 + 4 cycles plus those of its operand, and a longword 8 + 4
    // plus its operand.
    return charge(by_size(size, 4, 8) + (is_memory(destination) ? 4 : 0) + operand_cycles(destination, size));
}

// There is no size parameter because the whole register changes in every case. No flags are set
// for Add and Subtract, the operations installed with it.
template <class Op>
Resume op_quick_to_address_register(u32 opcode) {
    Op::apply_to_address(cpu.a(y_field(opcode)), quick_count(opcode));
    return charge(8);
}

// Dy,Dx or -(Ay),-(Ax) or (Ay)+,(Ax)+: the forms that walk through long numbers.
template <class Op, Size size, Mode source, Mode destination, int cycles>
Resume op_register_pair(u32 opcode) {
    if constexpr (is_memory(source)) note_previous_pc();
    // The source is finished before the destination operand is formed. If both fields name the
    // same address register, the second access goes on from where the first left it, so a compare
    // of (A0)+ with (A0)+ looks at two neighbours.
    const u32 value = Operand<source, size>(y_field(opcode)).read();
    combine<Op>(Operand<destination, size>(x_field(opcode)), value);
    return charge(cycles);
}

template <Size size, Mode mode>
Resume op_clr(u32 opcode) {
    note_previous_pc_for<mode>();
    Operand<mode, size>(y_field(opcode)).write(0);
    cpu.flags.test<size>(0);
    return charge(by_size(size, 4, 6) + operand_cycles(mode, size));
}

template <Size size, Mode mode>
Resume op_tst(u32 opcode) {
    note_previous_pc_for<mode>();
    cpu.flags.test<size>(Operand<mode, size>(y_field(opcode)).read());
    return charge(4 + operand_cycles(mode, size));
}

// The flags can be taken from the narrow operand because widening keeps its sign and whether it is
// zero: 0x80 is negative as a byte, and so is 0xffffff80.
template <Size from>
u32 extend_sign(u32 operand) {
    cpu.flags.test<from>(operand);
    return sign_extended(from, operand);
}

template <Signedness signedness, Mode source>
Resume op_multiply(u32 opcode) {
    note_previous_pc_for<source>();
    const u32 multiplier = Operand<source, Size::word>(y_field(opcode)).read();
    u32& reg = cpu.d(x_field(opcode));
    // Two 16-bit factors always fit the 32-bit register, with 0xffff times 0xffff giving
    // 0xfffe0001, so there is no overflow to report. The product replaces the full register, and
    // the flags describe all 32 bits.
    reg = static_cast<u32>(product(signedness, Size::word, reg, multiplier));
    cpu.flags.test<Size::longword>(reg);
    return charge(70 + operand_cycles(source, Size::word));
}

// Division uses its own figures for indexed and immediate divisors; other modes share the common
// operand timing.
constexpr int divisor_cycles(Mode source) {
    if (source == Mode::indexed) return 12;
    if (source == Mode::immediate) return 4;
    return operand_cycles(source, Size::word);
}

// Kept apart from the handlers, which differ only in how they read the divisor.
template <Signedness signedness>
void divide(u32& reg, u32 divisor) {
    constexpr int cycles_until_zero_is_seen = 38;
    // This comes before the branches, so C is clear after a normal division, an overflow and a
    // zero divisor alike.
    cpu.flags.c = false;
    if (divisor == 0) {
        m68k_icount -= cycles_until_zero_is_seen;
        // The divisor has been read by now, and cpu.pc is handed over as it stands after that
        // read. The register keeps its dividend.
        m68000_exception(zero_divide_vector, cpu.pc);
        return;
    }
    m68k_icount -= signedness == Signedness::signed_operands ? 150 : 133;
    // The result is empty when the quotient does not fit 16 bits, as for 0x100000 divided by 1. V
    // is then set and the register stays unchanged, though the full cycles have been charged.
    if (const auto division = divided(signedness, Size::word, widened(signedness, reg), divisor)) {
        // 100007 divided by 10 leaves remainder 7 in the upper half and quotient 10000 in the
        // lower, or 0x00072710.
        reg = division->remainder << 16 | division->quotient;
        cpu.flags.test<Size::word>(division->quotient);
    } else {
        cpu.flags.v = true;
    }
}

template <Signedness signedness, Mode source>
Resume op_divide(u32 opcode) {
    note_previous_pc_for<source>();
    const u32 divisor = Operand<source, Size::word>(y_field(opcode)).read();
    m68k_icount -= divisor_cycles(source);
    divide<signedness>(cpu.d(x_field(opcode)), divisor);
    // Operand and division cycles were taken from m68k_icount directly, since a zero divisor costs
    // a different amount, so nothing is left for charge() to do.
    return Resume::while_cycles_remain;
}

template <class Op>
void install_to_address_register(Encoding encoding) {
    for_word_and_long([=]<Size size>() {
        for_each_mode<all_modes, size>([=]<Mode mode>() {
            // Size is a single bit here, bit 8, because the usual size field holds 11 to mark the
            // address-register form.
            install(encoding.with_field(8, 1, size == Size::longword).with(mode),
                    op_to_address_register<Op, size, mode>);
        });
    });
}

template <class Op>
void install_quick(Encoding encoding) {
    for_each_form<alterable_data_modes>(
        [=]<Size size, Mode mode>() { install(encoding.with(size).with(mode), op_quick<Op, size, mode>); });
    // Address registers are installed apart from the data modes. All three sizes share one
    // handler, as they do the same work.
    for_each_size([=]<Size size>() {
        install(encoding.with(size).with(Mode::address_register), op_quick_to_address_register<Op>);
    });
}

template <class Op, Size size, Mode mode, int cycles>
void install_register_pairs(Encoding encoding) {
    // Both mode sets hold the same single mode, so mixed pairs such as Dy,-(Ax) are not installed.
    for_each_mode_pair<ModeSet{mode}, ModeSet{mode}, size>([=]<Mode source, Mode destination>() {
        install(encoding.with(size).with_register_pair(source, destination),
                op_register_pair<Op, size, source, destination, cycles>);
    });
}

// Bit 3 chooses between Dy,Dx and -(Ay),-(Ax).
template <class Op, Size size, int register_cycles, int memory_cycles>
void install_extended(Encoding encoding) {
    install_register_pairs<Op, size, Mode::data_register, register_cycles>(encoding.with_field(3, 1, 0));
    install_register_pairs<Op, size, Mode::pre_decrement, memory_cycles>(encoding.with_field(3, 1, 1));
}

void install_two_operand_arithmetic() {
    install_to_data_register<Add, all_modes>("1101 ddd0 ss mmmrrr");
    install_from_data_register<Add>("1101 ddd1 ss mmmrrr");
    install_to_address_register<Add>("1101 aaas 11 mmmrrr");
    install_with_immediate<Add>("0000 0110 ss mmmrrr");
    install_quick<Add>("0101 qqq0 ss mmmrrr");

    install_to_data_register<Subtract, all_modes>("1001 ddd0 ss mmmrrr");
    install_from_data_register<Subtract>("1001 ddd1 ss mmmrrr");
    install_to_address_register<Subtract>("1001 aaas 11 mmmrrr");
    install_with_immediate<Subtract>("0000 0100 ss mmmrrr");
    install_quick<Subtract>("0101 qqq1 ss mmmrrr");

    // Compare has no form with a data register as destination operand in memory: among its
    // patterns, those with bit 8 set serve (Ay)+,(Ax)+ and the longword address compare.
    install_to_data_register<Compare, all_modes>("1011 ddd0 ss mmmrrr");
    install_to_address_register<Compare>("1011 aaas 11 mmmrrr");
    install_with_immediate<Compare>("0000 1100 ss mmmrrr");

    for_each_size([]<Size size>() {
        // by_size() is evaluated at compile time here, since the cycles are template arguments: 4
        // for byte and word registers, 8 for longwords, and 18 or 30 in memory.
        install_extended<AddExtended, size, by_size(size, 4, 8), by_size(size, 18, 30)>(
            "1101 xxx1 ss 00myyy");
        install_extended<SubtractExtended, size, by_size(size, 4, 8), by_size(size, 18, 30)>(
            "1001 xxx1 ss 00myyy");
        install_register_pairs<Compare, size, Mode::post_increment, by_size(size, 12, 20)>(
            "1011 xxx1 ss 001yyy");
    });
    // Decimal arithmetic exists for bytes only, so the size bits are fixed at 00.
    install_extended<DecimalOperation<decimal_sum>, Size::byte, 6, 18>("1100 xxx1 00 00myyy");
    install_extended<DecimalOperation<decimal_difference>, Size::byte, 6, 18>("1000 xxx1 00 00myyy");
}

void install_one_operand_arithmetic() {
    for_each_form<alterable_data_modes>([]<Size size, Mode mode>() {
        constexpr int cycles = by_size(size, 4, 6);
        install(Encoding("0100 0000 ss mmmrrr").with(size).with(mode),
                op_in_place<subtract_from_zero<SubtractExtended, size>, size, mode, cycles>);
        install(Encoding("0100 0100 ss mmmrrr").with(size).with(mode),
                op_in_place<subtract_from_zero<Subtract, size>, size, mode, cycles>);
        install(Encoding("0100 0010 ss mmmrrr").with(size).with(mode), op_clr<size, mode>);
        install(Encoding("0100 1010 ss mmmrrr").with(size).with(mode), op_tst<size, mode>);
    });
    // NBCD is kept out of the loop above because it has a single size, and its base cost depends
    // on memory or register instead.
    for_each_mode<alterable_data_modes, Size::byte>([]<Mode mode>() {
        constexpr int cycles = is_memory(mode) ? 8 : 6;
        install(Encoding("0100 1000 00 mmmrrr").with(mode),
                op_in_place<negate_decimal, Size::byte, mode, cycles>);
    });
    // This core is more lenient than the chip: TST takes an address register, and EXT.L ignores bit 8.
    install("0100 1010 01 001aaa", op_tst<Size::word, Mode::address_register>);
    install("0100 1010 10 001aaa", op_tst<Size::longword, Mode::address_register>);
    // The operand size is that of the result, while the template argument of extend_sign names the
    // narrower source.
    install("0100 1000 10 000ddd", op_in_place<extend_sign<Size::byte>, Size::word, Mode::data_register, 4>);
    install("0100 100x 11 000ddd",
            op_in_place<extend_sign<Size::word>, Size::longword, Mode::data_register, 4>);
}

}  // namespace

// Bit 8 selects signed or unsigned in both groups. Their size bits of 11 keep them clear of the
// decimal instructions, which share the leading digits 1100 and 1000 but have 00 there.
void install_arithmetic() {
    install_two_operand_arithmetic();
    install_one_operand_arithmetic();
    for_each_mode<data_modes, Size::word>([]<Mode mode>() {
        install(Encoding("1100 ddd0 11 mmmrrr").with(mode), op_multiply<Signedness::unsigned_operands, mode>);
        install(Encoding("1100 ddd1 11 mmmrrr").with(mode), op_multiply<Signedness::signed_operands, mode>);
        install(Encoding("1000 ddd0 11 mmmrrr").with(mode), op_divide<Signedness::unsigned_operands, mode>);
        install(Encoding("1000 ddd1 11 mmmrrr").with(mode), op_divide<Signedness::signed_operands, mode>);
    });
}

}  // namespace qova::m68000
