// Behind the prefix CB: rotates, shifts and single bits, on a register, on (HL) or on (IX+d).
#include "cpu/z80/alu.h"
#include "cpu/z80/context.h"

namespace qova::z80 {
namespace {

enum Group { group_shift, group_bit, group_res, group_set };

template <Opcode op>
u8 changed(u8 value, u8& f) {
    if constexpr (op.group == group_shift) return shift<op.y>(value, f);
    return op.group == group_set ? value | 1 << op.y : value & ~(1 << op.y);
}

void test_bit(u8 value, int index) {
    flags() = (flags() & flag_c) | flag_h | z80_flags_bit[value & 1 << index];
}

template <Opcode op>
[[gnu::flatten]] void plain_instruction() {
    if constexpr (op.group == group_bit) {
        test_bit(read_operand<op.z>(), op.y);
    } else {
        modify_operand<op.z>(changed<op>);
    }
}

// These always work on memory. Where the opcode names a register, it gets a copy of the result.
template <Opcode op>
void indexed_instruction() {
    const u16 address = z80_indexed_address;
    const u8 value = Bus::read<u8>(address);
    if constexpr (op.group == group_bit) {
        test_bit(value, op.y);
        flags() = (flags() & ~flags_53) | (address >> 8 & flags_53);
    } else {
        const u8 result = changed<op>(value, flags());
        if constexpr (op.z != at_hl) register8<op.z>() = result;
        Bus::write<u8>(address, result);
    }
}

}  // namespace

constexpr HandlerTable z80_cb_table =
    make_handler_table([]<Opcode op>() -> Handler { return plain_instruction<op>; });

constexpr HandlerTable z80_xycb_table =
    make_handler_table([]<Opcode op>() -> Handler { return indexed_instruction<op>; });

}  // namespace qova::z80
