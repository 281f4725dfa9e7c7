// Codes, sequences and the recorder.
#include <gmock/gmock.h>

#include "input/default_ports.h"
#include "input/input_rig.h"
#include "input/sequence_recorder.h"
#include "input/ui_keys.h"
#include "osd/clock.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Exercises input codes from the bottom up: whether a sequence of codes holds, how it is named,
// how presses are consumed and repeated, and how the recorder builds a sequence from taps. The
// tests set the fake host's pressed keys and its clock, then call the input functions, which
// notice a change only when they are called. Codes in a sequence must hold together, CODE_OR
// separates alternatives, and CODE_NOT inverts the code after it. The last test pins rows of the
// default key table.
TEST(InputSequence, HoldsWhenAnyAlternativeDoes) {
    // An empty alternative does not hold, so a leading CODE_OR is not a way to be pressed with no
    // keys down, whereas a lone CODE_NOT with its key is. A number without a code, such as 5000,
    // stays up even when the host reports it.
    const struct {
        InputSequence seq;
        std::set<u32> held;
        bool pressed;
    } cases[] = {
        {{}, {KEY_A}, false},
        {{KEY_A, KEY_B}, {KEY_A}, false},
        {{KEY_A, KEY_B}, {KEY_A, KEY_B}, true},
        {{KEY_A, CODE_OR, JOY4_BUTTON6}, {KEY_A}, true},
        {{KEY_A, CODE_OR, JOY4_BUTTON6}, {JOY4_BUTTON6}, true},
        {{KEY_A, CODE_NOT, KEY_B}, {KEY_A}, true},
        {{KEY_A, CODE_NOT, KEY_B}, {KEY_A, KEY_B}, false},
        {{KEY_A, CODE_NOT, KEY_B, CODE_OR, KEY_C}, {KEY_C}, true},
        {{CODE_NOT, KEY_A}, {}, true},
        {{CODE_OR, KEY_A}, {}, false},
        {{5000}, {5000}, false},
        {{CODE_DEFAULT}, {}, false},
    };
    InputRig rig;
    for (const auto& c : cases) {
        fake_osd.pressed = c.held;
        EXPECT_EQ(input_seq_is_pressed(c.seq), c.pressed) << input_seq_name(c.seq);
    }
}

TEST(InputSequence, IsNamedWithinItsRoom) {
    InputRig rig;
    EXPECT_EQ(input_seq_name({KEY_B, CODE_NOT, KEY_C, CODE_OR, JOY1_UP, 999}),
              "Key 1 not Key 2 or Joy 107 n/a");
    // KEY_MENU adds no name here, but the spaces on both sides of it stay and "or" still follows:
    // nine characters within a room of ten.
    EXPECT_EQ(input_seq_name({KEY_B, KEY_MENU, CODE_OR}, 10), "Key 1  or");
    EXPECT_EQ(input_seq_name({}), "None");
    // A word that does not fit is dropped whole: "None" needs four characters, so three give
    // nothing rather than "Non".
    EXPECT_EQ(input_seq_name({}, 3), "");
}

TEST(InputCodes, AConsumedPressIsUpUntilItIsRepeated) {
    InputRig rig;
    fake_osd.pressed = {KEY_P};
    EXPECT_TRUE(input_code_pressed_once(KEY_P));
    EXPECT_FALSE(input_code_pressed_once(KEY_P));
    // The pause key is also P, and a press that was consumed through its code is gone for the user
    // interface too, though the key still counts as held.
    EXPECT_FALSE(ui_key_pressed_once(IPT_UI_PAUSE));
    EXPECT_TRUE(input_code_pressed(KEY_P));

    fake_osd.pressed = {};
    // This call is needed for its effect: it lets the release be seen. Without it P would seem to
    // have been held throughout, and the next press would not be fresh.
    EXPECT_FALSE(ui_key_pressed_once(IPT_UI_PAUSE));
    fake_osd.pressed = {KEY_P};
    EXPECT_TRUE(ui_key_pressed_once(IPT_UI_PAUSE));
    EXPECT_FALSE(ui_key_pressed_once(IPT_UI_PAUSE));
}

