// Frame pacing and frame skipping on a clock that the test drives.
#include <gmock/gmock.h>

#include "host/frame_pacer.h"
#include "host/run_timer.h"
#include "host/speed_line.h"
#include "osd/clock.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Clock cycles in a millisecond. At 50 frames a second a frame lasts 20 ms, and a period of 12
// frames lasts the 240 ms that the tests count in.
constexpr i64 ms = cycles_per_second / 1000;
constexpr double rate = 50;

class DrivenClock : public Clock {
public:
    i64 now() override { return time; }
    // A time that has already passed costs nothing, and the oversleep is added only when there was
    // something to wait for.
    void wait_until(i64 due) override {
        if (time < due) time = due + oversleep;
    }

    i64 time = 0;
    i64 oversleep = 0;
};

class Pacing : public testing::Test {
protected:
    // Emulates a frame in the given time, and tells when it was shown; -1 when it was not.
    i64 frame(i64 work) {
        clock.time += work;
        // Waiting and adjusting happen for drawn frames only, but next_frame() must follow every
        // frame, skipped or not, because it moves the pacer on through its period.
        const bool drawn = !pacer.is_frame_skipped();
        if (drawn) {
            pacer.wait_for_frame(settings.throttle ? std::optional(rate) : std::nullopt);
            pacer.adjust_autoframeskip();
        }
        pacer.next_frame();
        return drawn ? clock.time / ms : -1;
    }

    // The level after each of some periods that run at the given speeds.
    std::vector<int> levels_after(std::initializer_list<int> speeds) {
        std::vector<int> levels;
        for (const int speed : speeds) {
            // The caller has just shown the first frame of a period. This runs the other 11, then
            // sets the clock by hand to the moment when the next period's first frame arrives: at
            // 60 percent, 240 * 100 / 60 = 400 ms after the last one.
            for (int i = 1; i < frames_per_period; ++i) frame(0);
            period_start += 240 * ms * 100 / speed;
            clock.time = period_start;
            frame(0);
            EXPECT_EQ(pacer.speed_percent(), speed);
            levels.push_back(settings.frameskip);
        }
        return levels;
    }

    DrivenClock clock;
    VideoSettings settings;
    FramePacer pacer{clock, settings, rate};
    i64 period_start = 0;
};

TEST_F(Pacing, LateFramesCatchUpWithinTheirPeriodOnly) {
    settings.autoframeskip = false;
    std::vector<i64> shown;
    for (const int work : {5, 1, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100, 1}) shown.push_back(frame(work * ms));
    // The third frame was due at 45 and comes at 75, so the fourth follows at once and the fifth
    // is back on schedule at 85. The thirteenth opens a new period, due at 245 but shown at 325.
    // The lost 80 ms are not made up later: the period after it starts 240 ms after 325.
    EXPECT_THAT(shown, ElementsAre(5, 25, 75, 76, 85, 105, 125, 145, 165, 185, 205, 225, 325, 326));
    for (int i = 2; i < frames_per_period; ++i) frame(0);
    EXPECT_EQ(frame(0), 325 + 240);
}

TEST_F(Pacing, EachLevelSkipsThatManyFramesButNeverTheFirst) {
    settings.autoframeskip = false;
    for (settings.frameskip = 0; settings.frameskip <= max_frameskip; ++settings.frameskip) {
        // One pass of the loop is one whole period, so the levels are tried at 0, 240, 480 ms and
        // so on. The first frame is shown even at the highest level.
        EXPECT_EQ(frame(0), 240 * settings.frameskip);
        int skipped = 0;
        for (int i = 1; i < frames_per_period; ++i) skipped += frame(0) < 0;
        EXPECT_EQ(skipped, settings.frameskip);
    }
}

