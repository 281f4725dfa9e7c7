// However a run ends, the player's files are saved; and when they cannot be, the earlier ones stay whole and
// the player is told.
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/prctl.h>

#include <csignal>
#include <map>

#include "base/bits.h"
#include "support/full_disk.h"
#include "system/demo_run.h"
#include "system/high_scores.h"

namespace qova {
namespace {

namespace fs = std::filesystem;
using testing::Gt;
using testing::HasSubstr;
using testing::Optional;

// The table is six bytes, of which the first four are the score, high byte first: 00 00 15 00 and
// two more give 0x1500. A file of another size gives no score.
std::optional<u32> high_score() {
    const Bytes file = read_file("hi/demo.hi");
    return file.size() == 6 ? std::optional(load_be<u32>(file.data())) : std::nullopt;
}

// Waits for the title by itself, so it is called on a run that has just been started. The callers
// check that the score has risen above zero.
void earn_points(DemoRun& run, int frames = 20) {
    run.wait_for_title();
    run.insert_card();
    run.take_off();
    run.wait(frames);
}

class Saves : public testing::Test {
protected:
    // The directory member is built before this body runs, so the database is written inside the
    // temporary directory.
    Saves() { write_hiscore_database(); }

    TempDirectory directory;
};

// Somewhere the player may be when the run ends, and the key that leads there from the game.
struct Place {
    const char* name;
    SDL_Scancode key;
    const char* text;  // that shows there
    // Whether two frames in a row show the same picture. Where the text is empty, this is what
    // tells that the key took effect.
    bool stands_still;
};

constexpr Place places[] = {
    {"Game", SDL_SCANCODE_UP, "", false},
    {"Pause", SDL_SCANCODE_P, "", true},
    {"Menu", SDL_SCANCODE_TAB, "Return to Game", false},
    {"PositionPrompt", SDL_SCANCODE_F7, "Select position", true},
    {"GraphicsViewer", SDL_SCANCODE_F4, "", true},
};

class SavesFrom : public Saves, public testing::WithParamInterface<std::tuple<Place, bool>> {};

// Goes to the place, makes sure of being there, ends the run from outside and then looks at each
// file that should have been saved.
TEST_P(SavesFrom, AreMadeWhenTheRunIsEndedFromOutside) {
    const auto& [place, by_signal] = GetParam();
    DemoRun run;
    earn_points(run);
    run.press(place.key);
    ASSERT_TRUE(run.shows(place.text));
    // Hashes one frame apart: equal in Pause, different in Menu, where the picture goes on
    // changing. Ending the run from the wrong place would prove nothing about this one.
    const u32 picture = run.picture_hash();
    run.wait(1);
    ASSERT_EQ(run.picture_hash() == picture, place.stands_still);

    if (by_signal) {
        run.process().signal(SIGTERM);
    } else {
        run.close_window();
    }
    const auto [status, output] = run.finish();
    EXPECT_EQ(status, 0) << output;

    // Backup RAM, the memory card and the high-score table are written separately, so they are
    // held to the same score.
    const std::optional<u32> score = best_score_in("nvram/demo.nv");
    EXPECT_THAT(score, Optional(Gt(0u)));
    EXPECT_EQ(best_score_in("memcard/MEMCARD.000"), score);
    EXPECT_EQ(high_score(), score);
    EXPECT_THAT(read_text_file("cfg/demo.cfg"), testing::StartsWith("QOVACFG"));
    EXPECT_THAT(read_text_file("cfg/default.cfg"), testing::StartsWith("QOVADEF"));
}

// Five places by two ways of ending make ten runs. Pause with true is named PauseBySigterm, with
// false PauseByClosingTheWindow.
INSTANTIATE_TEST_SUITE_P(, SavesFrom, testing::Combine(testing::ValuesIn(places), testing::Bool()),
                         [](const auto& test) {
                             const std::string place = std::get<Place>(test.param).name;
                             return place + (std::get<bool>(test.param) ? "BySigterm" : "ByClosingTheWindow");
                         });

TEST_F(Saves, HighScoreComesBackInTheNextRun) {
    DemoRun first;
    earn_points(first);
    first.quit();
    const std::optional<u32> score = high_score();
    ASSERT_THAT(score, Optional(Gt(0u)));

    // The game takes a score that it finds in its RAM for the best one.
    fs::remove_all("nvram");
    // This run earns nothing, so the score in its new backup RAM has to come from what the first
    // one left.
    DemoRun second;
    second.wait_for_title();
    second.quit();
    EXPECT_EQ(best_score_in("nvram/demo.nv"), score);
}

TEST_F(Saves, HighScoreIsNotSavedAfterACheat) {
    write_file("cheat.dat", "demo:0:100002:10:000:Head start\n");
    // Started with -cheat as well, to show that having cheats on offer does not keep a score from
    // being saved; switching one on does.
    DemoRun honest("demo -cheat");
    earn_points(honest);
    honest.quit();
    const std::optional<u32> score = high_score();
    ASSERT_THAT(score, Optional(Gt(0u)));

    DemoRun cheating("demo -cheat");
    cheating.wait_for_title();
    cheating.press(SDL_SCANCODE_TAB);
    cheating.choose("Cheat");
    cheating.choose("Enable/Disable");
    cheating.press(SDL_SCANCODE_RIGHT);
    // Gives the cheat frames in which to change the RAM before it is switched off.
    cheating.wait(2);

    // Switching it off again is no way around.
    cheating.press(SDL_SCANCODE_LEFT);
    cheating.close_window();
    EXPECT_EQ(cheating.finish().status, 0);
    // The cheat puts hexadecimal 10 into the third byte of the score, which is worth 0x1000. From
    // an honest 0x50, backup RAM ends at 0x1050 while hi/demo.hi stays at 0x50.
    EXPECT_EQ(best_score_in("nvram/demo.nv"), 0x1000 + *score);
    EXPECT_EQ(high_score(), score);
}

// Path and bytes of each regular file below the current directory, so that comparing two such maps
// finds files added, removed or changed. Empty folders are not noticed.
std::map<std::string, Bytes> all_files() {
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        if (entry.is_regular_file()) files[entry.path()] = read_file(entry.path());
    }
    return files;
}

// Starts with one file of each kind, from a run in which nothing went wrong.
class FailingSaves : public Saves {
protected:
    FailingSaves() {
        DemoRun run;
        earn_points(run);
        run.save_state(SDL_SCANCODE_A);
        run.press(SDL_SCANCODE_F12);
        run.quit();
    }

