// Spreads the opcode rows of the 68020 core over its jump table and its cycle tables.
#include "cpu/m68020/opcode_table.h"

#include <algorithm>
#include <bit>

#include "cpu/m68k/arithmetic.h"

namespace qova::m68020 {

// Turns the families' mask-and-match rows into flat arrays indexed by the whole opcode word, so
// that finding a handler or a cycle count takes one lookup. The rows are gathered, ordered from
// general to specific and then written out in turn, each overwriting what an earlier one left. A
// flag makes the build happen once.
std::array<Handler, m68k::opcode_count> m68020_jump_table;
std::array<std::array<u8, m68k::opcode_count>, column_count> m68020_opcode_cycles;

namespace {

bool m68020_jump_table_built = false;

bool shifts_by_constant(u32 opcode) {
    const bool is_register_form = (opcode & 0x00c0) != 0x00c0;
    return (opcode & 0xf020) == 0xe000 && is_register_form;
}

void enter(const M68020OpcodeRow& row, u32 opcode) {
    Cycles cycles = row.cycles;
    // For 0xe188, bits 11-9 are 0, which counts as 8 places, so both columns gain 16 cycles.
    if (shifts_by_constant(opcode)) {
        // The 68000 and the 68010 have no barrel shifter, and take two cycles a place.
        cycles[0] += 2 * m68k::quick_count(opcode);
        cycles[1] += 2 * m68k::quick_count(opcode);
    }
    m68020_jump_table[opcode] = row.handler;
    for (int column = 0; column < column_count; ++column) {
        m68020_opcode_cycles[column][opcode] = cycles[column];
    }
}

}  // namespace

std::vector<M68020OpcodeRow> m68020_opcode_rows() {
    std::vector<M68020OpcodeRow> rows;
    for (const Family family :
         {add_subtract_rows, address_rows, bit_rows, bit_field_rows, bounds_rows, compare_rows,
          conditional_rows, decimal_rows, jump_rows, logic_rows, move_rows, multiply_divide_rows,
          one_operand_rows, shift_rows, special_move_rows, status_move_rows, system_rows}) {
        rows.insert(rows.end(), family.begin(), family.end());
    }
    // A mask with fewer bits set matches more opcodes, so its row must come first for a narrower
    // one to overwrite it. Rows with equally many bits keep the order of the family list.
    std::ranges::stable_sort(rows, {}, [](const M68020OpcodeRow& row) { return std::popcount(row.mask); });
    return rows;
}

void m68020_build_jump_table() {
    if (m68020_jump_table_built) return;
    m68020_jump_table_built = true;
    m68020_jump_table.fill(m68020_op_illegal);
    for (const M68020OpcodeRow& row : m68020_opcode_rows()) {
        m68k::for_each_opcode(row.mask, row.match, [&](u32 opcode) { enter(row, opcode); });
    }
}

}  // namespace qova::m68020
