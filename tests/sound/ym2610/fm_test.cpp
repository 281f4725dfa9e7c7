// The FM unit: pitch, level and modes measured from its samples, and its sample loop against a plain one.
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "sound/ym2610/lone_opnb.h"
#include "support/log_capture.h"
#include "support/sound_measures.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Makes one operator a plain sine at full level, with no attack to speak of. `offset` is that of its
// registers.
void set_sine(LoneOpnb& opnb, int offset) {
    // The channel is the low two bits plus the 0x100 that selects port B. Bits 2 and 3 select the
    // operator and drop out, so 0x10c gives 0x100.
    const int channel = offset & 0x103;
    // Algorithm 7 without feedback sends the operator straight to the output. Block 4 with 0x40e
    // gives 0x40e × 8 × 8e6 / 144 / 2^20 = 439.96 Hz. The high byte must come before the low one,
    // whose write puts both to work.
    opnb.set({{0x30 + offset, 0x01},
              {0x40 + offset, 0},
              {0x50 + offset, 0x1f},
              {0x80 + offset, 0x0f},
              {0xb0 + channel, 0x07},
              {0xa4 + channel, 0x24},
              {0xa0 + channel, 0x0e}});
}

TEST(Fm, TablesHaveTheChipsValues) {
    const FmTables& tables = fm_tables();
    // Positive and negative values alternate, and 512 entries make one halving: 8168 at 0, 4084 at
    // 512. After 13 halvings, at 6656, comes silence.
    EXPECT_THAT(std::span(tables.fm_tl_table).first(6), ElementsAre(8168, -8168, 8148, -8148, 8124, -8124));
    EXPECT_THAT(std::span(tables.fm_tl_table).subspan(510, 3), ElementsAre(4096, -4096, 4084));
    EXPECT_THAT(std::span(tables.fm_tl_table).subspan(6654, 3), ElementsAre(1, -1, 0));
    EXPECT_THAT(std::span(tables.fm_sin_table).first(3), ElementsAre(4274, 3462, 3086));
    // Half a wave on, an entry differs only in its low bit, which picks the negative neighbour in
    // the level table.
    EXPECT_THAT(std::span(tables.fm_sin_table).subspan(512, 2), ElementsAre(4275, 3463));

    const LoneOpnb opnb;
    const auto& rates = opnb.chip.opn.rates.eg_rate_table;
    EXPECT_THAT(std::span(rates).subspan(33, 5), ElementsAre(0, 10, 11, 13, 16));
    EXPECT_EQ(rates[95], 220159);
}

TEST(Fm, PitchFollowsFrequencyMultipleAndDetune) {
    // One step of a 20-bit phase counter at 8e6 / 144 samples a second, about 0.053 Hz. Detune is
    // added before the multiple, so 9 units at multiple 15 move the pitch by 7.2 Hz, about twice
    // the tolerance of 3.3 Hz.
    constexpr double detune_unit = 8e6 / 144 / (1 << 20);
    const struct {
        int reg, value;
        double hertz;
    } cases[] = {
        {0x31, 0x01, 440},
        {0x31, 0x00, 220},
        {0x31, 0x05, 2200},
        {0x31, 0x3f, 15 * (439.96 + 9 * detune_unit)},
        {0x31, 0x7f, 15 * (439.96 - 9 * detune_unit)},
        {0xa5, 0x2c, 880},
    };
    for (const auto& [reg, value, hertz] : cases) {
        LoneOpnb opnb;
        set_sine(opnb, 0x01);
        // The low byte is written again because a new high byte in 0xa5 waits for it; without that
        // the last case would still play 440 Hz.
        opnb.set({{reg, value}, {0xa1, 0x0e}, {0x28, 0x11}});
        EXPECT_NEAR(pitch(opnb.render(44100).left), hertz, hertz * 0.0005) << reg << " = " << value;
    }
}

