// The full-screen brightness: what a display's gamma ramp would do, done to the finished picture.
#pragma once

#include "host/picture.h"

namespace qova {

// Multiplies every colour level by `brightness`, up to full.
void apply_brightness_ramp(Picture& picture, float brightness);

}  // namespace qova
