// The setup menu and its pages, by their keys.
#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <optional>

#include "drivers/neogeo/memory_card.h"
#include "input/coins.h"
#include "input/port_values.h"
#include "support/bound_by_permissions.h"
#include "support/failing_reads.h"
#include "support/fake_osd.h"
#include "support/player.h"

namespace qova {
namespace {

// Walks through the setup menu by keys and checks the rows shown, the ports, and the files left on
// disk. Opening a page starts the game first, so a test that opens twice sees what was kept from
// one run to the next. Rows are found by their text, and a page's state, such as the chosen row or
// card number, carries over from one step to the next. The memory card tests also put files and
// read faults in the way and check that nothing is lost.
constexpr int player1_port = 0;
constexpr int dip_switch_port = 3;

class SetupMenu : public PlayerTest {
protected:
    void open(std::string_view page) {
        start();
        press(KEY_TAB);
        choose(page);
    }

    // Chooses a control's row, presses the key to record and waits long enough for the recording
    // to end. A second recording on the same row adds its key as an alternative, while Escape
    // cancels.
    void record(std::string_view label, InputCode key) {
        choose(label);
        press(key);
        wait(45);
    }

    // Holds a key for two frames and looks at bit 0 of the port, which is 0 while the control is
    // active. No frame runs between the release and the read, so the port still has the value of
    // the last held frame.
    bool moves_player1_up(InputCode key) {
        fake_osd.pressed = {key};
        wait(2);
        fake_osd.pressed = {};
        return (read_input_port(player1_port) & 1) == 0;
    }
};

TEST_F(SetupMenu, OffersWhatAppliesAndReopensWhereItWasLeft) {
    open("Dip Switches");
    go_to("Free Play");
    // Closing the whole menu from a page and opening it again leads back to the same page and row.
    press(KEY_TAB);
    EXPECT_FALSE(shows("Free Play"));
    press(KEY_TAB);
    EXPECT_TRUE(selects("Free Play"));

    press(KEY_ESC);
    EXPECT_TRUE(selects("Dip Switches") && shows("Memory Card"));
    EXPECT_FALSE(shows("Cheat") || shows("Analog") || shows("Calibrate"));
    // Leaving by this row forgets the place, and the menu opens at its first row.
    choose("Return to Game");
    press(KEY_TAB);
    EXPECT_TRUE(selects("Input (general)"));
    press(KEY_ESC);
    EXPECT_TRUE(running());
}

TEST_F(SetupMenu, KeysAndDipSwitchesLastIntoTheNextRun) {
    open("Input (this game)");
    record("P1 Up", KEY_P);
    // The key was taken by the recording, so it must not pause the game as well.
    EXPECT_FALSE(fake_osd.paused);
    record("P1 Up", KEY_U);
    EXPECT_TRUE(find("Key 15 or Key 20", 0, true));
    press(KEY_ESC);
    choose("Dip Switches");
    go_to("COMM Setting");
    press_times(KEY_RIGHT, 6);
    press(KEY_LEFT);
    EXPECT_TRUE(shows_row("COMM Setting", "3"));
    press(KEY_ESC);
    choose("Input (general)");
    record("Config Menu", KEY_M);

    // Starts the game anew; the recorded keys and the switch must come from what the first run
    // saved.
    start();
    // Bits 3 to 5 hold the setting, and 0x10 is the one shown as 3.
    EXPECT_EQ(read_input_port(dip_switch_port) & 0x38, 0x10);
    EXPECT_TRUE(moves_player1_up(KEY_U));
    // The recorded keys replace the default one.
    EXPECT_FALSE(moves_player1_up(KEY_UP));
    press(KEY_M);
    EXPECT_TRUE(shows("Return to Game"));
}

TEST_F(SetupMenu, CancelledRecordingClearsATypeButResetsAGamesControl) {
    open("Input (general)");
    record("Pause", KEY_ESC);
    EXPECT_TRUE(shows_row("Pause", "None"));
    press(KEY_ESC);
    choose("Input (this game)");
    record("P1 Up", KEY_U);
    // After a key has been recorded, cancelling brings back the game's default control, not an
    // empty one.
    record("P1 Up", KEY_ESC);
    EXPECT_TRUE(moves_player1_up(KEY_UP));
}

TEST_F(SetupMenu, InvalidDipSwitchGoesToItsFirstSetting) {
    // The default value 0x03 matches neither setting, so the row has nothing valid to show.
    constexpr PortDefinition ports[] = {port_start(), port_dip_switch(0x03, 0x03, "Lives"),
                                        port_dip_setting(0x01, "Three"), port_dip_setting(0x02, "Five")};
    game.port_definitions = ports;
    open("Dip Switches");
    EXPECT_TRUE(shows_row("Lives", "INVALID"));
    // The first press picks the first setting and the second has nowhere to go, so only the arrow
    // to the right remains.
    press_times(KEY_LEFT, 2);
    EXPECT_TRUE(shows_row("Lives", "Three") && shows("\x10") && !shows("\x11"));
    // The port definitions are a local of this test, so the game has to end before they go out of
    // scope.
    close_window();
}

TEST_F(SetupMenu, TunesAnalogControls) {
    game = idle_game("irrmaze");
    open("Analog Controls");
    press(KEY_RIGHT);
    go_to("Reverse");
    press(KEY_LEFT);
    go_to("Sensitivity");
    press_times(KEY_LEFT, 12);

    // A second run, which must find the values that the first one left.
    open("Analog Controls");
    EXPECT_TRUE(shows_row("Key/Joy Speed", "21") && shows_row("Reverse", "Off") &&
                shows_row("Sensitivity", "  1%"));
}

TEST_F(SetupMenu, CalibrationFollowsTheHostsPrompts) {
    fake_osd.calibration_prompts = {"Centre the stick", "Push it up"};
    open("Calibrate Joysticks");
    EXPECT_TRUE(shows("Centre the stick"));
    press(KEY_ENTER);
    EXPECT_TRUE(shows("Push it up"));
    press(KEY_ENTER);
    wait(1);
    EXPECT_TRUE(selects("Calibrate Joysticks"));
}

TEST_F(SetupMenu, BookkeepingShowsTheCounters) {
    open("Bookkeeping Info");
    EXPECT_FALSE(shows("Tickets"));
    // A coin counter at 0 is shown as NA, and the ticket row appears only once there are tickets.
    coin_records_restore({0, 12, 0, 0}, 7);
    coin_lockout_write(1, true);
    wait(1);
    EXPECT_TRUE(shows("Tickets dispensed: 7") && shows("Coin A: NA") && shows("Coin B: 12 (locked)"));
}

TEST_F(SetupMenu, HistoryWrapsPastAnOverlongWordAndScrollsToItsEnd) {
    // The percent signs must be shown as they stand and not be taken as a format. The word of 60
    // letters is wider than a line and has to be broken.
    std::string story = "Start %s%n " + std::string(60, 'x');
    for (int i = 0; i < 100; ++i) story += " words";
    write_file("history.dat", "$info=neogeo\n$bio\n" + story + " Finish\n\n$end\n");
    open("Game History");
    EXPECT_TRUE(shows("Start %s%n") && shows("xxx words") && !shows("Finish"));
    press_times(KEY_DOWN, 20);
    EXPECT_TRUE(shows("Finish") && shows("Return to Main Menu") && !shows("Start"));
    press(KEY_UP);
    EXPECT_FALSE(shows("Return to Main Menu"));

    press(KEY_ESC);
    std::filesystem::remove("history.dat");
    // The page reads the file each time it is entered, so its removal shows at once.
    press(KEY_ENTER);
    EXPECT_TRUE(shows("History not available"));
}

TEST_F(SetupMenu, MemoryCardStaysInWhenItCannotBeWritten) {
    // Chooses a row, checks the message and dismisses it with Enter, so that the next row can be
    // chosen.
    const auto expect_status = [this](std::string_view row, std::string_view status) {
        choose(row);
        EXPECT_TRUE(shows(status)) << status;
        press(KEY_ENTER);
    };
    open("Memory Card");
    // Left from card 000 wraps to 999, for which there is no file yet.
    press(KEY_LEFT);
    expect_status("Load Memory Card 999", "Failed To Load Memory Card!");
    expect_status("Create", "Memory Card Created OK!");
    expect_status("Create", "(It already exists ?)");
    expect_status("Load", "Load OK!");
    neogeo_memcard_write(0, 0x5a, 0xff00);

    // Card 999 can no longer be replaced, while card 0 could be loaded.
    write_file("memcard/MEMCARD.000", Bytes(2048));
    std::filesystem::remove("memcard/MEMCARD.999");
    // A directory with a file in it takes the card's place, so the card cannot be written there.
    write_file("memcard/MEMCARD.999/obstacle", "");
    press(KEY_RIGHT);
    // Another card may only go in once the current one has been saved. That fails here, so the
    // current card stays in with its changes.
    expect_status("Load Memory Card 000", "Failed To Save Memory Card!");
    expect_status("Eject", "Failed To Save Memory Card!");
    EXPECT_EQ(neogeo_memcard_number, 999);

    std::filesystem::remove_all("memcard/MEMCARD.999");
    expect_status("Eject", "Memory Card Ejected!");
    // The byte written before the failures reaches the file with the first save that succeeds.
    EXPECT_EQ(read_file("memcard/MEMCARD.999").at(0), 0x5a);
}

// Saving a card cuts or pads its file to a card's size, so nothing else is taken for one; and where there is
// no card, an eject says nothing.
TEST_F(SetupMenu, MemoryCardTakesOnlyAFileOfACardsSize) {
    namespace fs = std::filesystem;
    struct Case {
        std::string_view number;
        std::string_view reason;  // on the console; none for a card that loads
    };
    // Each pass moves on by one card, so the cases must stay in the order of their numbers,
    // starting at 001.
    const Case cases[] = {
        {"001", "memcard/MEMCARD.001: it is 0 bytes long, and a card is 2048"},
        {"002", "memcard/MEMCARD.002: it is 5 bytes long"},
        {"003", "memcard/MEMCARD.003: it is 2047 bytes long"},
        {"004", "memcard/MEMCARD.004: it is 2049 bytes long"},
        {"005", "memcard/MEMCARD.005: it is 16384 bytes long"},
        {"006", "memcard/MEMCARD.006: it is a directory"},
        {"007", "memcard/MEMCARD.007: Permission denied"},
        {"008", "memcard/MEMCARD.008: there is no such file"},
        {"009", ""},
    };
    // Also serves as the record of what each file must hold at the end. Card 006 becomes a
    // directory because a file is put inside it, and card 008 has no file.
    std::map<std::string, Bytes> files = {
        {"memcard/MEMCARD.001", {}},
        {"memcard/MEMCARD.002", Bytes(5, 'b')},
        {"memcard/MEMCARD.003", Bytes(2047, 'c')},
        {"memcard/MEMCARD.004", Bytes(2049, 'd')},
        {"memcard/MEMCARD.005", Bytes(16384, 'e')},
        {"memcard/MEMCARD.006/saved game", Bytes(2048, 'f')},
        {"memcard/MEMCARD.007", Bytes(2048, 'g')},
        {"memcard/MEMCARD.009", Bytes(2048, 'i')},
    };
    for (const auto& [path, bytes] : files) write_file(path, bytes);
    // Done after the files are written, as this one could not be opened for writing any more.
    fs::permissions("memcard/MEMCARD.007", fs::perms::none);

    std::optional<BoundByPermissions> bound(std::in_place);
    open("Memory Card");
    for (const auto& [number, reason] : cases) {
        SCOPED_TRACE(number);
        press(KEY_RIGHT);
        testing::internal::CaptureStderr();
        choose("Load Memory Card " + std::string(number));
        const std::string console = testing::internal::GetCapturedStderr();
        if (reason.empty()) {
            EXPECT_TRUE(shows("Load OK!"));
            EXPECT_EQ(console, "");
            neogeo_memcard_write(0, 'I', 0xff00);
            // Ejecting saves the card that loaded, so its expected content changes with the write;
            // the other files must stay as they were.
            files["memcard/MEMCARD.009"][0] = 'I';
        } else {
            EXPECT_TRUE(shows("Failed To Load Memory Card!"));
            EXPECT_THAT(console, testing::HasSubstr(reason));
        }
        press(KEY_ENTER);
        choose("Eject");
        // A card that failed to load must not count as inserted.
        EXPECT_TRUE(shows(reason.empty() ? "Memory Card Ejected!" : "No Memory Card Inserted!"));
        press(KEY_ENTER);
        EXPECT_TRUE(selects("Eject Memory Card"));
    }
    close_window();
    bound.reset();

    // Makes the file readable again for the comparison below.
    fs::permissions("memcard/MEMCARD.007", fs::perms::owner_read);
    for (const auto& [path, bytes] : files) EXPECT_EQ(read_file(path), bytes) << path;
    // A failed load must not create the file it did not find.
    EXPECT_FALSE(fs::exists("memcard/MEMCARD.008"));
}

// The file layer tells the console why it could not read the card's file; the menu does not say it again, but
// does at the next try.
TEST_F(SetupMenu, MemoryCardThatCannotBeReadIsToldOnceATry) {
    const struct {
        const char* path;
        ReadFault fault;
        const char* reason;
    } cases[] = {
        {"memcard/MEMCARD.010", without_mode, "Permission denied"},
        {"memcard/MEMCARD.011", failing_from(100), "Input/output error"},
    };
    const Bytes card(2048, 'c');
    std::optional<FailingFile> failing[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        write_file(cases[i].path, card);
        // The fault is put on after the file has been written and stays until the end of the
        // menu's part.
        failing[i].emplace(cases[i].path, cases[i].fault);
    }

    std::optional<BoundByPermissions> bound(std::in_place);
    open("Memory Card");
    for (const auto& [path, fault, reason] : cases) {
        SCOPED_TRACE(path);
        // The menu keeps the card that was chosen last.
        const std::string row = "Load Memory Card " + std::string(path).substr(std::strlen(path) - 3);
        // Steps through the numbers until the wanted card shows; the limit ends the search after
        // one full round.
        for (int card = 0; card < 1000 && !shows(row); ++card) press(KEY_RIGHT);
        // The first try has only the file layer's message, with "read", and the second only the
        // menu's, with "load". The whole output is compared, so a second line would fail the test.
        for (const char* verb : {"read", "load"}) {
            testing::internal::CaptureStderr();
            choose(row);
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      std::string("error: could not ") + verb + ' ' + path + ": " + reason + '\n');
            EXPECT_TRUE(shows("Failed To Load Memory Card!"));
            press(KEY_ENTER);
        }
    }
    close_window();
    bound.reset();
    // The faults must be lifted before the files can be read back, which shows that the failed
    // loads left them unchanged.
    for (std::optional<FailingFile>& file : failing) file.reset();

    for (const auto& [path, fault, reason] : cases) EXPECT_EQ(read_file(path), card) << path;
}

}  // namespace
}  // namespace qova
