// The menu of the board's DIP switches.
#include <algorithm>
#include <span>
#include <vector>

#include "input/ports.h"
#include "machine/requests.h"
#include "menus/setup_pages.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace qova {
namespace {

// The port is the entry that names the switch, and its default_value holds the bits now set. The
// settings are the entries that follow it, each with the bits it stands for, so choosing one means
// copying its value to the port.
struct DipSwitch {
    InputPort* port;
    std::span<const InputPort> settings;

    // Null when the switch's bits match none of its settings.
    const InputPort* current() const {
        const auto found = std::ranges::find(settings, port->default_value, &InputPort::default_value);
        return found == settings.end() ? nullptr : &*found;
    }

    // The setting that a step leads to, or null.
    const InputPort* neighbor(int step) const {
        // The empty case must come first, since front() needs an element. When the present bits
        // match no setting, a step in either direction leads to the first one, which gives the
        // player a way out of an invalid value.
        if (settings.empty()) return nullptr;
        if (!current()) return &settings.front();
        const auto index = current() - settings.data() + step;
        // The ends do not wrap: from index 0 a step of -1 gives null.
        if (index < 0 || index >= std::ssize(settings)) return nullptr;
        // A disabled setting blocks the way; the search does not go on to the one behind it.
        return port_is_enabled(settings[index].type) ? &settings[index] : nullptr;
    }
};

std::vector<DipSwitch> find_switches() {
    std::vector<DipSwitch> switches;
    for (auto port = input_ports.begin(); port != input_ports.end(); ++port) {
        if (port->base_type() != IPT_DIPSWITCH_NAME) continue;
        if (input_port_name(*port).empty() || !port_is_enabled(port->type)) continue;
        // The settings run up to the first entry of another type or the end of the list. The outer
        // loop then passes over them, as they are not names.
        const auto end = std::find_if(port + 1, input_ports.end(), [](const InputPort& entry) {
            return entry.base_type() != IPT_DIPSWITCH_SETTING;
        });
        switches.push_back({&*port, {port + 1, end}});
    }
    return switches;
}

void draw(PixelBitmap& bitmap, std::span<const DipSwitch> switches, int selected) {
    std::vector<MenuRow> rows;
    for (const DipSwitch& dip : switches) {
        const InputPort* setting = dip.current();
        rows.push_back({std::string(input_port_name(*dip.port)),
                        setting ? std::string(input_port_name(*setting)) : ui_get_string(UiText::invalid)});
    }
    rows.push_back({ui_get_string(UiText::return_to_main)});

    ValueArrows arrows;
    if (selected < std::ssize(switches)) {
        // Asks the same function that carries out a step, so an arrow appears just where a step
        // would find a setting. On the return row both keep their defaults.
        arrows = {switches[selected].neighbor(-1) != nullptr, switches[selected].neighbor(1) != nullptr};
    }
    ui_display_menu(bitmap, rows, selected, arrows);
}

}  // namespace

MenuResult menu_dip_switches(PixelBitmap& bitmap, MenuCursor& cursor) {
    const std::vector<DipSwitch> switches = find_switches();
    if (switches.empty()) return MenuResult::back;
    // The return row comes right after the switches, so its number is their count, and it must not
    // be used as an index into them.
    const int return_row = std::ssize(switches);
    draw(bitmap, switches, cursor.row);

    cursor.move(return_row + 1);
    const int step = read_step();
    if (step != 0 && cursor.row != return_row) {
        const DipSwitch& dip = switches[cursor.row];
        if (const InputPort* setting = dip.neighbor(step)) {
            // The mask keeps the stored value within the port's own bits.
            dip.port->default_value = setting->default_value & dip.port->mask;
        }
        request_full_refresh();
    }
    return read_exit_keys(ui_key_pressed_once(IPT_UI_SELECT) && cursor.row == return_row);
}

}  // namespace qova
