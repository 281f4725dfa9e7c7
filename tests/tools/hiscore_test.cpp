// Loading and saving high scores.
#include "tools/hiscore.h"

#include <gtest/gtest.h>

#include "files/open.h"
#include "support/log_capture.h"
#include "support/temp_directory.h"
#include "support/z80_machine.h"

namespace qova {
namespace {

class Hiscore : public testing::Test {
protected:
    // The entry for "abcd" comes first to show that a name must match whole, and "clone:" shares
    // the lines below it with "abc". A line reads in hex as 0:address:length:first:last, so
    // 0:fe:4:41:44 waits for 'A' at 0xfe and 'D' at 0x101. The blank line ends the entry, which
    // leaves 0x500 out.
    Hiscore() {
        write_file("hiscore.dat",
                   "abcd:\r\n0:300:2:0:0\r\n"
                   "abc:\r\n; a remark so long that it runs on past the limit 0:400:2:00:00\r\nclone:\r\n"
                   "0:fe:4:41:44\r\n0:200:2:58:59\r\n\r\n0:500:2:00:00\r\n");
    }

    // The flag is global, and a test sets it, so it must be cleared before the next one.
    ~Hiscore() override { cheat_used = false; }

    // Starts a run on cleared memory. By its end, the first and last byte of each range hold the
    // complement of what is awaited, so that old contents cannot pass for a finished table.
    void reset() {
        std::ranges::fill(machine.ram, 0);
        hiscore_open("abc");
        hiscore_reset();
        hiscore_update();
    }

    void frame(u32 address, std::string_view written) {
        std::ranges::copy(written, &machine.ram[address]);
        hiscore_update();
    }

    void set_table_up() {
        frame(0xfe, "ABCD");
        frame(0x200, "XY");
    }

    std::string table() const {
        return std::string(&machine.ram[0xfe], &machine.ram[0x102])
            .append(&machine.ram[0x200], &machine.ram[0x202]);
    }

    TempDirectory directory;
    Z80Machine machine;
};

// In the second run, the first range alone brings nothing back, and the second still shows a7 a6,
// the complements of 58 59. Once both are set up, the saved bytes replace them, and only once: a
// later write by the game stays.
TEST_F(Hiscore, TableComesBackOnceTheGameHasSetAllOfItUp) {
    reset();
    set_table_up();
    frame(0xfe, "best");
    hiscore_save();
    EXPECT_EQ(read_text_file("hi/abc.hi"), "bestXY");

    reset();
    frame(0xfe, "ABCD");
    EXPECT_EQ(table(), "ABCD\xa7\xa6");
    frame(0x200, "XY");
    EXPECT_EQ(table(), "bestXY");
    frame(0xfe, "ABCD");
    EXPECT_EQ(table(), "ABCDXY");
}

// The five saved bytes fill the range of four and leave one for the range of two, which therefore
// keeps the game's own "XY".
TEST_F(Hiscore, RangeThatTheFileDoesNotCoverIsLeftAlone) {
    write_file("hi/abc.hi", "bests");
    reset();
    set_table_up();
    EXPECT_EQ(table(), "bestXY");
}

TEST_F(Hiscore, NothingIsSavedTooEarlyOrAfterACheat) {
    reset();
    hiscore_save();
    reset();
    set_table_up();
    cheat_used = true;
    hiscore_save();
    EXPECT_FALSE(std::filesystem::exists("hi"));
}

// Read a field at a time, most of these would give other ranges of this machine's memory.
TEST_F(Hiscore, BlockWithABadRangeCountsAsAbsent) {
    for (const char* range : {"1:0:2:0:0", "ffffffff:0:2:0:0", "0:10", "0:ffff:2:0:0", "0:2:ffffffff:0:0",
                              "0:100000010:2:0:0", "-0:fe:4:41:44", "0:fe:4:-41:44", "0:fe::41:44",
                              "0:fe:4:0x41:44", "0:fe:4:141:44", "0:fe:4:41:g4", "0:fe:4:41:44h"}) {
        write_file("hiscore.dat", std::string("abc:\n0:fe:4:41:44\n") + range + "\r\n0:200:2:58:59\n");
        LogCapture log;
        reset();
        // A single range taken from the block would have put complements such as ff into memory.
        // All 64K being zero shows that the valid lines around the bad one were dropped too.
        EXPECT_EQ(std::ranges::count(machine.ram, 0), 0x10000) << range;
        const std::string logged = log.text();
        EXPECT_EQ(std::ranges::count(logged, '\n'), 1) << logged;
        EXPECT_NE(logged.find(std::string("\"") + range + "\""), logged.npos) << logged;
    }
}

TEST_F(Hiscore, LineThatEndsEarlyExpectsZeroes) {
    write_file("hiscore.dat", "abc:\n0:fe:4\n");
    reset();
    // Missing end values count as 0, whose complement ff is planted at both ends; the two bytes
    // between are not touched.
    EXPECT_EQ(table().substr(0, 4), std::string("\xff\0\0\xff", 4));
}

}  // namespace
}  // namespace qova
