// Edge detection and auto-repeat for the emulator's own keys.
#include "input/ui_keys.h"

#include <array>

#include "input/default_ports.h"
#include "input/key_repeat.h"

namespace qova {
namespace {

struct UiKeys {
    // Indexed by the type itself, so a type above IPT_UI_WATCH_VALUE would be out of bounds. Both
    // functions below hand their helper the same entry for a key, so they share its state.
    std::array<bool, IPT_UI_WATCH_VALUE + 1> ui_key_memory{};
    KeyRepeater repeater;
} keys;

bool is_down(PortType type) {
    return input_seq_is_pressed(port_type_default_seq(type));
}

}  // namespace

bool ui_key_pressed_once(PortType type) {
    return newly_pressed(is_down(type), keys.ui_key_memory[type]);
}

bool ui_key_pressed_repeat(PortType type, int speed) {
    return keys.repeater.poll(is_down(type), keys.ui_key_memory[type], speed);
}

}  // namespace qova
