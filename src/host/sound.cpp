// The sound output. Without a device the samples are still counted, so that the game runs the same.
#include "osd/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/sdl/audio.h"
#include "host/settings.h"
#include "machine/machine.h"
#include "options/run_options.h"

namespace qova {
namespace {

// Feeds the game's samples to a ring that the audio device plays from, and tells the caller how
// many samples the next frame should have. osd_sound_start builds the ring, the device and the
// budget; each osd_sound_update_stream then writes a frame and lets the ring's fill steer the
// budget. All of it shares one state, which osd_sound_stop clears.
constexpr int max_attenuation = -32;

// The start of a run is always rough, and is left out of the statistics.
constexpr int start_up_frames = 100;

struct SoundStreamState {
    std::unique_ptr<SoundRing> ring;
    std::unique_ptr<AudioDevice> device;  // plays from the ring, so it has to go first
    SampleBudget budget;
    int frame_count = 0;
    // True again after every start, because osd_sound_start stops first and that resets the state.
    bool enabled = true;
} state;

void apply_volume() {
    if (state.ring) {
        // Decibels become a factor: 0 gives 1, -20 gives 0.1 and -32 about 0.025. Disabling the
        // sound leaves the attenuation as it was.
        state.ring->set_volume(state.enabled ? std::pow(10.0, run_options.attenuation / 20.0) : 0);
    }
}

void report_mishaps() {
    const SoundRing::Mishaps mishaps = state.ring->take_mishaps();
    if (run_options.verbose && (mishaps.overflows != 0 || mishaps.underflows != 0)) {
        std::fprintf(stderr, "Sound buffer: overflows=%d underflows=%d\n", mishaps.overflows,
                     mishaps.underflows);
    }
}

}  // namespace

std::optional<int> osd_sound_start() {
    osd_sound_stop();
    const MachineRecord& board = *Machine->machine_record;
    if (Machine->sample_rate != 0) {
        const int channels = board.sound_attributes & SOUND_SUPPORTS_STEREO ? 2 : 1;
        state.ring = std::make_unique<SoundRing>(Machine->sample_rate, channels, board.frames_per_second);
        state.device = AudioDevice::open(*state.ring, Machine->sample_rate, channels);
        osd_sound_set_attenuation(run_options.attenuation);
    }
    state.budget = SampleBudget(Machine->sample_rate, board.frames_per_second);
    return state.budget.next_frame();
}

void osd_sound_stop() {
    // The device goes by hand, because the assignment below replaces the members in their order
    // and would free the ring first.
    state.device.reset();
    if (state.ring) report_mishaps();
    state = {};
}

int osd_sound_update_stream(std::span<const i16> samples) {
    if (state.device) {
        const size_t fill = state.ring->write(samples);
        if (video_settings.throttle) {
            state.budget.steer(fill, *state.ring);
        } else {
            // Without the throttle the fill says nothing about how the two clocks differ.
            state.budget.stop_steering();
        }
        // The count stops at 100, so the mishaps are dropped just once.
        if (state.frame_count < start_up_frames && ++state.frame_count == start_up_frames) {
            state.ring->take_mishaps();
        }
    }
    return state.budget.next_frame();
}

void osd_sound_set_attenuation(int decibels) {
    run_options.attenuation = std::clamp(decibels, max_attenuation, 0);
    apply_volume();
}

int osd_sound_get_attenuation() {
    return run_options.attenuation;
}

void osd_sound_set_enabled(bool enabled) {
    state.enabled = enabled;
    apply_volume();
}

}  // namespace qova
