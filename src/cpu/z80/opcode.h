// The fields of a Z80 opcode byte. The instruction set is regular in them, so a handler is a template over
// its opcode and decodes at compile time.
#pragma once

#include <array>
#include <utility>

#include "base/types.h"

namespace qova::z80 {

//   7 6 5 4 3 2 1 0
//   group  y     z
//       pair q
struct Opcode {
    constexpr Opcode(unsigned byte)
        : byte(byte), group(byte >> 6), y(byte >> 3 & 7), z(byte & 7), pair(y >> 1), q(y & 1) {}

    u8 byte;
    int group;
    int y;
    int z;
    int pair;
    bool q;
};

// What y and z name where they are 8-bit operands.
enum Operand { reg_b, reg_c, reg_d, reg_e, reg_h, reg_l, at_hl, reg_a };

// What the pair field names. PUSH and POP have AF in place of SP.
enum Pair { pair_bc, pair_de, pair_hl, pair_sp };

// The register that stands where an instruction says HL: a DD or FD prefix changes it.
enum class Index { hl, ix, iy };

constexpr u8 opcode_nop = 0x00;
constexpr u8 opcode_djnz = 0x10;
constexpr u8 opcode_jr = 0x18;
constexpr u8 opcode_jr_nz = 0x20;
constexpr u8 opcode_ld_sp = 0x31;
constexpr u8 opcode_halt = 0x76;
constexpr u8 opcode_jp_nz = 0xc2;
constexpr u8 opcode_jp = 0xc3;
constexpr u8 opcode_rst_00 = 0xc7;
constexpr u8 opcode_call = 0xcd;
constexpr u8 opcode_ei = 0xfb;
constexpr u8 opcode_rst_38 = 0xff;
constexpr u8 prefix_cb = 0xcb;
constexpr u8 prefix_dd = 0xdd;
constexpr u8 prefix_ed = 0xed;
constexpr u8 prefix_fd = 0xfd;

constexpr bool is_half_of_hl(int operand) {
    return operand == reg_h || operand == reg_l;
}

// Whether the instruction has (HL) as an 8-bit operand.
constexpr bool uses_memory_operand(Opcode op) {
    switch (op.group) {
    case 0: return op.z >= 4 && op.z <= 6 && op.y == at_hl;
    case 1: return (op.y == at_hl) != (op.z == at_hl);
    case 2: return op.z == at_hl;
    default: return false;
    }
}

// Whether it has H or L as an operand, and not (HL) beside it.
constexpr bool uses_half_of_hl(Opcode op) {
    if (uses_memory_operand(op)) return false;
    switch (op.group) {
    case 0: return op.z >= 4 && op.z <= 6 && is_half_of_hl(op.y);
    case 1: return is_half_of_hl(op.y) || is_half_of_hl(op.z);
    case 2: return is_half_of_hl(op.z);
    default: return false;
    }
}

// Whether it works on HL as a whole. EX DE,HL and EXX do, but no prefix changes them.
constexpr bool uses_hl(Opcode op) {
    // clang-format off
    switch (op.byte) {
    case 0x09: case 0x19: case 0x29: case 0x39:  // ADD HL,rr
    case 0x21: case 0x22: case 0x2a:             // LD
    case 0x23: case 0x2b:                        // INC, DEC
    case 0xe1: case 0xe3: case 0xe5:             // POP, EX (SP), PUSH
    case 0xe9: case 0xf9: return true;           // JP (HL), LD SP,HL
    default: return false;
    }
    // clang-format on
}

constexpr bool has_indexed_form(Opcode op) {
    return uses_memory_operand(op) || uses_half_of_hl(op) || uses_hl(op) || op.byte == prefix_cb;
}

using Handler = void (*)();
using HandlerTable = std::array<Handler, 256>;

// A table of what `select.operator()<byte>()` gives for each byte.
template <class Select>
constexpr HandlerTable make_handler_table(Select select) {
    return [&]<unsigned... byte>(std::integer_sequence<unsigned, byte...>) {
        return HandlerTable{select.template operator()<byte>()...};
    }
    (std::make_integer_sequence<unsigned, 256>{});
}

extern const HandlerTable z80_op_table;
extern const HandlerTable z80_cb_table;
extern const HandlerTable z80_ed_table;
extern const HandlerTable z80_xycb_table;

// The unprefixed instructions at the times now in force: z80_op_table itself, until a board replaces their
// cycle table.
extern HandlerTable timed_op_table;
void retime_op_table();

}  // namespace qova::z80
