// The table that ties input codes to the host's keys and joystick inputs: whether a code is down,
// whether it has just gone down, what it is called and how a file stores it.
#pragma once

#include <optional>
#include <string_view>

#include "input/codes.h"

namespace qova {

enum class InputDevice { keyboard, joystick };

// Builds the standard codes from the host's lists, which must stay as they are until
// input_code_close.
void code_init();
void input_code_close();

// The code of a host input, or CODE_NONE when it has none yet.
InputCode input_code_find(u32 os_code, InputDevice device);

// The same, but an input without a code is given one. CODE_NONE only when the table is full.
InputCode input_code_for_os_key(u32 os_code);
InputCode input_code_for_os_joy(u32 os_code);

// Gives a code to every input in the host's lists that still lacks one.
void input_code_add_unlisted();

// Run-time codes differ from run to run, so a file holds the host's own code in their place.
u32 input_code_to_saved(InputCode code);
InputCode input_code_from_saved(u32 saved);

// Whether the code is down now. A code outside the table never is.
bool input_code_pressed(InputCode code);

// True for the first poll that finds the code down. That poll consumes the press.
bool input_code_pressed_once(InputCode code);

// As input_code_pressed_once, and again every `speed` sixtieths of a second while the code is held.
bool input_code_pressed_repeat(InputCode code, int speed);

// Down, and not consumed: how sequences see a code.
bool input_code_pressed_unconsumed(InputCode code);

// Makes everything that is held now count only after it has been released.
void input_code_consume_all();

// The first newly pressed code, or CODE_NONE.
InputCode input_code_read_async();

// The value of a newly pressed key among 0-9 and A-F. Other presses are left for the menu that asks.
std::optional<int> input_code_read_hex();

// The host's name for a code, or "n/a". input_code_name also knows "None", "not" and "or".
std::string_view input_code_os_name(InputCode code);
std::string_view input_code_name(InputCode code);

}  // namespace qova
