// Behind the prefix ED: ports addressed by BC, 16-bit arithmetic, the special registers, and the block
// instructions.
#include "base/log.h"
#include "cpu/z80/alu.h"
#include "cpu/z80/context.h"
#include "cpu/z80/interrupts.h"
#include "memory/memory.h"

namespace qova::z80 {
namespace {

void set_flags_keeping_carry(u8 others) {
    flags() = (flags() & flag_c) | others;
}

// In the place of (HL), IN only sets the flags and OUT writes zero.

template <int operand>
void input() {
    const u8 value = Ports::read<u8>(cpu.BC);
    if constexpr (operand != at_hl) register8<operand>() = value;
    set_flags_keeping_carry(z80_flags_szp[value]);
}

template <int operand>
void output() {
    u8 value = 0;
    if constexpr (operand != at_hl) value = register8<operand>();
    Ports::write<u8>(cpu.BC, value);
}

void load_special_register(u8 value) {
    accumulator() = value;
    set_flags_keeping_carry(z80_flags_sz[value] | flag_if(cpu.IFF2, flag_pv));
}

// RLD and RRD turn the three digits in the low half of A and in (HL).
template <bool left>
void rotate_digits() {
    u8& a = accumulator();
    const u8 digits = Bus::read<u8>(cpu.HL);
    Bus::write<u8>(cpu.HL, left ? digits << 4 | (a & 0x0f) : a << 4 | digits >> 4);
    a = (a & 0xf0) | (left ? digits >> 4 : digits & 0x0f);
    set_flags_keeping_carry(z80_flags_szp[a]);
}

// Block instructions. Each does one element, and says whether its repeating form has more to do.

// Flags 5 and 3 come from bits 1 and 3 of an intermediate sum.
constexpr u8 block_flags_53(u8 sum) {
    return (sum << 4 & flag_5) | (sum & flag_3);
}

bool block_transfer(int step) {
    const u8 value = Bus::read<u8>(cpu.HL);
    Bus::write<u8>(cpu.DE, value);
    cpu.HL += step;
    cpu.DE += step;
    const bool more = --cpu.BC != 0;
    set_flags_keeping_carry((flags() & (flag_s | flag_z)) | block_flags_53(accumulator() + value) |
                            flag_if(more, flag_pv));
    return more;
}

bool block_compare(int step) {
    u8 compared = 0;
    const u8 difference = subtract8(accumulator(), Bus::read<u8>(cpu.HL), 0, compared);
    cpu.HL += step;
    const bool more = --cpu.BC != 0;
    set_flags_keeping_carry((compared & (flag_s | flag_z | flag_h | flag_n)) |
                            block_flags_53(difference - (compared & flag_h ? 1 : 0)) |
                            flag_if(more, flag_pv));
    return more && difference != 0;
}

// P/V after block input and output is undocumented: the parity of a few bits of C and of the value, and of
// a bit that depends on B.

// By the low two bits of C, then of the value.
constexpr const char* z80_blockio_ci_inc[] = {"0010", "0101", "1011", "0110"};
constexpr const char* z80_blockio_ci_dec[] = {"0100", "1001", "0010", "0101"};

// By the high digit of B, then the low one.
constexpr const char* z80_blockio_b[] = {
    "0011010011001011", "0100101100110100", "1100101100110100", "1011010011001011",
    "0100101100110100", "1011010011001011", "0011010011001011", "0100101100110100",
    "1100101100110100", "1011010011001011", "0011010011001011", "0100101100110100",
    "1011010011001011", "0100101100110100", "1100101100110100", "1011010011001011",
};

bool block_io_parity(u8 b, u8 c, u8 value, int step) {
    const char low_bits = (step > 0 ? z80_blockio_ci_inc : z80_blockio_ci_dec)[c & 3][value & 3];
    return (low_bits != z80_blockio_b[b >> 4][b & 0x0f]) != bit(c ^ value, 2);
}

bool finish_block_io(u8 value, int step) {
    const u8 b = high(cpu.BC);
    const u8 c = low(cpu.BC);
    cpu.HL += step;
    flags() = z80_flags_sz[b] | flag_if(bit(value, 7), flag_n) |
              flag_if(u8(c + step) + value > 0xff, flag_h | flag_c) |
              flag_if(block_io_parity(b, c, value, step), flag_pv);
    return b != 0;
}

bool block_input(int step) {
    const u8 value = Ports::read<u8>(cpu.BC);
    --high(cpu.BC);
    Bus::write<u8>(cpu.HL, value);
    return finish_block_io(value, step);
}

bool block_output(int step) {
    const u8 value = Bus::read<u8>(cpu.HL);
    --high(cpu.BC);
    Ports::write<u8>(cpu.BC, value);
    return finish_block_io(value, step);
}

// A repeat is the whole instruction fetched again, which lets interrupts in between the elements.
template <Opcode op>
[[gnu::flatten]] void block_instruction() {
    constexpr std::array elements = {block_transfer, block_compare, block_input, block_output};
    constexpr auto element = elements[op.z];
    constexpr bool repeats = bit(op.y, 1);
    if (element(op.q ? -1 : 1) && repeats) {
        cpu.PC -= 2;
        charge(cycles_extra, op.byte);
    }
}

void undefined_instruction() {
    if (!error_log_enabled()) return;
    error_log_printf("Z80 #%d ill. opcode $ed $%02x\n", active_cpu, u8(last_opcode()));
}

// clang-format off
template <Opcode op>
void instruction() {
    constexpr u8 interrupt_modes[] = {0, 0, 1, 2};
    u16& pair = register_pair<op.pair>();
    u8& a = accumulator();

    if constexpr (op.z == 0)               input<op.y>();
    else if constexpr (op.z == 1)          output<op.y>();
    else if constexpr (op.z == 2)          cpu.HL = add_with_carry16<!op.q>(cpu.HL, pair, flags());
    else if constexpr (op.z == 3 && op.q)  pair = read_word(fetch_address());
    else if constexpr (op.z == 3)          write_word(fetch_address(), pair);
    else if constexpr (op.z == 4)          a = subtract8(0, a, 0, flags());
    else if constexpr (op.z == 5 && op.q)  z80_ed_reti();
    else if constexpr (op.z == 5)          z80_ed_retn();
    else if constexpr (op.z == 6)          cpu.IM = interrupt_modes[op.y & 3];
    else if constexpr (op.byte == 0x47)    cpu.I = a;
    else if constexpr (op.byte == 0x4f)    cpu.set_refresh(a);
    else if constexpr (op.byte == 0x57)    load_special_register(cpu.I);
    else if constexpr (op.byte == 0x5f)    load_special_register(cpu.refresh());
    else if constexpr (op.pair == 2)       rotate_digits<op.q>();
    else                                   undefined_instruction();
}
// clang-format on

}  // namespace

constexpr HandlerTable z80_ed_table = make_handler_table([]<Opcode op>() -> Handler {
    if constexpr (is_block_instruction(op)) return block_instruction<op>;
    if constexpr (op.group == 1) return instruction<op>;
    return undefined_instruction;
});

}  // namespace qova::z80
