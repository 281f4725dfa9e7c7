// Names and tests joystick inputs.
#include "host/joy_codes.h"

#include <algorithm>

#include "base/bits.h"
#include "base/text.h"
#include "input/codes.h"

namespace qova {
namespace {

// The values go into bits 8-11 of stored OS codes, so a new kind belongs at the end, and there is
// room for 16. Reordering them would change what saved codes mean.
enum Kind : u32 { axis_low, axis_high, hat_up, hat_down, hat_left, hat_right, button, mouse_button };

constexpr int axis_min = -32768;
constexpr int axis_max = 32767;
constexpr int analog_limit = 128;

// An axis counts as a direction beyond a quarter of its travel.
constexpr int dead_zone_divisor = 4;

constexpr const char* axis_names[max_joystick_axes] = {"X Axis", "Y Axis", "Axis 3", "Axis 4",
                                                       "Axis 5", "Axis 6", "Axis 7", "Axis 8"};

// Links an input of any joystick to the first joystick's standard code, which on_joystick then
// adapts to the device.
struct JoyTranslation {
    Kind kind;
    int index;
    InputCode joy1_code;
};

constexpr JoyTranslation joy_translation_table[] = {
    {axis_low, 0, JOY1_LEFT},  {axis_high, 0, JOY1_RIGHT}, {axis_low, 1, JOY1_UP},
    {axis_high, 1, JOY1_DOWN}, {button, 0, JOY1_BUTTON1},  {button, 1, JOY1_BUTTON2},
    {button, 2, JOY1_BUTTON3}, {button, 3, JOY1_BUTTON4},  {button, 4, JOY1_BUTTON5},
    {button, 5, JOY1_BUTTON6},
};

OsCodeEntry make_entry(std::string name, int device, Kind kind, int index) {
    // The third button of the second joystick has device 1, kind 6 and index 2, which gives
    // 0x1602. Device and index count from 0 here, though the names count from 1.
    OsCodeEntry entry = {std::move(name), device << 12 | kind << 8 | index, CODE_OTHER};
    for (const JoyTranslation& row : joy_translation_table) {
        // Hats, mouse buttons, axes after the second and buttons after the sixth match no row and
        // keep CODE_OTHER.
        if (row.kind == kind && row.index == index) entry.standard_code = on_joystick(device, row.joy1_code);
    }
    return entry;
}

void list_joystick(std::vector<OsCodeEntry>& list, int device, const Joystick& joystick) {
    const auto add = [&](Kind kind, int index, const std::string& name) {
        list.push_back(make_entry(string_printf("J%d %s", device + 1, name.c_str()), device, kind, index));
    };
    for (int axis = 0; axis < joystick.axis_count; ++axis) {
        // `axis_names` is indexed unchecked, so axis_count must not exceed max_joystick_axes. Each
        // axis gives two entries, one for each direction.
        add(axis_low, axis, string_printf("%s -", axis_names[axis]));
        add(axis_high, axis, string_printf("%s +", axis_names[axis]));
    }
    for (int index = 0; index < joystick.button_count; ++index) {
        add(button, index, string_printf("Button %d", index + 1));
    }
    for (int hat = 0; hat < joystick.hat_count; ++hat) {
        add(hat_up, hat, string_printf("Hat %d U", hat + 1));
        add(hat_down, hat, string_printf("Hat %d D", hat + 1));
        add(hat_left, hat, string_printf("Hat %d L", hat + 1));
        add(hat_right, hat, string_printf("Hat %d R", hat + 1));
    }
}

bool is_down(const Joystick& joystick, u32 kind, u32 index) {
    // The index comes from a code that may name anything up to 255, so it is checked against the
    // arrays. An axis or hat out of range reads as centred.
    const int axis = index < joystick.axes.size() ? joystick.axes[index] : 0;
    const Hat hat = index < joystick.hats.size() ? joystick.hats[index] : Hat{};
    switch (kind) {
    // The limits work out to -8192 and 8191, both exclusive: -8192 is still at rest and -8193
    // counts as low, while 8192 is the first value that counts as high.
    case axis_low: return axis < axis_min / dead_zone_divisor;
    case axis_high: return axis > axis_max / dead_zone_divisor;
    case hat_up: return hat.up;
    case hat_down: return hat.down;
    case hat_left: return hat.left;
    case hat_right: return hat.right;
    case button: return index < joystick.buttons.size() && joystick.buttons[index];
    default: return false;
    }
}

int analog_value(int axis) {
    // Scales by 257 / 65535, and the division drops the fraction: -32768 gives -128, 32767 gives
    // 128 and 0 stays 0. The product stays below 8.5 million, well within an int.
    return std::clamp(axis * (2 * analog_limit + 1) / (axis_max - axis_min), -analog_limit, analog_limit);
}

}  // namespace

std::vector<OsCodeEntry> build_joy_list(bool with_mouse, std::span<const Joystick> joysticks) {
    std::vector<OsCodeEntry> list;
    for (int index = 0; with_mouse && index < mouse_buttons; ++index) {
        list.push_back(make_entry(string_printf("Mouse Button %d", index + 1), 0, mouse_button, index));
    }
    for (int device = 0; device < std::ssize(joysticks); ++device) {
        // The position in the span becomes the device number in the code, so is_joy_code_down has
        // to be given the joysticks in the same order.
        list_joystick(list, device, joysticks[device]);
    }
    return list;
}

bool is_joy_code_down(u32 os_code, const Mouse& mouse, std::span<const Joystick> joysticks) {
    const u32 device = bits(os_code, 12, 4);
    const u32 kind = bits(os_code, 8, 4);
    const u32 index = bits(os_code, 0, 8);
    // Mouse buttons are settled first, because their device 0 would otherwise be taken for the
    // first joystick.
    if (kind == mouse_button) return device == 0 && index < mouse.buttons.size() && mouse.buttons[index];
    return device < joysticks.size() && is_down(joysticks[device], kind, index);
}

AxisPair analog_position(const Joystick& joystick) {
    // The array has a fixed size and starts at zero, so a stick with fewer than two axes can be
    // read too.
    return {analog_value(joystick.axes[0]), analog_value(joystick.axes[1])};
}

}  // namespace qova
