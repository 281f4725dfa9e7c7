// The cheat menus, by their keys.
#include <algorithm>

#include "cheat/cheat_fixture.h"
#include "cheat/watches.h"
#include "support/fake_osd.h"

namespace qova {
namespace {

// Each test opens a page of the cheat menu, sends it keys and checks the rows on the screen
// together with what they changed: memory, the cheat and watch tables or cheat.dat. The cursor
// stays where the last key left it, so the keys depend on the order of the rows and on all the
// keys before them. Text and held keys come from fake_osd, and need frames to pass before they
// have their effect.
class CheatMenus : public CheatTest {
protected:
    // Starts from the game with no menu open. Within the cheat menu, tests move between pages with
    // change_to() instead.
    void open(std::string_view page) {
        press(KEY_TAB);
        choose("Cheat");
        choose(page);
    }

    // Sends plain keys one after another; those with a modifier need a press() of their own.
    void type(std::initializer_list<InputCode> keys) {
        for (const InputCode key : keys) press(key);
    }
};

TEST_F(CheatMenus, ListSkipsHeadingsAndSwitchesCheats) {
    load(
        "nam1975:0:0:0:999:Heading\nnam1975:0:100010:03:000:Lives:For player 1\n"
        "nam1975:0:0:0:999:Another\nnam1975:0:100011:07:001:Bomb\n");
    open("Enable/Disable");
    // The cursor starts below the first heading, and the plus marks a cheat with a comment.
    EXPECT_TRUE(selects("+Lives") && shows_row("Bomb", "Set"));
    press(KEY_RIGHT);
    EXPECT_TRUE(shows_row("Lives", "On"));
    EXPECT_EQ(peek(), 3);

    press(KEY_ENTER, KEY_LEFT_SHIFT);
    EXPECT_TRUE(shows("For player 1"));
    // Enter closes the comment, and Down passes over the second heading to Bomb. Right does
    // nothing to a cheat that is set once; it takes Enter.
    type({KEY_ENTER, KEY_DOWN, KEY_RIGHT});
    EXPECT_EQ(peek(ram + 1), 0);
    press(KEY_ENTER);
    EXPECT_EQ(peek(ram + 1), 7);

    press(KEY_PAGE_UP);
    EXPECT_TRUE(selects("Lives"));
    press(KEY_UP);
    EXPECT_TRUE(selects("Return to Prior Menu"));
}

TEST_F(CheatMenus, ValueWindowStaysWithinTheCheatsRange) {
    load("nam1975:0:100010:09:072:Level\nnam1975:0:100011:99:094:Coins\n");
    open("Enable/Disable");
    type({KEY_ENTER, KEY_RIGHT});
    EXPECT_TRUE(shows("01 (1)"));
    // Two Lefts from 1 go round past the bottom of the range and end at 8, still within the 9 of
    // the database line.
    type({KEY_LEFT, KEY_LEFT, KEY_ENTER});
    EXPECT_EQ(peek(), 8);

    // This one is decimal, and shown one higher than it is stored.
    type({KEY_DOWN, KEY_RIGHT, KEY_1, KEY_9});
    EXPECT_TRUE(shows("20"));
    // The digits gave 19, shown as 20. Right makes it 20, which is stored as the decimal digits
    // 0x20 and not as 0x14.
    type({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(peek(ram + 1), 0x20);
    press(KEY_RIGHT);
    EXPECT_TRUE(shows_row("Coins", "Off"));
}

TEST_F(CheatMenus, HeldKeySpeedsUpOnARowThatAlsoTakesDigits) {
    load("nam1975:0:100010:FF:070:Level\n");
    open("Enable/Disable");
    press(KEY_ENTER);
    fake_osd.pressed = {KEY_RIGHT};
    wait(200);
    press(KEY_ENTER);
    // More than one step in five frames, but fewer than one a frame. At most 200 steps also keep
    // the value below its limit of 0xFF, so it cannot have wrapped.
    EXPECT_GT(peek(), 200 / 5);
    EXPECT_LT(peek(), 200);
}

TEST_F(CheatMenus, EditorBuildsAndSavesACheat) {
    open("Add/Edit");
    // D has nothing to delete on the empty list, nor on the row below the new cheat, so one is
    // left.
    type({KEY_D, KEY_A, KEY_DOWN, KEY_D});
    ASSERT_EQ(cheat_table.size(), 1u);

    type({KEY_UP, KEY_ENTER, KEY_RIGHT});
    choose("Description");
    // The backspace takes the x away, and the colon is dropped because it separates the fields in
    // the file: "Mine" is left.
    fake_osd.typed = "Minx\be:";
    wait(8);
    choose("Activation Key");
    type({KEY_ESC, KEY_ENTER, KEY_Q, KEY_ENTER});
    EXPECT_TRUE(shows_row("Activation Key", "Q"));
    choose("Address");
    type({KEY_1, KEY_A, KEY_D, KEY_ENTER});
    // Each Left with Alt takes off 0x100 and wraps at 24 bits: 0001AD, 0000AD, FFFFAD.
    press(KEY_LEFT, KEY_LEFT_ALT);
    press(KEY_LEFT, KEY_LEFT_ALT);
    go_to("Value");
    press(KEY_LEFT);
    go_to("Code");
    // Two more subcheats are added and one deleted, which leaves a blank one ahead of the edited
    // one. The second line of a cheat is saved with 500 added to its code, so 1 becomes 501.
    type({KEY_RIGHT, KEY_A, KEY_A, KEY_D, KEY_S});
    EXPECT_EQ(
        read_text_file("cheat.dat"),
        "nam1975:0:000000:00:000:Infinite Lives PL1:Mine\nnam1975:0:FFFFAD:FF:501:Infinite Lives PL1:Mine\n");

    // The last subcheat cannot be deleted, and the cursor follows the list as it shrinks.
    choose("Value");
    press(KEY_ESC);
    EXPECT_TRUE(selects("Infinite Lives PL1"));
    // Of the two subcheats, the first D deletes one and the second D is refused.
    type({KEY_ENTER, KEY_UP, KEY_D, KEY_D});
    EXPECT_TRUE(selects("Return to Prior Menu"));
    EXPECT_EQ(cheat_table[0].subcheats.size(), 1u);
}

TEST_F(CheatMenus, SearchEndsInACheatAndAWatch) {
    for (u32 i = 0; i < 3; ++i) poke(0x25, ram + i);
    open("Start a New");
    go_to("Lives");
    type({KEY_2, KEY_5, KEY_ENTER});
    EXPECT_TRUE(shows("Matches found: 3"));
    change_to("View Last Results");
    // Drops 100010 from the results. It falls to 0x20 below just as 100012 does, and would
    // otherwise be a second match.
    press(KEY_D);
    EXPECT_TRUE(selects("100011 = 25 25"));

    poke(0x20, ram);
    poke(0x20, ram + 2);
    change_to("Continue Search");
    go_to("Energy");
    type({KEY_RIGHT, KEY_ENTER});
    EXPECT_TRUE(shows("One match found"));
    change_to("Restore Previous");
    EXPECT_TRUE(shows("Restoration successful"));
    choose("Enable/Disable");
    // The single match became a cheat by itself, with the value 0x25 from before the fall, and
    // undoing the search did not take it away.
    choose("100012 (0) = 25");
    press(KEY_W);
    EXPECT_EQ(peek(ram + 2), 0x25);
    EXPECT_EQ(find("25"), (Position{0, 0}));
}

TEST_F(CheatMenus, ShiftActsOnEveryMatchAndEveryWatch) {
    constexpr u32 match_count = 25;
    for (u32 i = 0; i < match_count; ++i) poke(0x25, ram + i);
    open("Start a New");
    go_to("Lives");
    type({KEY_2, KEY_5});
    press(KEY_ENTER, KEY_LEFT_SHIFT);
    EXPECT_TRUE(shows("Matches found: 25"));

    change_to("View Last Results");
    press(KEY_W, KEY_LEFT_SHIFT);
    press(KEY_A, KEY_LEFT_SHIFT);
    EXPECT_EQ(cheat_table.size(), match_count);
    EXPECT_EQ(cheat_table.back().name, "100028 (0) = 25");
    // The matches outnumber or equal the watches, so the table fills up in order of address and
    // its last watch has the address of the match with the same index.
    EXPECT_EQ(watch_find_free(), nullptr);
    EXPECT_EQ(watch_table.back().place.address, ram + watch_table.size() - 1);

    change_to("Configure Watchpoints");
    press(KEY_DOWN);
    press(KEY_D);
    EXPECT_TRUE(shows("Watchpoint 0: 100010") && shows("Watchpoint 1: Disabled"));
    press(KEY_D, KEY_LEFT_SHIFT);
    // A watch of no bytes is a disabled one, so this counts the disabled watches.
    EXPECT_EQ(std::ranges::count(watch_table, 0, &CheatWatch::byte_count), std::ssize(watch_table));
}

TEST_F(CheatMenus, WatchEditorShapesAWatch) {
    poke(200);
    open("Configure Watchpoints");
    choose("Watchpoint 0: Disabled");
    choose("Address");
    type({KEY_1, KEY_0, KEY_0, KEY_0, KEY_1, KEY_0});
    // Row by row: two Rights for two bytes, one for decimal, a Left for a label of text, then
    // Enter to type it.
    type({KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_DOWN, KEY_ENTER});
    fake_osd.typed = "Fuel";
    wait(5);
    type({KEY_DOWN, KEY_RIGHT, KEY_A, KEY_ESC});
    EXPECT_EQ(find("200 000 (Fuel)"), (Position{1, 0}));
    EXPECT_EQ(cheat_table.at(0).name, "Watch - 100010 (0)");
    // A cheat made from a watch takes the value its byte has now.
    EXPECT_EQ(cheat_table[0].subcheats[0].data, 200);
    press(KEY_D);
    EXPECT_TRUE(selects("Watchpoint 0: Disabled"));
}

TEST_F(CheatMenus, OptionsChooseAreasAndReloadTheFile) {
    open("Options");
    choose("Select Memory Areas");
    go_to("100000-10FFFF BANK1");
    press(KEY_LEFT);
    EXPECT_TRUE(shows_row("BANK1", "Off") && shows("000000-0FFFFF ROM"));
    press(KEY_ESC);
    write_file("cheat.dat", "nam1975:0:1:2:0:New\n");
    choose("Reload Database");
    EXPECT_EQ(cheat_table.size(), 1u);

    change_to("Start a New");
    choose("Lives");
    // BANK1's 0x10000 bytes are left out, and 0x2000 remain.
    EXPECT_TRUE(shows("Matches found: 8192"));
}

}  // namespace
}  // namespace qova
