// Every picture of the demo.
#pragma once

#include "image.h"

namespace qova::demo {

// The landscape, from the back to the front. All but the sky are 512 pixels wide and join up at their ends.
Animation paint_sky();
Animation paint_clouds();
Animation paint_mountains();
Animation paint_islands();
Animation paint_reeds();

// What flies over it.
Animation paint_ship();
Animation paint_shot();
Animation paint_ring();
Animation paint_mine();
Animation paint_burst();

// The lettering of the fix layer.
Image paint_logo();

// The pen of one pixel of an 8 x 8 character: 0 clear, 1 the shadow, 2 to 8 the letter's rows from the top.
u8 glyph_pen(char character, int x, int y);

}  // namespace qova::demo
