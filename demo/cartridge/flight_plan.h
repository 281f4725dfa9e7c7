// The order in which rings and mines come. It lies in the second program bank.
#pragma once

#include "common/board.h"

typedef struct {
    bool is_mine;
    u8 y;
    u8 frames_to_next;
} Encounter;

// The encounter at `*place`, which moves on to the next; after the last, the plan starts again.
Encounter next_encounter(u16* place);
