// The 68020 core's tables by opcode word, which serve all four variants, and the rows they are built from.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/types.h"
#include "cpu/m68020/opcode_row.h"

namespace qova::m68020 {

extern std::array<Handler, m68k::opcode_count> m68020_jump_table;
extern std::array<std::array<u8, m68k::opcode_count>, column_count> m68020_opcode_cycles;

// Fills both tables, the first time it is called.
void m68020_build_jump_table();

// The rows of all families, the most general first. Where two claim an opcode, the later one has it.
std::vector<M68020OpcodeRow> m68020_opcode_rows();

// ILLEGAL, and every opcode that no row claims.
void m68020_op_illegal();

// Each family is the file of that name in instructions/.
using Family = std::span<const M68020OpcodeRow>;
extern const Family add_subtract_rows;
extern const Family address_rows;
extern const Family bit_rows;
extern const Family bit_field_rows;
extern const Family bounds_rows;
extern const Family compare_rows;
extern const Family conditional_rows;
extern const Family decimal_rows;
extern const Family jump_rows;
extern const Family logic_rows;
extern const Family move_rows;
extern const Family multiply_divide_rows;
extern const Family one_operand_rows;
extern const Family shift_rows;
extern const Family special_move_rows;
extern const Family status_move_rows;
extern const Family system_rows;

}  // namespace qova::m68020
