// The emulator's own keys (IPT_UI_...), tested through their rows of the default port table.
#pragma once

#include "machine/port_definition.h"

namespace qova {

// True once for each press.
bool ui_key_pressed_once(PortType type);

// True for each press, and again every `speed` sixtieths of a second while the key is held.
bool ui_key_pressed_repeat(PortType type, int speed);

}  // namespace qova
