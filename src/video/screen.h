// The screen: its visible area, the cocktail flip, and the two steps that bring a frame to the display.
#pragma once

#include "machine/bitmap.h"
#include "machine/requests.h"

namespace qova {

// What the user interface draws on and the display shows: the screen bitmap, or the artwork's.
inline PixelBitmap* draw_target_bitmap = nullptr;

// Has the board draw its picture.
void screen_redraw();

// Hands the picture to the display, which waits for the frame's time.
void present_frame();

// In game coordinates, edges included.
void set_visible_rect(int min_x, int max_x, int min_y, int max_y);

// A cocktail table turns the picture round for the second player.
inline bool flip_screen_x = false;
inline bool flip_screen_y = false;

void set_flip_screen(bool on);
void set_flip_screen_x(bool on);
void set_flip_screen_y(bool on);

// Stores something that the whole picture depends on.
template <class T>
void set_refresh_attribute(T& attribute, std::type_identity_t<T> value) {
    if (attribute == value) return;
    attribute = value;
    request_full_refresh();
}

}  // namespace qova
