// Stands between the program and two functions of SDL's shared library, as the player's eyes and ears.
// Everything else is the real program.
#include "system/stepping.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace qova {
namespace {

struct SteppingState {
    SDL_AudioSpec sound = {};
    int frames_to_go = 1;
} stepping;

template <class Function>
Function* sdl_function(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void send_sound() {
    std::vector<i16> samples(samples_per_frame);
    if (const SDL_AudioCallback play = stepping.sound.callback) {
        play(stepping.sound.userdata, reinterpret_cast<Uint8*>(samples.data()), sizeof(i16) * samples.size());
    }
    send_all(stepping_descriptor, std::span(samples));
}

// The screen lies unscaled in the middle of the window.
void send_picture(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect screen = {(width - screen_width) / 2, (height - screen_height) / 2, screen_width,
                             screen_height};
    std::vector<u32> pixels(screen_width * screen_height);
    SDL_RenderReadPixels(renderer, &screen, SDL_PIXELFORMAT_RGB888, pixels.data(),
                         sizeof(u32) * screen_width);
    for (u32& pixel : pixels) pixel &= 0xffffff;
    send_all(stepping_descriptor, std::span(pixels));
}

void take_orders() {
    while (stepping.frames_to_go == 0) {
        Order order;
        if (!receive_all(stepping_descriptor, std::span(&order, 1))) std::_Exit(EXIT_FAILURE);
        if (order.event.type != 0) SDL_PushEvent(&order.event);
        stepping.frames_to_go = order.frames;
    }
}

}  // namespace
}  // namespace qova

void SDL_RenderPresent(SDL_Renderer* renderer) {
    using namespace qova;
    send_sound();
    if (--stepping.frames_to_go == 0) send_picture(renderer);
    sdl_function<decltype(SDL_RenderPresent)>(__func__)(renderer);
    take_orders();
}

// The device is opened, but the program's sound goes to the test, a frame's worth for each frame.
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* wanted,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    using namespace qova;
    stepping.sound = *wanted;
    SDL_AudioSpec unfed = *wanted;
    unfed.callback = nullptr;
    return sdl_function<decltype(SDL_OpenAudioDevice)>(__func__)(device, capture, &unfed, obtained,
                                                                 allowed_changes);
}
