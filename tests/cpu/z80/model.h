// A second Z80 to compare the core with. It shares no code with the core, decodes as it runs and keeps no
// time.
#pragma once

#include <array>
#include <vector>

#include "base/types.h"
#include "cpu/z80/formulas.h"
#include "cpu/z80/z80.h"

namespace qova::z80_reference {

// What every port reads as.
constexpr u8 port_value(u32 port) {
    return port * 7 + (port >> 8);
}

class Model {
public:
    void step();

    std::array<u16, Z80_HALT + 1> regs{};  // by Z80Register
    std::vector<u8> memory;
    std::vector<u32> outputs;  // port << 8 | data
    int unknown_flags = 0;     // those that the last instruction left to a rule that the model lacks

private:
    // A register's high or low byte, or a byte of memory.
    struct Place {
        u16* pair = nullptr;
        int shift = 0;
        u16 address = 0;
    };

    Place place(int operand, bool beside_memory = false);
    int get(Place place) const;
    void set(Place place, int value);
    u16& hl();
    u16& pair(int number, int fourth = Z80_SP);
    int a() const { return regs[Z80_AF] >> 8; }
    int f() const { return regs[Z80_AF] & 0xff; }
    void set_a(int value) { set(place(7), value); }
    void set_f(int flags, int kept = 0);
    void set_af(Outcome outcome, int kept = 0);
    bool holds(int condition) const;

    void refresh();
    int opcode();
    int byte() { return memory[regs[Z80_PC]++]; }
    u16 word();
    u16 word_at(u16 address) const { return memory[address] | memory[u16(address + 1)] << 8; }
    void put_word(u16 address, u16 value);
    u16 pop();
    void call(u16 target);

    void run_low_quarter(int op);
    void run_high_quarter(int op);
    void run_cb();
    void run_ed(int op);
    void run_block(int op);

    int index_ = Z80_HL;
    bool used_index_ = false;
};

}  // namespace qova::z80_reference