TEST_F(Pacing, TheAutomaticSkipFollowsTheSpeed) {
    frame(0);
    // Each call goes on from the level and the history that the one before it left. One period at
    // 60 percent raises the level from 0 to 3, but it takes three at full speed to bring it down
    // by one. 85 percent cannot push it beyond 8; 10 percent can, as far as 11.
    EXPECT_THAT(levels_after({100, 100}), ElementsAre(0, 0));
    EXPECT_THAT(levels_after({60, 100, 100, 100}), ElementsAre(3, 3, 3, 2));
    EXPECT_THAT(levels_after({99, 85, 40}), ElementsAre(2, 3, 8));
    EXPECT_THAT(levels_after({85, 85, 85, 10}), ElementsAre(8, 8, 8, 11));
}

TEST_F(Pacing, AnUnthrottledRunNeitherWaitsNorSkips) {
    settings.throttle = false;
    for (int i = 0; i < 25; ++i) EXPECT_EQ(frame(0), 0);
    // The 25 frames above end on the first frame of a period, so these 24 cover two whole ones. 12
    // frames of 80 ms take 960 ms instead of 240, which is 25 percent.
    for (int i = 0; i < 24; ++i) frame(80 * ms);
    EXPECT_EQ(pacer.speed_percent(), 25);
    EXPECT_EQ(settings.frameskip, 0);
}

TEST_F(Pacing, WakingLateCostsNeitherTimeNorFrames) {
    clock.oversleep = 4 * ms;
    for (int i = 0; i < 10 * frames_per_period; ++i) ASSERT_GE(frame(0), 0);
    // After ten periods the frame is still 4 ms late, not 40, so one late waking is not added to
    // the next.
    EXPECT_EQ(frame(0), 10 * 240 + 4);
    EXPECT_EQ(pacer.speed_percent(), 100);
}

TEST_F(Pacing, TheThrottleComesBackAtFullSpeed) {
    settings.throttle = false;
    for (int i = 0; i < 30; ++i) frame(1 * ms);
    settings.throttle = true;
    // Frame 31 is the seventh of its period, so the throttle returns halfway through. Seven frames
    // reach the first frame of the next period.
    for (int i = 0; i < 7; ++i) frame(1 * ms);
    EXPECT_EQ(pacer.speed_percent(), 100);
    EXPECT_EQ(settings.frameskip, 0);
}

TEST_F(Pacing, TheKeysGoRoundTheLevels) {
    const SpeedLine line(59.6, false);
    std::vector<std::string> texts;
    // The levels form a ring with the automatic one between 11 and 0. Level 11 draws one frame in
    // twelve: 59.6 / 12 is shown as 5 fps.
    for (const char key : std::string_view("--+++-")) {
        key == '+' ? pacer.raise_frameskip() : pacer.lower_frameskip();
        texts.push_back(line.text(settings, 100));
    }
    EXPECT_THAT(texts,
                ElementsAre("fskp11 100%   5/60 fps", "fskp10 100%  10/60 fps", "fskp11 100%   5/60 fps",
                            "auto 0 100%  60/60 fps", "fskp 0 100%  60/60 fps", "auto 0 100%  60/60 fps"));
}

TEST(RunTimer, StartsAfterAnEmulatedSecond) {
    RunTimer timer;
    // A frame at exactly one emulated second does not count yet.
    timer.count_frame(0, 1.0);
    EXPECT_FALSE(timer.has_run(1));
    timer.count_frame(100 * ms, 1.1);
    EXPECT_TRUE(timer.has_run(1));
    EXPECT_FALSE(timer.has_run(2));
    EXPECT_EQ(timer.summary(), "");

    timer.count_frame(110 * ms, 1.2);
    timer.count_frame(140 * ms, 1.3);
    EXPECT_TRUE(timer.has_run(3));
    // A limit of 0 is never reached, however many frames have been counted.
    EXPECT_FALSE(timer.has_run(0));
    // The first counted frame only starts the clock, so the average is 2 frames in the 40 ms from
    // 100 to 140.
    EXPECT_EQ(timer.summary(), "Average FPS: 50.000000 (2 frames)\n");
}

}  // namespace
}  // namespace qova
