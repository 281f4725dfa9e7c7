// The 16.16 fixed point that positions, steps and scales are given in.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int fixed_shift = 16;
constexpr i32 fixed_one = 1 << fixed_shift;
constexpr i32 fixed_half = fixed_one / 2;

}  // namespace qova
