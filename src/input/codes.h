// Input codes: one number for every key, joystick direction and button. Settings files store the
// standard and the special codes by number, so the numbering is fixed.
#pragma once

#include "base/types.h"

namespace qova {

using InputCode = u32;

// clang-format off
enum : InputCode {
    KEY_A = 0, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L,
    KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y,
    KEY_Z,

    KEY_0 = 26, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,

    KEY_PAD_0 = 36, KEY_PAD_1, KEY_PAD_2, KEY_PAD_3, KEY_PAD_4, KEY_PAD_5, KEY_PAD_6, KEY_PAD_7,
    KEY_PAD_8, KEY_PAD_9,

    KEY_F1 = 46, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10,
    KEY_F11, KEY_F12,

    KEY_ESC = 58, KEY_GRAVE, KEY_MINUS, KEY_EQUALS, KEY_BACKSPACE, KEY_TAB, KEY_OPEN_BRACKET,
    KEY_CLOSE_BRACKET, KEY_ENTER, KEY_SEMICOLON, KEY_QUOTE, KEY_BACKSLASH, KEY_RESERVED_70,
    KEY_COMMA, KEY_PERIOD, KEY_SLASH, KEY_SPACE,

    KEY_INSERT = 75, KEY_DELETE, KEY_HOME, KEY_END, KEY_PAGE_UP, KEY_PAGE_DOWN, KEY_LEFT,
    KEY_RIGHT, KEY_UP, KEY_DOWN,

    KEY_PAD_SLASH = 85, KEY_PAD_ASTERISK, KEY_PAD_MINUS, KEY_PAD_PLUS, KEY_PAD_PERIOD,
    KEY_PAD_ENTER, KEY_PRINT_SCREEN, KEY_RESERVED_92,

    KEY_LEFT_SHIFT = 93, KEY_RIGHT_SHIFT, KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL, KEY_LEFT_ALT,
    KEY_RIGHT_ALT, KEY_SCROLL_LOCK, KEY_NUM_LOCK, KEY_CAPS_LOCK, KEY_LEFT_WIN, KEY_RIGHT_WIN,
    KEY_MENU,

    JOY1_LEFT = 105, JOY1_RIGHT, JOY1_UP, JOY1_DOWN, JOY1_BUTTON1, JOY1_BUTTON2, JOY1_BUTTON3,
    JOY1_BUTTON4, JOY1_BUTTON5, JOY1_BUTTON6,

    JOY2_LEFT = 115, JOY2_RIGHT, JOY2_UP, JOY2_DOWN, JOY2_BUTTON1, JOY2_BUTTON2, JOY2_BUTTON3,
    JOY2_BUTTON4, JOY2_BUTTON5, JOY2_BUTTON6,

    JOY3_LEFT = 125, JOY3_RIGHT, JOY3_UP, JOY3_DOWN, JOY3_BUTTON1, JOY3_BUTTON2, JOY3_BUTTON3,
    JOY3_BUTTON4, JOY3_BUTTON5, JOY3_BUTTON6,

    JOY4_LEFT = 135, JOY4_RIGHT, JOY4_UP, JOY4_DOWN, JOY4_BUTTON1, JOY4_BUTTON2, JOY4_BUTTON3,
    JOY4_BUTTON4, JOY4_BUTTON5, JOY4_BUTTON6,
};
// clang-format on

// The codes from here up are handed out at run time, to host inputs without a standard code.
constexpr InputCode standard_code_count = JOY4_BUTTON6 + 1;

constexpr InputCode CODE_NONE = 0x8000;      // no code; ends a sequence
constexpr InputCode CODE_OTHER = 0x8001;     // in the host's lists: an input without a standard code
constexpr InputCode CODE_DEFAULT = 0x8002;   // a port uses the sequence of its type
constexpr InputCode CODE_PREVIOUS = 0x8003;  // a port uses the sequence of the entry before it
constexpr InputCode CODE_NOT = 0x8004;       // the next code must be up
constexpr InputCode CODE_OR = 0x8005;        // starts another alternative

constexpr bool is_standard_code(InputCode code) {
    return code < standard_code_count;
}

// The same input as the first joystick's `joy1_code`, on joystick 0-3.
constexpr InputCode on_joystick(int joystick, InputCode joy1_code) {
    return joy1_code + static_cast<InputCode>(joystick) * (JOY2_LEFT - JOY1_LEFT);
}

}  // namespace qova
