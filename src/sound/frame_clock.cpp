// The frame clock is a timer that never fires, and is started again with every frame.
#include "sound/frame_clock.h"

#include <algorithm>

#include "cpu/timer.h"

namespace qova {
namespace {

// Turns the time since the last restart into a position among a frame's samples. Starting creates
// the timer that the position and the restart rely on, so it comes first; stopping releases the
// timer and puts the defaults back.
struct FrameClock {
    Timer* sound_update_timer = nullptr;
    double sound_frame_rate = 0;
};

FrameClock frame_clock;

}  // namespace

int sound_frame_position(int samples) {
    // At 60 frames a second, 0.005 s into a frame of 800 samples gives 0.005 * 800 * 60 = 240.
    const double due = timer_elapsed(frame_clock.sound_update_timer) * samples * frame_clock.sound_frame_rate;
    return static_cast<int>(samples >= 0 ? std::min<double>(due, samples) : std::max<double>(due, samples));
}

void sound_frame_clock_start(float frames_per_second) {
    const double frame_period = 1.0 / frames_per_second;
    frame_clock.sound_frame_rate = 1 / frame_period;
    frame_clock.sound_update_timer = timer_add_oneshot(TIME_NEVER, 0, nullptr);
}

void sound_frame_clock_restart() {
    timer_reschedule(frame_clock.sound_update_timer, TIME_NEVER);
}

void sound_frame_clock_stop() {
    if (frame_clock.sound_update_timer) timer_release(frame_clock.sound_update_timer);
    frame_clock = {};
}

}  // namespace qova
