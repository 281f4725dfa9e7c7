// MOVE, MOVEA and MOVEQ.
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// A move costs as much as MOVEQ, plus a cell from each of these two tables.
// clang-format off
constexpr SizedTiming source_cycles = {
  // Dn    An    (An)  (An)+ -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X) #
    "0/0/0 -     4/4/4 4/4/4 6/6/5   8/8/5   10/10/7 8/8/4   12/12/4 8/8/5   10/10/7 4/4/2",
    "0/0/0 0/0/0 4/4/4 4/4/4 6/6/5   8/8/5   10/10/7 8/8/4   12/12/4 8/8/5   10/10/7 4/4/2",
    "0/0/0 0/0/0 8/8/4 8/8/4 10/10/5 12/12/5 14/14/7 12/12/4 16/16/4 12/12/5 14/14/7 8/8/4",
};
// A dash marks a mode that the size cannot use: there is no byte move to An. The PC-relative and
// immediate columns are missing because those modes can only be sources.
constexpr SizedTiming destination_cycles = {
  // Dn    An    (An)  (An)+ -(An)  d(An)   d(An,X) abs.W   abs.L
    "0/0/0 -     4/4/2 4/4/2 4/4/3  8/8/3   10/10/5 8/8/2   12/12/4",
    "0/0/0 0/0/0 4/4/2 4/4/2 4/4/3  8/8/3   10/10/5 8/8/2   12/12/4",
    "0/0/0 0/0/0 8/8/2 8/8/2 8/10/3 12/12/3 14/14/5 12/12/2 16/16/4",
};
// clang-format on

constexpr Cycles moveq_cycles = {4, 4, 2};

// MOVE.W (An),(An) adds 4/4/2, 4/4/4 and 4/4/2, which gives 12/12/8.
constexpr Cycles move_cycles(Size size, Mode source, Mode destination) {
    Cycles total = moveq_cycles;
    for (const Cycles& cell :
         {source_cycles.of(size).of(source), destination_cycles.of(size).of(destination)}) {
        for (int column = 0; column < column_count; ++column) total[column] += cell[column];
    }
    return total;
}

template <Size size, Mode source, Mode destination>
void op_move() {
    // The source has to be read in full first: its extension words precede the destination's, and
    // its post-increment or pre-decrement must show when both sides use the same register.
    const u32 value = read_operand<source, size>();
    if constexpr (destination == Mode::address_register) {
        // MOVEA.W fills the whole register, so 0x8000 becomes 0xffff8000, and the condition codes
        // stay as they were.
        cpu.a(rx()) = sign_extended(size, value);
    } else {
        Operand<destination, size>(rx()).write(value);
        commit_tested<size>(value);
    }
}

void op_moveq() {
    // The data is the low byte of the opcode: 0xff loads 0xffffffff and sets N.
    cpu.d(rx()) = commit_tested<Size::longword>(sign_extended(Size::byte, cpu.ir));
}

template <Size size>
constexpr void describe_size(RowWriter& rows) {
    // The tables also decide which opcodes exist, so filling or blanking a cell adds or removes
    // instructions.
    constexpr ModeSet sources = source_cycles.of(size).modes;
    constexpr ModeSet destinations = destination_cycles.of(size).modes;
    for_each_mode_pair<sources, destinations, size>([&]<Mode source, Mode destination>() {
        // The destination field holds its register above its mode, the reverse of the source, and
        // MOVE numbers its sizes in its own way: 01 byte, 11 word, 10 long.
        rows.add(Encoding("00ss rrrmmm mmmrrr")
                     .with_move_size(size)
                     .with(source)
                     .with_move_destination(destination),
                 op_move<size, source, destination>, move_cycles(size, source, destination));
    });
}

constexpr void describe(RowWriter& rows) {
    for_each_size([&]<Size size>() { describe_size<size>(rows); });
    rows.add("0111 ddd0 vvvvvvvv", op_moveq, moveq_cycles);
}

}  // namespace

constinit const Family move_rows = rows_of<describe>;

}  // namespace qova::m68020
