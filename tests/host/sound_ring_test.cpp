// The sound ring, and the sample counts that keep it filled.
#include "host/sound_ring.h"

#include <gmock/gmock.h>

#include <numeric>

namespace qova {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(SoundRing, HoldsTheSameTimeInEveryFormat) {
    const SoundRing stereo(44100, 2, 60);
    // The sizes are in bytes. 65536 bytes of 16-bit stereo at 44100 Hz and 16384 bytes of mono at
    // 22050 Hz both last about 0.37 seconds. The marks lie at one and two fifths of the size,
    // rounded down.
    EXPECT_THAT((std::array{stereo.size(), stereo.low_water_mark(), stereo.high_water_mark()}),
                ElementsAre(65536, 13107, 26214));
    const SoundRing mono(22050, 1, 60);
    EXPECT_THAT((std::array{mono.size(), mono.low_water_mark(), mono.high_water_mark()}),
                ElementsAre(16384, 3276, 6553));
}

TEST(SoundRing, PlaysEachSampleOnceAndSilenceWhenItHasNone) {
    SoundRing ring(22050, 1, 60);
    std::vector<i16> written(3000);
    std::vector<i16> played(3000);
    // The ring holds 8192 samples, so five laps of 3000 go past its end and show that wrapping
    // loses nothing.
    for (int lap = 0; lap < 5; ++lap) {
        std::iota(written.begin(), written.end(), static_cast<i16>(lap * 3000 + 1));
        ring.write(written);
        ring.play(played);
        ASSERT_EQ(played, written);
    }
    ring.play(played);
    EXPECT_THAT(played, Each(0));

    // Too little to go on with.
    ring.write(std::span(written).first(1000));
    // The 1000 samples are held back, not played in part, and come out in order once the rest has
    // arrived.
    ring.play(played);
    EXPECT_THAT(played, Each(0));
    ring.write(std::span(written).subspan(1000));
    ring.play(played);
    EXPECT_EQ(played, written);
    // Play fell short twice in a row, but the gap counts as one mishap.
    EXPECT_THAT(ring.take_mishaps(), FieldsAre(0, 1));
}

TEST(SoundRing, AnOverflowDropsTheOldestAndKeepsLeftAndRight) {
    SoundRing ring(44100, 2, 60);
    // 65540 bytes, one stereo pair more than the ring holds.
    std::vector<i16> written(32770);
    std::iota(written.begin(), written.end(), -100);
    ring.write(written);
    // An empty write adds nothing and just returns the fill. The ring was cut back to its high
    // mark of 26214 bytes, rounded down to whole pairs of 4 bytes, which leaves the newest 13106
    // samples.
    EXPECT_EQ(ring.write({}), 26212u);

    std::array<i16, 2> played;
    ring.set_volume(0.5);
    ring.play(played);
    EXPECT_THAT(played, ElementsAre((32770 - 13106 - 100) / 2, (32770 - 13106 - 99) / 2));
    EXPECT_THAT(ring.take_mishaps(), FieldsAre(1, 0));
}

TEST(SampleBudget, CorrectsMoreTheLongerTheRingIsOffItsMarks) {
    const SoundRing ring(44100, 2, 60);
    SampleBudget budget(44100, 60);
    const auto corrections = [&](size_t fill, int frames) {
        std::vector<int> list;
        for (int frame = 0; frame < frames; ++frame) {
            budget.steer(fill, ring);
            list.push_back(budget.next_frame() - 735);
        }
        return list;
    };
    EXPECT_EQ(budget.next_frame(), 735);
    // 13106 is one byte below the low mark. The correction grows by a sample each frame and stops
    // at 16.
    EXPECT_THAT(corrections(13106, 18),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16));
    EXPECT_THAT(corrections(26215, 2), ElementsAre(-1, -2));
    // Back between the marks, the last correction is kept for ten more frames before it ends.
    EXPECT_THAT(corrections(13107, 12), ElementsAre(-2, -2, -2, -2, -2, -2, -2, -2, -2, -2, 0, 0));

    corrections(0, 5);
    // Ends the correction at once, without those ten frames.
    budget.stop_steering();
    EXPECT_EQ(budget.next_frame(), 735);
}

TEST(SampleBudget, KeepsUpWithADeviceWhoseClockIsOff) {
    // Seven samples a frame off the nominal 735. Uncorrected, the slower device would leave 28
    // bytes a frame in the ring, or 84000 over the run, more than its 65536.
    for (const size_t device_samples : {728, 742}) {
        SoundRing ring(44100, 2, 60);
        SampleBudget budget(44100, 60);
        std::vector<i16> played(device_samples * 2);
        for (int frame = 0; frame < 3000; ++frame) {
            budget.steer(ring.write(std::vector<i16>(budget.next_frame() * 2)), ring);
            ring.play(played);
        }
        EXPECT_THAT(ring.take_mishaps(), FieldsAre(0, 0));
    }
}

TEST(SampleBudget, CarriesFractions) {
    SampleBudget budget(22050, 60);
    // 22050 / 60 is 367.5, so the halves left over make every second frame one sample longer.
    EXPECT_THAT((std::array{budget.next_frame(), budget.next_frame(), budget.next_frame()}),
                ElementsAre(367, 368, 367));
}

}  // namespace
}  // namespace qova
