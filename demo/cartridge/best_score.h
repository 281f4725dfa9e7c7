// The best score, kept in backup RAM and on the memory card while one is inserted.
#pragma once

#include "common/board.h"

// Returns the highest of `score` and the kept ones, which it brings up to that.
u32 update_best_score(u32 score);
