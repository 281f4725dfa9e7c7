// The game itself: fly through the rings, and shoot or dodge the mines.
#pragma once

#include "common/board.h"

typedef struct {
    u32 score;
    u16 ships;  // the flight is over when none is left
} Tally;

extern Tally tally;

// Loads the sprites. Once, before the scenery starts.
void flight_load(void);

// A flight that is only `for_show` is silent, scores nothing and never ends.
void flight_start(bool for_show);

// Moves everything on by one frame. `pad` has the pad_ bits of what is pressed.
void flight_step(u8 pad);

// What a careful pilot would press now.
u8 autopilot(void);

void flight_draw(void);
