// The average speed of a run.
#include "host/run_timer.h"

#include "base/text.h"
#include "osd/clock.h"

namespace qova {

// The first frame past one emulated second only sets the start, so N counted frames span N
// intervals.
void RunTimer::count_frame(i64 now, double emulated_seconds) {
    if (start_) {
        ++timed_frames_;
        end_ = now;
    } else if (emulated_seconds > 1.0) {
        start_ = now;
    }
}

std::string RunTimer::summary() const {
    // A counted frame implies that start_ is set, so it can be dereferenced below.
    if (timed_frames_ == 0) return {};
    const double seconds = static_cast<double>(end_ - *start_) / cycles_per_second;
    return string_printf("Average FPS: %f (%d frames)\n", timed_frames_ / seconds, timed_frames_);
}

}  // namespace qova
