// Counts the frames drawn after the first emulated second, for the average speed and for -frames_to_run.
#pragma once

#include <optional>
#include <string>

#include "base/types.h"

namespace qova {

class RunTimer {
public:
    void count_frame(i64 now, double emulated_seconds);
    void restart() { *this = {}; }

    // Whether that many frames have been drawn, the one that started the timing included. Never for 0.
    bool has_run(int frames) const { return start_ && frames > 0 && timed_frames_ >= frames - 1; }

    // The line for the end of the run; empty when no frame was timed.
    std::string summary() const;

private:
    std::optional<i64> start_;
    i64 end_ = 0;
    int timed_frames_ = 0;
};

}  // namespace qova