TEST(Fm, TotalLevelHalvesEveryEightStepsAndPanPicksTheSide) {
    LoneOpnb opnb;
    set_sine(opnb, 0x102);
    // The high nibble of 0x28 holds the operators and the low bits the channel, with 4 to 6 for
    // port B: 0x16 keys operator 1 at offset 0x102.
    opnb.set({{0x1b6, 0x80}, {0x28, 0x16}});
    const auto full = opnb.render(2000);
    EXPECT_EQ(peak(full.left), 8168 / 2);
    EXPECT_EQ(peak(full.right), 0);

    opnb.set({{0x142, 16}, {0x1b6, 0x40}});
    // Operator 1 reaches the output one sample late, so the first sample after the write still has
    // the old level and must stay out of the peak.
    opnb.render(1);
    const auto quarter = opnb.render(2000);
    EXPECT_EQ(peak(quarter.left), 0);
    EXPECT_EQ(peak(quarter.right), 8168 / 8);
}

TEST(Fm, DecayFallsAtItsScaledRateToTheSustainLevel) {
    // Rate 32 takes 768 × 12288 / 256 of the chip's samples for 72 dB; key scaling 3 adds 18 to 2 × 7.
    LoneOpnb opnb;
    set_sine(opnb, 0x01);
    opnb.set({{0x51, 0xdf}, {0x61, 7}, {0x81, 0x4f}, {0x28, 0x11}});
    // 64 of the 768 envelope steps make 6 dB. They take 3072 of the chip's samples, which is 2438
    // at 44100 Hz.
    constexpr size_t six_decibels = 64 * 12288 / 256 * 44100.0 * 144 / 8e6;
    opnb.render(six_decibels - 50);
    // A hundred samples hold about one period of 440 Hz, so the window around the 6 dB point meets
    // a crest.
    EXPECT_NEAR(peak(opnb.render(100).left), 8168 / 4, 30);
    // Sustain level 4 lies 12 dB down, two such spans after the key-on. The sustain rate is not
    // set here, so the level then holds.
    opnb.render(4 * six_decibels);
    EXPECT_EQ(peak(opnb.render(2000).left), 8168 / 8);
}

TEST(Fm, ThreeSlotModeTunesEachOperatorOfChannelTwo) {
    const struct {
        int offset, key;
        // Operator registers run 1, 3, 2, 4 but key bits run 1, 2, 3, 4, so offset 0x0a goes with
        // key bit 0x20 and 0x06 with 0x40. Operator 4 keeps the channel's own 440 Hz.
        double hertz;
    } operators[] = {{0x02, 0x12, 110}, {0x0a, 0x22, 220}, {0x06, 0x42, 880}, {0x0e, 0x82, 440}};
    for (const auto& [offset, key, hertz] : operators) {
        LoneOpnb opnb;
        set_sine(opnb, offset);
        opnb.set({{0x27, 0x40},
                  {0xad, 0x14},
                  {0xa9, 0x0e},
                  {0xae, 0x1c},
                  {0xaa, 0x0e},
                  {0xac, 0x2c},
                  {0xa8, 0x0e}});
        // Port B's register of the same number must not reach operator 3's pitch.
        opnb.set({{0x1a8, 0xff}, {0x28, key}});
        EXPECT_NEAR(pitch(opnb.render(20000).left), hertz, 0.5) << key;
    }
}

TEST(Fm, CsmModeKeysChannelTwoAndHoldsItsLevelsUntilTimerAOverflows) {
    LoneOpnb opnb;
    set_sine(opnb, 0x0e);
    opnb.set(0x27, 0x81);
    EXPECT_EQ(peak(opnb.render(200).left), 0);
    // The host here starts no timers, so the overflow is delivered by hand. It alone keys the
    // channel, as 0x28 is not written.
    opnb_timer_expired(opnb.chip, opn_timer_a);
    // Eight steps halve the level, but the write has to wait: the peak stays at 4084 until the
    // second overflow brings it to 2042.
    opnb.set(0x4e, 8);
    EXPECT_EQ(peak(opnb.render(2000).left), 8168 / 2);
    opnb_timer_expired(opnb.chip, opn_timer_a);
    EXPECT_EQ(peak(opnb.render(2000).left), 8168 / 4);
}

