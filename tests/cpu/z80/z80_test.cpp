// The Z80 as a whole: a program that checks itself, cycles and interrupts.
#include <gtest/gtest.h>

#include <random>

#include "cpu/z80/context.h"
#include "memory/memory.h"
#include "support/bare_machine.h"
#include "support/log_capture.h"
#include "support/temp_directory.h"
#include "support/z80_machine.h"

namespace qova {
namespace {

// The board that self_check.s describes.
struct SelfCheckBoard {
    // This is a view of the running machine's memory, through which write_port stores, so it has
    // to be set before the program starts and must not be used once that machine is gone.
    std::span<u8> ram;
    // Holds HL as it was when the program wrote to port 0xf0, and is empty as long as no failure
    // is reported.
    std::optional<u32> failed_at;
    bool done = false;
    int vector = 0;
} board;

// The answer depends on both halves of the port address: port 0x1234 gives 0x12 + 0x34 = 0x46, cut
// to a byte.
u8 read_port(u32 port) {
    return port + (port >> 8);
}

void write_port(u32 port, u8 data) {
    switch (port & 0xff) {
    // The word keeps the data and the upper half of the port address: 0x56 written to port 0x3410
    // leaves 0x34 at 0x9000 and 0x56 at 0x9001.
    case 0x10: store_le<u16>(&board.ram[0x9000], data << 8 | port >> 8); break;
    case 0xf0: board.failed_at = z80_get_reg(Z80_HL); break;
    case 0xf1: board.done = true; break;
    case 0xf2:
        // The vector has to be in place first, because raising the line can call acknowledge
        // before z80_set_irq_line returns.
        board.vector = data;
        z80_set_irq_line(0, true);
        break;
    case 0xf3: z80_set_irq_line(IRQ_LINE_NMI, true); break;
    }
}

int acknowledge(int line) {
    // Dropping the line here makes one request give one interrupt. A line still asserted would
    // interrupt again as soon as interrupts are enabled.
    z80_set_irq_line(line, false);
    return board.vector;
}

TEST(Z80, RunsTheSelfCheck) {
    static constexpr PortReadRange inputs[] = {{0x0000, 0xffff, read_port}};
    static constexpr PortWriteRange outputs[] = {{0x0000, 0xffff, write_port}};
    Z80Machine machine(inputs, outputs);
    board = {.ram = machine.ram};
    machine.load(read_file(SELF_CHECK_IMAGE));
    z80_set_irq_callback(acknowledge);

    z80_execute(100'000);
    ASSERT_FALSE(board.failed_at) << "just before " << std::hex << *board.failed_at;
    // A program that gets stuck reports no failure and merely uses up its budget, so the end has
    // to be seen as well.
    EXPECT_TRUE(board.done);
}

TEST(Z80, ChargesCyclesAndCountsRefreshes) {
    const struct {
        const char* name;
        std::vector<u8> code;
        // A slice ends with the instruction that uses up the budget: 101 cycles of HALT at 4 each
        // come to 104. A budget of 0 still runs one instruction, and EI takes the next one with
        // it, hence 16 for three EIs and a NOP.
        int budget, cycles;
        u32 refreshes, pc;
    } cases[] = {
        {"DJNZ taken", {0x10, 0x02}, 0, 13, 1, 4},
        {"JR NZ not taken", {0x20, 0x02}, 0, 7, 1, 2},
        {"CALL Z taken", {0xcc, 0x34, 0x12}, 0, 17, 1, 0x1234},
        {"RET NZ not taken", {0xc0}, 0, 5, 1, 1},
        {"LDIR repeating", {0xed, 0xb0}, 0, 21, 2, 0},
        {"LD (nn),BC", {0xed, 0x43, 0x00, 0x80}, 0, 20, 2, 4},
        {"BIT 0,(HL)", {0xcb, 0x46}, 0, 12, 2, 2},
        {"LD IXh,n", {0xdd, 0x26, 0x01}, 0, 9, 3, 3},
        {"EX (SP),IY", {0xfd, 0xe3}, 0, 23, 3, 2},
        {"LD (IX+d),n", {0xdd, 0x36, 0x20, 0x01}, 0, 19, 3, 4},
        {"SET 0,(IX+d)", {0xdd, 0xcb, 0x20, 0xc6}, 0, 23, 3, 4},
        {"a prefix without effect", {0xdd, 0x01, 0x34, 0x12}, 0, 4, 2, 4},
        {"two prefixes", {0xfd, 0xdd, 0x21, 0x34, 0x12}, 0, 18, 4, 5},
        {"EI EI EI NOP", {0xfb, 0xfb, 0xfb, 0x00}, 0, 16, 4, 4},
        {"HALT", {0x76}, 101, 104, 26, 0},
        {"a jump to itself", {0x18, 0xfe}, 112, 120, 10, 0},
        {"a jump back over a NOP", {0x00, 0xc3, 0x00, 0x00}, 140, 140, 20, 0},
        {"a delay loop", {0x01, 0x03, 0x00, 0x0b, 0x78, 0xb1, 0x20, 0xfb}, 71, 71, 13, 8},
    };
    Z80Machine machine;
    for (const auto& c : cases) {
        // The cases build on the state after a reset: the Z flag is set, so JR NZ falls through
        // and CALL Z jumps, and R counts up from 0.
        z80_reset(nullptr);
        machine.load(c.code);
        EXPECT_EQ(z80_execute(c.budget), c.cycles) << c.name;
        EXPECT_EQ(z80_get_reg(Z80_R), c.refreshes) << c.name;
        EXPECT_EQ(z80_get_reg(Z80_PC), c.pc) << c.name;
    }
}

TEST(Z80, TheNextSlicePaysForAnInterruptResponse) {
    const struct {
        // In mode 0 the vector is the instruction itself, with its operand if it has one: 0xff is
        // RST $38 and 0xcd1234 is CALL $1234. In mode 2 it picks the table entry at 0x0020, where
        // clear memory gives address 0.
        int line, mode, vector, cycles;
        u32 pc;
    } cases[] = {
        {IRQ_LINE_NMI, 0, 0, 11, 0x66}, {0, 0, 0xff, 13, 0x38}, {0, 0, 0xcd1234, 19, 0x1234},
        {0, 0, 0xc31234, 12, 0x1234},   {0, 1, 0x00, 13, 0x38}, {0, 2, 0x20, 19, 0x0000},
    };
    Z80Machine machine;
    for (const auto& c : cases) {
        z80_reset(nullptr);
        z80_set_irq_callback(acknowledge);
        board.vector = c.vector;
        // Mode and enable flag come before the line, since the response is made while the line is
        // being raised.
        z80_set_reg(Z80_IM, c.mode);
        z80_set_reg(Z80_IFF1, 1);
        z80_set_irq_line(c.line, true);
        // A second assertion must bring no second response: an NMI needs a new edge, and the first
        // response has disabled the maskable interrupt.
        z80_set_irq_line(c.line, true);
        EXPECT_EQ(z80_get_reg(Z80_PC), c.pc);
        // The 4 on top is the NOP that clear memory holds at the target.
        EXPECT_EQ(z80_execute(0), c.cycles + 4) << c.vector;
    }
}

TEST(Z80, AnNmiComesOnlyWithAnEdgeAndStepsOverAHalt) {
    Z80Machine machine;
    machine.load(std::array<u8, 2>{0x00, 0x76});  // NOP, HALT
    z80_set_reg(Z80_SP, 0x8000);
    z80_execute(100);
    // PC stays on the HALT while the CPU is halted, so the response has to add one to the address
    // it pushes.
    EXPECT_EQ(z80_get_reg(Z80_PC), 1u);

    z80_set_irq_line(IRQ_LINE_NMI, true);
    z80_set_irq_line(IRQ_LINE_NMI, true);
    EXPECT_EQ(z80_get_reg(Z80_PC), 0x66u);
    EXPECT_EQ(z80_get_reg(Z80_SP), 0x7ffeu) << "one response for a line held asserted";
    EXPECT_EQ(machine.ram[0x7ffe], 2) << "the return address is the one after the HALT";
    EXPECT_EQ(z80_get_reg(REG_PREVIOUSPC), 0xffffu);
    EXPECT_EQ(z80_execute(0), 11 + 4);
}

TEST(Z80, AReplacedCycleTableTakesEffectAtOnce) {
    Z80Machine machine;
    // The replacement is a local array passed by pointer, so the usual table goes back before the
    // array is gone.
    const u8* usual = z80_get_cycle_table(0);
    std::array<u8, 256> slow;
    slow.fill(50);
    z80_set_cycle_table(0, slow.data());
    EXPECT_EQ(z80_execute(0), 50);
    z80_set_cycle_table(0, usual);
    EXPECT_EQ(z80_execute(0), 4);
}

TEST(Z80, UndefinedOpcodesAreLogged) {
    Z80Machine machine;
    LogCapture log;
    machine.load(std::array<u8, 4>{0xed, 0x77, 0xfd, 0xeb});
    // The budget has to reach the second pair of bytes. Clear memory follows, and its NOPs log
    // nothing.
    z80_execute(12);
    EXPECT_EQ(log.text(), "Z80 #0 ill. opcode $ed $77\nZ80 #0 ill. opcode $fd $eb\n");
}

TEST(Z80, AChainFromADamagedStateCallsNoMissingDevice) {
    Z80Machine machine;
    // No device chain has been set up here, so none of these indexes names a device that could be
    // called.
    z80::cpu.irq_max = 200;
    z80::cpu.request_irq = 100;
    z80::cpu.service_irq = 3;
    z80_set_reg(Z80_SP, 0x8000);
    machine.load(std::array<u8, 3>{0xfb, 0xed, 0x4d});  // EI, RETI
    z80_execute(0);
    // RETI alone would return to address 0, popped from clear memory, so 0x38 shows that the
    // interrupt after it was still answered.
    EXPECT_EQ(z80_get_reg(Z80_PC), 0x38u);
}

TEST(Z80, MemoryFullOfPrefixesOrEisDoesNotHang) {
    Z80Machine machine;
    // A prefix or an EI draws in the instruction after it. With nothing else in memory that chain
    // has no end, so the core has to break it off to return.
    for (const u8 opcode : {0xdd, 0xfb}) {
        std::ranges::fill(machine.ram, opcode);
        EXPECT_GT(z80_execute(100), 100);
    }
}

// Code in ROM that runs on into a bank, which is then switched under it.
TEST(Z80, FetchesFromTheBankThatHoldsEachByte) {
    static constexpr MemoryReadRange read_map[] = {{0x0000, 0x7fff, HANDLER_ROM}, {0x8000, 0xbfff, bank(1)}};
    BareMachine machine;
    machine.board.cpu[0] = {CPU_Z80, 4'000'000, read_map};
    std::span<u8> rom = machine.add_region(REGION_CPU1, 0x10000);
    machine.start();
    const ScopedCpuContext context(0);

    // Two banks of 0x4000 bytes lie one after the other, and the window at 0x8000 shows one of
    // them.
    std::vector<u8> banks(0x8000);
    std::ranges::copy(std::array<u8, 2>{0x21, 0x34}, &rom[0x7ffe]);     // LD HL,$..34
    std::ranges::copy(std::array<u8, 3>{0x12, 0x3e, 0x99}, &banks[0]);  // $12; LD A,$99
    // After LD HL and LD A the PC is 0x8003, which is offset 3 of the window and so 0x4003 for the
    // second bank.
    std::ranges::copy(std::array<u8, 2>{0x3e, 0x55}, &banks[0x4003]);   // LD A,$55
    memory_set_bank(1, banks);
    z80_set_reg(Z80_PC, 0x7ffe);
    z80_execute(10 + 7);
    EXPECT_EQ(z80_get_reg(Z80_HL), 0x1234u);
    EXPECT_EQ(z80_get_reg(Z80_AF) >> 8, 0x99u);

    memory_set_bank(1, std::span(banks).subspan(0x4000));
    // A core still fetching from the first bank would find a zero there, run a NOP and leave 0x99
    // in A.
    z80_execute(7);
    EXPECT_EQ(z80_get_reg(Z80_AF) >> 8, 0x55u);
}

TEST(Z80, RunsRandomBytes) {
    Z80Machine machine;
    // The generator keeps its default seed, so each run of the test sees the same bytes.
    std::mt19937 random;
    for (int slice = 0; slice < 20'000; ++slice) {
        if (slice % 500 == 0) std::ranges::generate(machine.ram, std::ref(random));
        z80_set_reg(Z80_PC, random());
        z80_set_irq_line(slice % 7 ? 0 : IRQ_LINE_NMI, random() % 2);
        ASSERT_GE(z80_execute(500), 500);
    }
}

TEST(Z80, ShowsItsRegisters) {
    Z80Machine machine;
    z80_set_reg(Z80_HL2, 0x1beef);
    z80_set_reg(Z80_R, 0x85);
    z80_set_reg(REG_SP, 0xfffc);
    // The index counts words up from SP: one word above 0xfffc is 0xfffe, so the high byte lands
    // at 0xffff. Two words above is past the end of memory and reads as 0.
    z80_set_reg(REG_SP_CONTENTS - 1, 0x1234);
    EXPECT_EQ(z80_info(nullptr, Z80_HL2), "HL'BEEF");
    EXPECT_EQ(z80_info(nullptr, Z80_R), "R:85");
    EXPECT_EQ(z80_info(nullptr, Z80_DC0), "");
    EXPECT_EQ(z80_info(nullptr, CPU_INFO_FLAGS), ".Z......");
    EXPECT_EQ(machine.ram[0xffff], 0x12);
    EXPECT_EQ(z80_get_reg(REG_SP_CONTENTS - 2), 0u);
}

}  // namespace
}  // namespace qova
