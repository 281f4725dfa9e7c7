// Holds the emulation to its frame rate, measures how well it keeps up, and skips frames when it does not.
// Everything repeats in periods of twelve frames, the first of which is always drawn.
#pragma once

#include <optional>

#include "host/clock.h"
#include "host/settings.h"

namespace qova {

constexpr int frames_per_period = 12;
constexpr int max_frameskip = frames_per_period - 1;

class FramePacer {
public:
    // The pacer reads and changes the frame-skip fields of `settings`.
    FramePacer(Clock& clock, VideoSettings& settings, double frames_per_second);

    bool is_frame_skipped() const;

    // For a frame that is drawn: waits until it is due at `rate` frames a second, or not at all without a
    // rate. Within a period late frames catch up; lateness never carries into the next.
    void wait_for_frame(std::optional<double> rate);

    // After a drawn frame: once a period, moves the automatic frame skip by the speed just measured.
    void adjust_autoframeskip();

    void next_frame();

    // The frame-skip keys go round the levels 0 to 11 and the automatic setting.
    void raise_frameskip();
    void lower_frameskip();

    int speed_percent() const { return speed_percent_; }

private:
    void start_period(std::optional<double> rate);
    void measure_speed(i64 period_length);

    Clock& clock_;
    VideoSettings& settings_;
    double frames_per_second_;

    int frame_counter_ = 0;            // the place of this frame in its period
    std::optional<i64> period_start_;  // when frame 0 was last let through
    i64 period_base_ = 0;              // when it was due
    int speed_percent_ = 100;
    int skip_credit_ = 0;  // good periods count up, bad ones down
};

}  // namespace qova
