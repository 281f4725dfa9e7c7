// What the emulator asks of the keyboard, joysticks and mice.
#pragma once

#include <span>
#include <string>

#include "base/types.h"

namespace qova {

struct DefaultPort;

// One key, button or direction that the host can report.
struct OsCodeEntry {
    std::string name;
    u32 os_code;
    u32 standard_code;  // CODE_OTHER when it has none
};

struct AxisPair {
    int x = 0;
    int y = 0;
};

// Both lists stay as they are from osd_startup to osd_shutdown.
std::span<const OsCodeEntry> osd_input_get_key_list();
std::span<const OsCodeEntry> osd_input_get_joy_list();

bool osd_input_key_pressed(u32 os_code);
bool osd_input_joy_pressed(u32 os_code);

// The stick's position, -128 to 128 on each axis.
AxisPair osd_input_analog_joy_read(int player);
// The mouse's movement since the last poll.
AxisPair osd_input_trackball_read(int player);

// Lets the host change default sequences before the player's own assignments are applied.
void osd_input_customize_defaults(std::span<DefaultPort> defaults);

// The next typed character, or 0 when there is none.
int osd_input_read_char(bool flush);

bool osd_input_joy_needs_calibration();
void osd_input_joy_calibration_start();
// What the player is to do next, or null when the calibration is complete.
const char* osd_input_joy_calibration_prompt();
void osd_input_joy_calibration_step();
void osd_input_joy_calibration_end();

}  // namespace qova
