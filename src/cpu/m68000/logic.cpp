// The 68000's logical and single-bit instructions.
#include <functional>

#include "cpu/m68000/core.h"
#include "cpu/m68000/forms.h"
#include "cpu/m68000/operand.h"
#include "cpu/m68k/arithmetic.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

// The logical operations and TAS set their flags through commit(), which tests a value as a move
// does and returns it. AND, OR and EOR are types for the shared two-operand forms, NOT and TAS are
// plain functions for op_in_place, and the bit instructions have a handler of their own that
// touches Z alone. install_logic() enters them in the jump table by opcode pattern and addressing
// mode.
template <Size size>
u32 commit(u32 value) {
    cpu.flags.test<size>(value);
    return value;
}

template <class Function, int long_immediate_cycles>
struct Logical {
    static constexpr int long_immediate_to_register_cycles = long_immediate_cycles;

    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit<size>(Function{}(destination, source));
    }
};

using And = Logical<std::bit_and<u32>, 14>;
using Or = Logical<std::bit_or<u32>, 16>;
using ExclusiveOr = Logical<std::bit_xor<u32>, 16>;

template <Size size>
u32 complement(u32 operand) {
    return commit<size>(~operand);
}

u32 test_and_set(u32 operand) {
    // The flags describe the byte as it was before bit 7 is set: 0x00 sets Z and is written back
    // as 0x80.
    return commit<Size::byte>(operand) | 0x80;
}

constexpr int bit_cycles(BitOperation operation, Mode number, Mode destination) {
    const int for_number = number == Mode::immediate ? 4 : 0;
    if (destination != Mode::data_register) {
        return for_number + (operation == BitOperation::test ? 4 : 8) +
               operand_cycles(destination, Size::byte);
    }
    // Indexed by the operation's value, so the order must match BitOperation. BCLR with an
    // immediate number takes 4 + 10 = 14 cycles.
    constexpr int in_register[] = {6, 8, 10, 8};  // BTST, BCHG, BCLR, BSET
    return for_number + in_register[static_cast<int>(operation)];
}

// The bit lies in the whole of a data register, or in one byte anywhere else.
template <BitOperation operation, Mode number, Mode destination>
Resume op_bit(u32 opcode) {
    constexpr Size size = destination == Mode::data_register ? Size::longword : Size::byte;
    note_previous_pc_for<destination>();
    // The number wraps at the operand's width: 35 picks bit 3 of a data register, and 10 picks bit
    // 2 of a byte in memory. An immediate number is fetched here, ahead of the destination's
    // extension words.
    const u32 bit = 1u << Operand<number, Size::word>(x_field(opcode)).read() % bits_in(size);
    const Operand<destination, size> operand(y_field(opcode));
    const u32 value = operand.read();
    // Z tells of the bit before it is altered, and N, V and C keep their values.
    cpu.flags.set_z((value & bit) == 0);
    if constexpr (operation != BitOperation::test) operand.write(with_bits_altered(operation, value, bit));
    return charge(bit_cycles(operation, number, destination));
}

template <BitOperation operation, ModeSet destinations>
void install_bit_operation() {
    for_each_mode<destinations, Size::byte>([]<Mode mode>() {
        install(Encoding("0000 ddd1 oo mmmrrr").with_field(6, 2, operation).with(mode),
                op_bit<operation, Mode::data_register, mode>);
        // BTST can test immediate data with a bit number from a register, but not with an
        // immediate number.
        if constexpr (mode != Mode::immediate) {
            install(Encoding("0000 1000 oo mmmrrr").with_field(6, 2, operation).with(mode),
                    op_bit<operation, Mode::immediate, mode>);
        }
    });
}

}  // namespace

void install_logic() {
    install_to_data_register<And, data_modes>("1100 ddd0 ss mmmrrr");
    install_from_data_register<And>("1100 ddd1 ss mmmrrr");
    install_with_immediate<And>("0000 0010 ss mmmrrr");

    install_to_data_register<Or, data_modes>("1000 ddd0 ss mmmrrr");
    install_from_data_register<Or>("1000 ddd1 ss mmmrrr");
    install_with_immediate<Or>("0000 0000 ss mmmrrr");

    install_from_data_register<ExclusiveOr, alterable_data_modes>("1011 ddd1 ss mmmrrr");
    install_with_immediate<ExclusiveOr>("0000 1010 ss mmmrrr");

    for_each_form<alterable_data_modes>([]<Size size, Mode mode>() {
        install(Encoding("0100 0110 ss mmmrrr").with(size).with(mode),
                op_in_place<complement<size>, size, mode, by_size(size, 4, 6)>);
    });
    for_each_mode<alterable_data_modes, Size::byte>([]<Mode mode>() {
        constexpr int cycles = is_memory(mode) ? 14 : 4;
        install(Encoding("0100 1010 11 mmmrrr").with(mode),
                op_in_place<test_and_set, Size::byte, mode, cycles>);
    });

    // BTST writes nothing, so it also admits operands that cannot be altered.
    install_bit_operation<BitOperation::test, data_modes>();
    install_bit_operation<BitOperation::change, alterable_data_modes>();
    install_bit_operation<BitOperation::clear, alterable_data_modes>();
    install_bit_operation<BitOperation::set, alterable_data_modes>();
}

}  // namespace qova::m68000
