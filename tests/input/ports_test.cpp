// Switches, sticks and coins, frame by frame, and the input log.
#include <gmock/gmock.h>

#include "files/open.h"
#include "input/coins.h"
#include "input/input_log.h"
#include "input/input_rig.h"
#include "machine/regions.h"
#include "options/run_options.h"
#include "support/log_capture.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Checks digital inputs by holding sets of keys and comparing port 0 after each update, then
// checks that an input log replays the same reads. A Step pairs the held keys with the expected
// value, and expect_steps runs a list of them through one rig. The log tests run the same scenario
// while recording, while playing back and live, and compare the reads. The log is reached through
// global file pointers, which must be set before the rig starts and cleared before the file goes
// away.
struct Step {
    std::set<u32> held;
    u16 value;
};

// One rig serves the whole list, so what an earlier step leaves behind, such as a toggle, a
// running impulse or the last stick direction, counts in the later ones. A test that needs a fresh
// state calls this again.
void expect_steps(const std::vector<PortDefinition>& definitions, const std::vector<Step>& steps) {
    InputRig rig(definitions);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(rig.update(steps[i].held), steps[i].value) << "step " << i;
    }
}

// Up, down, left and right are bits 1, 2, 4 and 8, and lie at entries 1 to 4, after the port
// start.
std::vector<PortDefinition> stick(u32 flags) {
    return {port_start(), port_bit(1, active_high, IPT_JOYSTICK_UP | flags),
            port_bit(2, active_high, IPT_JOYSTICK_DOWN | flags),
            port_bit(4, active_high, IPT_JOYSTICK_LEFT | flags),
            port_bit(8, active_high, IPT_JOYSTICK_RIGHT | flags)};
}

TEST(InputPorts, BitsFollowTheirKeys) {
    // At rest the port reads 0x25: the two active-low bits 0x01 and 0x04 are up, and the switch
    // adds its default 0x20. Pressing A sets 0x02, but 1 leaves 0x40 alone because that entry is
    // inactive. F2 and JOY3_UP are alternatives, so either one clears 0x04.
    expect_steps(
        {port_start(), port_bit(0x01, active_low, IPT_BUTTON1),
         port_bit(0x02, active_high, IPT_BUTTON1 | IPF_PLAYER2),
         port_bit(0x04, active_low, IPT_KEY_ASSIGNED, "Test"), port_keys(KEY_F2, JOY3_UP),
         port_dip_switch(0x30, 0x20, "Region"), port_dip_setting(0x10, "USA"),
         port_bit(0x40, active_high, IPT_START1 | IPF_INACTIVE), port_start(),
         port_bit(0xffff, active_low, IPT_UNKNOWN)},
        {{{}, 0x25}, {{JOY1_BUTTON1}, 0x24}, {{KEY_A, KEY_1}, 0x27}, {{KEY_F2}, 0x21}, {{JOY3_UP}, 0x21}});
}

TEST(InputPorts, SticksReachOnlyWhatARealOneCan) {
    // Opposite directions cancel: up and down drop out, and right alone leaves 8.
    expect_steps(stick(0), {{{KEY_UP, KEY_RIGHT}, 9}, {{KEY_UP, KEY_DOWN, KEY_RIGHT}, 8}});
    // A 4-way stick has no diagonals. Up with right keeps the direction that was held before, so
    // the same two keys give 1 after up and 8 after right.
    expect_steps(stick(IPF_4WAY), {{{KEY_UP}, 1},
                                   {{KEY_UP, KEY_RIGHT}, 1},
                                   {{KEY_RIGHT}, 8},
                                   {{KEY_UP, KEY_RIGHT}, 8},
                                   {{KEY_LEFT, KEY_RIGHT}, 0}});

    // With left moved to A, left and right still cancel, so the rule works on directions and not
    // on the keys behind them.
    InputRig rig(stick(0));
    input_ports[3].seq = {KEY_A};
    EXPECT_EQ(rig.update({KEY_A, KEY_RIGHT}), 0);
}

TEST(InputPorts, ImpulsesAndTogglesActOnFreshPresses) {
    const std::set<u32> on = {KEY_5};
    // An impulse lasts three updates whether or not the key stays down. The press in the third
    // update does not restart it, and still being held in the fourth is not a fresh press, so the
    // bit drops until the key has been let go and pressed again.
    expect_steps({port_start(), port_bit(1, active_high, IPT_COIN1 | port_impulse_bits(3))},
                 {{on, 1}, {{}, 1}, {on, 1}, {on, 0}, {{}, 0}, {on, 1}});
    // The bit flips when the key goes down; holding it or letting it go changes nothing.
    expect_steps({port_start(), port_bit(1, active_high, IPT_COIN1 | IPF_TOGGLE)},
                 {{on, 1}, {on, 1}, {{}, 1}, {on, 0}, {{}, 0}});
}

