// SDL's audio callback over the sound ring.
#include "host/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "host/sdl/library.h"
#include "options/run_options.h"

namespace qova {
namespace {

// The device asks for less than a frame at a time, so the ring's fill stays close to what was measured.
// Whole milliseconds also let the drivers that have no clock but sleep keep time.
constexpr int requests_per_second = 100;

constexpr const char* no_device = "Error opening the sound device, going on without it (see -nosound)";

void fill_request(void* ring, Uint8* stream, int bytes) {
    static_cast<SoundRing*>(ring)->play({reinterpret_cast<i16*>(stream), bytes / sizeof(i16)});
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(SoundRing& ring, int sample_rate, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report_sdl_error(no_device);
        return nullptr;
    }

    SDL_AudioSpec format = {};
    format.freq = sample_rate;
    format.format = AUDIO_S16SYS;
    format.channels = static_cast<Uint8>(channels);
    format.samples = static_cast<Uint16>(std::max(sample_rate / requests_per_second, 1));
    format.callback = fill_request;
    format.userdata = &ring;

    // SDL converts to whatever the device really takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (id == 0) {
        report_sdl_error(no_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (run_options.verbose) {
        std::fprintf(stderr, "Primary buffer: %d Hz, %d bits, %d channels\n", format.freq,
                     SDL_AUDIO_BITSIZE(format.format), format.channels);
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace qova
