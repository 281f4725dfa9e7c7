// From a search to a cheat and a watch, on a game that really runs and by the menus alone.
#include "cheat/table.h"
#include "files/directories.h"
#include "options/run_options.h"
#include "support/player.h"

namespace qova {
namespace {

class CheatOnTheDemo : public PlayerTest {
protected:
    CheatOnTheDemo() : PlayerTest(*game_list.front()) {}

    void insert_coin() {
        press(KEY_5);
        wait(4);
    }
};

TEST_F(CheatOnTheDemo, FindsWatchesAndHoldsTheCredits) {
    set_rom_path(QOVA_DEMO_ROMS);
    run_options.cheat = true;
    start();
    wait(30);
    insert_coin();

    press(KEY_TAB);
    choose("Cheat");
    choose("Start a New");
    choose("Timers");
    change_to("Continue Search");
    go_to("Timers");
    press(KEY_RIGHT);
    int credits = 1;
    while (cheat_table.empty() && credits < 7) {
        insert_coin();
        ++credits;
        press(KEY_ENTER);
    }
    ASSERT_TRUE(shows("One match found"));

    change_to("Enable/Disable");
    press(KEY_W);
    insert_coin();
    EXPECT_EQ(find("0" + std::to_string(credits + 1)), (Position{0, 0}));

    choose("(0) = 01");
    insert_coin();
    EXPECT_EQ(find("01"), (Position{0, 0}));
}

}  // namespace
}  // namespace qova
