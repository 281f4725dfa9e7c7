// The sound device.
#pragma once

#include <memory>

#include "host/sound_ring.h"

namespace qova {

// Plays from the ring, on a thread of SDL's, for as long as it lives.
class AudioDevice {
public:
    // Null, with a message, when there is no device.
    static std::unique_ptr<AudioDevice> open(SoundRing& ring, int sample_rate, int channels);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(u32 id) : id_(id) {}

    u32 id_;
};

}  // namespace qova
