// The AY-3-8910: its generators measured from their samples, and its ports and streams in a machine.
#include "sound/ay8910/psg.h"

#include <gmock/gmock.h>

#include <cmath>

#include "sound/ay8910/psg_chip.h"
#include "sound/mixer.h"
#include "support/log_capture.h"
#include "support/sound_machine.h"
#include "support/sound_measures.h"

namespace qova {
namespace {

using testing::Each;
using testing::ElementsAre;

// At this clock a period of 1 lasts exactly one sample.
constexpr int step_clock = 8 * 44100;

// The writes are made in list order on a chip fresh from its reset, so a register the list leaves
// out still holds its reset value.
std::vector<i16> render(int clock, std::initializer_list<std::pair<int, u8>> writes, int channel,
                        size_t samples) {
    PsgChip chip;
    psg_chip_set_clock(chip, clock, 44100);
    psg_chip_reset(chip);
    for (const auto& [reg, value] : writes) psg_chip_write(chip, reg, value);

    // The chip renders all its channels in one call and needs a buffer for each, though only one
    // is returned.
    std::vector<std::vector<i16>> outputs(psg_channels, std::vector<i16>(samples));
    psg_chip_render(chip, std::vector<std::span<i16>>(outputs.begin(), outputs.end()));
    return outputs[channel];
}

// Steps are 1.5 dB apart below full scale at step 31: step 29 is 3 dB down, 32767 * 0.708 = 23197.
// Step 0 is true silence, not the 46.5 dB down that the formula would give.
int level_of_step(int step) {
    return step == 0 ? 0 : static_cast<int>(std::lround(32767 * std::pow(10, -1.5 * (31 - step) / 20)));
}

TEST(Psg, EachChannelSoundsAtItsPeriodAndVolume) {
    for (int channel = 0; channel < psg_channels; ++channel) {
        const u8 fine = 28 + 50 * channel;
        const u8 volume = 15 - 7 * channel;
        // The coarse period is written as 0xf1, but the pitch expected below counts it as 1: the
        // upper four bits must be ignored. Channel 0 has the period 0x11c = 284, which gives
        // 125000 / 284 = 440.1 Hz.
        const auto samples = render(
            2'000'000, {{7, 0x38}, {2 * channel, fine}, {2 * channel + 1, 0xf1}, {8 + channel, volume}},
            channel, 16000);
        const double hertz = 2e6 / 16 / (0x100 + fine);
        EXPECT_NEAR(pitch(samples), hertz, hertz * 0.001);
        // A four-bit volume lands on the odd steps of the 32-step scale: 15, 8 and 1 become 31, 17
        // and 3.
        EXPECT_EQ(peak(samples), level_of_step(2 * volume + 1));
    }
}

TEST(Psg, ToneAboveTheOutputRateAveragesOutAndADisabledToneStaysHigh) {
    // A period of 1 lasts a quarter of a sample here, so a sample averages two whole cycles, to
    // 32767 / 2 = 16383.
    EXPECT_THAT(render(4 * step_clock, {{7, 0x38}, {8, 15}}, 0, 100), Each(32767 / 2));
    EXPECT_THAT(render(2'000'000, {{7, 0x3f}, {8, 15}}, 0, 100), Each(32767));
}

TEST(Psg, NoiseFollowsTheShiftRegister) {
    // 0x2f clears just bit 4, which lets noise into channel 1 and keeps the tones out. The noise
    // period of 3 holds a noise value for three samples.
    const auto samples = render(step_clock, {{6, 3}, {7, 0x2f}, {9, 15}}, 1, 3000);
    u32 rng = 1;
    bool high = true;
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], high ? 32767 : 0) << i;
        if (i % 3 != 2) continue;
        // The output flips when the two lowest bits differ, judged before the shift. From 1 they
        // do, so samples 3 to 5 are low, and the register becomes 0x14000.
        high ^= ((rng + 1) & 2) != 0;
        rng = (rng & 1 ? rng ^ 0x28000 : rng) >> 1;
    }
}