TEST(InputCodes, AHeldKeyRepeatsAfterALongerFirstDelay) {
    InputRig rig;
    fake_osd.pressed = {KEY_X, KEY_UP};
    std::vector<int> code_polls;
    std::vector<int> ui_polls;
    for (int poll = 0; poll < 25; ++poll) {
        if (input_code_pressed_repeat(KEY_X, 4)) code_polls.push_back(poll);
        if (ui_key_pressed_repeat(IPT_UI_UP, 6)) ui_polls.push_back(poll);
    }
    // At speed 4 the first gap is 3 * 4 + 1 = 13 polls and later ones are 4 + 1 = 5. At speed 6
    // they are 19 and 7, so the next repeat would fall on poll 26, after the loop.
    EXPECT_THAT(code_polls, ElementsAre(0, 13, 18, 23));
    EXPECT_THAT(ui_polls, ElementsAre(0, 19));
}

TEST(InputCodes, HexDigitsComeOnePerPressAndLeaveOtherKeys) {
    InputRig rig;
    fake_osd.pressed = {KEY_F, KEY_G, KEY_9};
    // Each call consumes one held digit, here 9 before F. G is no digit and is left for the
    // general read.
    EXPECT_EQ(input_code_read_hex(), 9);
    EXPECT_EQ(input_code_read_hex(), 15);
    EXPECT_EQ(input_code_read_hex(), std::nullopt);
    EXPECT_EQ(input_code_read_async(), KEY_G);
    EXPECT_EQ(input_code_read_async(), CODE_NONE);
}

TEST(InputCodes, UnknownHostInputsGetCodesThatSurviveSaving) {
    InputRig rig;
    const InputCode key = input_code_for_os_key(0x123);
    const InputCode joy = input_code_for_os_joy(0x123);
    // New codes are handed out in the order of asking. A key and a joystick input with the same
    // host number get different codes, and asking again gives the same one.
    EXPECT_EQ(key, 145u);
    EXPECT_EQ(joy, 146u);
    EXPECT_EQ(input_code_for_os_key(0x123), key);
    EXPECT_EQ(input_code_for_os_key(KEY_TAB), KEY_TAB);

    // Codes made at run time may differ in the next run, so what is saved is the host's number
    // under a prefix for its kind: 0x2000 for keys, 0x3000 for joysticks, and 0x1000 for built-in
    // codes. An unknown prefix loads as CODE_NONE.
    EXPECT_EQ(input_code_to_saved(key), 0x20000123u);
    EXPECT_EQ(input_code_to_saved(joy), 0x30000123u);
    EXPECT_EQ(input_code_to_saved(CODE_OR), 0x10008005u);
    EXPECT_EQ(input_code_from_saved(0x30000123), joy);
    EXPECT_EQ(input_code_from_saved(0x40000001), CODE_NONE);

    fake_osd.pressed = {0x123};
    EXPECT_TRUE(input_code_pressed(key));
}

// Taps the keys in turn, and then waits.
InputSequence record(InputSequence seq, std::vector<u32> taps, bool replace) {
    input_seq_record_start();
    for (const u32 key : taps) {
        // The key is let go first, so that tapping the same key twice gives two fresh presses.
        fake_osd.pressed = {};
        EXPECT_EQ(input_seq_record(seq, replace), RecordResult::recording);
        fake_osd.pressed = {key};
        EXPECT_EQ(input_seq_record(seq, replace), RecordResult::recording);
        fake_osd.now += cycles_per_second * 660 / 1000;
    }
    // The recorder still waits 660 ms after a press but is done at 667 ms.
    fake_osd.now += cycles_per_second * 7 / 1000;
    EXPECT_EQ(input_seq_record(seq, replace), RecordResult::finished);
    return seq;
}