TEST(Fm, OnlyTheSixChannelRendererPlaysChannelsZeroAndThree) {
    LogCapture log;
    LoneOpnb opnb;
    set_sine(opnb, 0x10c);
    opnb.set(0x28, 0x84);
    EXPECT_EQ(peak(opnb.render(200).left), 0);
    EXPECT_EQ(peak(opnb.render(2000, opnb_render_6ch).left), 8168 / 2);
    // The whole log is compared, so the warning must come exactly once over both renders.
    EXPECT_EQ(log.text(), "YM2610-0.CH3 is playing,Check whether the type of the chip is YM2610B\n");
}

TEST(Fm, ResetSilencesANoteAndTheNextKeyOnIsHeard) {
    LoneOpnb opnb;
    // The second round would stay silent if the reset left the operator marked as keyed, since a
    // key-on starts an attack only from the released state.
    for (int round = 0; round < 2; ++round) {
        set_sine(opnb, 0x0d);
        opnb.set(0x28, 0x81);
        EXPECT_GT(peak(opnb.render(200).left), 4000);
        opnb_reset(opnb.chip);
        EXPECT_EQ(peak(opnb.render(200).left), 0);
    }
}

TEST(Fm, VibratoBendsEveryNoteByTheSameShare) {
    // For its first samples the slowest LFO stays at the foot of its wave, where depth 7 takes 51 / 1024
    // of each step away.
    const struct {
        // The second note is the highest there is: block 7, 0x7ff, multiple 15. Its phase step is
        // about 158 million, so multiplying it by 51 needs more than 32 bits.
        int multiple, block_and_high_bits, low_bits;
    } notes[] = {{0x01, 0x22, 0x69}, {0x0f, 0x3f, 0xff}};
    for (const auto& [multiple, block_and_high_bits, low_bits] : notes) {
        const auto phase_after_16_samples = [&](int lfo) {
            LoneOpnb opnb;
            opnb.set({{0x22, lfo},
                      {0x31, multiple},
                      {0xa5, block_and_high_bits},
                      {0xa1, low_bits},
                      {0xb5, 0xc7},
                      {0x28, 0x11}});
            // Sixteen samples take the highest phase to about 2.5 billion, still under 2^32. Some
            // 28 would wrap it and spoil the ratio.
            opnb.render(16);
            return static_cast<double>(opnb.chip.opn.channels[1].slots[0].phase);
        };
        EXPECT_NEAR(phase_after_16_samples(0x08) / phase_after_16_samples(0x00), 1 - 51 / 1024.0, 1e-5)
            << "multiple " << multiple;
    }
}

// A channel worked out sample by sample, without the real loop's runs, ramps and padded table.
struct PlainChannel {
    FmChannel channel;
    FmLfo lfo;

    // Volume is an attenuation in 16.16 fixed point, from 0 at full level to 0x3ffffff. Attack
    // lowers it and the later states raise it.
    static void step_envelope(FmSlot& slot) {
        i32& v = slot.volume;
        if (slot.eg_state == eg_attack) {
            const i32 before = v >> 16;
            v -= slot.step_attack;
            // Each whole step crossed costs a sixteenth of the volume plus one, which bends the
            // attack. From 512 with a step of 0.5, one crossing gives 512.5 - (32 + 1) = 479.5. A
            // volume gone below zero reads as a huge unsigned number, so the count is negative and
            // the loop is skipped.
            int crossed = before - static_cast<i32>(static_cast<u32>(v) >> 16);
            if (crossed > 0) v += crossed << 16;
            for (; crossed > 0 && v > 0xffff; --crossed) v -= ((v >> 4) & ~0xffff) + 0x10000;
            if (v <= 0xffff) v = std::max(v, 0), slot.eg_state = eg_decay;
        } else if (slot.eg_state == eg_decay) {
            v += slot.step_decay;
            if (v >= slot.sl) v = slot.sl, slot.eg_state = eg_sustain;
        } else if (slot.eg_state != eg_off) {
            v += slot.eg_state == eg_sustain ? slot.step_sustain : slot.step_release;
            if (v > 0x3ffffff) v = 0x3ffffff, slot.eg_state = eg_off;
        }
    }