    // No file is changed, none is added, and each failure is reported: on the screen while there is one.
    void expect_every_save_to_fail(DemoRun& run, const std::string& reason) {
        // Taken before this run tries its first save, so it holds what the good run of the
        // constructor left.
        const auto earlier_files = all_files();
        // Longer than the 20 frames of the good run, so that a state saved after all would differ
        // from the earlier one.
        earn_points(run, 60);
        run.save_state(SDL_SCANCODE_A);
        EXPECT_TRUE(run.shows("Could not save to position a"));
        run.press(SDL_SCANCODE_F12);
        EXPECT_TRUE(run.shows("Could not save demo0000.png"));
        run.press(SDL_SCANCODE_TAB);
        run.choose("Memory Card");
        run.choose("Eject");
        EXPECT_TRUE(run.shows("Failed To Save Memory Card!"));

        run.close_window();
        const auto [status, output] = run.finish();
        EXPECT_EQ(status, 1);
        // The output names the saves tried during play as well as those made at the end, each with
        // the system's reason.
        for (const std::string path : {"sta/demo-a.sta", "snap/demo0000.png", "memcard/MEMCARD.000",
                                       "nvram/demo.nv", "hi/demo.hi", "cfg/demo.cfg", "cfg/default.cfg"}) {
            EXPECT_THAT(output, HasSubstr("could not save " + path + ": " + reason));
        }
        // EXPECT_EQ would print the bytes of all the files on a failure.
        EXPECT_TRUE(all_files() == earlier_files);
    }
};

// The program inherits the limit, and the test itself goes on without it.
DemoRun run_on_a_full_disk(const std::string& arguments) {
    // The returned run is constructed before disk goes out of scope, so the program starts under
    // the limit and the limit is lifted afterwards.
    const FullDisk disk(4);
    return DemoRun(arguments);
}

TEST_F(FailingSaves, OnAFullDisk) {
    DemoRun run = run_on_a_full_disk("demo");
    // The full disk is played by a limit on the size of files, hence this reason and not the one
    // for a device without space.
    expect_every_save_to_fail(run, "File too large");
}

TEST_F(FailingSaves, OfARecordingOnAFullDisk) {
    write_file("inp/flight.inp", "an earlier recording");
    DemoRun run = run_on_a_full_disk("demo -record flight");
    run.wait_for_title();
    run.close_window();
    const auto [status, output] = run.finish();
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, HasSubstr("could not save inp/flight.inp"));
    EXPECT_EQ(read_text_file("inp/flight.inp"), "an earlier recording");
}

// The write permission of a folder governs creating, renaming and removing what is in it, not
// writing into a file that exists. Only folders directly below the current one are changed.
void allow_writing_in_folders(fs::perm_options add_or_remove) {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        if (entry.is_directory()) fs::permissions(entry, fs::perms::owner_write, add_or_remove);
    }
}

TEST_F(FailingSaves, InFoldersThatCannotBeWritten) {
    // From here on, what root starts is bound by permissions like anyone else.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    // Comes after the good run, which needed to write. The permission is given back at the end,
    // since an ordinary user could not otherwise remove the files in these folders.
    allow_writing_in_folders(fs::perm_options::remove);
    if (Process("touch nvram/probe").finish().status == 0) GTEST_SKIP() << "permissions stop nothing here";

    DemoRun run;
    expect_every_save_to_fail(run, "Permission denied");
    allow_writing_in_folders(fs::perm_options::add);
}

}  // namespace
}  // namespace qova
