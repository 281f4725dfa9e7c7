// Frame pacing and frame skipping.
#include "host/frame_pacer.h"

#include <algorithm>
#include <string_view>

#include "osd/clock.h"

namespace qova {
namespace {

// For each level, the frames of a period that are drawn (#) and skipped (.).
constexpr std::string_view frameskip_skip_table[max_frameskip + 1] = {
    "############",  //
    "###########.",  //
    "#####.#####.",  //
    "###.###.###.",  //
    "##.##.##.##.",  //
    "#.##.#.##.#.",  //
    "#.#.#.#.#.#.",  //
    "#.#..#.#..#.",  //
    "#..#..#..#..",  //
    "#...#...#...",  //
    "#.....#.....",  //
    "#...........",  //
};

constexpr int full_speed = 100;
constexpr int poor_speed = 80;
constexpr int credit_to_draw_more = 3;
constexpr int debt_to_skip_more = 2;

// Above this level, a little more speed is not worth a still jerkier picture.
constexpr int last_level_for_fair_speed = 7;

i64 duration_of(int frames, double rate) {
    return static_cast<i64>(static_cast<double>(cycles_per_second) * frames / rate);
}

}  // namespace

FramePacer::FramePacer(Clock& clock, VideoSettings& settings, double frames_per_second)
    : clock_(clock), settings_(settings), frames_per_second_(frames_per_second) {
    settings_.frameskip = std::clamp(settings_.frameskip, 0, max_frameskip);
}

bool FramePacer::is_frame_skipped() const {
    return frameskip_skip_table[settings_.frameskip][frame_counter_] == '.';
}

void FramePacer::wait_for_frame(std::optional<double> rate) {
    if (frame_counter_ == 0) {
        start_period(rate);
    } else if (rate) {
        clock_.wait_until(period_base_ + duration_of(frame_counter_, *rate));
    }
}

void FramePacer::start_period(std::optional<double> rate) {
    const i64 ready = clock_.now();

    // An unthrottled period is due as it comes, so that the throttle finds no time to sit out when it
    // returns.
    period_base_ = rate && period_start_ ? *period_start_ + duration_of(frames_per_period, *rate) : ready;
    clock_.wait_until(period_base_);

    // A busy host wakes a sleeper a little late. That is no slowness of the emulation, and no frame that is
    // skipped would help it, so the schedule stands. A period is punctual when its first frame was ready
    // before it was due and the wake-up came less than a frame late; it then counts from when it was due,
    // and every other period from now, so that real lateness never carries into the next one.
    const i64 now = clock_.now();
    const bool punctual = ready <= period_base_ && now - period_base_ < duration_of(1, frames_per_second_);
    const i64 start = punctual ? period_base_ : now;

    if (period_start_) measure_speed(start - *period_start_);
    period_start_ = start;
}

void FramePacer::measure_speed(i64 period_length) {
    // At full speed this is a hundredth of a second.
    const auto ticks_per_percent = static_cast<i64>(static_cast<double>(period_length) * frames_per_second_ /
                                                    (frames_per_period * full_speed));
    if (ticks_per_percent > 0) {
        speed_percent_ = static_cast<int>((cycles_per_second + ticks_per_percent / 2) / ticks_per_percent);
    }
}

void FramePacer::adjust_autoframeskip() {
    if (frame_counter_ != 0 || !settings_.throttle || !settings_.autoframeskip) return;

    int& level = settings_.frameskip;
    if (speed_percent_ >= full_speed) {
        if (++skip_credit_ >= credit_to_draw_more) {
            skip_credit_ = 0;
            level = std::max(level - 1, 0);
        }
    } else if (speed_percent_ < poor_speed) {
        skip_credit_ -= (90 - speed_percent_) / 5;
    } else if (level <= last_level_for_fair_speed) {
        --skip_credit_;
    }

    while (skip_credit_ <= -debt_to_skip_more) {
        skip_credit_ += debt_to_skip_more;
        level = std::min(level + 1, max_frameskip);
    }
}

void FramePacer::next_frame() {
    frame_counter_ = (frame_counter_ + 1) % frames_per_period;
}

void FramePacer::raise_frameskip() {
    if (settings_.autoframeskip || settings_.frameskip == max_frameskip) {
        settings_.autoframeskip = !settings_.autoframeskip;
        settings_.frameskip = 0;
    } else {
        ++settings_.frameskip;
    }
}

void FramePacer::lower_frameskip() {
    if (settings_.autoframeskip) {
        settings_.autoframeskip = false;
        settings_.frameskip = max_frameskip;
    } else if (settings_.frameskip == 0) {
        settings_.autoframeskip = true;
    } else {
        --settings_.frameskip;
    }
}

}  // namespace qova
