// Both ADPCM units play what an encoder made of a sine, and stop where they must.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "sound/ym2610/lone_opnb.h"
#include "support/log_capture.h"
#include "support/sound_measures.h"

namespace qova {
namespace {

using testing::Each;

// The nibbles played in a second with the chip at 8 MHz, about 18,519.
constexpr double adpcma_rate = 8e6 / 432;

struct Encoded {
    std::vector<u8> rom;
    std::vector<int> decoded;  // what a decoder makes of each nibble
};

// A codec tells its step size, and adapts it to the magnitude of each nibble.
template <class Codec>
Encoded encode_sine(double cycles_per_nibble, double amplitude, size_t bytes) {
    // The ROM starts as zeros, because the nibbles are merged into it by or.
    Encoded encoded = {std::vector<u8>(bytes)};
    Codec codec;
    int value = 0;
    for (size_t i = 0; i < 2 * bytes; ++i) {
        // The error is taken from the decoded value, not from the previous point of the sine, so
        // rounding errors do not pile up.
        const double error = amplitude * std::sin(2 * std::numbers::pi * cycles_per_nibble * i) - value;
        const int magnitude = std::min(static_cast<int>(std::abs(error) * 4 / codec.step()), 7);
        // Repeats the decoder's sum, and must use the step size from before the adaptation. With a
        // step of 127 and an error of 100, the magnitude is 400 / 127 = 3 and the value moves by
        // 127 * 7 / 8 = 111.
        value += (error < 0 ? -1 : 1) * (codec.step() * (2 * magnitude + 1) / 8);
        codec.adapt(magnitude);
        // The sign is bit 3, and the upper nibble of a byte is played first.
        encoded.rom[i / 2] |= (magnitude | (error < 0 ? 8 : 0)) << (i % 2 ? 0 : 4);
        encoded.decoded.push_back(value);
    }
    return encoded;
}

// The step grows by a tenth with each index, from 16 at 0 to 1552 at 48. Magnitudes below 4 lower
// the index by one, larger ones raise it faster.
struct CodecA {
    int index = 0;
    int step() const { return static_cast<int>(16 * std::pow(1.1, index)); }
    void adapt(int magnitude) {
        index = std::clamp(index + std::array{-1, -1, -1, -1, 2, 5, 7, 9}[magnitude], 0, 48);
    }
};

// The step itself is scaled in 64ths: a magnitude of 7 takes 127 to 127 * 153 / 64 = 303, while
// those below 4 shrink it down to the floor of 127.
struct CodecB {
    int size = 127;
    int step() const { return size; }
    void adapt(int magnitude) {
        size = std::clamp(size * std::array{57, 57, 57, 57, 77, 102, 128, 153}[magnitude] / 64, 127, 24576);
    }
};

// Addresses count blocks of 256 bytes. Channel 4 plays at full level, on the left.
void play_a(LoneOpnb& opnb, int start, int end) {
    // The start through register 0x100 comes last, since levels and addresses must be in place by
    // then. Bit 4 stands for channel 4.
    opnb.set({{0x101, 0x3f},
              {0x10c, 0x9f},
              {0x114, start & 0xff},
              {0x11c, start >> 8},
              {0x124, end & 0xff},
              {0x12c, end >> 8},
              {0x100, 0x10}});
}

// At 27,778 nibbles a second and full level, on the right.
void play_b(LoneOpnb& opnb, int start, int end, int control = 0x80) {
    // The rate 0x8000 is half of 65536, so a nibble lasts two of the chip's 8e6 / 144 ticks. The
    // control register comes last because it starts the playback; 0x90 instead of 0x80 makes it
    // repeat.
    opnb.set({{0x11, 0x40},
              {0x12, start},
              {0x14, end},
              {0x19, 0x00},
              {0x1a, 0x80},
              {0x1b, 0xff},
              {0x10, control}});
}

// Rendering one sample at a time finds the exact end. The cap keeps a sample that never ends from
// hanging the test.
size_t samples_until_end(LoneOpnb& opnb) {
    size_t samples = 0;
    for (; opnb.end_flags() == 0 && samples < 100'000; ++samples) opnb.render(1);
    return samples;
}

TEST(AdpcmA, PlaysTheEncodedValuesAtItsFixedRate) {
    // An amplitude of 1800 stays within the twelve-bit range of -2048 to 2047.
    const Encoded sine = encode_sine<CodecA>(1000 / adpcma_rate, 1800, 0x2000);
    LoneOpnb opnb(sine.rom);
    play_a(opnb, 0, 0x1f);
    const auto [left, right] = opnb.render(30000);

    EXPECT_NEAR(pitch(left), 1000, 1);
    EXPECT_EQ(peak(right), 0);
    // The position advances in 16.16 fixed point, cut down as in the chip, or the comparison would
    // drift by a nibble in a long run.
    const auto step = static_cast<size_t>(adpcma_rate / 44100 * 65536);
    for (size_t i = 2; i < left.size(); ++i) {
        // Full level is 7.5 times the value with the two lowest bits cleared: 30 gives 225, then
        // 224. The loop starts at 2 because the first nibble is not reached before that.
        ASSERT_EQ(left[i], (sine.decoded[((i + 1) * step >> 16) - 1] * 15 >> 1) & ~3) << i;
    }

    // The two attenuations add up: 5 + 3 = 8 steps of 0.75 dB are 6 dB, which halves the level.
    opnb.set({{0x101, 0x3f - 5}, {0x10c, 0x9f - 3}});
    EXPECT_NEAR(peak(opnb.render(3000).left), peak(std::span(left).last(3000)) / 2, 100);
    // Bit 7 turns the write into a stop of the channels named. Such a stop raises no end flag.
    opnb.set(0x100, 0x90);
    EXPECT_EQ(peak(opnb.render(100).left), 0);
    EXPECT_EQ(opnb.end_flags(), 0);
}

TEST(AdpcmA, TheAccumulatorWrapsAtTwelveBits) {
    LoneOpnb opnb(std::vector<u8>(256, 0x77));
    play_a(opnb, 0, 0);
    // 15 samples cover six nibbles. A value lasts two or three samples, so the repeats are removed
    // before comparing.
    std::vector<i16> values = opnb.render(15).left;
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // The sums are 30, 99, 264, 655, 1581 and 3767, which is -329 in twelve bits.
    EXPECT_THAT(values, testing::ElementsAre(0, 224, 740, 1980, 4912, 11856, -2468));
}

TEST(AdpcmA, StopsAtTheEndOfTheSampleOrOfTheRom) {
    const struct {
        const char* what;
        int start, end, nibbles;
    } cases[] = {
        {"one block, less its last byte", 1, 1, 510},
        {"the end is compared within a megabyte", 1, 0x1001, 510},
        {"an end beyond the ROM", 2, 9, 1024},
        {"a start above the end", 3, 1, 512},
    };
    // A block has 512 nibbles, and the last byte of the end block is not played, which leaves 510.
    // Without a matching end, play runs to the end of the 0x400 bytes: from block 2 that is 1024
    // nibbles.
    for (const auto& [what, start, end, nibbles] : cases) {
        LoneOpnb opnb(std::vector<u8>(0x400, 0x12));
        play_a(opnb, start, end);
        // The end is noticed when the nibble after the last one falls due, hence the one added.
        EXPECT_NEAR(samples_until_end(opnb), (nibbles + 1) * 44100 / adpcma_rate, 1.1) << what;
        EXPECT_EQ(opnb.end_flags(), 0x10) << what;
        EXPECT_EQ(peak(opnb.render(10).left), 0) << what;
    }
}

TEST(DeltaT, InterpolatesTheEncodedValuesAtTheChosenRate) {
    constexpr double rate = 8e6 / 144 / 2;
    const Encoded sine = encode_sine<CodecB>(500 / rate, 20000, 0x4000);
    LoneOpnb opnb(sine.rom);
    play_b(opnb, 0, 0x3f);
    const auto [left, right] = opnb.render(40000);

    EXPECT_NEAR(pitch(right), 500, 0.5);
    EXPECT_EQ(peak(left), 0);
    // It lags by two and a half nibbles, less one output sample, and by the encoder's own small error.
    const double nibbles_per_sample = std::floor(rate / 44100 * 65536) / 65536;
    // The first samples are skipped while the encoder, starting from its smallest step, catches up
    // with the sine.
    for (size_t i = 100; i < right.size(); ++i) {
        const double nibble = (i + 2) * nibbles_per_sample - 2.5;
        ASSERT_NEAR(right[i], 20000 * std::sin(2 * std::numbers::pi * 500 / rate * nibble) * 255 / 512, 250)
            << i;
    }

    opnb.set(0x1b, 0x40);
    // The level is linear: 0x40 of 512 leaves 2500 of the amplitude of 20000.
    EXPECT_NEAR(peak(opnb.render(1000).right), 20000 * 0x40 / 512, 50);
}

TEST(DeltaT, StopsOrRepeatsAtTheEndAndAlwaysStopsAtTheEndOfTheRom) {
    const struct {
        const char* what;
        int start, end, control, nibbles;
    } cases[] = {
        {"one block, less its last byte", 1, 1, 0x80, 510},
        {"an end beyond the ROM", 2, 9, 0x80, 1022},
        {"a start above the end", 3, 1, 0x90, 512},
    };
    // Unlike the other unit, this one also leaves out the last byte when the ROM ends first, so
    // 1022 nibbles are played, not 1024. The third case has repeat switched on and must stop all
    // the same.
    for (const auto& [what, start, end, control, nibbles] : cases) {
        LoneOpnb opnb(std::vector<u8>(0x400, 0x12));
        play_b(opnb, start, end, control);
        EXPECT_NEAR(samples_until_end(opnb), (nibbles + 1) * 44100 / (8e6 / 288), 1.1) << what;
        EXPECT_EQ(opnb.end_flags(), 0x80) << what;
    }

    // Blocks 0 and 1 without their last byte are 1022 nibbles, exactly one cycle of this sine. The
    // repeats therefore join smoothly, at 27,778 / 1022 = 27.2 Hz.
    LoneOpnb opnb(encode_sine<CodecB>(1 / 1022.0, 20000, 0x400).rom);
    play_b(opnb, 0, 1, 0x90);
    EXPECT_NEAR(pitch(opnb.render(40000).right), 8e6 / 288 / 1022, 0.05);
    opnb.set(0x10, 0x01);
    EXPECT_EQ(peak(opnb.render(10).right), 0);
    EXPECT_EQ(opnb.end_flags(), 0);
}

TEST(DeltaT, HoldsItsLevelAtRateZero) {
    LoneOpnb opnb(encode_sine<CodecB>(0.01, 20000, 0x100).rom);
    play_b(opnb, 0, 0);
    // 180 samples are about 113 nibbles, well inside the 512 of the block.
    const i16 level = opnb.render(180).right.back();
    opnb.set(0x1a, 0);
    // Rules out silence, which would also be constant and would pass the check below.
    EXPECT_NE(level, 0);
    EXPECT_THAT(opnb.render(5000).right, Each(level));
}

TEST(Adpcm, TheFlagRegisterClearsAndMasksEndFlags) {
    LoneOpnb opnb(std::vector<u8>(0x100));
    const auto play_both = [&] {
        play_a(opnb, 0, 0);
        play_b(opnb, 0, 0);
        // Enough for both to end: 510 nibbles take about 1217 samples in the first unit and 811 in
        // the second.
        opnb.render(2000);
    };
    play_both();
    EXPECT_EQ(opnb.end_flags(), 0x90);
    // The bits written clear their flags and keep them from being raised again; bits left at 0 are
    // unmasked. So 0x3f hides the first unit's flag, and 0x80 later brings it back and hides the
    // other.
    opnb.set(0x1c, 0x3f);
    play_both();
    EXPECT_EQ(opnb.end_flags(), 0x80);
    opnb.set(0x1c, 0x80);
    play_both();
    EXPECT_EQ(opnb.end_flags(), 0x10);
}

TEST(Adpcm, AStartOutsideTheRomIsRefusedAndLogged) {
    LogCapture log;
    // Block 1 lies outside both ROMs. The sizes run in this order because the log lists the
    // complaints about the empty ROM first.
    for (const size_t size : {0, 0x100}) {
        LoneOpnb opnb(std::vector<u8>(size, 0x77));
        play_a(opnb, 1, 1);
        play_b(opnb, 1, 1);
        const auto [left, right] = opnb.render(100);
        EXPECT_EQ(peak(left) + peak(right) + opnb.end_flags(), 0);
    }
    EXPECT_EQ(log.text(),
              "YM2610: ADPCM-A rom not mapped\n"
              "YM Delta-T ADPCM rom not mapped\n"
              "YM2610: ADPCM-A end out of range: $000001ff\n"
              "YM2610: ADPCM-A start out of range: $00000100\n"
              "YM Delta-T ADPCM end out of range: $000001ff\n"
              "YM Delta-T ADPCM start out of range: $00000100\n");
}

}  // namespace
}  // namespace qova
