// Lookup tables, and the address maps that fill them.
#include "memory/memory.h"

#include <gmock/gmock.h>

#include <random>

#include "memory/memory_fixture.h"
#include "support/log_capture.h"

namespace qova {
namespace {

using Narrow = BusD8A16;
using Wide = BusD16beA24;

// Checks lookup tables against a flat array, then whole address maps through the accesses of an
// 8-bit and a 16-bit bus. Most tests fill in a CPU's ranges, add a region whose bytes hold their
// page numbers, and start the memory system, in that order. The value read then tells where an
// access ended up: a page number means the region, an echoed offset means a handler and the place
// its range begins.
u8 echo_offset8(u32 offset) {
    return static_cast<u8>(offset);
}

u16 echo_offset16(u32 offset, u16) {
    return static_cast<u16>(offset);
}

// Fills random ranges into the table and into an array with one entry a word, and expects both to
// agree at every address. A later range replaces an earlier one where they overlap. The fixed seed
// makes each run use the same ranges.
TEST(LookupTables, AgreesWithAFlatTableUnderOverlappingRanges) {
    constexpr LookupGeometry geometry = LookupGeometry::of_bus(16, 16);
    LookupTable table(geometry);
    std::vector<u8> words(0x8000, HANDLER_UNMAPPED);
    std::mt19937 random(1);
    for (u8 number = 32; number < 62; ++number) {
        const u32 start = random() % 0x10000;
        // Odd numbers get ranges of at most 0x20 bytes and even ones up to 0x4000, so short ranges
        // cut into long ones. The end may pass 0xffff, which is why the array's loop also stops at
        // its size.
        const u32 end = start + random() % (number % 2 ? 0x20 : 0x4000);
        table.fill_range(start, end, number);
        for (u32 word = start / 2; word <= end / 2 && word < words.size(); ++word) words[word] = number;
    }
    for (u32 address = 0; address <= 0xffff; ++address) {
        ASSERT_EQ(table.number_at(geometry, address), words[address / 2]) << address;
    }
    // Walks the table run by run. Each run must begin where the one before it ended, and must be
    // found from its last address as well as from its first.
    for (u32 address = 0; address <= 0xffff;) {
        const LookupTable::Run run = table.run_around(address);
        ASSERT_EQ(run.start, address);
        ASSERT_EQ(table.run_around(run.end).start, address);
        for (; address <= run.end; ++address) ASSERT_EQ(run.number, words[address / 2]) << address;
    }
}

TEST_F(MemoryTest, TheEarlierRangeWinsAndAnInstalledOneWinsOverBoth) {
    static constexpr MemoryReadRange map[] = {{0x1234, 0x1240, echo_offset8}, {0, 0x3fff, HANDLER_ROM}};
    // The map decodes 14 address bits: 0xd240 is taken as 0x1240, which is 0x0c into the handler's
    // range.
    cpu.memory_read = {map, 14};
    add_paged_region(0x4000);
    ASSERT_TRUE(start(8, 16));
    EXPECT_EQ(Narrow::read_byte(0x1233), 0x12);
    EXPECT_EQ(Narrow::read_byte(0xd240), 0x0c);
    EXPECT_EQ(Narrow::read_byte(0x1241), 0x12);

    // The call hands back the memory beneath the new range, and the byte at 0x123e belongs to page
    // 0x12.
    EXPECT_EQ(install_mem_read_handler(0, 0x123e, 0x1300, echo_offset8)[0], 0x12);
    // Just below the installed range the old handler still answers with 0x123d - 0x1234 = 9;
    // inside it the new one counts from 0x123e, so 0x1240 gives 2.
    EXPECT_EQ(Narrow::read_byte(0x123d), 9);
    EXPECT_EQ(Narrow::read_byte(0x1240), 2);
    // A 16-bit handler on an 8-bit CPU ends the process, so the call is made in a child process.
    EXPECT_EXIT(install_mem_read16_handler(0, 0, 1, echo_offset16), testing::ExitedWithCode(1), "");
}

TEST_F(MemoryTest, AMapOfAnotherWidthIsRefused) {
    // The first entry fits any width; it is the second, a 16-bit handler, that has the map
    // refused.
    static constexpr PortReadRange map[] = {{0, 1, HANDLER_NOP}, {2, 3, echo_offset16}};
    cpu.port_read = map;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(start(8, 16));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "cpu #0 uses wrong data width port handlers! (width = 8, memory = 60000002)\n");
}

TEST_F(MemoryTest, RangesBeyondTheRegionGetMemoryOfTheirOwn) {
    static std::span<u16> shared;
    static u32 shared_size;
    static constexpr MemoryReadRange reads[] = {
        {0x0f00, 0x10ff, HANDLER_RAM}, {0x100000, 0x10ffff, bank(1)}, {0x6a0000, 0x6a1fff, HANDLER_RAM}};
    static constexpr MemoryWriteRange writes[] = {{0x0f00, 0x10ff, HANDLER_RAM},
                                                  {0x6a0000, 0x6a1fff, HANDLER_RAM, &shared, &shared_size}};
    cpu = {.memory_read = reads, .memory_write = writes};
    add_paged_region(0x1000);
    ASSERT_TRUE(start(16, 24));
    memory_set_bank(1, {});

    Wide::write_word(0x6a1ffe, 0x1234);
    EXPECT_EQ(Wide::read_word(0x6a1ffe), 0x1234);
    // The span counts words and the size counts bytes: 0x1000 words are 0x2000 bytes.
    ASSERT_EQ(shared.size(), 0x1000u);
    EXPECT_EQ(shared.back(), 0x1234);
    EXPECT_EQ(shared_size, 0x2000u);

    // The first range begins inside the region.
    Wide::write_word(0x10fe, 0x5678);
    EXPECT_EQ(Wide::read_word(0x10fe), 0x5678);
    // The part of that range inside the region still shows the region's bytes, here those of page
    // 0x0f.
    EXPECT_EQ(Wide::read_word(0x0ffe), 0x0f0f);
}

TEST_F(MemoryTest, NoAccessPassesTheEndOfARegionOrABank) {
    static constexpr MemoryReadRange reads[] = {{0, 0xfffff, HANDLER_ROM}, {0x200000, 0x2fffff, bank(4)}};
    static constexpr MemoryWriteRange writes[] = {{0x200000, 0x2fffff, bank(4)}};
    cpu = {.memory_read = reads, .memory_write = writes};
    add_paged_region(0x1000);
    ASSERT_TRUE(start(16, 24));
    std::vector<u8> memory(0x12, 0x55);
    // The bank gets 0x10 of the 0x12 bytes, and the two left over show whether a write ran past
    // its end.
    memory_set_bank(4, std::span(memory).first(0x10));

    EXPECT_EQ(Wide::read_word(0x1000), 0);
    EXPECT_EQ(Wide::read_word(0x200010), 0);
    // Only one byte of this word lies in the bank; the other reads as 0. Which half it fills is
    // left open.
    EXPECT_THAT(Wide::read_word(0x20000f), testing::AnyOf(0x0055, 0x5500));
    Wide::write_word(0x20000f, 0xffff);
    Wide::write_byte(0x200011, 0xff);
    // The word write changed the bank's last byte and dropped the other half, and the byte write
    // beyond the bank was dropped whole.
    EXPECT_THAT(std::span(memory).last(3), testing::ElementsAre(0xff, 0x55, 0x55));
}

TEST_F(MemoryTest, UnmappedAccessesReachTheRegionOfASmallSpace) {
    static constexpr MemoryWriteRange writes[] = {{0, 0xff, HANDLER_ROM}};
    cpu.memory_write = writes;
    add_paged_region(0x8000);
    ASSERT_TRUE(start(8, 16));
    LogCapture log;
    Narrow::write_byte(0x4000, 0xab);
    EXPECT_EQ(Narrow::read_byte(0x4000), 0xab);
    Narrow::write_byte(0x10, 1);
    EXPECT_EQ(PortBusD8A16::read_byte(0x4000), 0);
    EXPECT_EQ(log.text(),
              "cpu #0 (PC=00001234): unmapped memory byte write to 00004000 = AB\n"
              "cpu #0 (PC=00001234): unmapped memory byte read from 00004000\n"
              "cpu #0 (PC=00001234): byte write to ROM 00000010 = 01\n"
              "cpu #0 (PC=00001234): unmapped port byte read from 00004000\n");

    // The region has 0x8000 bytes, so this address is past its end: the write is lost and the read
    // gives 0.
    Narrow::write_byte(0x8000, 0xab);
    EXPECT_EQ(Narrow::read_byte(0x8000), 0);
}

TEST_F(MemoryTest, UnmappedAccessesOfALargeSpaceAreOnlyLogged) {
    static constexpr MemoryWriteRange writes[] = {{0, 0xff, HANDLER_ROM}, {0x100, 0x1ff, HANDLER_NOP}};
    cpu.memory_write = writes;
    const std::span<u8> region = add_paged_region(0x8000);
    ASSERT_TRUE(start(16, 24));
    LogCapture log;
    // An odd address is the low half of a big-endian word, so the log names the word at 0x3456
    // with the data 00AB and the mask 00FF.
    Wide::write_byte(0x3457, 0xab);
    EXPECT_EQ(Wide::read_byte(0x3456), 0);
    Wide::write_word(0x10, 0x1234);
    Wide::write_word(0x100, 0x1234);
    // Neither the write nor the read went to the region, which still holds its page numbers.
    EXPECT_EQ(load<u16>(&region[0x3456]), 0x3434);
    EXPECT_EQ(log.text(),
              "cpu #0 (PC=00001234): unmapped memory word write to 00003456 = 00AB & 00FF\n"
              "cpu #0 (PC=00001234): unmapped memory word read from 00003456 & FF00\n"
              "cpu #0 (PC=00001234): word write to 00000010 = 1234 & FFFF\n");
}

TEST_F(MemoryTest, ABankOfAnEightBitBusCanBeRedirected) {
    static constexpr MemoryReadRange reads[] = {{0x4000, 0x4fff, bank(1)}, {0x2000, 0x2fff, bank(2)}};
    static constexpr MemoryWriteRange writes[] = {{0x4000, 0x4fff, bank(1)}};
    cpu = {.memory_read = reads, .memory_write = writes};
    const std::span<u8> region = add_paged_region(0x10000);
    ASSERT_TRUE(start(8, 16));
    memory_set_bank(2, region.subspan(0x8000));

    const struct {
        ReadHandler handler;
        u32 offset;
        u8 byte_at_4005;
    } cases[] = {
        {HANDLER_ROM, 0x300, 0x43}, {bank(2), 0x300, 0xa3}, {echo_offset8, 3, 8},
        {HANDLER_NOP, 0, 0},        {bank(1), 0, 0x40},
    };
    for (const auto& [handler, offset, expected] : cases) {
        memory_set_bank_read_handler(1, offset, handler);
        EXPECT_EQ(Narrow::fetch_opcode(0x4005), expected);
    }

    // Only writes are redirected here: 0x4005 + 0x100 = 0x4105.
    memory_set_bank_write_handler(1, 0x100, HANDLER_RAM);
    Narrow::write_byte(0x4005, 0xee);
    EXPECT_EQ(region[0x4105], 0xee);
}

}  // namespace
}  // namespace qova
