// What any program pays for being linked with SDL2: the yardstick for the time of `qova -list`.
#include <SDL.h>

int main() {
    SDL_version version;
    SDL_GetVersion(&version);
}
