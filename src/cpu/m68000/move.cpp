// MOVE, MOVEA and MOVEQ on the 68000.
#include "cpu/m68000/core.h"
#include "cpu/m68000/operand.h"
#include "cpu/m68k/arithmetic.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

// MOVE reads its source, sets the flags from the value and writes it to the destination, the
// cycles being a base of 4 plus those of both operands. The source is dealt with first since its
// extension words precede the destination's. install_moves() enters a handler for each size and
// pair of modes, with MOVEA and MOVEQ handled apart.
template <Size size, Mode source, Mode destination>
Resume op_move(u32 opcode) {
    note_previous_pc_for<source, destination>();
    const u32 value = Operand<source, size>(y_field(opcode)).read();
    cpu.flags.test<size>(value);
    Operand<destination, size>(x_field(opcode)).write(value);
    return charge(4 + operand_cycles(source, size) + operand_cycles(destination, size));
}

template <Size size, Mode source>
Resume op_movea(u32 opcode) {
    note_previous_pc_for<source>();
    const u32 value = Operand<source, size>(y_field(opcode)).read();
    // A word fills the whole register, so 0x8000 becomes 0xFFFF8000, and the flags stay as they
    // were.
    cpu.a(x_field(opcode)) = sign_extended(size, value);
    return charge(4 + operand_cycles(source, size));
}

Resume op_moveq(u32 opcode) {
    // The data is the opcode's low byte: 0x72FF puts 0xFFFFFFFF in D1 and sets N.
    cpu.d(x_field(opcode)) = sign_extended(Size::byte, opcode);
    cpu.flags.test<Size::byte>(opcode);
    return charge(4);
}

}  // namespace

void install_moves() {
    // This core is more lenient than the chip: MOVE.B takes an address register, and MOVEQ ignores bit 8.
    for_each_size([]<Size size>() {
        for_each_mode_pair<all_modes, alterable_data_modes, size>([]<Mode source, Mode destination>() {
            install(Encoding("00ss rrrmmm mmmrrr")
                        .with_move_size(size)
                        .with(source)
                        .with_move_destination(destination),
                    op_move<size, source, destination>);
        });
    });
    for_word_and_long([]<Size size>() {
        for_each_mode<all_modes, size>([]<Mode source>() {
            install(Encoding("00ss aaa001 mmmrrr").with_move_size(size).with(source), op_movea<size, source>);
        });
    });
    install("0111 ddd x vvvvvvvv", op_moveq);
}

}  // namespace qova::m68000
