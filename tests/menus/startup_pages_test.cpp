// The pages before the game, and what they say.
#include <gmock/gmock.h>

#include "menus/game_texts.h"
#include "support/player.h"

namespace qova {
namespace {

using testing::HasSubstr;
using StartupPages = PlayerTest;

TEST_F(StartupPages, FirstRunTakesOKAndAKeyAndTheSecondOneKey) {
    launch();
    // K counts only after O, and a space is not taken for either. The notice, with its quoted
    // title, must still stand after these three keys, and the next K completes the pair.
    press(KEY_K);
    press(KEY_SPACE);
    press(KEY_O);
    EXPECT_TRUE(shows("\"NAM-1975\""));
    press(KEY_K);
    wait(10);
    EXPECT_TRUE(shows("Press Any Key"));
    EXPECT_EQ(game_info_text(),
              "NAM-1975\n1990 SNK\n\nCPU:\n68000 12.000000 MHz\nZ80 6.000000 MHz (sound)\n\n"
              "Sound (stereo):\n1xYM2610 8.000000 MHz\n\nScreen Resolution:\n304 x 224 (H) 60.000000 Hz\n");
    press(KEY_X);
    wait(10);
    press(KEY_ESC);
    EXPECT_FALSE(running());

    launch();
    EXPECT_TRUE(shows("QOVA 1.0"));
    // Here ESC is the one key that the page waits for, so it starts the game instead of leaving.
    // The TAB menu offering a return to the game shows that it runs.
    press(KEY_ESC);
    wait(10);
    press(KEY_TAB);
    EXPECT_TRUE(shows("Return to Game"));
}

TEST_F(StartupPages, QuittingAtAnyPageDoesNotCountAsARun) {
    // The flag puts a warnings page between the legal notice and the game information, which gives
    // the loop three places to stop.
    game.flags |= GAME_NO_SOUND;
    for (const std::string_view page : {"LEGALLY", "The game lacks sound.", "Press Any Key"}) {
        launch();
        ASSERT_TRUE(shows("LEGALLY"));
        // Left followed by right does the work of O and K. The first page needs no key at all, and
        // the next launch() must open at the notice again.
        while (!shows(page)) {
            press(KEY_LEFT);
            press(KEY_RIGHT);
        }
    }
    launch();
    EXPECT_TRUE(shows("LEGALLY"));
    press(KEY_ESC);
    EXPECT_FALSE(running());
}

TEST(GameWarnings, ListProblemsAndWorkingRelatives) {
    const GameRecord bios = {.short_name = "bios", .flags = NOT_A_DRIVER};
    // A parent that is NOT_A_DRIVER does not make its clones relatives: "other" works and shares
    // "bios" with "first", yet the list given for "bad" leaves it out.
    const GameRecord original = {.clone_of = &bios, .short_name = "first"};
    const GameRecord other = {
        .clone_of = &bios, .short_name = "other", .flags = GAME_NO_SOUND | GAME_WRONG_COLORS};
    const GameRecord good = {.clone_of = &original, .short_name = "good"};
    const GameRecord bad = {
        .clone_of = &original, .short_name = "bad", .flags = GAME_NOT_WORKING | GAME_IMPERFECT_COLORS};
    const GameRecord* const games[] = {&original, &other, &bad, &good};

    EXPECT_EQ(game_warnings_text(good, games), "");
    EXPECT_EQ(game_warnings_text(other, games),
              "There are known problems with this game:\n\nThe colors are completely wrong.\n"
              "The game lacks sound.\n\n\nType OK to continue");
    EXPECT_EQ(game_warnings_text(bad, games),
              "THIS GAME DOESN'T WORK PROPERLY\n\n\nThere are working clones of this game. They are:\n\n"
              "first\ngood\n\n\nType OK to continue");
    // Percent signs in a description must come out as they went in, so the description may not
    // serve as a format string.
    EXPECT_THAT(legal_notice_text({.description = "100%s %n"}), HasSubstr("PLAY \"100%s %n\" ON"));
}

}  // namespace
}  // namespace qova
