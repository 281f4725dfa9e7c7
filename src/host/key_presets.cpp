// The host's changes to the default keys: a menu key that leaves Alt+Tab to the desktop, and the layouts
// of arcade control panels that pose as keyboards.
#include <algorithm>

#include "drivers/neogeo/neogeo.h"
#include "host/settings.h"
#include "input/default_ports.h"
#include "machine/machine.h"
#include "osd/input.h"

namespace qova {
namespace {

// Replaces the sequence of one input. `type` includes the player flag, so a preset for IPT_BUTTON1
// leaves IPT_BUTTON1 | IPF_PLAYER2 alone.
struct Preset {
    u32 type;
    InputSequence seq;
};

// Each CODE_NOT applies to the code after it, so Tab opens the menu only while neither Alt key is
// down.
constexpr Preset config_menu_sequence[] = {
    {IPT_UI_CONFIG_MENU, {KEY_TAB, CODE_NOT, KEY_LEFT_ALT, CODE_NOT, KEY_RIGHT_ALT}},
};

// Neither this table nor the next lists IPT_UI_CONFIG_MENU, so the menu sequence set before them
// survives.
constexpr Preset panel_layout[] = {
    {IPT_UI_SELECT, {KEY_LEFT_CONTROL}},
    {IPT_START1, {KEY_1}},
    {IPT_START2, {KEY_2}},
    {IPT_COIN1, {KEY_3}},
    {IPT_COIN2, {KEY_4}},
    {IPT_JOYSTICKRIGHT_UP, {KEY_R}},
    {IPT_JOYSTICKRIGHT_DOWN, {KEY_F}},
    {IPT_JOYSTICKRIGHT_LEFT, {KEY_D}},
    {IPT_JOYSTICKRIGHT_RIGHT, {KEY_G}},
    {IPT_JOYSTICKLEFT_UP, {KEY_PAD_8}},
    {IPT_JOYSTICKLEFT_DOWN, {KEY_PAD_2}},
    {IPT_JOYSTICKLEFT_LEFT, {KEY_PAD_4}},
    {IPT_JOYSTICKLEFT_RIGHT, {KEY_PAD_6}},
    {IPT_BUTTON1, {KEY_LEFT_CONTROL, CODE_OR, JOY1_BUTTON1}},
    {IPT_BUTTON2, {KEY_LEFT_ALT, CODE_OR, JOY1_BUTTON2}},
    {IPT_BUTTON3, {KEY_SPACE, CODE_OR, JOY1_BUTTON3}},
    {IPT_BUTTON4, {KEY_LEFT_SHIFT, CODE_OR, JOY1_BUTTON4}},
    {IPT_BUTTON5, {KEY_Z, CODE_OR, JOY1_BUTTON5}},
    {IPT_BUTTON6, {KEY_X, CODE_OR, JOY1_BUTTON6}},
    {IPT_BUTTON1 | IPF_PLAYER2, {KEY_A, CODE_OR, JOY2_BUTTON1}},
    {IPT_BUTTON2 | IPF_PLAYER2, {KEY_S, CODE_OR, JOY2_BUTTON2}},
    {IPT_BUTTON3 | IPF_PLAYER2, {KEY_Q, CODE_OR, JOY2_BUTTON3}},
    {IPT_BUTTON4 | IPF_PLAYER2, {KEY_W, CODE_OR, JOY2_BUTTON4}},
    {IPT_BUTTON5 | IPF_PLAYER2, {KEY_E, CODE_OR, JOY2_BUTTON5}},
    {IPT_BUTTON6 | IPF_PLAYER2, {KEY_OPEN_BRACKET, CODE_OR, JOY2_BUTTON6}},
};

// The larger panel has a lower row of four buttons, like a Neo-Geo cabinet.
constexpr Preset neogeo_panel_layout[] = {
    {IPT_BUTTON1, {KEY_C, CODE_OR, JOY1_BUTTON1}},
    {IPT_BUTTON2, {KEY_LEFT_SHIFT, CODE_OR, JOY1_BUTTON2}},
    {IPT_BUTTON3, {KEY_Z, CODE_OR, JOY1_BUTTON3}},
    {IPT_BUTTON4, {KEY_X, CODE_OR, JOY1_BUTTON4}},
    {IPT_BUTTON5, {}},
    {IPT_BUTTON6, {}},
    {IPT_BUTTON7, {}},
    {IPT_BUTTON8, {}},
    {IPT_BUTTON1 | IPF_PLAYER2, {KEY_CLOSE_BRACKET, CODE_OR, JOY2_BUTTON1}},
    {IPT_BUTTON2 | IPF_PLAYER2, {KEY_W, CODE_OR, JOY2_BUTTON2}},
    {IPT_BUTTON3 | IPF_PLAYER2, {KEY_E, CODE_OR, JOY2_BUTTON3}},
    {IPT_BUTTON4 | IPF_PLAYER2, {KEY_OPEN_BRACKET, CODE_OR, JOY2_BUTTON4}},
    {IPT_BUTTON5 | IPF_PLAYER2, {}},
    {IPT_BUTTON6 | IPF_PLAYER2, {}},
    {IPT_BUTTON7 | IPF_PLAYER2, {}},
    {IPT_BUTTON8 | IPF_PLAYER2, {}},
};

void apply_presets(std::span<const Preset> presets, std::span<DefaultPort> defaults) {
    for (DefaultPort& row : defaults) {
        const auto preset = std::ranges::find(presets, row.type, &Preset::type);
        // The whole sequence is replaced, not extended. Rows without a preset keep what they had,
        // and a preset whose type has no row does nothing.
        if (preset != presets.end()) row.seq = preset->seq;
    }
}

// The panel's first stick is wired to the keypad.
InputCode arrow_to_keypad(InputCode code) {
    switch (code) {
    case KEY_UP: return KEY_PAD_8;
    case KEY_DOWN: return KEY_PAD_2;
    case KEY_LEFT: return KEY_PAD_4;
    case KEY_RIGHT: return KEY_PAD_6;
    // Operators such as CODE_OR, joystick codes and the other keys pass through unchanged.
    default: return code;
    }
}

}  // namespace

void osd_input_customize_defaults(std::span<DefaultPort> defaults) {
    apply_presets(config_menu_sequence, defaults);
    // Without a panel only the menu key differs from the defaults.
    if (!input_settings.hotrod && !input_settings.hotrodse) return;

    for (DefaultPort& row : defaults) {
        // Runs over the sequences of all rows, not just the sticks, so that whatever listens to
        // the arrow keys follows the panel's stick. The codes are changed in place.
        for (InputCode& code : row.seq.codes()) code = arrow_to_keypad(code);
    }
    apply_presets(panel_layout, defaults);
    // The larger panel has already been given the common layout above, and this has to follow it
    // to override its buttons. The game is looked up only when `hotrodse` is set.
    if (input_settings.hotrodse && is_neogeo_game(*Machine->game_record)) {
        apply_presets(neogeo_panel_layout, defaults);
    }
}

}  // namespace qova
