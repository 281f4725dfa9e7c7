// The buffer between the emulator, which writes a frame of sound at a time, and the sound device, which
// plays from another thread by its own clock. Sizes are in bytes.
#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "base/types.h"

namespace qova {

class SoundRing {
public:
    // Holds a little over 22 frames, whatever the format.
    SoundRing(int sample_rate, int channels, double frames_per_second);

    size_t size() const { return samples_.size() * sizeof(i16); }
    size_t low_water_mark() const { return size() / 5; }
    size_t high_water_mark() const { return 2 * size() / 5; }

    // Gives how much was waiting to be played before. When there is no room, as in an unthrottled run, the
    // oldest sound is dropped.
    size_t write(std::span<const i16> samples);

    // For the device. A ring that has run dry stays silent until it is at its low mark again: one clean gap
    // instead of a stutter.
    void play(std::span<i16> output);

    // A factor from 0 to 1.
    void set_volume(double volume);

    struct Mishaps {
        int overflows = 0;
        int underflows = 0;
    };
    Mishaps take_mishaps();

private:
    size_t waiting() const { return write_position_ - play_position_; }

    std::mutex mutex_;
    std::vector<i16> samples_;
    size_t channels_;

    // Both count samples from the start of the run.
    u64 write_position_ = 0;
    u64 play_position_ = 0;
    bool playing_ = false;
    double volume_ = 1;
    Mishaps mishaps_;
};

// Decides how many samples each frame is to have: its share of the sample rate, and a few more or less to
// keep the ring between its marks, so that the emulator and the sound device cannot drift apart.
class SampleBudget {
public:
    SampleBudget() = default;
    SampleBudget(int sample_rate, double frames_per_second);

    // Once a frame, with what the ring's write gave.
    void steer(size_t fill, const SoundRing& ring);
    void stop_steering();

    int next_frame();

private:
    enum class Level { low, in_range, high };

    double samples_per_frame_ = 0;
    double sample_fraction_ = 0;
    int correction_ = 0;
    Level level_ = Level::in_range;
    int frames_at_level_ = 0;
};

}  // namespace qova
