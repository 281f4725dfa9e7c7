// An X server can go away under a running game: the player logs out, or kills the window. Xlib would end
// the program on the spot, with nothing saved.
#pragma once

struct SDL_Window;

namespace qova {

// Makes the loss of the window's display, or of the window itself, a request to quit. SDL does that
// itself on other desktops.
void quit_when_display_is_lost(SDL_Window* window);

// From then on nothing may be shown or taken down: SDL would wait for ever for the server's answer, or for
// news of a window that is no more.
bool display_is_lost();

}  // namespace qova
