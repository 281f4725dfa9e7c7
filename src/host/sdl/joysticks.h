// The joysticks that are plugged in when the game starts.
#pragma once

#include <vector>

#include "host/joy_codes.h"

namespace qova {

// Opens up to max_joysticks, skipping any that fails.
void open_joysticks();
void close_joysticks();

// All of them as of the last events that were taken. One that has been unplugged is at rest.
void read_joysticks(std::vector<Joystick>& joysticks);

}  // namespace qova
