// The options of the display and the input devices. They fill in host/settings.h.
#pragma once

#include "options/option.h"

namespace qova {

OptionTable video_option_table();
OptionTable input_option_table();

// Has no rows: the sound output's one option, the volume, is among the core's.
OptionTable sound_option_table();

}  // namespace qova
