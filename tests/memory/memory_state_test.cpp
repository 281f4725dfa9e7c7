// What the memory system puts in a save state.
#include <gmock/gmock.h>

#include "base/text.h"
#include "state/registry.h"
#include "support/scripted_board.h"

namespace qova {
namespace {

using MemoryState = ScriptedBoardTest;

// Starts a board whose two CPUs have maps of every kind of range and lists what was registered for
// the save state. RAM and banks with a write range must appear; ROM, banks that are only read and
// plain handler ranges must not.
void ignore_write(u32, u16, u16) {}

// Gives a line for each entry with the instance, the name, and the number and size of its
// elements: 0x2000 bytes of 16-bit words read "0x1000 x 2".
std::vector<std::string> entries_of(const std::string& module) {
    std::vector<std::string> lines;
    for (int instance = 0; const auto& entries : state_registry().modules.at(module).instances) {
        for (const auto& [name, entry] : entries) {
            const size_t word_size = state_element_sizes[entry.type];
            lines.push_back(string_printf("%d %s: %#zx x %zu", instance, name.c_str(),
                                          entry.bytes.size() / word_size, word_size));
        }
        // Instances without entries are counted too, which is how bank 24 is listed under its own
        // number.
        ++instance;
    }
    return lines;
}

TEST_F(MemoryState, HoldsRamAndWritableBanksAndNothingElse) {
    static std::span<u16> backup;
    static constexpr MemoryReadRange main_reads[] = {
        {0x000000, 0x0fffff, HANDLER_ROM}, {0x100000, 0x10ffff, bank(24)},    {0x200000, 0x2fffff, bank(4)},
        {0x6a0000, 0x6a0fff, HANDLER_RAM}, {0x6a1000, 0x6a1fff, HANDLER_ROM},
    };
    // The RAM written at 0x6a0800 overlaps the RAM read at 0x6a0000, and the two come out as one
    // block. A handler's range is saved only where it names a span for its memory, as 0xd00000
    // does and 0x400000 does not.
    static constexpr MemoryWriteRange main_writes[] = {
        {0x000000, 0x0fffff, HANDLER_ROM},           {0x100000, 0x10ffff, bank(24)},
        {0x400000, 0x401fff, ignore_write},          {0x6a0800, 0x6a1fff, HANDLER_RAM},
        {0xd00000, 0xd0ffff, ignore_write, &backup},
    };
    static constexpr MemoryReadRange sound_reads[] = {
        {0x0000, 0x7fff, HANDLER_ROM}, {0x8000, 0xbfff, bank(5)}, {0xf800, 0xffff, HANDLER_RAM}};
    static constexpr MemoryWriteRange sound_writes[] = {{0x0000, 0xdfff, HANDLER_ROM},
                                                        {0xf800, 0xffff, HANDLER_RAM}};
    board.cpu[0].memory_read = main_reads;
    board.cpu[0].memory_write = main_writes;
    board.cpu[1].memory_read = sound_reads;
    board.cpu[1].memory_write = sound_writes;
    machine.add_region(REGION_CPU1, 0x80000);
    machine.add_region(REGION_CPU2, 0x40000);
    machine.start();

    // What the Z80's maps leave out on either side reaches its region, and so counts as RAM.
    EXPECT_THAT(entries_of("memory"),
                testing::ElementsAre("0 006a0000-006a1fff: 0x1000 x 2", "0 00d00000-00d0ffff: 0x8000 x 2",
                                     "1 0000c000-0000ffff: 0x4000 x 1"));
    // Banks 4 and 5 are missing because no write range uses them.
    EXPECT_THAT(entries_of("bank"), testing::ElementsAre("24 ram: 0x8000 x 2"));
}

}  // namespace
}  // namespace qova
