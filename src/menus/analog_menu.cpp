// The menu that tunes paddles, dials, trackballs and analog sticks.
#include <algorithm>
#include <vector>

#include "base/text.h"
#include "input/ports.h"
#include "menus/setup_pages.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace qova {
namespace {

// The order matches the rows that menu_rows adds for each control. Row 7 is therefore control 2 (7
// / 3), reverse_row (7 % 3).
enum AnalogRow { speed_row, reverse_row, sensitivity_row, rows_per_control };

// The extension is the entry right after the port, and its type holds the packed tuning. Both
// point into input_ports, so they last only while that list keeps its elements in place.
struct AnalogControl {
    InputPort* port;
    InputPort* extension;
};

std::vector<AnalogControl> find_controls() {
    std::vector<AnalogControl> controls;
    // Stops one short of the end because each control needs the entry after it; written as i + 1,
    // the test also holds for an empty list.
    for (size_t i = 0; i + 1 < input_ports.size(); ++i) {
        const u32 type = input_ports[i].type;
        if (port_is_analog(type) && port_is_enabled(type)) {
            controls.push_back({&input_ports[i], &input_ports[i + 1]});
        }
    }
    return controls;
}

std::vector<MenuRow> menu_rows(const std::vector<AnalogControl>& controls) {
    std::vector<MenuRow> rows;
    for (const auto& [port, extension] : controls) {
        const std::string name = std::string(input_port_name(*port)) + " ";
        const AnalogTuning tuning = AnalogTuning::from_type(extension->type);
        rows.push_back({name + ui_get_string(UiText::key_speed), std::to_string(tuning.delta)});
        rows.push_back({name + ui_get_string(UiText::reverse), ui_on_off(port->type & IPF_REVERSE)});
        rows.push_back(
            {name + ui_get_string(UiText::sensitivity), string_printf("%3d%%", tuning.sensitivity)});
    }
    rows.push_back({ui_get_string(UiText::return_to_main)});
    return rows;
}

// Reverse is a toggle, so a step in either direction flips it.
void adjust(const AnalogControl& control, int row, int step) {
    if (row == reverse_row) {
        control.port->type ^= IPF_REVERSE;
        return;
    }
    AnalogTuning tuning = AnalogTuning::from_type(control.extension->type);
    u8& value = row == speed_row ? tuning.delta : tuning.sensitivity;
    // The sum is an int, so it can leave the range of a u8 before it is clamped: 255 + 1 stays 255
    // instead of wrapping to 0, and 1 - 1 stays 1.
    value = std::clamp(value + step, 1, 255);
    control.extension->type = tuning.to_type();
}

}  // namespace

bool game_has_analog_controls() {
    return !find_controls().empty();
}

MenuResult menu_analog_controls(PixelBitmap& bitmap, MenuCursor& cursor) {
    const std::vector<AnalogControl> controls = find_controls();
    if (controls.empty()) return MenuResult::back;
    const std::vector<MenuRow> rows = menu_rows(controls);
    const int return_row = std::ssize(rows) - 1;
    // Drawn before the keys are read, so a change shows up in the next frame's rows.
    ui_display_menu(bitmap, rows, cursor.row, {true, true});

    cursor.move(std::ssize(rows));
    const int step = read_step();
    // The return row belongs to no control: with two controls it is row 6, and 6 / 3 would index
    // past the end.
    if (step != 0 && cursor.row != return_row) {
        adjust(controls[cursor.row / rows_per_control], cursor.row % rows_per_control, step);
    }
    return read_exit_keys(ui_key_pressed_once(IPT_UI_SELECT) && cursor.row == return_row);
}

}  // namespace qova
