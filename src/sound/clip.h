// The step from a sum of voices back to a 16-bit sample.
#pragma once

#include <algorithm>

#include "base/types.h"

namespace qova {

constexpr i16 clip_sample(i32 sum) {
    return static_cast<i16>(std::clamp(sum, -32768, 32767));
}

}  // namespace qova
