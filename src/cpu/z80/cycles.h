// What each Z80 instruction costs, in T-states. A prefixed instruction is charged wholly from its own table.
#pragma once

#include "cpu/z80/flags.h"
#include "cpu/z80/opcode.h"

namespace qova::z80 {

// Conditional instructions have the time they take when they do not branch.
// clang-format off
inline constexpr ByteTable z80_cycles_op = {
//  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
     4, 10,  7,  6,  4,  4,  7,  4,  4, 11,  7,  6,  4,  4,  7,  4,  // 0x
     8, 10,  7,  6,  4,  4,  7,  4, 12, 11,  7,  6,  4,  4,  7,  4,  // 1x
     7, 10, 16,  6,  4,  4,  7,  4,  7, 11, 16,  6,  4,  4,  7,  4,  // 2x
     7, 10, 13,  6, 11, 11, 10,  4,  7, 11, 13,  6,  4,  4,  7,  4,  // 3x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 4x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 5x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 6x
     7,  7,  7,  7,  7,  7,  4,  7,  4,  4,  4,  4,  4,  4,  7,  4,  // 7x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 8x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 9x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Ax
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Bx
     5, 10, 10, 10, 10, 11,  7, 11,  5, 10, 10,  0, 10, 17,  7, 11,  // Cx
     5, 10, 10, 11, 10, 11,  7, 11,  5,  4, 10, 11, 10,  0,  7, 11,  // Dx
     5, 10, 10, 19, 10, 11,  7, 11,  5,  4, 10,  4, 10,  0,  7, 11,  // Ex
     5, 10, 10,  4, 10, 11,  7, 11,  5,  6, 10,  4, 10,  0,  7, 11,  // Fx
};
// clang-format on

inline constexpr ByteTable z80_cycles_cb = tabulate([](Opcode op) {
    if (op.z != at_hl) return 8;
    return op.group == 1 ? 12 : 15;
});

constexpr bool is_block_instruction(Opcode op) {
    return op.group == 2 && op.y >= 4 && op.z < 4;
}

inline constexpr ByteTable z80_cycles_ed = tabulate([](Opcode op) {
    if (is_block_instruction(op)) return 16;
    if (op.group != 1) return 8;
    constexpr int by_column[] = {12, 12, 15, 20, 8, 8, 8};     // IN, OUT, ADC and SBC, LD, NEG, RETN, IM
    constexpr int last_column[] = {9, 9, 9, 9, 18, 18, 8, 8};  // I and R, RRD and RLD, undefined
    return op.z < 7 ? by_column[op.z] : last_column[op.y];
});

inline constexpr ByteTable z80_cycles_xy = tabulate([](Opcode op) {
    if (op.byte == prefix_cb) return 0;
    if (uses_memory_operand(op)) return op.byte == 0x34 || op.byte == 0x35 ? 23 : 19;
    if (uses_half_of_hl(op)) return 9;
    return uses_hl(op) ? z80_cycles_op[op.byte] + 4 : 4;
});

inline constexpr ByteTable z80_cycles_xycb = tabulate([](Opcode op) { return op.group == 1 ? 20 : 23; });

// On top of the above when a branch is taken or a block instruction repeats. The RST entries are the delay
// of an interrupt response.
inline constexpr ByteTable z80_cycles_extra = tabulate([](Opcode op) {
    if (op.byte == opcode_djnz || (op.group == 0 && op.z == 0 && op.y >= 4)) return 5;
    if (is_block_instruction(op) && op.y >= 6) return 5;
    constexpr int last_group[] = {6, 0, 0, 0, 7, 0, 0, 2};  // RET cc, CALL cc, RST
    return op.group == 3 ? last_group[op.z] : 0;
});

enum CycleTable { cycles_op, cycles_cb, cycles_ed, cycles_xy, cycles_xycb, cycles_extra };

// The tables in force: a board with wait states replaces them.
inline std::array<const u8*, 6> z80_cycle_tables = {
    z80_cycles_op.data(), z80_cycles_cb.data(),   z80_cycles_ed.data(),
    z80_cycles_xy.data(), z80_cycles_xycb.data(), z80_cycles_extra.data(),
};

inline int cost(CycleTable table, u8 opcode) {
    return z80_cycle_tables[table][opcode];
}

}  // namespace qova::z80
