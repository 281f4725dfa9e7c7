// A bare machine with the sound system running on it, at 60 frames a second. Needs the target fake_osd.
#pragma once

#include <utility>
#include <vector>

#include "machine/machine.h"
#include "sound/sndintrf.h"
#include "support/bare_machine.h"
#include "support/fake_osd.h"

namespace qova {

class SoundMachine : public BareMachine {
public:
    ~SoundMachine() {
        if (started_) sound_system_stop();
    }

    // The board's chips and sound attributes, and the regions, are set up before this.
    [[nodiscard]] bool start_sound(int sample_rate = 44100) {
        Machine->sample_rate = sample_rate;
        start({.frame_update = sound_system_update});
        started_ = sound_system_start();
        if (started_) sound_system_reset();
        return started_;
    }

    // What the output gets in the next frames; interleaved in stereo.
    std::vector<i16> listen(int frames) {
        fake_osd.samples.clear();
        run_frames(frames);
        return std::exchange(fake_osd.samples, {});
    }

private:
    bool started_ = false;
};

}  // namespace qova