TEST(Psg, EnvelopesHaveTheirSixteenShapes) {
    // Three cycles of each: falling, rising, low or high.
    constexpr const char* shapes[16] = {"fll", "fll", "fll", "fll", "rll", "rll", "rll", "rll",
                                        "fff", "fll", "frf", "fhh", "rrr", "rhh", "rfr", "rll"};
    for (u8 shape = 0; shape < 16; ++shape) {
        // With tone and noise off, the samples are the bare envelope, which 0x10 in the volume
        // register selects. The period of 2 makes a step last two samples, hence 64 for a cycle of
        // 32 steps.
        const auto samples = render(step_clock, {{7, 0x3f}, {10, 0x10}, {11, 2}, {13, shape}}, 2, 3 * 64);
        for (int step = 0; step < 3 * 32; ++step) {
            const char cycle = shapes[shape][step / 32];
            const int expected = cycle == 'f'   ? 31 - step % 32
                                 : cycle == 'r' ? step % 32
                                 : cycle == 'h' ? 31
                                                : 0;
            ASSERT_EQ(samples[2 * step], level_of_step(expected)) << "shape " << +shape << ", step " << step;
        }
    }
}

// A global because the handlers in the constexpr configuration capture nothing. A test that reads
// it has to clear it first.
std::vector<int> port_a_levels;

constexpr PsgConfig two_chips = {
    .num = 2,
    .clock = 2'000'000,
    .levels = {100, 100},
    .port_b_read = {nullptr, [](u32) -> u8 { return 0x42; }},
    .port_a_write = {nullptr, [](u32, u8 data) { port_a_levels.push_back(data); }},
};
constexpr PsgConfig one_chip = {.num = 1, .clock = 1'000'000, .levels = {100}};

// The register number goes to offset 0 first, and the value at offset 1 then lands in the register
// so selected.
void set(int chip, u8 reg, u8 value) {
    psg_write(chip, 0, reg);
    psg_write(chip, 1, value);
}

TEST(Psg, PortsFollowTheirDirections) {
    SoundMachine machine;
    machine.board.sound = {{{SOUND_AY8910, &two_chips}}};
    // Cleared before the start, so that levels written while the sound starts are counted too.
    port_a_levels.clear();
    ASSERT_TRUE(machine.start_sound());
    LogCapture log;

    set(1, 14, 0x12);
    set(1, 7, 0x40);
    set(1, 7, 0x41);
    set(1, 14, 0x34);
    set(1, 7, 0x00);
    // Bit 6 of register 7 makes port A an output, which sends out the 0x12 stored earlier. 0x41
    // leaves the direction alone and adds no entry, and turning back to input gives 0xff.
    EXPECT_THAT(port_a_levels, ElementsAre(0xff, 0x12, 0x34, 0xff));
    EXPECT_EQ(log.text(), "warning: write to 8910 #1 Port A set as input - ignored\n");

    // Set mask bits mark the byte that is not written. The first write selects register 15 through
    // the upper byte; the second must be ignored, or register 3 would be read back instead of port
    // B.
    msb_write<psg_control_port<1>>(0, 0x0f00, 0x00ff);
    lsb_write<psg_control_port<1>>(0, 0x0003, 0x00ff);
    EXPECT_EQ(msb_read<psg_read_port<1>>(0, 0), 0x4200);
}

TEST(Psg, ChipsOfSeveralDeclarationsAreNumberedOnAndHeardFromTheMomentOfAWrite) {
    SoundMachine machine;
    machine.board.sound = {{{SOUND_AY8910, &two_chips}, {SOUND_AY8910, &one_chip}}};
    ASSERT_TRUE(machine.start_sound());
    // Three mixer channels belong to a chip, so channel 5 is the last of chip 1, and the second
    // declaration's chip gets number 2.
    EXPECT_EQ(mix_get_channel_name(5), "AY-8910 #1 Ch C");

    set(2, 7, 0x3f);
    machine.run_for(0.01);
    set(2, 8, 15);
    psg_set_volume(2, psg_all_channels, 50);
    const auto samples = machine.listen(1);
    // 0.01 seconds are 441 samples. The two samples around the moment of the write are left
    // unchecked, to allow for rounding.
    EXPECT_THAT(std::span(samples).first(440), Each(0));
    EXPECT_THAT(std::span(samples).subspan(442), Each(32767 / 2));

    sound_system_reset();
    EXPECT_EQ(psg_read_register(2, 8), 0);
}

TEST(Psg, ASixthChipFailsTheStart) {
    SoundMachine machine;
    machine.board.sound = {
        {{SOUND_AY8910, &two_chips}, {SOUND_AY8910, &two_chips}, {SOUND_AY8910, &two_chips}}};
    EXPECT_FALSE(machine.start_sound());
}

}  // namespace
}  // namespace qova
