// The built-in key assignments.
#include "input/default_ports.h"

#include <algorithm>

namespace qova {
namespace {

// clang-format off
constexpr DefaultPort switch_rows[] = {
    {IPT_UI_CONFIG_MENU, "Config Menu", {KEY_TAB}},
    {IPT_UI_ON_SCREEN_DISPLAY, "On Screen Display", {KEY_GRAVE}},
    {IPT_UI_PAUSE, "Pause", {KEY_P}},
    {IPT_UI_RESET_GAME, "Reset Game", {KEY_F3}},
    {IPT_UI_SHOW_GFX, "Show Gfx", {KEY_F4}},
    {IPT_UI_FRAMESKIP_DEC, "Frameskip Dec", {KEY_F8}},
    {IPT_UI_FRAMESKIP_INC, "Frameskip Inc", {KEY_F9}},
    {IPT_UI_THROTTLE, "Throttle", {KEY_F10}},
    {IPT_UI_SHOW_FPS, "Show FPS", {KEY_F11, CODE_NOT, KEY_LEFT_CONTROL, CODE_NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_SHOW_PROFILER, "Show Profiler", {KEY_F11, KEY_LEFT_SHIFT}},
    {IPT_UI_SNAPSHOT, "Save Snapshot", {KEY_F12}},
    {IPT_UI_TOGGLE_CHEAT, "Toggle Cheat", {KEY_F6}},
    {IPT_UI_UP, "UI Up", {KEY_UP, CODE_OR, JOY1_UP}},
    {IPT_UI_DOWN, "UI Down", {KEY_DOWN, CODE_OR, JOY1_DOWN}},
    {IPT_UI_LEFT, "UI Left", {KEY_LEFT, CODE_OR, JOY1_LEFT}},
    {IPT_UI_RIGHT, "UI Right", {KEY_RIGHT, CODE_OR, JOY1_RIGHT}},
    {IPT_UI_SELECT, "UI Select", {KEY_ENTER, CODE_OR, JOY1_BUTTON1}},
    {IPT_UI_CANCEL, "UI Cancel", {KEY_ESC}},
    {IPT_UI_PAN_UP, "Pan Up", {KEY_PAGE_UP, CODE_NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_PAN_DOWN, "Pan Down", {KEY_PAGE_DOWN, CODE_NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_PAN_LEFT, "Pan Left", {KEY_PAGE_UP, KEY_LEFT_SHIFT}},
    {IPT_UI_PAN_RIGHT, "Pan Right", {KEY_PAGE_DOWN, KEY_LEFT_SHIFT}},
    {IPT_UI_TOGGLE_DEBUGGER, "Toggle Debugger", {KEY_F5}},
    {IPT_UI_SAVE_STATE, "Save State", {KEY_F7, KEY_LEFT_SHIFT}},
    {IPT_UI_LOAD_STATE, "Load State", {KEY_F7, CODE_NOT, KEY_LEFT_SHIFT}},
    {IPT_UI_ADD_CHEAT, "Add Cheat", {KEY_A}},
    {IPT_UI_DELETE_CHEAT, "Delete Cheat", {KEY_D}},
    {IPT_UI_SAVE_CHEAT, "Save Cheat", {KEY_S}},
    {IPT_UI_WATCH_VALUE, "Watch Value", {KEY_W}},

    {IPT_START1, "1 Player Start", {KEY_1}},
    {IPT_START2, "2 Players Start", {KEY_2}},
    {IPT_START3, "3 Players Start", {KEY_3}},
    {IPT_START4, "4 Players Start", {KEY_4}},
    {IPT_COIN1, "Coin 1", {KEY_5}},
    {IPT_COIN2, "Coin 2", {KEY_6}},
    {IPT_COIN3, "Coin 3", {KEY_7}},
    {IPT_COIN4, "Coin 4", {KEY_8}},
    {IPT_SERVICE1, "Service 1", {KEY_9}},
    {IPT_SERVICE2, "Service 2", {KEY_0}},
    {IPT_SERVICE3, "Service 3", {KEY_MINUS}},
    {IPT_SERVICE4, "Service 4", {KEY_EQUALS}},
    {IPT_TILT, "Tilt", {KEY_T}},

    {IPT_JOYSTICK_UP, "P1 Up", {KEY_UP, CODE_OR, JOY1_UP}},
    {IPT_JOYSTICK_DOWN, "P1 Down", {KEY_DOWN, CODE_OR, JOY1_DOWN}},
    {IPT_JOYSTICK_LEFT, "P1 Left", {KEY_LEFT, CODE_OR, JOY1_LEFT}},
    {IPT_JOYSTICK_RIGHT, "P1 Right", {KEY_RIGHT, CODE_OR, JOY1_RIGHT}},
    {IPT_BUTTON1, "P1 Button 1", {KEY_LEFT_CONTROL, CODE_OR, JOY1_BUTTON1}},
    {IPT_BUTTON2, "P1 Button 2", {KEY_LEFT_ALT, CODE_OR, JOY1_BUTTON2}},
    {IPT_BUTTON3, "P1 Button 3", {KEY_SPACE, CODE_OR, JOY1_BUTTON3}},
    {IPT_BUTTON4, "P1 Button 4", {KEY_LEFT_SHIFT, CODE_OR, JOY1_BUTTON4}},
    {IPT_BUTTON5, "P1 Button 5", {KEY_Z, CODE_OR, JOY1_BUTTON5}},
    {IPT_BUTTON6, "P1 Button 6", {KEY_X, CODE_OR, JOY1_BUTTON6}},
    {IPT_BUTTON7, "P1 Button 7", {KEY_C}},
    {IPT_BUTTON8, "P1 Button 8", {KEY_V}},
    {IPT_BUTTON9, "P1 Button 9", {KEY_B}},
    {IPT_BUTTON10, "P1 Button 10", {KEY_N}},
    {IPT_JOYSTICKRIGHT_UP, "P1 Right/Up", {KEY_I, CODE_OR, JOY1_BUTTON2}},
    {IPT_JOYSTICKRIGHT_DOWN, "P1 Right/Down", {KEY_K, CODE_OR, JOY1_BUTTON3}},
    {IPT_JOYSTICKRIGHT_LEFT, "P1 Right/Left", {KEY_J, CODE_OR, JOY1_BUTTON1}},
    {IPT_JOYSTICKRIGHT_RIGHT, "P1 Right/Right", {KEY_L, CODE_OR, JOY1_BUTTON4}},
    {IPT_JOYSTICKLEFT_UP, "P1 Left/Up", {KEY_E, CODE_OR, JOY1_UP}},
    {IPT_JOYSTICKLEFT_DOWN, "P1 Left/Down", {KEY_D, CODE_OR, JOY1_DOWN}},
    {IPT_JOYSTICKLEFT_LEFT, "P1 Left/Left", {KEY_S, CODE_OR, JOY1_LEFT}},
    {IPT_JOYSTICKLEFT_RIGHT, "P1 Left/Right", {KEY_F, CODE_OR, JOY1_RIGHT}},

    {IPT_JOYSTICK_UP | IPF_PLAYER2, "P2 Up", {KEY_R, CODE_OR, JOY2_UP}},
    {IPT_JOYSTICK_DOWN | IPF_PLAYER2, "P2 Down", {KEY_F, CODE_OR, JOY2_DOWN}},
    {IPT_JOYSTICK_LEFT | IPF_PLAYER2, "P2 Left", {KEY_D, CODE_OR, JOY2_LEFT}},
    {IPT_JOYSTICK_RIGHT | IPF_PLAYER2, "P2 Right", {KEY_G, CODE_OR, JOY2_RIGHT}},
    {IPT_BUTTON1 | IPF_PLAYER2, "P2 Button 1", {KEY_A, CODE_OR, JOY2_BUTTON1}},
    {IPT_BUTTON2 | IPF_PLAYER2, "P2 Button 2", {KEY_S, CODE_OR, JOY2_BUTTON2}},
    {IPT_BUTTON3 | IPF_PLAYER2, "P2 Button 3", {KEY_Q, CODE_OR, JOY2_BUTTON3}},
    {IPT_BUTTON4 | IPF_PLAYER2, "P2 Button 4", {KEY_W, CODE_OR, JOY2_BUTTON4}},
    {IPT_BUTTON5 | IPF_PLAYER2, "P2 Button 5", {JOY2_BUTTON5}},
    {IPT_BUTTON6 | IPF_PLAYER2, "P2 Button 6", {JOY2_BUTTON6}},
    {IPT_BUTTON7 | IPF_PLAYER2, "P2 Button 7", {}},
    {IPT_BUTTON8 | IPF_PLAYER2, "P2 Button 8", {}},
    {IPT_BUTTON9 | IPF_PLAYER2, "P2 Button 9", {}},
    {IPT_BUTTON10 | IPF_PLAYER2, "P2 Button 10", {}},
    {IPT_JOYSTICKRIGHT_UP | IPF_PLAYER2, "P2 Right/Up", {}},
    {IPT_JOYSTICKRIGHT_DOWN | IPF_PLAYER2, "P2 Right/Down", {}},
    {IPT_JOYSTICKRIGHT_LEFT | IPF_PLAYER2, "P2 Right/Left", {}},
    {IPT_JOYSTICKRIGHT_RIGHT | IPF_PLAYER2, "P2 Right/Right", {}},
    {IPT_JOYSTICKLEFT_UP | IPF_PLAYER2, "P2 Left/Up", {}},
    {IPT_JOYSTICKLEFT_DOWN | IPF_PLAYER2, "P2 Left/Down", {}},
    {IPT_JOYSTICKLEFT_LEFT | IPF_PLAYER2, "P2 Left/Left", {}},
    {IPT_JOYSTICKLEFT_RIGHT | IPF_PLAYER2, "P2 Left/Right", {}},

    {IPT_JOYSTICK_UP | IPF_PLAYER3, "P3 Up", {KEY_I, CODE_OR, JOY3_UP}},
    {IPT_JOYSTICK_DOWN | IPF_PLAYER3, "P3 Down", {KEY_K, CODE_OR, JOY3_DOWN}},
    {IPT_JOYSTICK_LEFT | IPF_PLAYER3, "P3 Left", {KEY_J, CODE_OR, JOY3_LEFT}},
    {IPT_JOYSTICK_RIGHT | IPF_PLAYER3, "P3 Right", {KEY_L, CODE_OR, JOY3_RIGHT}},
    {IPT_BUTTON1 | IPF_PLAYER3, "P3 Button 1", {KEY_RIGHT_CONTROL, CODE_OR, JOY3_BUTTON1}},
    {IPT_BUTTON2 | IPF_PLAYER3, "P3 Button 2", {KEY_RIGHT_SHIFT, CODE_OR, JOY3_BUTTON2}},
    {IPT_BUTTON3 | IPF_PLAYER3, "P3 Button 3", {KEY_ENTER, CODE_OR, JOY3_BUTTON3}},
    {IPT_BUTTON4 | IPF_PLAYER3, "P3 Button 4", {JOY3_BUTTON4}},

    {IPT_JOYSTICK_UP | IPF_PLAYER4, "P4 Up", {JOY4_UP}},
    {IPT_JOYSTICK_DOWN | IPF_PLAYER4, "P4 Down", {JOY4_DOWN}},
    {IPT_JOYSTICK_LEFT | IPF_PLAYER4, "P4 Left", {JOY4_LEFT}},
    {IPT_JOYSTICK_RIGHT | IPF_PLAYER4, "P4 Right", {JOY4_RIGHT}},
    {IPT_BUTTON1 | IPF_PLAYER4, "P4 Button 1", {JOY4_BUTTON1}},
    {IPT_BUTTON2 | IPF_PLAYER4, "P4 Button 2", {JOY4_BUTTON2}},
    {IPT_BUTTON3 | IPF_PLAYER4, "P4 Button 3", {JOY4_BUTTON3}},
    {IPT_BUTTON4 | IPF_PLAYER4, "P4 Button 4", {JOY4_BUTTON4}},
};
// clang-format on

using PlayerNames = std::array<std::string_view, max_players>;

// Indexed by player from 0, as are all PlayerNames, so the order of the names matters.
constexpr PlayerNames pedal_names = {"Pedal 1", "Pedal 2", "Pedal 3", "Pedal 4"};
// These label a question and not a key. The row's sequence holds the answer, and Control::step in
// analog.cpp releases the pedal by itself only while the first code is KEY_Y.
constexpr PlayerNames auto_release_names = {"P1 Auto Release <Y/N>", "P2 Auto Release <Y/N>",
                                            "P3 Auto Release <Y/N>", "P4 Auto Release <Y/N>"};

// An analog control borrows the keys of two directions of its player's joystick.
struct AnalogRows {
    // Without player bits. built_in_table adds those, so one record here becomes eight rows: two
    // for each of the four players.
    PortType type;
    // The direction whose keys go into the control's own row. Control::step subtracts for them, so
    // left and up lower the value unless the port is reversed.
    PortType lower;
    // The direction whose keys go into the second row, which serves the extension entry.
    // Control::step adds for them.
    PortType raise;
    // Both rows of a player's control get the same name, so a name alone does not tell the
    // lowering row from the raising one.
    PlayerNames names;
};

// clang-format off
constexpr AnalogRows analog_rows[] = {
    {IPT_PADDLE, IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT,
     {"Paddle", "Paddle 2", "Paddle 3", "Paddle 4"}},
    {IPT_PADDLE_V, IPT_JOYSTICK_UP, IPT_JOYSTICK_DOWN,
     {"Paddle V", "Paddle V 2", "Paddle V 3", "Paddle V 4"}},
    {IPT_DIAL, IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT,
     {"Dial", "Dial 2", "Dial 3", "Dial 4"}},
    {IPT_DIAL_V, IPT_JOYSTICK_UP, IPT_JOYSTICK_DOWN,
     {"Dial V", "Dial V 2", "Dial V 3", "Dial V 4"}},
    {IPT_TRACKBALL_X, IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT,
     {"Track X", "Track X 2", "Track X 3", "Track X 4"}},
    {IPT_TRACKBALL_Y, IPT_JOYSTICK_UP, IPT_JOYSTICK_DOWN,
     {"Track Y", "Track Y 2", "Track Y 3", "Track Y 4"}},
    {IPT_AD_STICK_X, IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT,
     {"AD Stick X", "AD Stick X 2", "AD Stick X 3", "AD Stick X 4"}},
    {IPT_AD_STICK_Y, IPT_JOYSTICK_UP, IPT_JOYSTICK_DOWN,
     {"AD Stick Y", "AD Stick Y 2", "AD Stick Y 3", "AD Stick Y 4"}},
};
// clang-format on

// The type of an analog control's second row is only a label. Some of these labels equal a
// user-interface type, whose own row comes first.
constexpr u32 second_row(u32 analog_type) {
    // Callers add the player bits afterwards. Where the sum equals a user-interface type, a search
    // by type returns the user-interface row, as searches stop at the first match.
    return analog_type + IPT_EXTENSION;
}

constexpr InputSequence keys_of(u32 type) {
    // The search result is used without a check, so `type` must have a row in switch_rows, player
    // bits included. The function runs only while the table is built at compile time, where
    // reading past the end is an error. A joystick direction or first button removed from
    // switch_rows for any player therefore stops the build.
    return std::ranges::find(switch_rows, type, &DefaultPort::type)->seq;
}

// Lays the table out in a fixed order: the switch rows, the pedals, the other analog controls and
// last the unknown row. The size belongs to the DefaultPortTable type and does not follow the
// lists here. The generated part is 8 pedal rows, 64 other analog rows and the final one, 73 on
// top of the switch rows. A new row needs a larger table, because writing past the end is not a
// constant expression and fails to compile.
constexpr DefaultPortTable built_in_table() {
    DefaultPortTable table;
    // These rows must go in first. Some second rows share a type with a user-interface row, and
    // the first match wins in find_default_port. The copy also returns the place where the next
    // row goes.
    auto row = std::ranges::copy(switch_rows, table.begin()).out;
    // A pedal borrows the first button and not a joystick direction, so it has no place in
    // analog_rows. Player 1's pedal gets KEY_LEFT_CONTROL or JOY1_BUTTON1, and its second row gets
    // KEY_Y, which means that auto release starts switched on.
    for (int player = 0; player < max_players; ++player) {
        const u32 bits = port_player_bits(player);
        *row++ = {IPT_PEDAL | bits, pedal_names[player], keys_of(IPT_BUTTON1 | bits)};
        *row++ = {second_row(IPT_PEDAL) | bits, auto_release_names[player], {KEY_Y}};
    }
    // The outer loop runs over the controls, so the four players' paddles stand together before
    // the first vertical paddle. For player 2's dial, the first row takes the keys of that
    // player's left, KEY_D or JOY2_LEFT, and the second those of right, KEY_G or JOY2_RIGHT.
    for (const AnalogRows& analog : analog_rows) {
        for (int player = 0; player < max_players; ++player) {
            const u32 bits = port_player_bits(player);
            const std::string_view name = analog.names[player];
            *row++ = {analog.type | bits, name, keys_of(analog.lower | bits)};
            *row++ = {second_row(analog.type) | bits, name, keys_of(analog.raise | bits)};
        }
    }
    *row = {IPT_UNKNOWN, "UNKNOWN", {}};
    // The unknown row just written is an ordinary row with an empty sequence. A failed search does
    // not fall back on it: find_default_port returns null instead.
    return table;
}

}  // namespace

// Built at compile time, so code that runs during static initialization can already read it. It is
// not const, though, and its rows can change during the run. The analog rows hold copies of the
// joystick sequences, so a later change to player 1's left key does not reach the paddle or dial
// rows.
constinit DefaultPortTable default_port_table = built_in_table();

const DefaultPort* find_default_port(u32 type) {
    // Only the type and the player count in the search. Other flags, such as IPF_REVERSE, are
    // dropped, so a reversed paddle of player 2 still finds the row "Paddle 2".
    const u32 wanted = type & (IPF_TYPE_MASK | IPF_PLAYER_MASK);
    const auto row = std::ranges::find(default_port_table, wanted, &DefaultPort::type);
    // The pointer leads into the table itself, so it stays valid for the whole run and shows later
    // changes to the row.
    return row == default_port_table.end() ? nullptr : &*row;
}

const InputSequence& port_type_default_seq(u32 type) {
    // Static, because the function returns a reference and a local sequence would be gone by then.
    // A type without a row shares this one empty sequence.
    static constexpr InputSequence none;
    const DefaultPort* row = find_default_port(type);
    // Gives the sequence the row holds now, which is the built-in one only as long as nothing has
    // changed the table.
    return row ? row->seq : none;
}

}  // namespace qova
