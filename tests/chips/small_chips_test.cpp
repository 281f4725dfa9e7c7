// The volume controller, the ticket dispenser, the flip-flop and the speech chip.
#include <gmock/gmock.h>

#include <algorithm>

#include "chips/flip_flop.h"
#include "chips/probe.h"
#include "chips/ticket_dispenser.h"
#include "chips/volume_control.h"
#include "chips/votrax.h"
#include "input/coins.h"
#include "machine/requests.h"
#include "sound/mixer.h"
#include "support/sound_machine.h"
#include "support/wav_file.h"

namespace qova {
namespace {

// Exercises four small devices through their public calls, and checks their reports, status and
// sound. The volume controller and flip-flop answer at once through callbacks, whose text is taken
// and emptied after a step. The ticket dispenser and speech chip need a started machine, since
// their results appear only as its time is run on.
TEST(VolumeControl, ReportsEachChangeOfGain) {
    // Static, because the callback captures nothing and so cannot reach an ordinary local.
    static std::string changes;
    volctl_start(2, {[](int channel, int percent) { changes += string_printf("%d:%d", channel, percent); }});
    const struct {
        u8 data;
        bool select;
        const char* change;
        float decibels;
    } writes[] = {
        {0x05, true, "", 0},         {0x39, false, "1:70", -3},  {0x17, false, "1:10", -20},
        {0x00, false, "1:2", -31.5}, {0x0d, true, "1:100", 0},   {0x1d, true, "1:2", -32},
        {0x19, true, "1:0", -256},   {0x05, true, "1:2", -31.5},
    };
    // A select byte names the channel in its low bits, and the data bytes after it go to that
    // channel. Full level is 0x3f and a step is half a decibel, so 0x39 is six steps down: -3 dB,
    // or 70 percent. Without bit 2, as in 0x19, the channel is mute; the last write brings back
    // the stored level.
    for (const auto& [data, select, change, decibels] : writes) {
        volctl_write(2, data, select);
        EXPECT_EQ(std::exchange(changes, {}), change);
        EXPECT_EQ(volctl_gain_db(2, 1), decibels);
    }

    volctl_reset_comp(2, false);
    // This byte lacks bit 2 and would mute the channel, but while the reset input is low the gain
    // is 100 percent.
    volctl_write(2, 0x01, true);
    EXPECT_EQ(std::exchange(changes, {}), "1:100");
}

TEST(VolumeControl, GivesEachStepOfAttenuationItsPercent) {
    // 100 x 10 ^ (-steps / 40), truncated.
    constexpr int percents[] = {
        100, 94, 89, 84, 79, 74, 70, 66, 63, 59, 56, 53, 50, 47, 44, 42, 39, 37, 35, 33, 31, 29,
        28,  26, 25, 23, 22, 21, 19, 18, 17, 16, 15, 14, 14, 13, 12, 11, 11, 10, 10, 9,  8,  8,
        7,   7,  7,  6,  6,  5,  5,  5,  5,  4,  4,  4,  3,  3,  3,  3,  3,  2,  2,  2,
    };
    volctl_start(3, {[](int, int) {}});
    volctl_write(3, 0x04, true);
    for (int steps = 0; steps < std::ssize(percents); ++steps) {
        // The data byte falls from 0x3f to 0 over the 64 entries. Halves are exact in a float, so
        // the decibels can be compared for equality.
        volctl_write(3, static_cast<u8>(0x3f - steps), false);
        EXPECT_EQ(volctl_gain_percent(3, 0), percents[steps]) << steps << " steps";
        EXPECT_EQ(volctl_gain_db(3, 0), -0.5F * static_cast<float>(steps));
    }
    volctl_write(3, 0x14, true);
    EXPECT_EQ(volctl_gain_percent(3, 0), 2);
    volctl_write(3, 0x00, true);
    EXPECT_EQ(volctl_gain_percent(3, 0), 0);
}

TEST(TicketDispenser, CountsTicketsWhileItsMotorRuns) {
    for (const bool active_high : {true, false}) {
        const u8 active = active_high ? 0x80 : 0x00;
        BareMachine machine;
        machine.start();
        ticket_dispenser_init(200, active_high, active_high);

        // The ticket signal changes every 200 ms. Steps of 99 ms look just before the changes, at
        // 198, 396 and 594 ms, so steps 2, 3 and 6 find a ticket passing. Writing the active level
        // again each time must not restart the period.
        for (int tenths = 0; tenths < 7; ++tenths) {
            ticket_dispenser_write(0, active);
            machine.run_for(0.099);
            const bool passing = tenths / 2 % 2;
            EXPECT_EQ(ticket_dispenser_read(0) == active, passing);
            EXPECT_EQ(led_state, passing ? 4 : 0);
        }
        ticket_dispenser_write(0, ~active);
        machine.run_for(1);
        // Tickets count as they begin to pass, at 200 and 600 ms; the second after the motor stops
        // adds none.
        EXPECT_EQ(dispensed_tickets, 2);
        EXPECT_EQ(led_state, 0);
    }
}

TEST(FlipFlop, LatchesOnARisingEdgeUnlessClearedOrPreset) {
    flipflop_config(1, {[] {
                        // Both outputs are recorded, since q is not the inverse of Q while clear
                        // and preset are both active.
                        probe<'Q'>(flipflop_output(1).value());
                        probe<'q'>(flipflop_output_comp(1).value());
                    }});
    take_trace();
    const struct {
        FlipFlopInputs inputs;
        const char* outputs;
    } steps[] = {
        {{.clock = true}, ""},
        {{.clock = false, .d = false}, ""},
        {{.clock = true}, "Q=0 q=1"},
        {{.clock = true, .d = true}, ""},
        {{.clear = true, .clock = false}, ""},
        {{.clock = true}, ""},
        {{.preset = true}, "Q=1 q=1"},
        {{.clear = false}, "Q=1 q=0"},
        {{.preset = false, .d = false}, ""},
    };
    // An input that a step does not name keeps its level. So in the sixth step d is still true
    // from the fourth, and the rising edge would set Q if clear did not hold it.
    for (const auto& [inputs, outputs] : steps) {
        flipflop_update(1, inputs);
        EXPECT_EQ(take_trace(), outputs);
    }
}

TEST(Votrax, PlaysAPhonemeAtItsIntonationUntilItEndsOrIsStopped) {
    const TempDirectory directory;
    write_file("samples/votrax/M", wav_file(Bytes(800, 0x80 + 10)));
    SoundMachine machine;
    ASSERT_TRUE(machine.start_sound());
    votrax_start(mix_open_channel(100));

    votrax_write(0x4c);
    const auto samples = machine.listen(7);
    // Eight-bit samples are centred on 0x80, so 10 above it becomes 10 x 256 = 2560 before the
    // gain. The 800 samples last 4273 at the output rate, which puts index 1000 well inside the
    // phoneme.
    EXPECT_NEAR(samples[1000], 2560 * 2.33, 20);
    EXPECT_NEAR(std::ranges::count_if(samples, [](i16 sample) { return sample > 3000; }), 800 * 44100 / 8256,
                6);
    EXPECT_FALSE(votrax_status());

    votrax_write(0x0c);
    votrax_write(0x0d);  // has no recording
    // A phoneme without a recording does not cut off the one that is playing.
    EXPECT_TRUE(votrax_status());
    votrax_write(0xff);
    EXPECT_FALSE(votrax_status());

    votrax_write(0x0c);
    votrax_stop();
    EXPECT_EQ(machine.listen(1).back(), 0);
}

TEST(Votrax, PlaysASixteenBitRecordingInSixteenBits) {
    const TempDirectory directory;
    constexpr int words = 400;
    constexpr i16 word = 0x1400;
    Bytes recording;
    // The word 0x1400 is stored with its low byte first.
    for (int n = 0; n < words; ++n) recording.insert(recording.end(), {0x00, 0x14});
    write_file("samples/votrax/M", wav_file(recording, {.bits = 16}));
    SoundMachine machine;
    ASSERT_TRUE(machine.start_sound());
    votrax_start(mix_open_channel(100));

    votrax_write(0x4c);
    const auto samples = machine.listen(7);
    const int length = words * 44100 / 8256;
    // The gain is held in 256ths: 233 x 256 / 100 is 596 after truncation, so the level is 5120 x
    // 596 / 256 = 11920.
    const int level = word * 596 / 256;  // volume 233 of 100
    EXPECT_NEAR(std::ranges::count_if(samples, [&](i16 sample) { return sample > level / 2; }), length, 6);
    // Leaves out 100 samples at either end, where the sound starts and stops, so that only the
    // steady part is measured.
    const auto [quietest, loudest] = std::ranges::minmax(std::span(samples).subspan(100, length - 200));
    EXPECT_NEAR(quietest, level, 20);
    EXPECT_NEAR(loudest, level, 20);
}

}  // namespace
}  // namespace qova
