// Memory that a driver never has to free: it lasts until the level it was allocated at ends. A level is
// opened for the game, for the machine and for each pass from one reset to the next.
#pragma once

#include <span>

#include "base/types.h"

namespace qova {

void resource_level_push();
void resource_level_pop();

std::span<u8> tracked_malloc(size_t size);

}  // namespace qova
