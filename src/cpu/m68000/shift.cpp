// The 68000's shifts and rotates.
#include "cpu/m68k/shift.h"

#include "cpu/m68000/core.h"
#include "cpu/m68000/forms.h"
#include "cpu/m68000/operand.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

// The old X goes in as an input and is replaced only after the result is known. When
// changes_extend says no for this kind and count, X keeps its value while the other flags still
// change.
template <Shift kind, Size size>
u32 shift(u32 operand, u32 count) {
    const Result result = shifted<kind, size>(operand, count, cpu.x);
    cpu.flags.set_from<size>(result);
    if (changes_extend(kind, count)) cpu.x = result.codes.c;
    return result.value;
}

template <Shift kind, Size size>
void shift_register(u32 opcode, u32 count) {
    const Operand<Mode::data_register, size> operand(y_field(opcode));
    operand.write(shift<kind, size>(operand.read(), count));
}

// A word shifted by 3 costs 6 + 2 * 3 = 12 cycles, a long 8 + 2 * 3 = 14.
constexpr int shift_cycles(Size size, u32 count) {
    return by_size(size, 6, 8) + 2 * static_cast<int>(count);
}

template <Shift kind, Size size>
Resume op_shift_by_constant(u32 opcode) {
    const u32 count = quick_count(opcode);
    shift_register<kind, size>(opcode, count);
    return charge(shift_cycles(size, count));
}

template <Shift kind, Size size>
Resume op_shift_by_register(u32 opcode) {
    // The count is copied and masked before anything is written, so one register can serve as both
    // count and operand. The cycles follow the masked count, not the whole register.
    const u32 count = cpu.d(x_field(opcode)) & largest_shift_count;
    shift_register<kind, size>(opcode, count);
    return charge(shift_cycles(size, count));
}

// Doubling costs the same at every size.
template <Size size>
Resume op_asl_by_one(u32 opcode) {
    shift_register<Shift::asl, size>(opcode, 1);
    // By shift_cycles a long would cost 8 + 2 = 10 here.
    return charge(8);
}

template <Shift kind>
u32 shift_memory_word(u32 operand) {
    return shift<kind, Size::word>(operand, 1);
}

template <Shift kind>
void install_shift() {
    for_each_size([]<Size size>() {
        install(Encoding("1110 cccd ss 0tt rrr").with_register_shift(kind).with(size),
                op_shift_by_constant<kind, size>);
        install(Encoding("1110 cccd ss 1tt rrr").with_register_shift(kind).with(size),
                op_shift_by_register<kind, size>);
    });
    // Size bits of 11, which no register form uses, mark the memory form. It has no count field:
    // the shift is by one place.
    for_each_mode<alterable_memory_modes, Size::word>([]<Mode mode>() {
        install(Encoding("1110 0ttd 11 mmmrrr").with_memory_shift(kind).with(mode),
                op_in_place<shift_memory_word<kind>, Size::word, mode, 8>);
    });
}

}  // namespace

void install_shifts() {
    for_each_value<Shift, shift_kind_count>([]<Shift kind>() { install_shift<kind>(); });
    // The ASL by constant pattern installed above also matches these opcodes, with ccc 001, d 1
    // and tt 00, so this loop must come second to take them over.
    for_each_size(
        []<Size size>() { install(Encoding("1110 0011 ss 000 rrr").with(size), op_asl_by_one<size>); });
}

}  // namespace qova::m68000
