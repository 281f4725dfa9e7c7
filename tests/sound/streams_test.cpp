// Streams: when a chip is asked to render, and what becomes of its samples.
#include "sound/streams.h"

#include <gmock/gmock.h>

#include <cmath>

#include "support/sound_machine.h"
#include "support/sound_measures.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The render callbacks write to these, so they are global, and the fixture resets them before each
// test.
std::vector<size_t> requests;
int rendered = 0;

class Streams : public testing::Test {
protected:
    Streams() {
        requests.clear();
        rendered = 0;
    }

    SoundMachine machine;
};

// Numbers the samples on across calls, so a lost or repeated one shows up as a break in the count.
void count_up(int, std::span<i16> buffer) {
    requests.push_back(buffer.size());
    for (i16& sample : buffer) sample = static_cast<i16>(rendered++);
}

TEST_F(Streams, CatchUpsRenderWhatIsDueAndNoSampleIsLostOrRepeated) {
    ASSERT_TRUE(machine.start_sound(48000));
    const int stream = sound_stream_open({"counter", 100}, 48000, 0, count_up).value();

    // A sample is 20 whole microseconds, so five are not yet more than 100.
    machine.run_for(5.5 / 48000);
    sound_stream_catch_up(stream, 100);
    EXPECT_THAT(requests, IsEmpty());
    machine.run_for(1.0 / 48000);
    // Six samples count as 120 microseconds, which passes the limit of 100, so they are rendered.
    // The next call finds nothing due and must not ask for an empty buffer.
    sound_stream_catch_up(stream, 100);
    sound_stream_catch_up(stream, 0);

    const auto samples = machine.listen(12);
    // The first frame asks for 6 + 795 = 801 samples, one more than its 800. That one stays in
    // hand, so later frames ask for 800.
    EXPECT_THAT(std::span(requests).first(3), ElementsAre(6, 795, 800));
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(samples[i], i);
}

TEST_F(Streams, AStreamAtAnotherRateKeepsItsPitch) {
    ASSERT_TRUE(machine.start_sound());
    const auto square = [](int, std::span<i16> buffer) {
        // The running count carries the phase from one buffer to the next. A cycle of 100 samples
        // at 55555 Hz is 555.55 Hz.
        for (i16& sample : buffer) sample = rendered++ % 100 < 50 ? 8000 : -8000;
    };
    ASSERT_TRUE(sound_stream_open({"square", 100}, 55555, 0, square));
    machine.listen(1);
    EXPECT_NEAR(pitch(machine.listen(60)), 555.55, 0.1);
}

TEST_F(Streams, TheRcFilterChargesWithItsTimeConstantAcrossFrames) {
    ASSERT_TRUE(machine.start_sound(6000));
    // The callback's first argument is the number given when the stream was opened, here used as
    // the level.
    const auto step = [](int level, std::span<i16> buffer) { std::ranges::fill(buffer, level); };
    const int stream = sound_stream_open({"step", 100}, 6000, 30000, step).value();
    // r1 lies parallel to r2 + r3, 40k with 40k, which makes 20k. The capacitance is in
    // picofarads, so 1'000'000 is one microfarad.
    sound_stream_set_rc(stream, {.r1 = 40'000, .r2 = 30'000, .r3 = 10'000, .c = 1'000'000});  // 20 ms
    // Sample 119 completes 120 samples at 6000 Hz, one time constant, so 63 percent is reached. A
    // frame has 100 samples, so the charge has to survive the frame's end.
    EXPECT_NEAR(machine.listen(2)[119], 30000 * (1 - std::exp(-1)), 100);
}

TEST_F(Streams, NothingIsRenderedWhileSoundIsOff) {
    ASSERT_TRUE(machine.start_sound(0));
    // The stream still opens at an output rate of 0, so a driver need not treat silence as a
    // failure.
    const int stream = sound_stream_open({"counter", 100}, 8000, 0, count_up).value();
    machine.run_for(0.01);
    sound_stream_catch_up(stream, 0);
    EXPECT_THAT(machine.listen(2), IsEmpty());
    EXPECT_THAT(requests, IsEmpty());
}

TEST_F(Streams, ARateThatWouldOverflowTheBufferIsRefused) {
    ASSERT_TRUE(machine.start_sound());
    // A frame at this rate would need about 16,667 samples.
    EXPECT_FALSE(sound_stream_open({"fast", 100}, 1'000'000, 0, count_up));
}

}  // namespace
}  // namespace qova
