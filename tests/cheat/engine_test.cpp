// What the codes do, frame by frame.
#include "cheat/engine.h"

#include "base/text.h"
#include "cheat/cheat_fixture.h"
#include "cheat/watches.h"
#include "chips/eeprom.h"
#include "files/open.h"

namespace qova {
namespace {

// The tests for the codes load one cheat line through activate(), set bytes with poke(), run frame
// passes by hand with pass() and compare what peek() or the EEPROM then holds. The tests for keys
// and watches go through press() and wait() instead, so they cover the way from the keyboard to
// the table and the screen. The last test needs no game and checks how the editor's code steps
// from one number to the next.
class CheatEngine : public CheatTest {
protected:
    // The address and data are printed in hex but the code in decimal, as the database has them.
    // The result refers into cheat_table and is no copy, so it shows when a pass switches the
    // cheat off, and it must not be kept across another load.
    static CheatEntry& activate(int code, u32 address = ram, u8 data = 0x03) {
        load(string_printf("nam1975:0:%X:%02X:%03d:X\n", address, data, code));
        cheat_switch(cheat_table.at(0), true);
        return cheat_table[0];
    }

    void pass() { cheat_frame_update(bitmap()); }
};

TEST_F(CheatEngine, CodesWriteInTheRightPasses) {
    // Before each pass, the game sets the byte to 0x10, plus the slope for each pass that has gone by.
    const struct {
        // The pass counts reach far enough to show the gap between writes: code 2 writes in passes
        // 1, 62 and 123, so 130 passes take in two gaps of 61.
        int code, slope, passes;
        std::vector<int> writes;
        bool stays_on;
    } cases[] = {
        {0, 0, 3, {1, 2, 3}, true},  {1, 0, 3, {1}, false},       {2, 0, 130, {1, 62, 123}, true},
        {3, 0, 130, {1, 122}, true}, {4, 0, 310, {1, 302}, true}, {5, 0, 130, {62, 124}, true},
        {15, 0, 130, {62}, false},   {17, 0, 700, {302}, false},  {8, 0, 6, {3, 6}, true},
        {9, 0, 6, {}, true},         {9, 1, 6, {3, 6}, true},     {10, 1, 6, {3, 6}, true},
        {11, 1, 6, {}, true},        {22, 0, 70, {1, 62}, true},  {60, 0, 6, {}, true},
        {60, 1, 6, {3}, false},      {75, 0, 3, {1}, false},      {80, 1, 5, {3, 4, 5}, true},
        {93, 0, 2, {1, 2}, true},    {12, 0, 3, {}, true},        {999, 0, 3, {}, true},
    };
    for (const auto& [code, slope, passes, expected, stays_on] : cases) {
        const CheatEntry& cheat = activate(code);
        std::vector<int> writes;
        for (int number = 1; number <= passes; ++number) {
            const u8 before = 0x10 + slope * (number - 1);
            poke(before);
            pass();
            // A write shows as a change from the byte just poked. The pokes run from 0x10 to 0x15
            // and the data is 3, so the two cannot be equal and hide one.
            if (peek() != before) writes.push_back(number);
        }
        EXPECT_EQ(writes, expected) << code;
        EXPECT_EQ(cheat.active, stays_on) << code;
    }
}

TEST_F(CheatEngine, CodesCombineTheirDataWithTheByte) {
    // With data 3, 0x56 becomes 3 when replaced, 0x57 with the bits set and 0x54 with them
    // cleared.
    for (const auto& [code, result] : {std::pair{1, 0x03}, {21, 0x57}, {41, 0x54}}) {
        poke(0x56);
        eeprom_contents()[1023] = 0x56;
        activate(code);
        pass();
        // Codes 1, 21 and 41 map to 120, 121 and 122, which do the same to the EEPROM's byte.
        activate(120 + code / 20, 1023);
        pass();
        EXPECT_EQ(peek(), result) << code;
        EXPECT_EQ(eeprom_contents()[1023], result) << code;
    }
}

TEST_F(CheatEngine, LastingImagePatchesAreUndone) {
    constexpr u32 sram = 0xd00000;
    for (const int code : {100, 101, 102, 103, 110, 111, 112, 113}) {
        const bool in_region = code < 110;
        // Each code gets its own address, since the odd ones leave their patch behind when
        // switched off.
        const u32 address = (in_region ? 0x1000 : sram) + 2 * code;
        CheatEntry& cheat = activate(code, address);
        pass();

        // The offset is the host's, which on a little-endian one is the 68000's other byte.
        const u32 bus_address = address ^ (std::endian::native == std::endian::little);
        EXPECT_EQ(peek(bus_address), 3) << code;
        cheat_switch(cheat, false);
        EXPECT_EQ(peek(bus_address), code % 2 == 0 ? 0 : 3) << code;
    }
}

TEST_F(CheatEngine, KeysSwitchACheatAndFreezeThemAll) {
    load("nam1975:0:100010:03:000:X\n");
    cheat_table[0].activation_key = KEY_Q;
    press(KEY_F6);
    EXPECT_TRUE(cheats_enabled && hiscore_file_allowed());
    press(KEY_Q);
    EXPECT_EQ(peek(), 3);
    EXPECT_FALSE(hiscore_file_allowed());

    // While frozen, Q does not switch the cheat and no frame writes over the 9. After the second
    // F6, Q works again.
    press(KEY_F6);
    poke(9);
    press(KEY_Q);
    EXPECT_TRUE(shows("Cheats Off") && cheat_table[0].active);
    EXPECT_EQ(peek(), 9);
    press(KEY_F6);
    press(KEY_Q);
    EXPECT_FALSE(cheat_table[0].active);
}

TEST_F(CheatEngine, WatchGoesWithTheCheatThatMadeIt) {
    poke(0xa5);
    activate(998);
    watch_add({0, ram});
    watch_table[1].byte_count = 2;
    watch_table[1].format = WatchFormat::binary;
    watch_table[1].label_type = WatchLabel::address;
    wait(1);
    EXPECT_EQ(find("A5"), (Position{0, 0}));
    EXPECT_EQ(find("10100101 00000000 (100010)"), (Position{0, 8}));

    // The insertion moves the cheat to index 1. Its watch must still go with it, while the one
    // added by hand stays.
    cheat_entry_insert(0);
    cheat_switch(cheat_table[1], false);
    wait(1);
    EXPECT_TRUE(!shows("A5") && shows("10100101"));
    press(KEY_F6, KEY_LEFT_SHIFT);
    EXPECT_TRUE(shows("Watchpoints Off") && !shows("10100101"));
}

TEST(CheatCodes, StepToTheNextWithAMeaning) {
    const struct {
        // The ends wrap, and numbers without a meaning go to the nearest one that has it: 17 steps
        // up to 20. The two int limits would overflow if 1 were simply added or subtracted.
        int from, down, up;
    } cases[] = {{0, 999, 1},     {17, 16, 20},      {122, 121, 998},  {999, 998, 0},
                 {300, 122, 998}, {INT_MAX, 999, 0}, {INT_MIN, 999, 0}};
    for (const auto& [from, down, up] : cases) {
        EXPECT_EQ(next_cheat_code(from, -1), down) << from;
        EXPECT_EQ(next_cheat_code(from, 1), up) << from;
    }
}

}  // namespace
}  // namespace qova
