// The mixer: levels and routing, stored samples, resampling and the settings block.
#include "sound/mixer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "options/run_options.h"
#include "sound/fir_filter.h"
#include "support/sound_machine.h"
#include "support/sound_measures.h"

namespace qova {
namespace {

using testing::Each;
using testing::ElementsAre;

// Looped, a single sample is a constant signal, so the output shows the channel's gain directly.
constexpr i16 constant[] = {10000};

// The low byte is the level in percent, where 0xff gives 25. Bits 8 and 9 choose a side, and the
// bits above them add gain: 0x80f is 15 percent times four, and 60 * 256 / 100 is cut to 153. The
// gain of 0xf64 runs into the 16-bit limit. Without stereo the side does not matter to the level.
TEST(MixerLevels, LevelWordSetsLevelPanAndGain) {
    const struct {
        u32 word;
        bool stereo;
        const char* name;
        i16 first, second;
    } cases[] = {
        {0x064, true, "<channel #0>", 10000, 10000},
        {0x80f, true, "<channel #0>", 10000 * 153 / 256, 10000 * 153 / 256},
        {0x1ff, true, "<channel #0> (Lt)", 2500, 0},
        {0x232, true, "<channel #0> (Rt)", 0, 5000},
        {0x232, false, "<channel #0> (Rt)", 5000, 5000},
        {0xf64, true, "<channel #0>", 32767, 32767},
    };
    for (const auto& [word, stereo, name, first, second] : cases) {
        SoundMachine machine;
        machine.board.sound_attributes = stereo ? SOUND_SUPPORTS_STEREO : 0;
        ASSERT_TRUE(machine.start_sound());
        mix_start_sample_16(mix_open_channel(word), constant, 44100, true);

        // Long enough for the accumulators to come round again.
        const auto samples = machine.listen(14);
        // A frame is a sixtieth of a second, 735 samples at 44100 Hz, and stereo interleaves two
        // sides.
        EXPECT_EQ(samples.size(), 14 * 735 * (stereo ? 2 : 1));
        EXPECT_THAT(side_of(samples, 0), Each(first)) << word;
        EXPECT_THAT(side_of(samples, 1), Each(second)) << word;
        EXPECT_EQ(mix_get_channel_name(0), name);
    }
}

TEST(MixerLevels, AChangeIsHeardFromItsMomentInTheFrame) {
    SoundMachine machine;
    machine.board.sound_attributes = SOUND_SUPPORTS_STEREO;
    ASSERT_TRUE(machine.start_sound(6000));
    mix_start_sample_16(mix_open_channel(100), constant, 6000, true);

    // The half sample keeps the changes away from sample boundaries: they fall at 20.5, 40.5 and
    // 60.5 and are heard from samples 20, 40 and 60.
    machine.run_for(20.5 / 6000);
    mix_set_level(0, 50);
    machine.run_for(20.0 / 6000);
    mix_set_channel_balance(0, 50, 100);
    machine.run_for(20.0 / 6000);
    mix_global_enable(false);

    const auto samples = machine.listen(1);
    const auto at = [&](int index) {
        return std::pair<int, int>(samples[2 * index], samples[2 * index + 1]);
    };
    EXPECT_EQ(at(19), std::pair(10000, 10000));
    // Level and balance multiply: 50 percent gives 5000, and a left balance of 50 halves that to
    // 2500.
    EXPECT_EQ(at(20), std::pair(5000, 5000));
    EXPECT_EQ(at(40), std::pair(2500, 5000));
    EXPECT_EQ(at(60), std::pair(0, 0));
}

TEST(MixerLevels, StoredLevelsAreUsedOnlyWhenTheyAreWholeAndForTheseChips) {
    MixerLevelBlock saved;
    // The first sixteen entries hold the default levels and the next sixteen the chosen ones. 255
    // stands for a channel that is not in use.
    saved.fill(255);
    std::ranges::copy(std::array{10, 20, 30}, &saved[0]);
    std::ranges::copy(std::array{11, 22, 33}, &saved[16]);

    // The second case opens channel 2 with a default of 31 where 30 is stored, so the whole block
    // is dropped. In the third, 17 entries reach just as far as the chosen level of channel 0, and
    // the others fall back on their defaults.
    const struct {
        size_t length;
        u32 last_word;
        std::array<int, 3> levels;
    } cases[] = {
        {32, 30, {11, 22, 33}}, {32, 31, {10, 20, 31}}, {17, 30, {11, 20, 30}}, {0, 30, {10, 20, 30}}};

    for (const auto& [length, last_word, levels] : cases) {
        SoundMachine machine;
        // Has to precede the opening of the channels, which is when the stored levels are compared
        // and taken.
        mix_load_levels(std::span(saved).first(length));
        ASSERT_TRUE(machine.start_sound());
        mix_open_channels(std::array{10u, 20u, last_word});
        EXPECT_EQ((std::array{mix_get_level(0), mix_get_level(1), mix_get_level(2)}), levels) << length;
        EXPECT_EQ(mix_save_levels() == saved, levels[2] == 33);

        // A level can be set for a channel that was not opened, which has no name. This follows
        // the comparison above so as not to disturb it.
        mix_set_level(15, 40);
        EXPECT_EQ(mix_get_level(15), 40);
        EXPECT_EQ(mix_get_channel_name(15), "");
    }
}

TEST(MixerLevelsDeathTest, ASeventeenthChannelEndsTheProgram) {
    SoundMachine machine;
    ASSERT_TRUE(machine.start_sound());
    mix_open_channels(std::array<u32, 16>{});
    // The exit happens in a child process, so the test program itself goes on.
    EXPECT_EXIT(mix_open_channel(0), testing::ExitedWithCode(1), "");
}

TEST(MixerSamples, PlayOnceOrLoopAndCanBeHalted) {
    // Without the filter a sample is repeated or skipped as it stands, which makes exact values
    // predictable.
    run_options.use_filter = false;
    SoundMachine machine;
    ASSERT_TRUE(machine.start_sound(480));
    const int channel = mix_open_channel(100);
    constexpr i8 ramp[] = {1, 2, 3};

    mix_start_sample_8(channel, ramp, 240, false);
    // At 480 Hz a frame is 8 samples. 8-bit values are scaled by 256, and at half the output rate
    // each is heard twice, followed by silence.
    EXPECT_THAT(machine.listen(1), ElementsAre(256, 256, 512, 512, 768, 768, 0, 0));
    EXPECT_FALSE(mix_sample_active(channel));

    // A step that overshoots the end carries on into the next round.
    mix_start_sample_8(channel, ramp, 960, true);
    EXPECT_THAT(machine.listen(1), ElementsAre(256, 768, 512, 256, 768, 512, 256, 768));
    mix_retune_sample(channel, 240);
    // Retuning keeps the position: 8 steps of 2 lead to 16, which is 1 in a round of 3, so 512
    // comes next.
    EXPECT_THAT(machine.listen(1), ElementsAre(512, 512, 768, 768, 256, 256, 512, 512));
    mix_halt_sample(channel);
    EXPECT_THAT(machine.listen(1), Each(0));

    // Looping over no data must give silence, not an endless search for the next round.
    mix_start_sample_8(channel, {}, 480, true);
    EXPECT_THAT(machine.listen(1), Each(0));
}

TEST(MixerSamples, TheFilterKeepsWhatFitsTheOutputAndRemovesTheRest) {
    // A lowpass of 0 sets no limit of its own, leaving that of the output rate. Unfiltered, 40000
    // Hz would come back as 44100 - 40000 = 4100 Hz.
    const struct {
        u32 rate, hertz, lowpass;
        bool heard;
    } cases[] = {
        {8000, 500, 0, true},     {96000, 1000, 0, true},      {96000, 40000, 0, false},
        {44100, 500, 4000, true}, {44100, 12000, 4000, false},
    };
    for (const auto& [rate, hertz, lowpass, heard] : cases) {
        // A quarter of a second, or 15 frames. The first is skipped while the filter fills, 13 are
        // measured, and two more let the end and the filter's tail run out before silence is
        // expected.
        std::vector<i16> sine(rate / 4);
        for (size_t i = 0; i < sine.size(); ++i) {
            sine[i] = static_cast<i16>(10000 * std::sin(2 * std::numbers::pi * hertz * i / rate));
        }
        SoundMachine machine;
        machine.board.sound_attributes = SOUND_SUPPORTS_STEREO;
        ASSERT_TRUE(machine.start_sound());
        mix_set_lowpass_frequency(mix_open_channel(100), lowpass);
        mix_start_sample_16(0, sine, rate, false);

        machine.listen(1);
        const auto samples = machine.listen(13);
        EXPECT_EQ(side_of(samples, 0), side_of(samples, 1));
        EXPECT_NEAR(peak(samples), heard ? 10000 : 0, 200) << hertz;
        EXPECT_TRUE(!heard || std::abs(pitch(side_of(samples, 0)) - hertz) < 0.5) << hertz;
        machine.listen(2);
        EXPECT_EQ(peak(machine.listen(1)), 0);
    }
}

TEST(Fir, DesignTrimsZeroTailsAndTheSumDoesNotOverflow) {
    // A cutoff at half the sample rate lets everything through, so all taps but the middle one are
    // zero and are trimmed.
    EXPECT_EQ(fir_lowpass_create(0.5, 31).taps, 1);

    const FirFilter filter = fir_lowpass_create(0.25, 31);
    // The filter is symmetric, so the middle and one side describe it: 16 coefficients for 31
    // taps.
    EXPECT_THAT(std::span(filter.coef).first(filter.taps / 2 + 1),
                ElementsAre(16410, 10341, 0, -3176, 0, 1608, 0, -877, 0, 461, 0, -220, 0, 96, 0, -55));

    FirState state;
    // 40 pushes fill all 31 taps. The coefficients sum to 16410 + 2 * 8178 = 32766 on a scale of
    // 32768, hence the result below. The products add up to about 8.6e9, more than 32 bits hold.
    for (int i = 0; i < 40; ++i) fir_push(filter, state, 8 * 32768);
    EXPECT_EQ(fir_apply(filter, state), 8 * 32766);
}

}  // namespace
}  // namespace qova
