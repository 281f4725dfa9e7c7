// Runs every opcode behind every prefix on the core and on the model, from the same random states.
#include <gtest/gtest.h>

#include <random>

#include "cpu/z80/model.h"
#include "support/z80_machine.h"

namespace qova {
namespace {

// Runs the core and the model side by side from equal random states and compares registers, port
// writes and memory. For each opcode behind the prefix under test, a round sets both up alike,
// writes the instruction at PC in both memories, runs one instruction on each and compares. Memory
// is not filled again between rounds, so both must stay in step for the whole test.
std::vector<u32> outputs;

void record_output(u32 port, u8 data) {
    outputs.push_back(port << 8 | data);
}

// Reads depend on the port number alone, so the core and the model get the same data without
// sharing any state.
constexpr PortReadRange read_ports[] = {{0x0000, 0xffff, z80_reference::port_value}};
constexpr PortWriteRange write_ports[] = {{0x0000, 0xffff, record_output}};

// The parameter is the prefix.
class Z80Opcodes : public testing::TestWithParam<std::vector<u8>> {
protected:
    // Half of them lie where a counter runs out, a sign turns or an address wraps.
    u8 any_byte() {
        constexpr u8 edges[] = {0x00, 0x00, 0x01, 0x0f, 0x7f, 0x80, 0xff, 0xff};
        return random() % 2 ? edges[random() % 8] : random();
    }

    void set_up(u8 opcode) {
        for (int regnum = Z80_PC; regnum <= Z80_I; ++regnum) {
            // From R on, only the low byte is filled.
            const u8 high = regnum < Z80_R ? any_byte() : 0;
            model.regs[regnum] = high << 8 | any_byte();
        }
        model.regs[Z80_IM] = random() % 3;
        model.regs[Z80_IFF1] = random() % 2;
        model.regs[Z80_IFF2] = random() % 2;
        // A HALT from the round before must not carry over.
        model.regs[Z80_HALT] = 0;
        for (int regnum = Z80_PC; regnum <= Z80_HALT; ++regnum) z80_set_reg(regnum, model.regs[regnum]);

        std::vector<u8> code = GetParam();
        // Behind two prefix bytes the displacement precedes the opcode. The two bytes after the
        // opcode serve as its operands, if it takes any.
        const bool displacement_comes_first = code.size() == 2;
        if (displacement_comes_first) code.push_back(any_byte());
        code.insert(code.end(), {opcode, any_byte(), any_byte()});
        u16 address = model.regs[Z80_PC];
        // The address has 16 bits, so code that starts at 0xffff goes on at 0.
        for (const u8 byte : code) put(address++, byte);
    }

    void put(u16 address, u8 byte) { machine.ram[address] = model.memory[address] = byte; }

    Z80Machine machine{read_ports, write_ports};
    z80_reference::Model model;
    // The default seed gives the same states on every run, so a failure can be repeated.
    std::mt19937 random;
};

TEST_P(Z80Opcodes, AgreeWithTheModel) {
    model.memory.resize(machine.ram.size());
    for (u32 address = 0; address < machine.ram.size(); ++address) put(address, any_byte());

    for (int opcode = 0; opcode < 0x100; ++opcode) {
        SCOPED_TRACE(testing::Message() << "opcode " << std::hex << opcode);
        for (int round = 0; round < 200; ++round) {
            set_up(opcode);
            z80_execute(0);
            model.step();
            for (int regnum = Z80_PC; regnum <= Z80_HALT; ++regnum) {
                // Setting the unknown flags on both sides takes them out of the comparison.
                const u32 unknown = regnum == Z80_AF ? model.unknown_flags : 0;
                ASSERT_EQ(z80_get_reg(regnum) | unknown, model.regs[regnum] | unknown)
                    << z80_info(nullptr, regnum);
            }
            // The exchange also empties both lists for the next round.
            ASSERT_EQ(std::exchange(outputs, {}), std::exchange(model.outputs, {}));
        }
        // Memory is compared once per opcode, so a failure here names the opcode but not the
        // round.
        ASSERT_TRUE(std::ranges::equal(machine.ram, model.memory));
    }
}

// The empty entry stands for the opcodes without a prefix.
const std::vector<u8> prefixes[] = {{}, {0xcb}, {0xed}, {0xdd}, {0xfd}, {0xdd, 0xcb}, {0xfd, 0xcb}};

INSTANTIATE_TEST_SUITE_P(BehindEachPrefix, Z80Opcodes, testing::ValuesIn(prefixes));

}  // namespace
}  // namespace qova
