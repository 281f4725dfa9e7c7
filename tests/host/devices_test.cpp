// Keys, joystick codes and the control panels' layouts.
#include <gmock/gmock.h>

#include "drivers/neogeo/neogeo.h"
#include "host/joy_codes.h"
#include "host/keyboard.h"
#include "host/sdl/keys.h"
#include "host/settings.h"
#include "input/default_ports.h"
#include "machine/machine.h"

namespace qova {
namespace {

using testing::Contains;
using testing::FieldsAre;

TEST(Keyboard, ASlowFrameNeitherLosesATapNorMergesItWithTheNext) {
    constexpr u8 key = 0x1c;
    Keyboard keyboard;
    // Pressed and released with no poll in between, so the keyboard has to remember a key that is
    // already up.
    const auto tap = [&] {
        keyboard.set_key(key, true);
        keyboard.set_key(key, false);
    };
    tap();
    keyboard.poll();
    // A poll between frames must not end the tap, as the frame has not yet seen it.
    keyboard.poll_between_frames();
    EXPECT_TRUE(keyboard.is_down(key));

    keyboard.poll();
    tap();
    keyboard.poll_between_frames();
    // The second tap waits for the next full poll. The key reads as up in between, which keeps the
    // two taps apart.
    EXPECT_FALSE(keyboard.is_down(key));
    keyboard.poll();
    EXPECT_TRUE(keyboard.is_down(key));
}

TEST(Keyboard, ATapBetweenTwoPollsIsSeenOnce) {
    Keyboard keyboard;
    keyboard.set_key(7, true);
    keyboard.set_key(7, false);
    // is_down tells the state at the last poll, not the live one.
    EXPECT_FALSE(keyboard.is_down(7));
    keyboard.poll();
    EXPECT_TRUE(keyboard.is_down(7));
    keyboard.poll();
    EXPECT_FALSE(keyboard.is_down(7));
}

TEST(Keyboard, AQuickCombinationKeepsItsModifierButNoOtherKey) {
    constexpr u8 alt = 0x38;
    constexpr u8 left = 0xcb;
    constexpr u8 enter = 0x1c;
    Keyboard keyboard;
    for (const u8 key : {alt, left}) keyboard.set_key(key, true);
    keyboard.poll();
    keyboard.set_key(enter, true);
    // All three keys are up before the second poll. Enter shows because it was pressed since the
    // first one, and alt is held over to go with it; left, seen once already, is not.
    for (const u8 key : {alt, left, enter}) keyboard.set_key(key, false);
    keyboard.poll();
    EXPECT_TRUE(keyboard.is_down(alt) && keyboard.is_down(enter));
    EXPECT_FALSE(keyboard.is_down(left));
}

TEST(Keyboard, SteadyKeysArriveTogetherAndNoPressIsLost) {
    // A new press is held back until two polls agree: b delays a, and both arrive in the third
    // poll. When c is let go before it became steady, it is told after all, together with the keys
    // still told from before, and everything ends one poll later.
    const struct {
        std::string_view held;
        std::string_view steady;
    } polls[] = {{"a", ""}, {"ab", ""}, {"ab", "ab"}, {"abc", "ab"}, {"a", "abc"}, {"", "abc"}, {"", ""}};
    Keyboard keyboard;
    for (const auto& poll : polls) {
        for (const char key : {'a', 'b', 'c'}) {
            // The letters serve as key codes themselves.
            keyboard.set_key(key, poll.held.find(key) != std::string_view::npos);
        }
        keyboard.poll();
        std::string steady;
        for (const char key : {'a', 'b', 'c'}) {
            if (keyboard.is_steadily_down(key)) steady += key;
        }
        EXPECT_EQ(steady, poll.steady) << "poll " << &poll - polls;
    }
}

TEST(KeyList, GivesEveryStandardKeyOneRow) {
    const std::vector<OsCodeEntry> list = build_key_list(host_keys());
    for (InputCode code = KEY_A; code <= KEY_MENU; ++code) {
        // These two codes lie within the range but belong to no key, so they must have no row.
        const bool reserved = code == KEY_RESERVED_70 || code == KEY_RESERVED_92;
        EXPECT_EQ(std::ranges::count(list, code, &OsCodeEntry::standard_code), reserved ? 0 : 1) << code;
    }
    // The fields are the name, the system's code and the standard code. A key without a standard
    // code still gets a row, marked CODE_OTHER.
    EXPECT_THAT(list, Contains(FieldsAre("Q", 0x515110, KEY_Q)));
    EXPECT_THAT(list, Contains(FieldsAre("Keypad 4", 0x644b, KEY_PAD_4)));
    EXPECT_THAT(list, Contains(FieldsAre("F13", 0x7c64, CODE_OTHER)));
    EXPECT_THAT(list, Contains(FieldsAre("Kana", 0x70, CODE_OTHER)));
    EXPECT_EQ(std::ranges::count(list, "", &OsCodeEntry::name), 0);
}

TEST(JoyList, NamesWhatTheDevicesHave) {
    const Joystick joysticks[] = {{.button_count = 1}, {.axis_count = 3, .hat_count = 1, .button_count = 7}};
    const std::vector<OsCodeEntry> list = build_joy_list(true, joysticks);
    // Four rows for the mouse, one for the first stick's button, then two for each of the second
    // stick's three axes, its seven buttons and the four directions of its hat.
    EXPECT_EQ(list.size(), 4u + 1 + 6 + 7 + 4);
    EXPECT_THAT(list, Contains(FieldsAre("Mouse Button 2", 0x0701, CODE_OTHER)));
    EXPECT_THAT(list, Contains(FieldsAre("J2 Y Axis +", 0x1101, JOY2_DOWN)));
    EXPECT_THAT(list, Contains(FieldsAre("J2 Button 6", 0x1605, JOY2_BUTTON6)));
    // Codes count buttons from zero, and the standard ones end at button 6, so the seventh is
    // CODE_OTHER.
    EXPECT_THAT(list, Contains(FieldsAre("J2 Button 7", 0x1606, CODE_OTHER)));
    EXPECT_THAT(list, Contains(FieldsAre("J2 Hat 1 L", 0x1400, CODE_OTHER)));
}

TEST(JoyCodes, OfAllPossibleOnesOnlyWhatIsHeldIsDown) {
    // The axes stand on both sides of the limits: 8192 counts as pushed and 8191 does not, -8193
    // does and -8192 does not. So axes 2 and 3 alone give codes.
    const Joystick joysticks[] = {
        {.axes = {8191, -8192, 8192, -8193}},
        {.hats = {Hat{}, Hat{.up = true, .right = true}}, .buttons = 1u << 31},
    };
    std::vector<u32> down;
    // The counter must be wider than 16 bits, or it would wrap at 0xffff and the loop would not
    // end.
    for (u32 code = 0; code <= 0xffff; ++code) {
        if (is_joy_code_down(code, {.buttons = 4}, joysticks)) down.push_back(code);
    }
    EXPECT_THAT(down, testing::ElementsAre(0x0003, 0x0102, 0x0702, 0x1201, 0x1501, 0x161f));
    // Both ends of the travel reach the full 128. In the next check -200, less than one step of
    // 256, gives 0 and not -1.
    EXPECT_THAT(analog_position({.axes = {-32768, 32767}}), FieldsAre(-128, 128));
    EXPECT_THAT(analog_position({.axes = {16384, -200}}), FieldsAre(64, 0));
}

TEST(KeyPresets, FollowThePanelAndTheGame) {
    // The two games differ in clone_of alone, which is enough to change the preset: with hotrodse,
    // button 5 of player 2 has keys in the other game and none in the cartridge.
    const GameRecord cartridge = {.clone_of = &neogeo_bios_record};
    const GameRecord other = {.clone_of = &game_list_root};
    const struct {
        InputSettings settings;
        const GameRecord& game;
        u32 type;
        InputSequence seq;
    } cases[] = {
        {{}, cartridge, IPT_UI_CONFIG_MENU, {KEY_TAB, CODE_NOT, KEY_LEFT_ALT, CODE_NOT, KEY_RIGHT_ALT}},
        {{}, cartridge, IPT_COIN1, {KEY_5}},
        {{.hotrod = true}, cartridge, IPT_COIN1, {KEY_3}},
        {{.hotrod = true}, cartridge, IPT_TRACKBALL_Y, {KEY_PAD_8, CODE_OR, JOY1_UP}},
        {{.hotrod = true}, cartridge, IPT_BUTTON5, {KEY_Z, CODE_OR, JOY1_BUTTON5}},
        {{.hotrodse = true}, other, IPT_BUTTON5 | IPF_PLAYER2, {KEY_E, CODE_OR, JOY2_BUTTON5}},
        {{.hotrodse = true}, cartridge, IPT_BUTTON5 | IPF_PLAYER2, {}},
        {{.hotrodse = true}, cartridge, IPT_BUTTON1, {KEY_C, CODE_OR, JOY1_BUTTON1}},
    };
    for (const auto& c : cases) {
        input_settings = c.settings;
        Machine->game_record = &c.game;
        // The presets are written into the table, so each case starts from a new copy.
        DefaultPortTable table = default_port_table;
        osd_input_customize_defaults(table);
        // The result of find is used unchecked, so a type named in the cases must be in the table.
        EXPECT_EQ(std::ranges::find(table, c.type, &DefaultPort::type)->seq, c.seq) << "case " << &c - cases;
    }
    input_settings = {};
    // The record points at a local of this test and must not outlive it.
    Machine->game_record = nullptr;
}

}  // namespace
}  // namespace qova
