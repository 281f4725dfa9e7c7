// The YM2610 in a machine: its timers, its ports, and its save states.
#include <gmock/gmock.h>

#include "sound/ay8910/psg.h"
#include "support/saved_state.h"
#include "support/sound_measures.h"
#include "support/ym2610_scene.h"

namespace qova {
namespace {

// Times are in seconds, as run_for takes them. The tests watch the chip through its ports, the
// mixer's samples and the global ym2610_irq, which its interrupt handler keeps up to date.
constexpr double microsecond = 1e-6;

TEST(Ym2610, TimersInterruptAfterTheirPeriodsAndGoOn) {
    const struct {
        int run, flag;
        // Timer A counts 1024 - 1000 = 24 steps of 18 microseconds, timer B 256 - 250 = 6 steps of
        // 288.
        double period;
    } timers[] = {{0x05, 1, 432 * microsecond}, {0x0a, 2, 6 * 288 * microsecond}};

    for (const auto& [run, flag, period] : timers) {
        Ym2610Machine machine(0x100);
        ASSERT_TRUE(machine.start_sound());
        ym2610_set({{0x24, 1000 >> 2}, {0x25, 1000 & 3}, {0x26, 250}, {0x27, run}});
        // This half microsecond puts the checks below on either side of each overflow, one half
        // before it and one half after.
        machine.run_for(0.5 * microsecond);

        for (int round = 0; round < 3; ++round) {
            machine.run_for(period / 2);
            // Bits 4 and 5 clear both flags, which also drops the interrupt raised in the round
            // before.
            ym2610_set(0x27, run | 0x30);  // does not start the period again
            machine.run_for(period / 2 - microsecond);
            EXPECT_FALSE(ym2610_irq);
            machine.run_for(microsecond);
            EXPECT_TRUE(ym2610_irq);
            EXPECT_EQ(ym2610_read_status_a(0), flag);
        }

        ym2610_set(0x27, 0x30);
        EXPECT_FALSE(ym2610_irq);
        ym2610_set(0x27, 0x0c);  // flags enabled, timers stopped
        machine.run_for(2 * period);
        ym2610_set(0x27, 0x03);  // the other way round
        machine.run_for(2 * period);
        EXPECT_EQ(ym2610_read_status_a(0), 0);
    }
}

TEST(Ym2610, TheSsgRunsAtAQuarterOfTheClockAndReadsBack) {
    Ym2610Machine machine(0x100);
    ASSERT_TRUE(machine.start_sound());
    EXPECT_EQ(mix_get_channel_name(0), "YM2610 #0 Ch A");
    EXPECT_EQ(mix_get_channel_name(4), "YM2610 #0 Ch2 (Rt)");

    ym2610_set({{7, 0x3e}, {8, 15}, {0, 0x1c}, {1, 0xf1}});
    // Register 1 keeps only its low four bits, so 0xf1 and 0x1c make the period 0x11c, or 440.1
    // Hz. It is also the last address written, hence the 0x01 read back next.
    EXPECT_NEAR(pitch(side_of(machine.listen(30), 1)), 2e6 / 16 / 0x11c, 0.44);
    EXPECT_EQ(ym2610_read_data(0), 0x01);
    // Address 0xff answers with the chip's identification, 1, while the FM register 0x30 can't be
    // read and gives 0.
    ym2610_write_address_a(0, 0xff);
    EXPECT_EQ(ym2610_read_data(0), 1);
    ym2610_write_address_a(0, 0x30);
    EXPECT_EQ(ym2610_read_data(0), 0);
}

TEST(Ym2610, ItsStopLeavesTheGeneratorsDeclaredBeforeIt) {
    constexpr PsgConfig generator = {.num = 1, .clock = 2'000'000, .levels = {100}};
    Ym2610Machine machine(0x100);
    // The order matters: the plain generator comes first and is number 0, so the chip's own SSG
    // part has to take a later number.
    machine.board.sound = {{{SOUND_AY8910, &generator}, {SOUND_YM2610, &test_ym2610_config}}};
    ASSERT_TRUE(machine.start_sound());
    psg_write_register(0, 8, 15);

    ym2610_sound_stop();
    EXPECT_EQ(psg_read_register(0, 8), 15);
    // The stop must not cut generator 0 off from the shared reset either.
    psg_reset_all();
    EXPECT_EQ(psg_read_register(0, 8), 0);
}

// Global because the handlers in the constexpr configuration below can't capture anything.
std::array<bool, 2> second_board_irqs;

constexpr u32 fm_sides =
    stereo_level_words(mixer_level_word(100, MIXER_PAN_LEFT), mixer_level_word(100, MIXER_PAN_RIGHT));
constexpr Ym2610Config two_chips = {
    .ssg = {.num = 2, .clock = 8'000'000},
    .irq_handlers = {[](bool asserted) { second_board_irqs[0] = asserted; },
                     [](bool asserted) { second_board_irqs[1] = asserted; }},
    .fm_levels = {fm_sides, fm_sides},
};

TEST(Ym2610, TwoChipsEachHaveTheirOwnChannelsTimersAndSsgPart) {
    SoundMachine machine;
    machine.board.sound_attributes = SOUND_SUPPORTS_STEREO;
    machine.board.sound = {{{SOUND_YM2610, &two_chips}}};
    ASSERT_TRUE(machine.start_sound());
    // The SSG channels of both chips come first, 0 to 2 and 3 to 5, and then the stereo pairs, 6
    // and 7 for the first chip, 8 and 9 for the second.
    EXPECT_EQ(mix_get_channel_name(3), "YM2610 #1 Ch A");
    EXPECT_EQ(mix_get_channel_name(8), "YM2610 #1 Ch1 (Lt)");
    EXPECT_EQ(mix_get_channel_name(9), "YM2610 #1 Ch2 (Rt)");

    const auto set_second = [](int reg, u8 value) {
        ym2610_write_address_a<1>(0, static_cast<u8>(reg));
        ym2610_write_data_a<1>(0, value);
    };
    // Drops whatever the handlers were told during the start.
    second_board_irqs = {};
    set_second(0x26, 250);
    set_second(0x27, 0x0a);  // timer B, 6 counts of 288 microseconds
    machine.run_for(6 * 288 * microsecond - microsecond);
    EXPECT_FALSE(second_board_irqs[1]);
    machine.run_for(2 * microsecond);
    EXPECT_EQ(second_board_irqs, (std::array{false, true}));
    EXPECT_EQ(ym2610_read_status_a<1>(0), 2);
    EXPECT_EQ(ym2610_read_status_a(0), 0);

    set_second(2, 0x5a);
    ym2610_write_address_a<1>(0, 2);
    // Each chip keeps its own address, so both have to point at register 2 before the data reads
    // can show that only the second one holds 0x5a.
    ym2610_write_address_a(0, 2);
    EXPECT_EQ(ym2610_read_data<1>(0), 0x5a);
    EXPECT_EQ(ym2610_read_data(0), 0);
}

// What a sound program would notice of the next quarter of a second.
struct Observation {
    std::vector<i16> samples;
    std::vector<int> flags;
};

// Polls for 2500 × 101 microseconds, about a quarter of a second, and packs the interrupt line and
// both status bytes into one number per poll, so a flag that comes at another poll shows up as a
// difference.
Observation observe(Ym2610Machine& machine) {
    Observation seen;
    fake_osd.samples.clear();
    for (int poll = 0; poll < 2500; ++poll) {
        machine.run_for(101 * microsecond);
        seen.flags.push_back(ym2610_irq << 16 | ym2610_read_status_a(0) << 8 | ym2610_read_status_b(0));
        // Clears both flags and keeps both timers running, so that later overflows can be seen as
        // well.
        if (poll % 3 == 0) ym2610_set(0x27, 0x3f);
    }
    // The mixer runs a sample ahead, and that one was made before the state was loaded.
    seen.samples.assign(fake_osd.samples.begin() + 2, fake_osd.samples.end());
    return seen;
}

TEST(Ym2610, GoesOnExactlyWhereItWasSavedInAFreshMachine) {
    Bytes state;
    Observation expected;
    {
        Ym2610Machine machine;
        ASSERT_TRUE(machine.start_sound());
        ym2610_play_fm();
        ym2610_play_ssg();
        ym2610_play_adpcm(8);
        ym2610_set({{0x1c, 0x04}, {0x24, 0xe1}, {0x26, 0xf3}, {0x27, 0x0f}});
        machine.run_frames(7);
        state = save_machine_state();
        expected = observe(machine);
        // Register 0x1c masks the end flag of ADPCM channel 2, so 0x3f without 0x04 is left. This
        // also proves that the samples ended while being watched.
        ASSERT_EQ(ym2610_read_status_b(0), 0x3b);
    }

    Ym2610Machine machine;
    ASSERT_TRUE(machine.start_sound());
    // Gives the fresh machine another timer period for the load to replace. Its flag is not
    // enabled, so the interrupt expected after the load comes from the state.
    ym2610_set({{0x24, 0xff}, {0x27, 0x01}});
    machine.run_frames(1);
    ASSERT_TRUE(load_machine_state(state));
    EXPECT_TRUE(ym2610_irq);
    const Observation seen = observe(machine);
    EXPECT_EQ(seen.flags, expected.flags);
    EXPECT_EQ(seen.samples, expected.samples);

    // Silences the SSG and the ADPCM part driven by 0x10, so that what is still heard comes from
    // the restored FM notes.
    ym2610_set({{8, 0}, {9, 0}, {10, 0}, {0x10, 1}});
    machine.listen(1);
    EXPECT_GT(peak(machine.listen(1)), 100);
    ym2610_set({{0x28, 1}, {0x28, 2}, {0x28, 5}, {0x28, 6}});
    // Leaves the releases time to die away. The notes can only end here if the load also restored
    // which keys were held.
    machine.listen(2);
    EXPECT_EQ(peak(machine.listen(1)), 0);
}

TEST(Ym2610, ALoadDoesNotBringBackSettingsFromBeforeAReset) {
    const auto first_note = [](bool reload) {
        Ym2610Machine machine;
        EXPECT_TRUE(machine.start_sound());
        ym2610_play_fm();
        ym2610_play_ssg();
        ym2610_play_adpcm(8);
        sound_system_reset();
        // Only the reloading run saves and loads, right after the reset, so the state must hold
        // what the reset left and nothing older.
        EXPECT_TRUE(!reload || load_machine_state(save_machine_state()));
        // Starts notes without setting their levels and other details, so a setting that came back
        // from before the reset would change the sound.
        ym2610_set({{0x5d, 0x1f}, {0xa5, 0x24}, {0xa1, 0x0e}, {0x28, 0xf1}, {0x100, 0x3f}, {0x10, 0x80}});
        return machine.listen(2);
    };
    EXPECT_EQ(first_note(true), first_note(false));
}

TEST(Ym2610, ANoteKeepsItsPitchWhenLoadedAtAnotherRate) {
    Bytes state;
    {
        Ym2610Machine machine(0x100);
        ASSERT_TRUE(machine.start_sound(22050));
        ym2610_set({{0x3d, 1}, {0x5d, 0x1f}, {0xa5, 0x24}, {0xa1, 0x0e}, {0x28, 0x81}});
        machine.run_frames(1);
        state = save_machine_state();
    }
    Ym2610Machine machine(0x100);
    ASSERT_TRUE(machine.start_sound(48000));
    ASSERT_TRUE(load_machine_state(state));
    // Phase steps depend on the output rate and must be worked out anew. Kept from 22050 Hz, they
    // would sound at 440 × 48000 / 22050 = 958 Hz.
    EXPECT_NEAR(pitch(side_of(machine.listen(30), 0), 48000), 440, 0.44);
}

// The sanitizers are the judge here.
TEST(Ym2610, SurvivesRandomWritesAndRandomStates) {
    std::mt19937 random;
    for (const int rate : {0, 5000, 44100}) {
        Ym2610Machine machine(0x100);
        ASSERT_TRUE(machine.start_sound(rate));
        Bytes state = save_machine_state();

        for (int round = 0; round < 100; ++round) {
            for (int write = 0; write < 300; ++write) {
                // Half of the values are 0, or hardly a sample would start inside this ROM.
                const int reg = (random() & 0x100) | random() % (write % 2 ? 0x30 : 0x100);
                ym2610_set(reg, random() % 2 ? 0 : random() & 0xff);
                ym2610_read_port(0, write);
                if (write % 16 == 0) machine.run_for(0.0005);
            }
            // States are loaded in even rounds only, so the writes of each odd round run on top of
            // a state made of random bytes.
            if (round % 2) continue;
            constexpr u8 extremes[] = {0x00, 0x00, 0x7f, 0x80, 0xff};
            // The header stays as it was, or the load would be refused before a single random byte
            // was used.
            for (u8& byte : std::span(state).subspan(state_header_size)) {
                // Rounds divisible by 4 draw from the extremes, where 0 is listed twice to come up
                // more often; the other even rounds take evenly spread bytes.
                byte = round % 4 ? static_cast<u8>(random()) : extremes[random() % std::size(extremes)];
            }
            ASSERT_TRUE(load_machine_state(state));
            machine.run_for(0.02);
        }
    }
}

}  // namespace
}  // namespace qova