TEST(InputPorts, CheatsAndLockedCoinsDoNotRespond) {
    const PortDefinition ports[] = {port_start(), port_bit(1, active_high, IPT_COIN1),
                                    port_bit(2, active_high, IPT_COIN2 | IPF_CHEAT)};
    InputRig rig(ports);
    EXPECT_EQ(rig.update({KEY_5, KEY_6}), 1);
    run_options.cheat = true;
    coin_lockout_write(0, true);
    EXPECT_EQ(rig.update({KEY_5, KEY_6}), 2);
    // The option and the lockout are global and outlive the rig, so they are put back for the
    // tests that follow.
    run_options.cheat = false;
    coin_lockout_global_write(false);
}

TEST(InputPorts, AnEntryCanShareThePreviousOnesKeys) {
    // The second entry has no key of its own: CODE_PREVIOUS makes T drive both bits, 1 + 2 = 3.
    expect_steps({port_start(), port_bit(1, active_high, IPT_TILT),
                  port_bit(2, active_high, IPT_KEY_ASSIGNED), port_keys(CODE_PREVIOUS, CODE_NONE)},
                 {{{KEY_T}, 3}, {{}, 0}});
}

TEST(InputPorts, VblankBitsAreInvertedForItsLength) {
    const PortDefinition ports[] = {port_start(), port_bit(0x80, active_low, IPT_VBLANK)};
    InputRig rig(ports);
    // The active-low bit rests at 0x80. The update starts the vblank and flips it to 0, and the
    // end of the vblank flips it back.
    EXPECT_EQ(rig.update(), 0x00);
    input_ports_vblank_end();
    EXPECT_EQ(input_port_read_byte<0>(0), 0x80);
}

TEST(InputPorts, DefinitionsMustOpenAPort) {
    LogCapture log;
    // The stray first entry makes the whole list fail: the released tilt bit of the port that
    // follows would read 1, yet the port reads 0.
    expect_steps({port_bit(1, active_low, IPT_TILT), port_start(), port_bit(1, active_low, IPT_TILT)},
                 {{{}, 0}});
    EXPECT_THAT(log.text(), testing::HasSubstr("expecting PORT_START"));
}

TEST(Coins, CountOnTheRisingEdgeOfTheirOwnLine) {
    coin_records_restore({7, 0, 0, 0}, 0);
    for (const bool on : {true, true, false, true}) {
        coin_counter_write(0, on);
        coin_counter_write(4, on);
        coin_counter_write(-1, on);
    }
    EXPECT_THAT(coin_count, ElementsAre(9, 0, 0, 0));
}

TEST(InputLog, PlaysBackWhatWasRecordedAndThenTheLiveControls) {
    const PortDefinition ports[] = {port_start(), port_bit(0x8001, active_low, IPT_BUTTON3), port_start(),
                                    port_bit(0xff, 0x10, IPT_TRACKBALL_X), port_analog_range(0, 0, {50, 20})};
    const auto run = [&](bool touch_controls) {
        InputRig rig(ports);
        std::vector<u16> reads;
        for (int step = 0; step < 30; ++step) {
            fake_osd.pressed = {};
            if (touch_controls && step % 7 < 4) fake_osd.pressed = {KEY_SPACE, KEY_RIGHT};
            // Steps of 7 ms do not line up with the frames, so the trackball is read at varying
            // points within them, and playback must give back those in-between values too.
            rig.machine.run_for(0.007);
            reads.insert(reads.end(), {read_input_port(0), read_input_port(1)});
        }
        return reads;
    };

    TempDirectory directory;
    FileHandle log = osd_fopen("game", {}, FileKind::input_log, FileMode::write);
    input_record_file = log.get();
    const std::vector<u16> recorded = run(true);
    // The global only borrows the file that the handle owns, so it is cleared before the handle is
    // closed.
    input_record_file = nullptr;
    ASSERT_TRUE(osd_file_close(std::move(log)));

    // The first frame: twenty big-endian ports. Then the first read of the trackball.
    Bytes start(42);
    // Port 0 rests at 0x8001 and fills bytes 0 and 1; port 1 rests at 0x0010 and ends in byte 3.
    // The twenty words take 40 bytes, so the trackball read ends in byte 41.
    start[0] = 0x80;
    start[1] = 0x01;
    start[3] = start[41] = 0x10;
    const Bytes bytes = read_file("inp/game.inp");
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 42), start);

    log = osd_fopen("game", {}, FileKind::input_log);
    input_playback_file = log.get();
    EXPECT_EQ(run(false), recorded);
    // The log is not rewound, so this run starts at its end and has to use the live controls.
    const std::vector<u16> after_the_end = run(false);
    input_playback_file = nullptr;
    EXPECT_EQ(after_the_end, run(false));
    // Without this difference, a playback that ignored the log would pass as well.
    EXPECT_NE(after_the_end, recorded);
}

