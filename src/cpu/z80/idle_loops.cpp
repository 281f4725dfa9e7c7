/*
 * Both skips start with the program counter at the instruction to run next and read ahead from
 * there to recognise a loop. On a match they charge whole passes to z80_icount and advance the
 * refresh register, and a delay loop's counter too. The program counter stays put, so normal
 * execution finishes the loop.
 */
#include "cpu/z80/idle_loops.h"

namespace qova::z80 {
namespace {

constexpr u8 opcode_ld_a_b = 0x78;
constexpr u8 opcode_or_b = 0xb0;

u8 opcode_ahead(int distance) {
    return Bus::fetch_opcode(u16(cpu.PC + distance));
}

// The jump that closes a delay loop, if the instruction two bytes ahead goes back to the DEC.
std::optional<u8> closing_jump() {
    const u8 jump = opcode_ahead(2);
    // JR counts from PC + 4, so -5 lands on the DEC at PC - 1.
    if (jump == opcode_jr_nz && i8(opcode_ahead(3)) == -5) return jump;
    if (jump != opcode_jp_nz) return std::nullopt;

    return word_argument_at(cpu.PC + 3) == u16(cpu.PC - 1) ? std::optional(jump) : std::nullopt;
}

}  // namespace

void skip_idle_loop(u8 jump, u16 origin) {
    if (z80_ei_shadow) return;

    const u16 distance = origin - cpu.PC;
    int body_cycles = 0;
    if (distance != 0) {
        const u8 body = opcode_ahead(0);
        const bool idle =
            distance == 1 ? body == opcode_nop || body == opcode_ei : distance == 3 && body == opcode_ld_sp;
        if (!idle) return;
        body_cycles = cost(cycles_op, distance == 1 ? opcode_nop : opcode_ld_sp);
    }

    const int pass_cycles = body_cycles + cost(cycles_op, jump);
    if (z80_icount <= body_cycles || pass_cycles == 0) return;
    // With 100 cycles left, a 4-cycle NOP and a 12-cycle JR give 96 / 16 = 6 passes and leave 4.
    const int passes = (z80_icount - body_cycles) / pass_cycles;
    cpu.R += distance == 0 ? passes : 2 * passes;
    z80_icount -= passes * pass_cycles;
}

void skip_delay_loop(int pair, u16& counter) {
    if (counter <= 1 || cpu.PC > 0xfffb) return;

    // The program may load either half of the pair and OR the other.
    const u8 load_high = opcode_ld_a_b + 2 * pair;
    const u8 or_low = opcode_or_b + 2 * pair + 1;
    // For DE, 0x7a gives 0 and 0x7b gives 1; lower opcodes wrap to large values.
    const u8 half = opcode_ahead(0) - load_high;
    if (half > 1 || opcode_ahead(1) != or_low - half) return;
    const std::optional<u8> jump = closing_jump();
    if (!jump) return;

    const int pass_cycles = cost(cycles_op, load_high) + cost(cycles_op, or_low) + cost(cycles_op, *jump) +
                            cost(cycles_extra, *jump);
    if (z80_icount <= pass_cycles) return;
    if (pass_cycles == 0) {
        counter = 0;
        return;
    }
    // The - 1 keeps a cycle in hand: 101 cycles at 20 a pass give 5 passes and leave 1.
    const int passes = std::min<int>(counter, (z80_icount - 1) / pass_cycles);
    counter -= passes;
    cpu.R += 4 * passes;
    z80_icount -= passes * pass_cycles;
}

}  // namespace qova::z80
