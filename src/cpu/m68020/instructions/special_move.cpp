// MOVEM, MOVEP and MOVES. None of them changes a flag.
#include <bit>

#include "base/bits.h"
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing store_words_cycles =
  // Dn An (An)    (An)+ -(An) d(An)   d(An,X)  abs.W   abs.L
    "-  -  12/12/8 -     8/8/4 16/16/9 18/18/11 16/16/8 20/20/8";
constexpr Timing store_longs_cycles =
  // Dn An (An)    (An)+ -(An) d(An)   d(An,X)  abs.W   abs.L
    "-  -  16/16/8 -     8/8/4 20/20/9 22/22/11 20/20/8 24/24/8";
constexpr Timing load_words_cycles =
  // Dn An (An)     (An)+   -(An) d(An)    d(An,X)  abs.W    abs.L    d(PC)   d(PC,X)
    "-  -  16/16/12 12/12/8 -     20/20/13 22/22/15 20/20/12 24/24/12 16/16/9 18/18/11";
constexpr Timing load_longs_cycles =
  // Dn An (An)     (An)+   -(An) d(An)    d(An,X)  abs.W    abs.L    d(PC)   d(PC,X)
    "-  -  20/20/12 12/12/8 -     24/24/13 26/26/15 24/24/12 28/28/12 20/20/9 22/22/11";
constexpr SizedTiming moves_cycles = {
  // Dn An (An)   (An)+  -(An)   d(An)   d(An,X) abs.W  abs.L
    "-  -  0/18/9 0/18/9 0/20/10 0/26/10 0/30/12 0/26/9 0/30/9",
    "-  -  0/18/9 0/18/9 0/20/10 0/26/10 0/30/12 0/26/9 0/30/9",
    "-  -  0/22/9 0/22/9 0/28/10 0/32/10 0/36/12 0/32/9 0/36/9",
};
// clang-format on

// In the two stepping modes An moves only at the end: a listed An is stored as it was, and is not loaded.
template <Size size, Mode mode, bool to_memory>
void op_movem() {
    constexpr bool is_push = mode == Mode::pre_decrement;
    constexpr bool steps = is_push || mode == Mode::post_increment;
    constexpr Mode first_place = steps ? Mode::indirect : mode;
    const u32 list = fetch();
    u32 address = effective_address<first_place>();
    for (int index = 0; index < 16; ++index) {
        if (!bit(list, index)) continue;
        if constexpr (is_push) {
            address -= bytes_in(size);
            write<size>(address, cpu.regs[15 - index]);
        } else if constexpr (to_memory) {
            write<size>(address, cpu.regs[index]);
            address += bytes_in(size);
        } else {
            cpu.regs[index] = sign_extended(size, read_memory_operand<Access, mode, size>(address));
            address += bytes_in(size);
        }
    }
    if constexpr (steps) cpu.a(ry()) = address;
    m68k_icount -= std::popcount(list) << by_size(size, cpu.movem_word_shift, cpu.movem_long_shift);
}

// Every other address, high byte first.
template <Size size, bool to_memory>
void op_movep() {
    u32 address = effective_address<Mode::displaced>();
    u32 loaded = 0;
    for (int shift = bits_in(size) - 8; shift >= 0; shift -= 8, address += 2) {
        if constexpr (to_memory) {
            write<Size::byte>(address, cpu.d(rx()) >> shift);
        } else {
            loaded |= read<Size::byte>(address) << shift;
        }
    }
    if constexpr (!to_memory) merge(size, cpu.d(rx()), loaded);
}

// There is only one address space, so SFC and DFC are not consulted.
template <Size size, Mode mode>
void op_moves() {
    const u32 extension = fetch();
    const bool is_address_register = bit(extension, 15);
    const bool to_memory = bit(extension, 11);
    u32& reg = cpu.regs[extension >> 12];
    const Operand<mode, size> operand(ry());
    if (to_memory) return operand.write(reg);

    const u32 value = sign_extended(size, operand.read());
    merge(is_address_register ? Size::longword : size, reg, value);
    if (cpu.is_68020_class()) m68k_icount -= 2;
}

template <Timing timing, Size size, bool to_memory>
constexpr void describe_movem(RowWriter& rows, Encoding encoding) {
    rows.add_modes<timing, size>(encoding, []<Mode mode>() { return op_movem<size, mode, to_memory>; });
}

constexpr void describe(RowWriter& rows) {
    constexpr bool to_memory = true;
    constexpr bool from_memory = false;
    describe_movem<store_words_cycles, Size::word, to_memory>(rows, "0100 1000 10 mmmrrr");
    describe_movem<store_longs_cycles, Size::longword, to_memory>(rows, "0100 1000 11 mmmrrr");
    describe_movem<load_words_cycles, Size::word, from_memory>(rows, "0100 1100 10 mmmrrr");
    describe_movem<load_longs_cycles, Size::longword, from_memory>(rows, "0100 1100 11 mmmrrr");

    rows.add("0000 ddd1 00 001aaa", op_movep<Size::word, from_memory>, {16, 16, 12});
    rows.add("0000 ddd1 01 001aaa", op_movep<Size::longword, from_memory>, {24, 24, 18});
    rows.add("0000 ddd1 10 001aaa", op_movep<Size::word, to_memory>, {16, 16, 11});
    rows.add("0000 ddd1 11 001aaa", op_movep<Size::longword, to_memory>, {24, 24, 17});

    rows.add_forms<moves_cycles>("0000 1110 ss mmmrrr", []<Size size, Mode mode>() {
        return since_68010<privileged<op_moves<size, mode>>>;
    });
}

}  // namespace

constinit const Family special_move_rows = rows_of<describe>;

}  // namespace qova::m68020
