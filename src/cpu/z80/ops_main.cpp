// The unprefixed instructions, and the same instructions on IX and IY behind the prefixes DD and FD.
#include "base/log.h"
#include "cpu/z80/alu.h"
#include "cpu/z80/idle_loops.h"
#include "cpu/z80/interrupts.h"
#include "memory/memory.h"

namespace qova::z80 {
namespace {

// Runs the unprefixed opcodes and their IX and IY forms from templates that are instantiated for
// each opcode, so the decoding is done at compile time. handler settles the time or the refresh
// count, then instruction picks one of the four opcode groups, and the code there reads and
// changes the global cpu. The prefixes CB, ED, DD and FD lead on from last_group into further
// tables. The execute loop enters through timed_op_table, which retime_op_table has to choose anew
// whenever the cycle table for plain opcodes is replaced.
template <Index index>
void index_prefix();

// Loads

template <Opcode op, Index index>
void load_register() {
    // Beside (IX+d), H and L are themselves.
    if constexpr (op.y == at_hl) {
        Bus::write<u8>(operand_address<index>(), register8<op.z>());
    } else if constexpr (op.z == at_hl) {
        register8<op.y>() = read_operand<at_hl, index>();
    } else {
        register8<op.y, index>() = register8<op.z, index>();
    }
}

template <int operand, Index index>
void load_immediate() {
    if constexpr (operand == at_hl) {
        // The displacement stands before the immediate byte, as in DD 36 d n, so the address is
        // taken in a statement of its own. As two arguments of one call they could be fetched in
        // either order.
        const u16 address = operand_address<index>();
        Bus::write<u8>(address, fetch_byte());
    } else {
        register8<operand, index>() = fetch_byte();
    }
}

// A to or from (BC), (DE) and (nn); HL to or from (nn).
template <Opcode op, Index index>
void load_indirect() {
    // Pairs 0 and 1 are BC and DE and hold the address; the other two take it from the
    // instruction. So 0x3A, with pair 3 and q set, fetches nn and ends at the load of A.
    const u16 address = op.pair <= pair_de ? register_pair<op.pair>() : fetch_address();
    if constexpr (op.pair == pair_hl && op.q) {
        index_register<index>() = read_word(address);
    } else if constexpr (op.pair == pair_hl) {
        write_word(address, index_register<index>());
    } else if constexpr (op.q) {
        accumulator() = Bus::read<u8>(address);
    } else {
        Bus::write<u8>(address, accumulator());
    }
}

// For PUSH and POP the fourth pair is AF, where the other instructions have SP: 0xF5 pushes AF,
// while 0xE5 pushes HL, IX or IY.
template <int pair, Index index>
u16& stacked_pair() {
    return pair == pair_sp ? cpu.AF : register_pair<pair, index>();
}

void exchange_with_stack(u16& pair) {
    const u16 top = read_word(cpu.SP);
    write_word(cpu.SP, pair);
    pair = top;
}

void exchange_register_sets() {
    std::swap(cpu.BC, cpu.BC2);
    std::swap(cpu.DE, cpu.DE2);
    std::swap(cpu.HL, cpu.HL2);
}

// Arithmetic

template <int operation>
void operate_on_accumulator(u8 operand) {
    accumulator() = arithmetic<operation>(accumulator(), operand, flags());
}

template <Opcode op, Index index>
void step_pair() {
    u16& pair = register_pair<op.pair, index>();
    pair += op.q ? -1 : 1;
    // Only a decrement of BC, DE or HL itself is tried as the count of a delay loop. The pair has
    // already been stepped when it is passed on.
    if (op.q && op.pair != pair_sp && index == Index::hl) skip_delay_loop(op.pair, pair);
}

// RLCA, RRCA, RLA, RRA, DAA, CPL, SCF, CCF.
template <int operation>
void adjust_accumulator() {
    u8& a = accumulator();
    u8& f = flags();
    switch (operation) {
    case 4: cpu.AF = decimal_adjust(a, f); break;
    case 5:
        // A is complemented first because flags 5 and 3 come from the new value: 0x57 becomes
        // 0xA8, which sets both.
        a = ~a;
        f = (f & (flags_szpv | flag_c)) | (a & flags_53) | flag_h | flag_n;
        break;
    case 6: f = (f & flags_szpv) | (a & flags_53) | flag_c; break;
    case 7: f = (f & flags_szpv) | (a & flags_53) | (f & flag_c ? flag_h : flag_c); break;
    default: a = rotate_accumulator<operation>(a, f);
    }
}

// Program flow

[[gnu::always_inline]] inline u16 fetch_relative_target() {
    const i8 displacement = fetch_byte();
    // PC is read after the fetch, so the distance counts from the next instruction: JR at 0x1000
    // with the byte 0xFE gives 0x1002 - 2, a jump to itself.
    return cpu.PC + displacement;
}

template <u8 opcode>
void jump() {
    const u16 origin = cpu.PC - 1;
    jump_and_skip_idle_loop(opcode, origin, opcode == opcode_jr ? fetch_relative_target() : fetch_word());
}

template <Opcode op>
void jump_relative_if(bool taken) {
    cpu.PC = taken ? fetch_relative_target() : cpu.PC + 1;
    if (taken) charge(cycles_extra, op.byte);
}

void call(u16 address) {
    // The argument has been evaluated by now, so PC is past the operand: a CALL at 0x0100 pushes
    // 0x0103.
    push(cpu.PC);
    cpu.PC = address;
}

template <Opcode op>
void call_if() {
    if (holds<op.y>()) {
        call(fetch_address());
        charge(cycles_extra, op.byte);
    } else {
        cpu.PC += 2;
    }
}

template <Opcode op>
void return_if() {
    if (!holds<op.y>()) return;
    cpu.PC = pop();
    charge(cycles_extra, op.byte);
}

// DD CB d op: the displacement comes before the operation, which is not fetched as an opcode.
template <Index index>
void bit_prefix() {
    if constexpr (index == Index::hl) {
        dispatch(z80_cb_table, cycles_cb);
    } else {
        // Called for its effect: it consumes the displacement and leaves the address in
        // z80_indexed_address, where indexed_instruction finds it.
        operand_address<index>();
        const u8 operation = fetch_byte();
        charge(cycles_xycb, operation);
        z80_xycb_table[operation]();
    }
}

// The opcode map, by its four groups. The two in the middle are LD r,r' and the arithmetic on A.

// clang-format off
template <Opcode op, Index index>
void first_group() {
    u16& pair = register_pair<op.pair, index>();
    u16& hl = index_register<index>();

    // The exact opcodes must be tested before the general z == 0. That leaves y from 4 to 7, so
    // holds gets conditions 0 to 3, as in 0x38 with y = 7 and condition 3.
    if constexpr (op.byte == opcode_nop)        return;
    else if constexpr (op.byte == 0x08)         std::swap(cpu.AF, cpu.AF2);
    else if constexpr (op.byte == opcode_djnz)  jump_relative_if<op>(--high(cpu.BC) != 0);
    else if constexpr (op.byte == opcode_jr)    jump<opcode_jr>();
    else if constexpr (op.z == 0)               jump_relative_if<op>(holds<op.y - 4>());
    else if constexpr (op.z == 1 && !op.q)      pair = fetch_word();
    else if constexpr (op.z == 1)               hl = add16(hl, pair, flags());
    else if constexpr (op.z == 2)               load_indirect<op, index>();
    else if constexpr (op.z == 3)               step_pair<op, index>();
    else if constexpr (op.z == 4)               modify_operand<op.y, index>(increment);
    else if constexpr (op.z == 5)               modify_operand<op.y, index>(decrement);
    else if constexpr (op.z == 6)               load_immediate<op.y, index>();
    else                                        adjust_accumulator<op.y>();
}

template <Opcode op, Index index>
void last_group() {
    u16& hl = index_register<index>();
    u8& a = accumulator();

    // Where z does not settle the instruction, the whole byte does, and the last else is left with
    // FD alone. EX DE,HL names cpu.HL directly, so it does not follow the index.
    if constexpr (op.z == 0)                    return_if<op>();
    else if constexpr (op.z == 1 && !op.q)      stacked_pair<op.pair, index>() = pop();
    else if constexpr (op.z == 2)               cpu.PC = holds<op.y>() ? fetch_word() : cpu.PC + 2;
    else if constexpr (op.z == 4)               call_if<op>();
    else if constexpr (op.z == 5 && !op.q)      push(stacked_pair<op.pair, index>());
    else if constexpr (op.z == 6)               operate_on_accumulator<op.y>(fetch_byte());
    else if constexpr (op.z == 7)               call(8 * op.y);
    else if constexpr (op.byte == opcode_jp)    jump<opcode_jp>();
    else if constexpr (op.byte == opcode_call)  call(fetch_address());
    else if constexpr (op.byte == 0xc9)         cpu.PC = pop();
    else if constexpr (op.byte == 0xd3)         Ports::write<u8>(a << 8 | fetch_byte(), a);
    else if constexpr (op.byte == 0xdb)         a = Ports::read<u8>(a << 8 | fetch_byte());
    else if constexpr (op.byte == 0xd9)         exchange_register_sets();
    else if constexpr (op.byte == 0xe3)         exchange_with_stack(hl);
    else if constexpr (op.byte == 0xeb)         std::swap(cpu.DE, cpu.HL);
    else if constexpr (op.byte == 0xe9)         cpu.PC = hl;
    else if constexpr (op.byte == 0xf9)         cpu.SP = hl;
    else if constexpr (op.byte == 0xf3)         cpu.IFF1 = cpu.IFF2 = 0;
    else if constexpr (op.byte == opcode_ei)    z80_op_ei();
    else if constexpr (op.byte == prefix_cb)    bit_prefix<index>();
    else if constexpr (op.byte == prefix_ed)    dispatch(z80_ed_table, cycles_ed);
    else if constexpr (op.byte == prefix_dd)    index_prefix<Index::ix>();
    else                                        index_prefix<Index::iy>();
}

template <Opcode op, Index index>
void instruction() {
    // 0x76 would decode as a load from (HL) to (HL), so HALT has to be taken out before group 1.
    if constexpr (op.byte == opcode_halt)       z80_op_halt();
    else if constexpr (op.group == 0)           first_group<op, index>();
    else if constexpr (op.group == 1)           load_register<op, index>();
    else if constexpr (op.group == 2)           operate_on_accumulator<op.y>(read_operand<op.z, index>());
    else                                        last_group<op, index>();
}
// clang-format on

// An unprefixed instruction charges its usual time itself, as a constant.
template <Opcode op, Index index>
[[gnu::flatten]] void handler() {
    if constexpr (index == Index::hl) {
        z80_icount -= z80_cycles_op[op.byte];
    } else {
        ++cpu.R;
    }
    instruction<op, index>();
}

void run_uncharged(u8 opcode) {
    // The plain handler subtracts this same time at once, so the two cancel and only the caller's
    // charge remains.
    z80_icount += z80_cycles_op[opcode];
    z80_op_table[opcode]();
}

template <Opcode op>
void retimed_handler() {
    charge(cycles_op, op.byte);
    run_uncharged(op.byte);
}

// An instruction without an indexed form runs as it is. Of several prefixes in a row the last one counts.
[[gnu::noinline]] void run_despite_prefix(u8 prefix, u8 opcode);

template <Index index>
constexpr HandlerTable make_index_table() {
    return make_handler_table([]<Opcode op>() -> Handler {
        if constexpr (has_indexed_form(op)) return handler<op, index>;
        return [] { run_despite_prefix(index == Index::ix ? prefix_dd : prefix_fd, op.byte); };
    });
}

constexpr HandlerTable z80_dd_table = make_index_table<Index::ix>();
constexpr HandlerTable z80_fd_table = make_index_table<Index::iy>();

template <Index index>
void index_prefix() {
    dispatch(index == Index::ix ? z80_dd_table : z80_fd_table, cycles_xy);
}

void run_despite_prefix(u8 prefix, u8 opcode) {
    // The bound keeps memory full of prefixes from holding the loop forever. DD FD 21 comes in as
    // DD and FD, makes FD the prefix, fetches 0x21 and ends in the IY table.
    for (int run = 0; run < longest_run; ++run) {
        error_log_printf("Z80 #%d ill. opcode $%02x $%02x\n", active_cpu, prefix, opcode);
        if (opcode != prefix_dd && opcode != prefix_fd) return run_uncharged(opcode);

        prefix = opcode;
        opcode = fetch_opcode();
        charge(cycles_xy, opcode);
        if (has_indexed_form(opcode)) return (prefix == prefix_dd ? z80_dd_table : z80_fd_table)[opcode]();
    }
}

}  // namespace

constexpr HandlerTable z80_op_table =
    make_handler_table([]<Opcode op>() -> Handler { return handler<op, Index::hl>; });

constinit HandlerTable timed_op_table = z80_op_table;

void retime_op_table() {
    static constexpr HandlerTable retimed =
        make_handler_table([]<Opcode op>() -> Handler { return retimed_handler<op>; });
    // Pointers are compared, not contents: a table with equal times at another address still
    // selects the retimed handlers, which look the time up on each run.
    timed_op_table = z80_cycle_tables[cycles_op] == z80_cycles_op.data() ? z80_op_table : retimed;
}

}  // namespace qova::z80
