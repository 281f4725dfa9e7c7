// Pause, messages, the position prompt, the sliders and the graphics viewer.
#include "base/message.h"
#include "cpu/cpu_timing.h"
#include "cpu/scheduler.h"
#include "input/default_ports.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "options/run_options.h"
#include "sound/mixer.h"
#include "support/fake_osd.h"
#include "support/player.h"
#include "video/pixels.h"
#include "video/vector/vector_display.h"

namespace qova {
namespace {

using Frame = PlayerTest;

// Drives a running game by key presses and checks the picture, the frame counter and what the host
// was told about sound and pause. start() brings the game to where keys count, press() and wait()
// let frames pass, and shows() looks for text in the picture. Settings are changed only through
// the keys, so the tests depend on the order of the sliders and viewer pages.
TEST_F(Frame, PauseStopsTheGameAndShiftStepsOneFrame) {
    start();
    press(KEY_P);
    const int frame = cpu_get_current_frame();
    press(KEY_F3);
    EXPECT_EQ(cpu_get_current_frame(), frame);

    press(KEY_P, KEY_LEFT_SHIFT);
    wait(5);
    EXPECT_EQ(cpu_get_current_frame(), frame + 1);
    EXPECT_TRUE(fake_osd.paused && !fake_osd.sound_enabled);

    press(KEY_P);
    wait(5);
    EXPECT_EQ(cpu_get_current_frame(), frame + 7);
    EXPECT_TRUE(!fake_osd.paused && fake_osd.sound_enabled);
}

TEST_F(Frame, MessageLastsTwoSecondsOfPlay) {
    start();
    ui_show_message("Hello");
    wait(100);
    // The 200 frames spent in the pause do not count towards the message's two seconds; only those
    // before and after it do.
    press(KEY_P);
    wait(200);
    press(KEY_P);
    wait(18);
    EXPECT_TRUE(shows("Hello"));
    wait(1);
    EXPECT_FALSE(shows("Hello"));
}

// The longest texts the system shows: a fixed one, and a file name as long as a file system allows.
TEST_F(Frame, LongMessageIsShownWholeInAWindow) {
    // Nine characters plus twenty times twelve make 249, cut to 247; the ending adds 8 and gives
    // the 255 checked below.
    std::string name = "input log";
    while (name.size() < 247) name += " of a player";
    name = name.substr(0, 247) + " end.inp";
    ASSERT_EQ(name.size(), 255u);
    const std::pair<std::string, std::string_view> texts[] = {
        {"Warning: Game was saved with sound off, but sound is on.  Result may be interesting.",
         "may be interesting."},
        {"Could not save " + name, "end.inp"},
    };
    start();
    for (const auto& [text, end] : texts) {
        ui_show_message("%s", text.c_str());
        wait(1);
        // Checks the beginning and the end separately, because a text of this length is broken
        // into lines.
        EXPECT_TRUE(shows(text.substr(0, 40)) && shows(end)) << text;
    }
}

TEST_F(Frame, MenusLeaveNoTraceOnAPausedRasterBoard) {
    game = idle_game("tpgolf");
    start();
    // Pauses with the menu open, once on a drawn and once on a skipped frame. Closing the menu in
    // the pause must remove it although the game draws no new frame.
    for (const bool skipping : {false, true}) {
        press(KEY_TAB);
        fake_osd.skip_frames = skipping;
        press(KEY_P);
        fake_osd.skip_frames = false;
        EXPECT_TRUE(shows("Return to Game"));
        press(KEY_TAB);
        EXPECT_FALSE(shows("Return to Game"));
        press(KEY_P);
    }
}

TEST_F(Frame, ClosingTheWindowEndsEveryLoopWithoutUiCancel) {
    for (const InputCode key : {KEY_P, KEY_F7, KEY_F4, KEY_TAB}) {
        start();
        // With no key left for cancelling, only the quit request can end the pause, the prompt,
        // the viewer or the menu.
        std::ranges::find(default_port_table, IPT_UI_CANCEL, &DefaultPort::type)->seq = {};
        press(key);
        quit_requested = true;
        wait(2);
        EXPECT_FALSE(running()) << key;
    }
}

TEST_F(Frame, PositionPromptTakesALetterOrADigit) {
    start();
    press(KEY_F7, KEY_LEFT_SHIFT);
    // Space is no position, so the prompt stays and the game remains paused.
    press(KEY_SPACE);
    EXPECT_TRUE(shows("Select position to save to") && fake_osd.paused);
    press(KEY_PAD_7);
    EXPECT_TRUE(shows("Save to position 7"));
    EXPECT_TRUE(std::filesystem::exists("sta/nam1975-7.sta"));

    press(KEY_F7, KEY_LEFT_SHIFT);
    // While the prompt is open, P names a position and does not pause the game.
    press(KEY_P);
    EXPECT_TRUE(shows("Save to position p") && !fake_osd.paused);

    press(KEY_F7);
    press(KEY_ESC);
    EXPECT_TRUE(shows("Load cancelled"));
}

TEST_F(Frame, SlidersChangeTheirValuesWithinLimits) {
    run_options.cheat = true;
    start();
    press(KEY_GRAVE);
    press(KEY_RIGHT);
    press_times(KEY_LEFT, 2);
    EXPECT_TRUE(shows("Volume  -2dB"));
    EXPECT_EQ(fake_osd.attenuation, -2);

    press(KEY_UP);
    press_times(KEY_LEFT, 12);
    EXPECT_TRUE(shows("Gamma 0.50"));
    press(KEY_UP);
    press(KEY_LEFT);
    EXPECT_TRUE(shows("Brightness  95%"));
    // Up from the first slider wraps to the last, so this is the third from the end. The label
    // counts from 0: CPU1 is the second CPU.
    press(KEY_UP);
    press(KEY_RIGHT, KEY_LEFT_CONTROL);
    EXPECT_TRUE(shows("Overclock CPU1 101%"));
    // With Control the step is 1%, and it goes to the selected CPU alone.
    EXPECT_EQ(cpu_get_overclock(0), 1.0);
    // Shift gives CPU 0 the selected CPU's new value too: 101% plus a step of 5 is 106%.
    press(KEY_RIGHT, KEY_LEFT_SHIFT);
    EXPECT_DOUBLE_EQ(cpu_get_overclock(0), 1.06);

    // Tab replaces the sliders with the menu, and the next key brings back the slider that was
    // left.
    press(KEY_TAB);
    EXPECT_FALSE(shows("Overclock"));
    press(KEY_GRAVE);
    EXPECT_TRUE(shows("Overclock CPU1") && !shows("Return to Game"));
}

TEST_F(Frame, RelativeVolumeKeepsTheBalance) {
    start();
    for (int channel = 0; channel < max_mixer_channels; ++channel) mix_set_level(channel, 33);
    mix_set_level(0, 20);
    mix_set_level(1, 80);
    press(KEY_GRAVE);
    press(KEY_DOWN);
    const auto levels = [] { return std::array{mix_get_level(0), mix_get_level(1), mix_get_level(2)}; };

    // Alt scales every channel by the same ratio: 20 to 25 is 1.25, so 80 becomes 100 and 33
    // becomes 41.
    press(KEY_RIGHT, KEY_LEFT_ALT);
    // Channel 1 is at 100 already, so a second step would upset the balance and changes nothing.
    press(KEY_RIGHT, KEY_LEFT_ALT);
    EXPECT_EQ(levels(), (std::array{25, 100, 41}));
    press(KEY_LEFT, KEY_LEFT_ALT);
    // The way back restores 33, although 41 * 20 / 25 is 32.8.
    EXPECT_EQ(levels(), (std::array{20, 80, 33}));
    // Shift gives the new level, 20 - 5 = 15, to the other channels as well.
    press(KEY_LEFT, KEY_LEFT_SHIFT);
    EXPECT_EQ(levels(), (std::array{15, 15, 15}));
}

TEST_F(Frame, VectorGameGetsTheLargeFontAndTwoMoreSliders) {
    MachineRecord board = *game.machine;
    board.video_attributes = VIDEO_VECTOR_SCREEN | VIDEO_RGB_DIRECT;
    game.machine = &board;
    launch();
    EXPECT_EQ(Machine->ui_font->width, 12);
    EXPECT_EQ(Machine->ui_font->height, 16);
    for (const InputCode key : {KEY_O, KEY_K, KEY_SPACE}) press(key);
    wait(4);

    // Up from the first slider reaches the last, the intensity, and Up again the flicker.
    for (const InputCode key : {KEY_GRAVE, KEY_UP, KEY_LEFT, KEY_UP, KEY_RIGHT}) press(key);
    EXPECT_FLOAT_EQ(vecdisp_get_intensity(), 1.45f);
    EXPECT_FLOAT_EQ(vecdisp_get_flicker(), 5.0f);
    // The game's record is a local of this test, so the game has to end before it goes out of
    // scope.
    close_window();
}

TEST_F(Frame, ViewerPagesThroughThePaletteAndTheSets) {
    start();
    press(KEY_F4);
    press(KEY_LEFT);
    press_times(KEY_PAGE_DOWN, 20);
    EXPECT_TRUE(shows("PALETTE") && shows(" FF") && !fake_osd.sound_enabled);

    // 38 x 27 of the fix layer's tiles fill a page, and 19 x 13 of the 512 sprites.
    press(KEY_RIGHT);
    // A page holds 38 * 27 = 1026 tiles, codes 0 to 0x401.
    EXPECT_TRUE(shows("GFXSET 0 COLOR  0 CODE 0-401"));
    // One page down starts at 0x402, a row of 38 more at 0x428, and one tile back at 0x427.
    press(KEY_PAGE_DOWN);
    press(KEY_PAGE_DOWN, KEY_LEFT_CONTROL);
    press(KEY_PAGE_UP, KEY_LEFT_SHIFT);
    press(KEY_UP);
    EXPECT_TRUE(shows("GFXSET 0 COLOR  1 CODE 427-828"));
    // The start is pulled back so that the last page is full: 512 - 19 * 13 = 265, which is 0x109.
    // Further presses stay on the last set.
    press_times(KEY_RIGHT, 5);
    EXPECT_TRUE(shows("COLOR  1 CODE 109-1FF"));

    press(KEY_ESC);
    EXPECT_TRUE(running() && !shows("GFXSET") && fake_osd.sound_enabled);
}

TEST_F(Frame, ViewerShowsAColorTableWhereTheBoardHasOne) {
    MachineRecord board = *game.machine;
    // One row of 16 entries more than 0x1000, so the last row is labelled 100.
    board.color_table_len = 0x1010;
    board.palette_init = [](std::span<Rgb>, std::span<u16> table, std::span<const u8>) {
        for (size_t entry = 0; entry < table.size(); ++entry) table[entry] = entry % 1000;
    };
    game.machine = &board;
    start();
    press(KEY_F4);
    press(KEY_RIGHT);
    press_times(KEY_PAGE_DOWN, 20);
    EXPECT_TRUE(shows("CLUT") && shows("100") && !shows("101"));
    const Position row = find("100").value();
    // The row's first entry is 0x1000 = 4096, and the table maps it to pen 4096 % 1000 = 96.
    EXPECT_EQ(pixel_get_fn(bitmap(), Machine->ui_x + 20, Machine->ui_y + row.y), Machine->pens[96]);

    // The palette has one page less.
    press(KEY_LEFT);
    EXPECT_TRUE(shows("PALETTE") && shows(" FF"));
    close_window();
}

}  // namespace
}  // namespace qova
