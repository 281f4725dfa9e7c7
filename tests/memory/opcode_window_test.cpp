// The window that opcodes are fetched through.
#include "memory/opcode_window.h"

#include "cpu/cpuintrf.h"
#include "memory/memory_fixture.h"
#include "support/log_capture.h"
#include "support/scripted_board.h"

namespace qova {
namespace {

using Bus = BusD8A16;

// Compares opcode and operand fetches with plain reads and checks when the cached window has to
// give way. A fetch inside the window needs no new lookup, so a bank switch, an installed handler
// or a change of CPU must not leave a stale one behind. This handler's values begin at 0xe0, which
// sets them apart from the page numbers expected around them.
u8 echo_offset(u32 offset) {
    return static_cast<u8>(0xe0 + offset);
}

// The handler's range comes first because the earlier entry wins, which cuts a hole of four bytes
// into the ROM. Nothing maps 0xe000 to 0xf7ff.
constexpr MemoryReadRange read_map[] = {
    {0x1004, 0x1007, echo_offset}, {0x0000, 0x7fff, HANDLER_ROM},    {0x8000, 0xbfff, bank(5)},
    {0xc000, 0xdfff, bank(6)},     {0xf800, 0xffff, HANDLER_RAMROM},
};
constexpr MemoryWriteRange write_map[] = {{0xf800, 0xffff, HANDLER_RAMROM}};

class OpcodeWindows : public MemoryTest {
protected:
    OpcodeWindows() {
        cpu = {.memory_read = read_map, .memory_write = write_map};
        EXPECT_TRUE(start(8, 16));
    }

    // Member initializers run before the constructor's body, so the region is there when start()
    // is called.
    std::span<u8> region = add_paged_region(0x10000);
};

TEST_F(OpcodeWindows, FetchesWhatTheBusReadsAcrossEveryEdge) {
    // Far shorter than the bank's range of 0x2000 bytes, so fetches also run past the end of a
    // bank.
    std::vector<u8> short_bank(0x100, 0x77);
    memory_set_bank(5, region.subspan(0x2000));
    memory_set_bank(6, short_bank);
    // Runs through the 16-bit space twice to cover the wrap at 0x10000; the second loop goes down
    // and so enters each window from its upper end.
    for (u32 pc = 0; pc <= 0x1ffff; ++pc) ASSERT_EQ(Bus::fetch_opcode(pc), Bus::read_byte(pc)) << pc;
    for (u32 pc = 0x1ffff; pc > 0; --pc) ASSERT_EQ(Bus::fetch_argument(pc), Bus::read_byte(pc)) << pc;
}

TEST_F(OpcodeWindows, FollowsABankSwitchAndAnInstalledHandlerAtOnce) {
    EXPECT_EQ(Bus::fetch_opcode(0x8000), 0x80);
    // The window reaches the end of the bank's range, so the next fetch would still use the old
    // memory if the switch did not drop it.
    EXPECT_TRUE(opcode_window.contains(0xbfff));
    memory_set_bank(5, region.subspan(0x3000));
    EXPECT_EQ(Bus::fetch_opcode(0x8001), 0x30);
    install_mem_read_handler(0, 0x8000, 0x800f, echo_offset);
    EXPECT_EQ(Bus::fetch_opcode(0x8002), 0xe2);
}

TEST_F(OpcodeWindows, WarnsOnceOnEnteringAHandlersRange) {
    LogCapture log;
    for (u32 pc = 0x1000; pc < 0x1010; ++pc) Bus::fetch_opcode(pc);
    EXPECT_EQ(log.text(), "cpu #0 (PC=00001234): warning - op-code execute on mapped I/O\n");
}

TEST_F(OpcodeWindows, TakesOpcodesButNotOperandsFromTheImage) {
    std::vector<u8> image(region.begin(), region.end());
    // Each opcode is the complement of the operand at the same place in the region: page 0x21
    // gives the opcode 0xde. Memory outside the region has no counterpart in the image and gives
    // 0x77 for both.
    for (u8& byte : image) byte ^= 0xff;
    std::vector<u8> outside_region(0x2000, 0x77);
    memory_set_opcode_base(0, image);
    memory_set_bank(5, region.subspan(0x2000));
    memory_set_bank(6, outside_region);
    Bus::write_byte(0xf800, 0x42);

    const struct {
        u32 pc;
        u8 opcode;
        u8 argument;
    } cases[] = {{0x0100, 0xfe, 0x01}, {0x8100, 0xde, 0x21}, {0xc100, 0x77, 0x77}, {0xf800, 0x42, 0x42}};
    for (const auto& [pc, opcode, argument] : cases) {
        EXPECT_EQ(Bus::fetch_opcode(pc), opcode) << pc;
        EXPECT_EQ(Bus::fetch_argument(pc), argument) << pc;
    }
}

TEST_F(OpcodeWindows, AHookMayPlaceTheWindowOrRedirectTheLookup) {
    static constexpr u8 patch[] = {0xaa, 0xbb};
    // No value means that the hook has placed the window itself. An address says where to look up
    // the handler: 0 selects the ROM range, so 0x9002 reads the region's 0x90 although bank 5 is
    // empty.
    memory_set_opbase_hook(0, [](u32 pc) -> std::optional<u32> {
        if (pc != 0x9000) return 0;
        memory_set_opcode_window(pc, patch, patch);
        return std::nullopt;
    });
    memory_set_bank(5, {});
    EXPECT_EQ(Bus::fetch_opcode(0x9000), 0xaa);
    EXPECT_EQ(Bus::fetch_opcode(0x9001), 0xbb);
    EXPECT_EQ(Bus::fetch_opcode(0x9002), 0x90);
}

TEST_F(ScriptedBoardTest, OneCpuSwitchesTheBankThatAnotherExecutesFrom) {
    board.cpu[1].memory_read = read_map;
    machine.add_region(REGION_CPU2, 0x10000)[0x2000] = 0x55;
    machine.start();
    const auto fetch = [] {
        const ScopedCpuContext context(1);
        return Bus::fetch_opcode(0x8000);
    };
    EXPECT_EQ(fetch(), 0);
    const ScopedCpuContext context(0);
    memory_set_bank(5, get_memory_region(REGION_CPU2).subspan(0x2000));
    EXPECT_EQ(fetch(), 0x55);
    // Back in CPU 0's context, the window that CPU 1 fetched through must not be the current one.
    EXPECT_FALSE(opcode_window.contains(0x8000));
}

}  // namespace
}  // namespace qova
