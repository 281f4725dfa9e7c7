// The instruction set as the Z80's manual lays it out. The case labels are octal, which shows an opcode's
// fields.
#include "cpu/z80/model.h"

#include <utility>

namespace qova::z80_reference {

// Interprets one instruction per step, straight from the opcode's bit fields, so that its
// registers, memory and port writes can be compared with the core's. A step reads any IX or IY
// prefixes, then the opcode, and hands it to the quarter of the table it lies in, from where CB
// and ED lead to tables of their own. Operands are places, either half of a register pair or a
// byte of memory, and operand 6 is the one in memory. Operand bytes are fetched as they are
// needed, so the order of the fetches in the code is the order of the bytes in the instruction.
constexpr int at_hl = 6;

u16& Model::hl() {
    // The step reads this note at its end to count the additional refresh.
    used_index_ = index_ != Z80_HL;
    return regs[index_];
}

u16& Model::pair(int number, int fourth) {
    // The numbers follow the order of the registers, BC, DE, HL, with IX or IY standing in for HL.
    // The fourth is SP, or AF for PUSH and POP.
    return number == 2 ? hl() : regs[number == 3 ? fourth : Z80_BC + number];
}

// B, C, D, E, H, L, (HL), A.
Model::Place Model::place(int operand, bool beside_memory) {
    if (operand == 7) return {&regs[Z80_AF], 8};
    // With an index this fetches the displacement and moves PC, so an instruction may ask for this
    // place only once.
    if (operand == at_hl) return {.address = u16(hl() + (index_ == Z80_HL ? 0 : i8(byte())))};
    // Next to a memory operand, H and L mean the real ones even behind a prefix. Otherwise they
    // become the halves of IX or IY.
    return {beside_memory ? &regs[Z80_BC + operand / 2] : &pair(operand / 2), operand % 2 == 0 ? 8 : 0};
}

int Model::get(Place place) const {
    return place.pair ? *place.pair >> place.shift & 0xff : memory[place.address];
}

void Model::set(Place place, int value) {
    if (place.pair) {
        *place.pair = (*place.pair & ~(0xff << place.shift)) | (value & 0xff) << place.shift;
    } else {
        memory[place.address] = value;
    }
}

void Model::set_f(int flags, int kept) {
    set({&regs[Z80_AF]}, (f() & kept) | (flags & ~kept));
}

void Model::set_af(Outcome outcome, int kept) {
    set_a(outcome.value);
    set_f(outcome.flags, kept);
}

bool Model::holds(int condition) const {
    // Each entry holds the bits that make its condition fail. Condition 0, not zero, fails when Z
    // is set.
    const int unwanted[] = {f() & Z, ~f() & Z, f() & C, ~f() & C, f() & PV, ~f() & PV, f() & S, ~f() & S};
    return unwanted[condition] == 0;
}

void Model::refresh() {
    // Only the low seven bits count, so 0xff is followed by 0x80.
    regs[Z80_R] = (regs[Z80_R] & 0x80) | ((regs[Z80_R] + 1) & 0x7f);
}

int Model::opcode() {
    refresh();
    return byte();
}

u16 Model::word() {
    const int low = byte();
    return low | byte() << 8;
}

void Model::put_word(u16 address, u16 value) {
    memory[address] = value;
    memory[u16(address + 1)] = value >> 8;
}

u16 Model::pop() {
    // The address is cut back to 16 bits, so a pop at 0xffff reads there and at 0, and leaves SP
    // at 1.
    return word_at((regs[Z80_SP] += 2) - 2);
}

void Model::call(u16 target) {
    // PC must already lie past the operands, as it becomes the return address.
    put_word(regs[Z80_SP] -= 2, std::exchange(regs[Z80_PC], target));
}

void Model::step() {
    index_ = Z80_HL;
    unknown_flags = 0;
    int op = opcode();
    // In a row of prefixes the last one counts, but each adds a refresh.
    for (; op == 0xdd || op == 0xfd; op = opcode()) index_ = op == 0xdd ? Z80_IX : Z80_IY;

    const int y = op / 8 % 8, z = op % 8;
    // HALT sits where a load from memory to memory would be, so it is picked out first. PC goes
    // back onto it, and the next step runs it again.
    if (op == 0166) {  // HALT
        regs[Z80_HALT] = 1;
        --regs[Z80_PC];
    } else if (op < 0100) {
        run_low_quarter(op);
    } else if (op < 0200) {
        const int value = get(place(z, y == at_hl));
        set(place(y, z == at_hl), value);
    } else if (op < 0300) {
        set_af(operated(y, a(), get(place(z)), f() & C));
    } else {
        run_high_quarter(op);
    }
    // The core counts one refresh more than the chip for an instruction on IX or IY.
    if (std::exchange(used_index_, false)) refresh();
}

void Model::run_low_quarter(int op) {
    const int y = op / 8;
    const auto branch_if = [&](bool taken) {
        // The distance is read even when the branch is not taken, or PC would stop on it.
        const i8 distance = byte();
        if (taken) regs[Z80_PC] += distance;
    };
    switch (op) {
    case 0000: return;
    case 0010: return std::swap(regs[Z80_AF], regs[Z80_AF2]);
    // B is the upper byte of BC, so anything above 0xff means that B is not 0 yet.
    case 0020: return branch_if((regs[Z80_BC] -= 0x100) > 0xff);
    case 0030: return branch_if(true);
    case 0002: return set({.address = regs[Z80_BC]}, a());
    case 0012: return set_a(memory[regs[Z80_BC]]);
    case 0022: return set({.address = regs[Z80_DE]}, a());
    case 0032: return set_a(memory[regs[Z80_DE]]);
    case 0042: return put_word(word(), hl());
    case 0052: hl() = word_at(word()); return;
    case 0062: return set({.address = word()}, a());
    case 0072: return set_a(memory[word()]);
    case 0047: return set_af(decimal_adjusted(a(), f()));
    case 0057: return set_af({~a(), H | N | (~a() & copied)}, S | Z | PV | C);
    case 0067: return set_f(C | (a() & copied), S | Z | PV);
    case 0077: return set_f((f() & C ? H : C) | (a() & copied), S | Z | PV);
    }
    // Octal 011 is 9, the additions to HL. They must leave before the switch, where the same low
    // three bits mean a 16-bit load.
    if (op % 16 == 011) {
        const Outcome added = sum(hl(), 1, pair(y / 2), 0, 16);
        hl() = added.value;
        return set_f(added.flags, S | Z | PV);
    }
    switch (op % 8) {
    case 0: return branch_if(holds(y - 4));
    case 1: pair(y / 2) = word(); return;
    case 3: pair(y / 2) += y % 2 == 0 ? 1 : -1; return;
    case 7: return set_af(shifted(y, a(), f() & C), S | Z | PV);
    }
    // The place is found once for both reading and writing, and ahead of the immediate byte, which
    // follows the displacement.
    const Place target = place(y);
    if (op % 8 == 6) return set(target, byte());
    const Outcome stepped = sum(get(target), op % 8 == 4 ? 1 : -1, 1, 0);
    set(target, stepped.value);
    set_f(stepped.flags, C);
}

void Model::run_high_quarter(int op) {
    const int y = op / 8 % 8;
    u16& pc = regs[Z80_PC];
    switch (op) {
    case 0303: pc = word(); return;
    case 0311: pc = pop(); return;
    case 0313: return run_cb();
    case 0315: return call(word());
    // The port is A over the immediate byte, and the data goes below it.
    case 0323: return outputs.push_back((a() << 8 | byte()) << 8 | a());
    case 0333: return set_a(port_value(a() << 8 | byte()));
    case 0331:
        for (int i = 0; i < 3; ++i) std::swap(regs[Z80_BC + i], regs[Z80_BC2 + i]);
        return;
    case 0343: return put_word(regs[Z80_SP], std::exchange(hl(), word_at(regs[Z80_SP])));
    case 0351: pc = hl(); return;
    // This names HL directly, so a prefix does not turn it into IX or IY.
    case 0353: return std::swap(regs[Z80_DE], regs[Z80_HL]);
    case 0355: index_ = Z80_HL; return run_ed(opcode());
    case 0363: regs[Z80_IFF1] = regs[Z80_IFF2] = 0; return;
    case 0371: regs[Z80_SP] = hl(); return;
    case 0373:  // The core runs the instruction after an enabling EI in the same step.
        regs[Z80_IFF2] = 1;
        // When interrupts were already enabled, EI is a step of its own. Otherwise further EIs are
        // skipped, each with its refresh, and the next instruction runs here.
        if (std::exchange(regs[Z80_IFF1], 1)) return;
        while (memory[pc] == op) opcode();
        return step();
    }
    switch (op % 8) {
    case 0: pc = holds(y) ? pop() : pc; return;
    case 1: pair(y / 2, Z80_AF) = pop(); return;
    case 5: return put_word(regs[Z80_SP] -= 2, pair(y / 2, Z80_AF));
    case 6: return set_af(operated(y, a(), byte(), f() & C));
    case 7: return call(8 * y);
    }
    // Only conditional jumps and calls are left, and both read the target whether or not they use
    // it.
    const u16 target = word();
    if (holds(y) && op % 8 == 2) pc = target;
    if (holds(y) && op % 8 == 4) call(target);
}

void Model::run_cb() {
    const bool indexed = index_ != Z80_HL;
    const Place in_memory = place(at_hl);
    // Behind a prefix the displacement, fetched just above, comes before the opcode, which then
    // counts no refresh.
    const int op = indexed ? byte() : opcode();
    const int y = op / 8 % 8;
    const Place named = op % 8 == at_hl ? in_memory : place(op % 8, true);
    // An indexed operation works on memory and also leaves its result in the register that the
    // opcode names.
    const Place operand = indexed ? in_memory : named;
    const int value = get(operand), bit = 1 << y;

    int result = op < 0300 ? value & ~bit : value | bit;
    if (op < 0100) {
        const Outcome shift = shifted(y, value, f() & C);
        result = shift.value;
        set_f(shift.flags);
    } else if (op < 0200) {
        // An indexed BIT takes the copied flags from the upper byte of the address, not from the
        // value.
        const int shown = indexed ? operand.address >> 8 : value & bit;
        return set_f((value & bit ? value & bit & S : Z | PV) | H | (shown & copied), C);
    }
    set(operand, result);
    set(named, result);
}

void Model::run_ed(int op) {
    // This matches 0xa0 to 0xa3, 0xa8 to 0xab and the same eight from 0xb0 on. Outside those and
    // the second quarter, ED opcodes do nothing.
    if ((op & 0344) == 0240) return run_block(op);
    if (op / 0100 != 1) return;

    const int y = op / 8 % 8;
    const auto load_special = [&](int value) {
        set_af({value, result_flags(value) | (regs[Z80_IFF2] ? PV : 0)}, C);
    };
    const auto turn_digits = [&](int to_a, int to_memory) {
        // The arguments were worked out before this write. With A = 0x12 and 0x34 in memory, 0147
        // leaves 0x14 in A and 0x23 in memory.
        memory[hl()] = to_memory;
        set_af(logical(a() / 16 * 16 + to_a, 0), C);
    };
    const int digits = memory[hl()];
    switch (op) {
    case 0107: regs[Z80_I] = a(); return;
    case 0117: regs[Z80_R] = a(); return;
    case 0127: return load_special(regs[Z80_I]);
    case 0137: return load_special(regs[Z80_R]);
    case 0147: return turn_digits(digits % 16, a() % 16 * 16 + digits / 16);
    case 0157: return turn_digits(digits / 16, digits % 16 * 16 + a() % 16);
    }
    switch (op % 8) {
    case 0: {
        const int value = port_value(regs[Z80_BC]);
        // Operand 6 sets the flags alone here, and the output below sends 0 for it.
        if (y != at_hl) set(place(y), value);
        return set_f(logical(value, 0).flags, C);
    }
    case 1: return outputs.push_back(regs[Z80_BC] << 8 | (y == at_hl ? 0 : get(place(y))));
    case 2: {
        const Outcome outcome = sum(hl(), y % 2 == 0 ? -1 : 1, pair(y / 2), f() & C, 16);
        hl() = outcome.value;
        return set_f(outcome.flags);
    }
    case 3:
        if (y % 2 == 0) return put_word(word(), pair(y / 2));
        pair(y / 2) = word_at(word());
        return;
    case 4: return set_af(sum(0, -1, a(), 0));
    case 5:
        if (y % 2 == 0) regs[Z80_IFF1] = regs[Z80_IFF2];
        regs[Z80_PC] = pop();
        return;
    case 6: regs[Z80_IM] = y % 4 == 0 ? 0 : y % 4 - 1; return;
    }
}

void Model::run_block(int op) {
    enum { load, compare, input, output };
    const int kind = op % 4, direction = op & 010 ? -1 : 1;
    const u16 address = std::exchange(hl(), hl() + direction);
    u16& bc = regs[Z80_BC];
    const int value = kind == input ? port_value(bc) : memory[address];

    // Loads and compares count all of BC, ports only B. An input has read its port by now, so it
    // saw the old B, while an output further down uses the new one.
    bc -= kind < input ? 1 : 0x100;
    bool more = kind < input ? bc != 0 : bc > 0xff;
    // Bit 3 stays in its place and bit 1 moves up to bit 5 to form the copied flags.
    const auto counted = [&](int shown) { return (more ? PV : 0) | (shown & 0x08) | (shown & 0x02) * 16; };
    if (kind == load) {
        memory[regs[Z80_DE]] = value;
        regs[Z80_DE] += direction;
        set_f(counted(a() + value), S | Z | C);
    } else if (kind == compare) {
        const auto [rest, flags] = sum(a(), -1, value, 0);
        set_f((flags & (S | Z | H | N)) | counted(flags & H ? rest - 1 : rest), C);
        // This follows the flags because PV reports only the count, not whether a match ended the
        // search.
        more = more && rest != 0;
    } else {
        if (kind == input) memory[address] = value;
        if (kind == output) outputs.push_back(bc << 8 | value);
        set_f(result_flags(bc >> 8) | (value & S ? N : 0) | (u8(bc + direction) + value > 0xff ? H | C : 0));
        unknown_flags = PV;
    }
    // A repeating form goes back over its two bytes, so each step makes one pass.
    if (more && (op & 020)) regs[Z80_PC] -= 2;
}

}  // namespace qova::z80_reference
