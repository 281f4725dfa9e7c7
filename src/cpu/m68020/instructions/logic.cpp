// AND, OR, EOR and NOT, with their immediate forms.
#include <functional>

#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr SizedTiming to_register_cycles = {
  // Dn    An (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X) #
    "4/4/2 -  8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 12/12/7 14/14/9 10/8/4",
    "4/4/2 -  8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 12/12/7 14/14/9 10/8/4",
    "6/6/2 -  14/14/6 14/14/6 16/16/7 18/18/7 20/20/9 18/18/6 22/22/6 18/18/7 20/20/9 16/14/6",
};
constexpr SizedTiming to_memory_cycles = {
  // Dn An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "-  -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "-  -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "-  -  20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
constexpr SizedTiming eor_cycles = {
  // Dn    An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "4/4/2 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "4/4/2 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "8/6/2 -  20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
constexpr SizedTiming not_cycles = {
  // Dn    An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "4/4/2 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "4/4/2 -  12/12/8 12/12/8 14/14/9 16/16/9 18/18/11 16/16/8 20/20/8",
    "6/6/2 -  20/20/8 20/20/8 22/22/9 24/24/9 26/26/11 24/24/8 28/28/8",
};
constexpr SizedTiming andi_cycles = {
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "8/8/2   -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8",
    "8/8/2   -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8",
    "14/14/2 -  28/28/8 28/28/8 30/30/9 32/32/9 34/34/11 32/32/8 36/36/8",
};
constexpr SizedTiming ori_eori_cycles = {
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L
    "8/8/2   -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8",
    "8/8/2   -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8",
    "16/14/2 -  28/28/8 28/28/8 30/30/9 32/32/9 34/34/11 32/32/8 36/36/8",
};
// clang-format on

template <class Function>
struct Logical {
    template <Size size>
    static u32 apply(u32 destination, u32 source) {
        return commit_tested<size>(Function{}(destination, source));
    }
};

using And = Logical<std::bit_and<u32>>;
using Or = Logical<std::bit_or<u32>>;
using ExclusiveOr = Logical<std::bit_xor<u32>>;

template <Size size>
u32 complement(u32 operand) {
    return commit_tested<size>(~operand);
}

constexpr void describe(RowWriter& rows) {
    add_to_data_register<And, to_register_cycles>(rows, "1100 ddd0 ss mmmrrr");
    add_to_operand<And, Mode::data_register, to_memory_cycles>(rows, "1100 ddd1 ss mmmrrr");
    add_to_operand<And, Mode::immediate, andi_cycles>(rows, "0000 0010 ss mmmrrr");

    add_to_data_register<Or, to_register_cycles>(rows, "1000 ddd0 ss mmmrrr");
    add_to_operand<Or, Mode::data_register, to_memory_cycles>(rows, "1000 ddd1 ss mmmrrr");
    add_to_operand<Or, Mode::immediate, ori_eori_cycles>(rows, "0000 0000 ss mmmrrr");

    add_to_operand<ExclusiveOr, Mode::data_register, eor_cycles>(rows, "1011 ddd1 ss mmmrrr");
    add_to_operand<ExclusiveOr, Mode::immediate, ori_eori_cycles>(rows, "0000 1010 ss mmmrrr");

    rows.add_forms<not_cycles>("0100 0110 ss mmmrrr", []<Size size, Mode mode>() {
        return op_in_place<complement<size>, size, mode>;
    });
}

}  // namespace

constinit const Family logic_rows = rows_of<describe>;

}  // namespace qova::m68020
