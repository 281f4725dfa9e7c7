// The comparisons, and CAS and CAS2, which swap when a comparison comes out equal.
#include "base/bits.h"
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr SizedTiming cmp_cycles = {
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC)   d(PC,X) #
    "4/4/2 -     8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 12/12/7 14/14/9 8/8/4",
    "4/4/2 4/4/2 8/8/6   8/8/6   10/10/7 12/12/7 14/14/9 12/12/6 16/16/6 12/12/7 14/14/9 8/8/4",
    "6/6/2 6/6/2 14/14/6 14/14/6 16/16/7 18/18/7 20/20/9 18/18/6 22/22/6 18/18/7 20/20/9 14/14/6",
};
constexpr Timing cmpa_word_cycles =
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L   d(PC)   d(PC,X)  #
    "6/6/4 6/6/4 10/10/8 10/10/8 12/12/9 14/14/9 16/16/11 14/14/8 18/18/8 14/14/9 16/16/11 10/10/6";
constexpr Timing cmpa_long_cycles =
  // Dn    An    (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L   d(PC)   d(PC,X)  #
    "6/6/4 6/6/4 14/14/8 14/14/8 16/16/9 18/18/9 20/20/11 18/18/8 22/22/8 18/18/9 20/20/11 14/14/8";
constexpr SizedTiming cmpi_cycles = {
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X) abs.W   abs.L   d(PC) d(PC,X)
    "8/8/2   -  12/12/6 12/12/6 14/14/7 16/16/7 18/18/9 16/16/6 20/20/6 0/0/7 0/0/9",
    "8/8/2   -  12/12/6 12/12/6 14/14/7 16/16/7 18/18/9 16/16/6 20/20/6 0/0/7 0/0/9",
    "14/12/2 -  20/20/6 20/20/6 22/22/7 24/24/7 26/26/9 24/24/6 28/28/6 0/0/7 0/0/9",
};
constexpr Timing cas_cycles =
  // Dn An (An)   (An)+  -(An)  d(An)  d(An,X) abs.W  abs.L
    "-  -  0/0/16 0/0/16 0/0/17 0/0/17 0/0/19  0/0/16 0/0/16";
// clang-format on

constexpr int swap_cycles = 3;

// Gives whether the two are equal.
template <Size size>
bool compare(u32 destination, u32 source) {
    const Result result = difference<size>(destination, source);
    cpu.set_codes(result.codes);
    return result.codes.z;
}

// CMP <ea>,Dx and CMPM (Ay)+,(Ax)+.
template <Size size, Mode source, Mode destination = Mode::data_register>
void op_cmp() {
    const u32 value = read_operand<source, size>();
    compare<size>(Operand<destination, size>(rx()).read(), value);
}

template <Size size, Mode source>
void op_cmpa() {
    const u32 value = read_operand<source, size>();
    compare<Size::longword>(cpu.a(rx()), sign_extended(size, value));
}

template <Size size, Mode destination>
void op_cmpi() {
    const u32 value = fetch<size>();
    compare<size>(read_operand<destination, size>(), value);
}

// The registers that an extension word of CAS or CAS2 names.
struct SwapWord {
    u32 word;

    u32& compared() const { return cpu.d(bits(word, 0, 3)); }
    u32 update() const { return cpu.d(bits(word, 6, 3)); }
    u32 address() const { return cpu.regs[word >> 12]; }
};

// Nothing locks the bus: the read and the write are two ordinary accesses.
template <Size size, Mode mode>
void op_cas() {
    const SwapWord extension{fetch()};
    const Operand<mode, size> operand(ry());
    const u32 value = operand.read();
    if (compare<size>(value, extension.compared())) {
        m68k_icount -= swap_cycles;
        operand.write(extension.update());
    } else {
        merge(size, extension.compared(), value);
    }
}

template <Size size>
void op_cas2() {
    const SwapWord first{fetch()};
    const SwapWord second{fetch()};
    const u32 first_value = read<size>(first.address());
    const u32 second_value = read<size>(second.address());
    if (compare<size>(first_value, first.compared()) && compare<size>(second_value, second.compared())) {
        m68k_icount -= swap_cycles;
        write<size>(first.address(), first.update());
        write<size>(second.address(), second.update());
    } else {
        merge(size, first.compared(), first_value);
        merge(size, second.compared(), second_value);
    }
}

constexpr void describe(RowWriter& rows) {
    rows.add_forms<cmp_cycles>("1011 ddd0 ss mmmrrr",
                               []<Size size, Mode mode>() { return op_cmp<size, mode>; });
    rows.add_modes<cmpa_word_cycles, Size::word>("1011 aaa0 11 mmmrrr",
                                                 []<Mode mode>() { return op_cmpa<Size::word, mode>; });
    rows.add_modes<cmpa_long_cycles, Size::longword>(
        "1011 aaa1 11 mmmrrr", []<Mode mode>() { return op_cmpa<Size::longword, mode>; });
    rows.add_forms<cmpi_cycles>("0000 1100 ss mmmrrr", []<Size size, Mode mode>() {
        return is_pc_relative(mode) ? only_68020<op_cmpi<size, mode>> : op_cmpi<size, mode>;
    });
    for_each_size([&]<Size size>() {
        rows.add_register_pairs<Mode::post_increment, size>(
            Encoding("1011 xxx1 ss 001yyy").with(size),
            size == Size::longword ? Cycles{20, 20, 9} : Cycles{12, 12, 9},
            []<Mode source, Mode destination>() { return op_cmp<size, source, destination>; });

        // CAS counts its sizes from 1.
        rows.add_modes<cas_cycles, size>(
            Encoding("0000 1ss0 11 mmmrrr").with_field(9, 2, static_cast<int>(size) + 1),
            []<Mode mode>() { return only_68020<op_cas<size, mode>>; });
    });
    rows.add("0000 1100 1111 1100", only_68020<op_cas2<Size::word>>, {0, 0, 12});
    rows.add("0000 1110 1111 1100", only_68020<op_cas2<Size::longword>>, {0, 0, 12});
}

}  // namespace

constinit const Family compare_rows = rows_of<describe>;

}  // namespace qova::m68020