TEST(SequenceRecorder, ReplacesOrAddsAnAlternative) {
    InputRig rig;
    EXPECT_EQ(record({KEY_A}, {KEY_B, KEY_C}, true), (InputSequence{KEY_B, KEY_C}));
    // A second tap of the same key turns it into its opposite, hence CODE_NOT before C. When that
    // leaves no key to press, as with the two tabs below, the result is empty.
    EXPECT_EQ(record({KEY_A}, {KEY_B, KEY_C, KEY_C}, false),
              (InputSequence{KEY_A, CODE_OR, KEY_B, CODE_NOT, KEY_C}));
    EXPECT_EQ(record({KEY_A}, {KEY_TAB, KEY_TAB}, true), InputSequence{});

    const InputSequence thirteen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // 13 codes, CODE_OR and two keys make 16, which just fits. A third key would make 17, so the
    // new keys then replace the old sequence instead of joining it.
    EXPECT_EQ(record(thirteen, {KEY_X, KEY_Y}, false).size(), 16u);
    EXPECT_EQ(record(thirteen, {KEY_X, KEY_Y, KEY_Z}, false), (InputSequence{KEY_X, KEY_Y, KEY_Z}));
}

TEST(SequenceRecorder, IgnoresTheKeyThatStartedItAndCanBeCancelled) {
    InputRig rig;
    InputSequence seq = {KEY_A};
    fake_osd.pressed = {KEY_ENTER};
    input_seq_record_start();
    for (int second = 0; second < 3; ++second, fake_osd.now += cycles_per_second) {
        // Enter was down before recording began, so it is not recorded, and the recorder does not
        // time out however long it is held.
        EXPECT_EQ(input_seq_record(seq, true), RecordResult::recording);
    }
    fake_osd.pressed = {KEY_ESC};
    EXPECT_EQ(input_seq_record(seq, true), RecordResult::cancelled);
    EXPECT_EQ(seq, InputSequence{KEY_A});
}

// The key-assignment file depends on this order.
TEST(DefaultPorts, RowsLieWhereTheFilesExpectThem) {
    // The upper half of a type picks the player: 0x10013 is button 5 of player 2, and 0x20011 is
    // button 3 of player 3.
    const struct {
        size_t row;
        DefaultPort expected;
    } cases[] = {
        {9, {0x4c, "Show Profiler", {KEY_F11, KEY_LEFT_SHIFT}}},
        {28, {0x54, "Watch Value", {KEY_W}}},
        {41, {0x31, "Tilt", {KEY_T}}},
        {58, {0x09, "P1 Right/Left", {KEY_J, CODE_OR, JOY1_BUTTON1}}},
        {72, {0x10013, "P2 Button 5", {JOY2_BUTTON5}}},
        {92, {0x20011, "P3 Button 3", {KEY_ENTER, CODE_OR, JOY3_BUTTON3}}},
        {104, {0x10022, "Pedal 2", {KEY_A, CODE_OR, JOY2_BUTTON1}}},
        {109, {0x30058, "P4 Auto Release <Y/N>", {KEY_Y}}},
        {111, {0x50, "Paddle", {KEY_RIGHT, CODE_OR, JOY1_RIGHT}}},
        {152, {0x1001f, "Track Y 2", {KEY_R, CODE_OR, JOY2_UP}}},
        {173, {0x30057, "AD Stick Y 4", {JOY4_DOWN}}},
        {174, {0x35, "UNKNOWN", {}}},
    };
    for (const auto& [row, expected] : cases) {
        EXPECT_EQ(default_port_table[row].type, expected.type) << row;
        EXPECT_EQ(default_port_table[row].name, expected.name) << row;
        EXPECT_EQ(default_port_table[row].seq, expected.seq) << row;
    }
}

}  // namespace
}  // namespace qova