// Each frame: its twenty words, then two reads of the trackball, a word each.
TEST(InputLog, CutInsideAFramePlaysTheWholeFramesBeforeIt) {
    const PortDefinition ports[] = {port_start(), port_bit(0x8001, active_low, IPT_BUTTON3), port_start(),
                                    port_bit(0xff, 0x10, IPT_TRACKBALL_X), port_analog_range(0, 0, {50, 20})};
    constexpr int frames = 5;
    // That is 40 + 2 * 2 = 44 bytes. The updates below are made by hand so that each frame has
    // exactly two trackball reads.
    constexpr size_t frame_bytes = input_log_frame_size + 2 * sizeof(u16);
    using Reads = std::vector<std::array<u16, 3>>;  // port 0, then the two trackball reads
    const auto run = [&](const std::set<u32>& held) {
        InputRig rig(ports);
        Reads reads;
        for (int frame = 0; frame < frames; ++frame) {
            fake_osd.pressed = held;
            input_ports_update();
            reads.push_back({read_input_port(0), read_input_port(1), read_input_port(1)});
            input_ports_vblank_end();
        }
        return reads;
    };

    TempDirectory directory;
    FileHandle log = osd_fopen("game", {}, FileKind::input_log, FileMode::write);
    input_record_file = log.get();
    const Reads recorded = run({KEY_SPACE, KEY_RIGHT});
    input_record_file = nullptr;
    ASSERT_TRUE(osd_file_close(std::move(log)));
    // The rig's start gives a frame of its own.
    const Bytes whole = read_file("inp/game.inp");
    ASSERT_EQ(whole.size(), input_log_frame_size + frames * frame_bytes);
    const Reads live = run({});
    ASSERT_NE(live[3], recorded[3]);

    // Into the fourth frame: at an odd byte and on a word of its twenty, after them, and in its analog words.
    for (const size_t into_frame : {1u, 20u, 39u, 40u, 42u, 43u}) {
        // For example, 42 bytes into the fourth frame is 40 + 3 * 44 + 42 = 214.
        const size_t cut = input_log_frame_size + 3 * frame_bytes + into_frame;
        Reads expected(recorded.begin(), recorded.begin() + 3);
        // A frame's port words count only when the twenty are complete; a cut before byte 40 makes
        // the whole frame live.
        const bool fourth_played = into_frame >= input_log_frame_size;
        expected.push_back(fourth_played ? recorded[3] : live[3]);
        // The second trackball read needs 44 bytes and the first needs 42, so a cut at 43 plays
        // the first and takes the second from the live controls.
        if (into_frame < input_log_frame_size + 4) expected[3][2] = live[3][2];
        if (into_frame < input_log_frame_size + 2) expected[3][1] = live[3][1];
        expected.push_back(live[4]);

        const FileHandle cut_log = open_memory_file(Bytes(whole.begin(), whole.begin() + cut));
        input_playback_file = cut_log.get();
        EXPECT_EQ(run({}), expected) << "cut at byte " << cut;
        input_playback_file = nullptr;
    }
}

// Lives outside the test because the write handler captures nothing and could not reach a local
// variable.
int resets;

TEST(InputLog, AResetSwitchWorksFromTheLogAndNotFromTheKeys) {
    static constexpr MemoryReadRange read_map[] = {{0x0000, 0xffff, HANDLER_ROM}};
    static constexpr MemoryWriteRange write_map[] = {{0x0000, 0xffff, [](u32, u8) { ++resets; }}};
    // Z80 code that stores A at 0x8000 and halts. It writes once after each reset, so counting
    // writes counts resets.
    const Bytes write_once_and_halt = {0x32, 0x00, 0x80, 0x76};
    const PortDefinition ports[] = {port_start(), port_bit(1, active_low, IPT_TILT | IPF_RESETCPU)};

    BareMachine machine;
    machine.board.cpu[0] = {CPU_Z80, 100'000, read_map, write_map};
    std::ranges::copy(write_once_and_halt, machine.add_region(REGION_CPU1, 0x10000).begin());
    machine.start();
    code_init();
    input_ports_open(ports);
    const auto resets_after_frames = [&](int frames) {
        resets = 0;
        for (int frame = 0; frame < frames; ++frame) {
            input_ports_update();
            machine.run_frames(1);
        }
        return resets;
    };
    // Lets the program finish its run from power-on, so that its write is not counted below.
    machine.run_frames(1);

    fake_osd.pressed = {KEY_T};
    // T stays down for three frames but resets once, so it is the press that counts and not the
    // hold.
    EXPECT_EQ(resets_after_frames(3), 1);

    Bytes frames(5 * 40);
    // Byte 1 of a 40-byte frame is the low byte of port 0, where 1 means released. T is still held
    // here, yet the count follows the two presses in the log.
    frames[1] = frames[3 * 40 + 1] = 1;  // released, pressed, pressed, released, pressed
    const FileHandle log = open_memory_file(frames);
    input_playback_file = log.get();
    input_ports_rest();
    EXPECT_EQ(resets_after_frames(5), 2);
    input_playback_file = nullptr;
}

}  // namespace
}  // namespace qova