    i32 output(FmSlot& slot, i32 wave, u32 phase_offset) {
        step_envelope(slot);
        const u32 envelope = slot.tll + (slot.volume >> 16) + (slot.am_on ? channel.ams * wave >> 16 : 0);
        // The phase's fraction is cut off before the modulation is added, so the two fractions
        // can't carry into the position together.
        const u32 position = ((slot.phase & 0xffff0000) + phase_offset) >> 16 & 1023;
        // Both tables work in logarithms, so levels add up. One envelope step is 8 entries, 64
        // steps are 512 or one halving, and the sign in the low bit survives because 8 × envelope
        // is even.
        const u32 index = fm_tables().fm_sin_table[position] + 8 * envelope;

        const i32 vibrato = lfo.lfo_step ? (wave - 0x8000) * channel.pms / 65536 : 0;
        slot.phase += slot.phase_step + static_cast<u32>(i64{vibrato} * slot.phase_step / 1024);
        return index < 6656 ? fm_tables().fm_tl_table[index] : 0;
    }

    i16 next_sample() {
        lfo.lfo_counter += lfo.lfo_step;
        // The counter's top nine bits make a triangle from 0 up to 65536 and back: 128 gives
        // 32768, 256 the top, 384 again 32768.
        const i32 wave =
            lfo.lfo_step ? 256 * (256 - std::abs(256 - static_cast<i32>(lfo.lfo_counter >> 23))) : 0;

        auto& [s1, s3, s2, s4] = channel.slots;
        // Shifting by 15 makes an input of 2048 one full turn of the 1024 positions.
        const auto op = [&](FmSlot& slot, i32 input) { return output(slot, wave, input << 15); };
        // The others hear operator 1's previous output, while its feedback takes the sum of its
        // last two. Both must be read before the new output replaces them.
        const auto [older, m] = channel.op1_out;
        channel.op1_out = {m, output(s1, wave, (older + m) << channel.fb_shift)};
        // Each call steps only its own slot, and no slot is called twice, so the order within a
        // sum doesn't matter.
        switch (channel.algorithm) {
        case 0: return op(s4, op(s3, op(s2, m))) >> 1;
        case 1: return op(s4, op(s3, m + op(s2, 0))) >> 1;
        case 2: return op(s4, m + op(s3, op(s2, 0))) >> 1;
        case 3: return op(s4, op(s2, m) + op(s3, 0)) >> 1;
        case 4: return (op(s2, m) + op(s4, op(s3, 0))) >> 1;
        case 5: return (op(s2, m) + op(s3, m) + op(s4, m)) >> 1;
        case 6: return (op(s2, m) + op(s3, 0) + op(s4, 0)) >> 1;
        default: return (m + op(s2, 0) + op(s3, 0) + op(s4, 0)) >> 1;
        }
    }
};

TEST(Fm, RandomVoicesMatchThePlainLoop) {
    std::minstd_rand random;
    const auto byte = [&] { return static_cast<int>(random() >> 8 & 0xff); };
    LoneOpnb opnb;
    for (int voice = 0; voice < 200; ++voice) {
        // Total levels stay below 32, at most about 23 dB down, so that most voices can be heard.
        for (int reg = 0x31; reg < 0x90; reg += 4) opnb.set(reg, reg >> 4 == 4 ? byte() / 8 : byte());
        opnb.set({{0x22, byte()}, {0xa5, byte()}, {0xa1, byte()}, {0xb1, byte()}, {0xb5, byte() | 0x80}});

        // The voice is taken through all operators keyed, a random few, and none, each time going
        // on from the state the last run left.
        for (const int keys : {0xf1, (byte() & 0xf0) | 1, 0x01}) {
            opnb.set(0x28, keys);
            // Rendering nothing lets the chip work pending writes into its channel before the copy
            // is taken.
            opnb.render(0);
            PlainChannel plain = {opnb.chip.opn.channels[1], opnb.chip.opn.lfo};
            std::vector<i16> expected(1 + 4 * byte());
            for (i16& sample : expected) sample = plain.next_sample();
            ASSERT_EQ(opnb.render(expected.size()).left, expected) << "voice " << voice;
        }
    }
}

}  // namespace
}  // namespace qova
