// The landscape: five layers that scroll at different speeds, and the ripples on the lake.
#pragma once

#include "common/video.h"

// What flies has the sprites between those of the islands and those of the reeds, which are drawn over it.
enum { first_actor_sprite = 116, actor_sprites = 100 };

void scenery_load(void);

// Call it with interrupts allowed, when the first frame is about to be drawn.
void scenery_start(void);

// Once a frame, during the vertical blank.
void scenery_draw(void);

// One period in 32 steps, between -32 and 32.
i16 sine(u16 step);
