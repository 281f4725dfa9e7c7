// The body of an input log: every port value that the board is given, as big-endian words in the order in
// which they arise. That is twenty for each frame, and one for each read of an analog port.
#pragma once

#include "base/types.h"
#include "input/port_values.h"

namespace qova {

constexpr size_t input_log_frame_size = max_input_ports * sizeof(u16);

bool input_log_is_playing();

// Once the game starts, the log being recorded replaces any older one of its name, and grows there: a kill or
// a crash loses at most about the last second of it.
void input_log_start_recording();

// Before each frame's twenty words. A log that holds no whole frame more has ended, and the player's
// controls take over. So has one that could not be read further, and the player is told.
void input_log_start_frame();

// The value to give the board: the next from the log being played, until that ends, and otherwise `live`.
// It is added to the log being recorded.
u16 input_log_pass(u16 live);

}  // namespace qova
