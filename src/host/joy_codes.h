// The OS codes of joystick inputs and mouse buttons, and what they mean for a device's state. Settings
// files store them, so their form is fixed: the device in bits 12-15, the kind of input in bits 8-11 and
// its index in bits 0-7.
#pragma once

#include <array>
#include <bitset>
#include <span>
#include <vector>

#include "osd/input.h"

namespace qova {

constexpr int max_joysticks = 4;
constexpr int max_joystick_axes = 8;
constexpr int max_joystick_hats = 4;
constexpr int max_joystick_buttons = 32;
constexpr int mouse_buttons = 4;

struct Hat {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// A joystick's equipment and its state as last polled.
struct Joystick {
    int axis_count = 0;
    int hat_count = 0;
    int button_count = 0;

    std::array<i16, max_joystick_axes> axes{};
    std::array<Hat, max_joystick_hats> hats{};
    std::bitset<max_joystick_buttons> buttons;
};

// The host merges all its mice into one.
struct Mouse {
    AxisPair movement;
    std::bitset<mouse_buttons> buttons;
};

std::vector<OsCodeEntry> build_joy_list(bool with_mouse, std::span<const Joystick> joysticks);

// Any code may be asked for: one that names no input of these devices is up.
bool is_joy_code_down(u32 os_code, const Mouse& mouse, std::span<const Joystick> joysticks);

// The first two axes, from -128 to 128.
AxisPair analog_position(const Joystick& joystick);

}  // namespace qova
