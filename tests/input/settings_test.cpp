// The settings files: what they hold, the older formats, and damage.
#include <gmock/gmock.h>

#include "app/settings_files.h"
#include "input/coins.h"
#include "input/default_ports.h"
#include "input/input_rig.h"
#include "input/settings_records.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Saves changed input settings, starts again as a new run would, and checks what comes back, for
// good, older and damaged files. These seven entries form two ports: a button with a switch, and a
// paddle with its range. The fixture's restart restores the built-in state before it loads, so
// whatever differs afterwards came from the files. save_changes makes one change of each kind and
// saves them. Game settings and default keys lie in separate files, and a file that is refused
// must leave its built-in settings untouched.
constexpr PortDefinition game_ports[] = {
    port_start(),
    port_bit(0x01, active_low, IPT_BUTTON1),
    port_dip_switch(0x02, 0x02, "Free Play"),
    port_dip_setting(0x00, "On"),
    port_start(),
    port_bit(0xff, 0x80, IPT_PADDLE),
    port_analog_range(0x10, 0xf0, {25, 10}),
};

// Positions in default_port_table, whose order the key file relies on.
constexpr size_t button_row = 46;
constexpr size_t load_state_row = 24;
constexpr size_t paddle_right_row = 111;

// Goes through the program's own writer, so the words get the byte order of the settings files,
// high byte first.
Bytes words(std::initializer_list<u16> list) {
    SettingsWriter writer;
    for (const u16 word : list) writer.write_u16(word);
    return {writer.bytes().begin(), writer.bytes().end()};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SettingsFiles : public testing::Test {
protected:
    // The table is global, and the tests change it; later tests need the built-in keys back.
    ~SettingsFiles() override { default_port_table = built_in_; }

    // As a new run would. What it says on the console is kept in `console_`.
    bool restart(std::span<const PortDefinition> ports = game_ports) {
        // The table is reset before loading, because key records are matched against the built-in
        // keys.
        default_port_table = built_in_;
        // Drops the codes that were made for unknown host inputs, so a saved one must be made anew
        // from its host number.
        code_init();
        input_ports_open(ports);
        coin_records_restore({}, 0);
        // Captures just the loading, so the tests can compare the console output in full.
        testing::internal::CaptureStderr();
        // True when the game's file was read; trouble with the key file alone does not make it
        // false.
        const bool played_before = input_settings_load();
        console_ = testing::internal::GetCapturedStderr();
        return played_before;
    }

    void save_changes() {
        restart();
        default_port_table[button_row].seq = {KEY_Q, CODE_OR, input_code_for_os_joy(0x1203)};
        input_ports[1].seq = {KEY_Z, CODE_NOT, KEY_X};
        input_ports[2].default_value = 0;
        input_ports[5].type |= IPF_REVERSE;
        input_ports[6].type = AnalogTuning{200, 3}.to_type();
        coin_records_restore({1, 2, 3, 0x01020304}, 5);
        // Copied before saving, to be compared with what a later restart loads.
        changed_ports_ = input_ports;
        input_settings_save();
    }

    bool keys_are_built_in() const {
        // Compares the sequences alone; types and names are not looked at.
        return std::ranges::equal(default_port_table, built_in_, {}, &DefaultPort::seq, &DefaultPort::seq);
    }

    TempDirectory directory_;
    InputRig rig_;
    const DefaultPortTable built_in_ = default_port_table;
    std::vector<InputPort> changed_ports_;
    std::string console_;
};

TEST_F(SettingsFiles, KeepEveryChange) {
    EXPECT_FALSE(restart());
    save_changes();
    // Saving also puts the default keys back, so they do not carry over into the next game.
    EXPECT_TRUE(keys_are_built_in());

    EXPECT_TRUE(restart());
    EXPECT_EQ(input_ports, changed_ports_);
    // The host joystick input has to be looked up again, since restart cleared the codes made at
    // run time.
    EXPECT_EQ(default_port_table[button_row].seq,
              (InputSequence{KEY_Q, CODE_OR, input_code_for_os_joy(0x1203)}));
    EXPECT_THAT(coin_count, ElementsAre(1, 2, 3, 0x01020304));
    EXPECT_EQ(dispensed_tickets, 5u);
    // The button is up, which gives 0x01, and the saved switch setting is 0. With the built-in
    // setting this would read 0x03.
    EXPECT_EQ(read_input_port(0), 0x01);
    EXPECT_EQ(read_input_port(1), 0x80);
}

TEST_F(SettingsFiles, HaveTheirLayout) {
    const PortDefinition ports[] = {port_start(), port_bit(0x10, active_low, IPT_BUTTON1 | IPF_PLAYER2)};
    restart(ports);
    input_ports[1].seq = {KEY_B};
    dispensed_tickets = 9;
    input_settings_save();

    const Bytes start = words({0, 2, 0, 0, 0});
    // Type 0x1000f in two words, mask, default, the number of codes, and then the codes in two
    // words each. The last word of the code is added below: 0x8002 in the entry as defined, and 1,
    // which is B, in the entry as changed.
    const Bytes button = words({1, 0x000f, 0x10, 0xffff, 1, 0x1000});
    // After the signature and its version come the entry count, the entries as defined, the
    // current entries, four coin counts and the tickets.
    const Bytes expected = bytes_of("QOVACFG\x08") + words({0, 2}) + start + button + words({0x8002}) +
                           start + button + words({1}) + Bytes(16) + words({0, 9});
    Bytes game = read_file("cfg/bare.cfg");
    // Another 32 bytes end the file; this test checks their length and not what they hold.
    ASSERT_EQ(game.size(), expected.size() + 32);
    game.resize(expected.size());
    EXPECT_EQ(game, expected);

    Bytes keys = read_file("cfg/default.cfg");
    keys.resize(24);
    // A key record is a type followed by two sequences, the built-in one and the assigned one.
    // Nothing was reassigned here, so they are equal.
    EXPECT_EQ(keys, bytes_of("QOVADEF\x07") + words({0, 0x37, 1, 0x1000, 63, 1, 0x1000, 63}));
}

TEST_F(SettingsFiles, AnAssignmentReachesOnlyTheRowItWasMadeFor) {
    restart();
    // Load state takes the keys built in for the paddle while the paddle moves to M. A record
    // applied by its keys alone could land on the wrong row.
    default_port_table[load_state_row].seq = built_in_[paddle_right_row].seq;
    default_port_table[paddle_right_row].seq = {KEY_M};
    input_settings_save();
    restart();
    EXPECT_EQ(default_port_table[load_state_row].seq, built_in_[paddle_right_row].seq);
    EXPECT_EQ(default_port_table[paddle_right_row].seq, InputSequence{KEY_M});

    // In the oldest format. The second record was made against a key that is no longer the built-in one.
    write_file("cfg/default.cfg", bytes_of("QOVADEF\x04") +
                                      words({0, IPT_TILT, 0xff01 + KEY_T, 0, 0xff01 + KEY_U, 0}) +
                                      words({0, IPT_COIN1, 0xff01 + KEY_3, 0, 0xff01 + KEY_U, 0}));
    restart();
    // The tilt record names T as the built-in key, which still holds, so its U is taken. The coin
    // record names 3 where the table has 5, so it is ignored.
    EXPECT_EQ(port_type_default_seq(IPT_TILT), InputSequence{KEY_U});
    EXPECT_EQ(port_type_default_seq(IPT_COIN1), InputSequence{KEY_5});
}

TEST_F(SettingsFiles, OlderGameFilesAreRead) {
    const PortDefinition ports[] = {port_start(), port_bit(1, active_low, IPT_TILT)};
    // In this format an entry has no code count: type, mask and default are followed by two words
    // for keys and two for joysticks.
    const Bytes start = words({0, 2, 0, 0, 0, 0, 0, 0});
    const Bytes tilt = words({0, IPT_TILT, 1, 0xffff});
    write_file("cfg/bare.cfg", bytes_of("QOVACFG\x06") + words({0, 2}) + start + tilt +
                                   words({0xffff, 0, 0xffff, 0}) + start + tilt +
                                   words({0xff02, 0xff03, 0, 0}) + Bytes(20));
    restart(ports);
    // B and C come from the current entries. The default entries hold no key and serve to show
    // that the file fits the game.
    EXPECT_EQ(input_ports[1].seq, (InputSequence{KEY_B, KEY_C}));
}

TEST_F(SettingsFiles, OlderSequencesAreTranslated) {
    // Means A among the keys and JOY1_LEFT among the joystick inputs, so the place of a word
    // decides its meaning.
    const u16 a = 0xff01;
    // No value means that the record is refused, which differs from an empty sequence. Format 5
    // has one key and one joystick word, format 6 has two of each, format 7 has eight of each, and
    // format 8 has a count and double words. A zero ends its half. Sixteen filled words in format
    // 7 are refused, because joining the halves takes a CODE_OR and 17 codes exceed the limit of
    // 16.
    const struct {
        int format;
        Bytes record;
        std::optional<InputSequence> seq;
    } cases[] = {
        {5, words({0xff1b, 0xff01}), {{KEY_0, CODE_OR, JOY1_LEFT}}},
        {5, words({0xffff, 0xff28}), {{JOY4_BUTTON6}}},
        {5, words({0xfffd, 0xff01}), {{CODE_PREVIOUS}}},
        {5, words({0xff66, 0xffff}), {{KEY_CAPS_LOCK}}},
        {5, words({0xff68, 0xff2a}), {InputSequence{}}},
        {5, words({0x0123, 0}), {{input_code_for_os_key(0x123)}}},
        {6, words({0xfffc, a, a, 0}), {{CODE_NOT, KEY_A, CODE_OR, JOY1_LEFT}}},
        {7, words({a, 0, a, a, a, a, a, a, 0, a, a, a, a, a, a, a}), {{KEY_A}}},
        {7, words({a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a}), std::nullopt},
        {6, words({a, 0, a}), std::nullopt},
        {8, words({17}) + Bytes(17 * 4, 0x10), std::nullopt},
        {8, words({1, 0x7000, 0}), std::nullopt},
    };
    for (const auto& c : cases) {
        SettingsReader reader(c.record, c.format);
        const InputSequence seq = reader.read_seq();
        EXPECT_EQ(reader.failed() ? std::nullopt : std::optional(seq), c.seq) << "case " << &c - cases;
        // A record must be used up, including the words after a zero, or the next one would be
        // read from the wrong place.
        EXPECT_TRUE(reader.failed() || reader.rest().empty());
    }
}

TEST_F(SettingsFiles, EntriesThatNoMenuCanMakeAreRefused) {
    void (*const damages[])() = {
        [] { input_ports[1].type = IPT_END; },
        [] { input_ports[1].type = IPT_DIAL; },
        [] { input_ports[1].mask = 0xffff; },
        [] { input_ports[0].seq = {CODE_PREVIOUS}; },
        [] {
            input_ports[6].type = AnalogTuning{0, 10}.to_type();
        },
        [] { input_ports_default[2].default_value = 0; },  // the driver has changed since
    };
    for (const auto damage : damages) {
        restart();
        // A valid switch change and a coin count go into the same file as the bad entry, to show
        // that nothing of a refused file is applied.
        input_ports[2].default_value = 0;
        coin_count[0] = 3;
        damage();
        input_settings_save();

        EXPECT_FALSE(restart());
        EXPECT_THAT(console_, HasSubstr("cfg/bare.cfg was written for other ports;"));
        // restart has opened the ports afresh, so this also holds for the case that changed the
        // defaults before saving.
        EXPECT_EQ(input_ports, input_ports_default);
        EXPECT_EQ(coin_count[0], 0u);
    }
}

TEST_F(SettingsFiles, ADamagedFileIsReportedAndKeptAside) {
    save_changes();
    const Bytes game = read_file("cfg/bare.cfg");
    Bytes other_version = game;
    // Byte 7 is the version, right after the seven letters of the signature.
    other_version[7] = 9;
    Bytes wild_count = game;
    // Byte 8 is the top of the entry count: 7 becomes 0x80000007, or 2147483655. It must be
    // refused before anything is sized by it.
    wild_count[8] = 0x80;
    const struct {
        Bytes file;
        const char* trouble;
    } cases[] = {
        {{}, "is empty"},
        {bytes_of("\x93\x1f\xe0\x07\x55\xa2\x3c\x81\x0d\xf4"), "is not a settings file"},
        {other_version, "has version 9, which this program does not read"},
        {{game.begin(), game.begin() + 40}, "is cut short"},
        {wild_count, "holds 2147483655 port entries, where the game has 7"},
    };
    for (const auto& [file, trouble] : cases) {
        // Clears the damaged file kept by the case before; with it in place, this one would be
        // kept under another name.
        std::filesystem::remove_all("cfg");
        write_file("cfg/bare.cfg", file);
        EXPECT_FALSE(restart()) << trouble;
        EXPECT_EQ(console_, std::string("warning: cfg/bare.cfg ") + trouble +
                                "; it is kept as cfg/bare.cfg.damaged, and the built-in settings are used\n");
        EXPECT_EQ(input_ports, input_ports_default);
        EXPECT_EQ(read_file("cfg/bare.cfg.damaged"), file);

        // The next run reads the new file, and leaves the damaged one alone.
        input_settings_save();
        EXPECT_TRUE(restart());
        EXPECT_EQ(console_, "");
        EXPECT_EQ(read_file("cfg/bare.cfg.damaged"), file);
    }
}

TEST_F(SettingsFiles, ADamagedKeyFileIsReportedAndAnEarlierDamagedOneKept) {
    save_changes();
    Bytes keys = read_file("cfg/default.cfg");
    keys.resize(keys.size() - 3);
    write_file("cfg/default.cfg.damaged", "damaged before");
    write_file("cfg/default.cfg", keys);
    // The game's file is intact and still loads, so a broken key file does not cost the player the
    // game settings.
    EXPECT_TRUE(restart());
    EXPECT_EQ(console_,
              "warning: cfg/default.cfg is cut short; it is kept as cfg/default.cfg.damaged-2, and the "
              "built-in settings are used\n");
    EXPECT_TRUE(keys_are_built_in());
    EXPECT_EQ(read_text_file("cfg/default.cfg.damaged"), "damaged before");
    EXPECT_EQ(read_file("cfg/default.cfg.damaged-2"), keys);
}

TEST_F(SettingsFiles, AFileThatIsCutShortChangesNothing) {
    save_changes();
    const Bytes game = read_file("cfg/bare.cfg");
    const Bytes keys = read_file("cfg/default.cfg");
    // Stops short of the last 32 bytes, so each cut here takes away part of the ports or the
    // counts.
    for (size_t length = 0; length < game.size() - 32; ++length) {
        write_file("cfg/bare.cfg", std::span(game).first(length));
        // Takes off 1 to 7 bytes. A key record has at least 8, a type and two counts, so the last
        // one is always broken. The intact records before it must not be applied either.
        write_file("cfg/default.cfg", std::span(keys).first(keys.size() - 1 - length % 7));
        restart();
        ASSERT_EQ(input_ports, input_ports_default) << length;
        ASSERT_EQ(coin_count[0], 0u) << length;
        ASSERT_TRUE(keys_are_built_in()) << length;
    }
}

// Some of these are valid settings. The sanitizers watch what the rest do.
TEST_F(SettingsFiles, AnyDamagedByteLeavesWorkingPorts) {
    save_changes();
    const Bytes game = read_file("cfg/bare.cfg");
    for (size_t at = 0; at < game.size(); ++at) {
        for (const u8 byte : {0x00, 0x03, 0x36, 0xff}) {
            Bytes damaged = game;
            damaged[at] = byte;
            write_file("cfg/bare.cfg", damaged);
            restart();
            rig_.machine.run_frames(2);
            // Damage can turn into a valid setting for the button or the switch, so those two bits
            // may take either value; no other bit may be set.
            ASSERT_EQ(read_input_port(0) & ~0x03, 0) << at;
            ASSERT_EQ(read_input_port(1), 0x80) << at;
        }
    }
}

}  // namespace
}  // namespace qova
