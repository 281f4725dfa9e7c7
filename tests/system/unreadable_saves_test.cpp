// A file of the player's that is there but cannot be read, by a failing disk or a mode that keeps the user
// out: the run says so at the start, goes on as it does without the file, and at the end leaves it as it was
// and says why, with status 1.
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <optional>
#include <sstream>

#include "support/failing_reads.h"
#include "system/demo_run.h"

namespace qova {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr const char* io_error = "Input/output error";
constexpr const char* denied = "Permission denied";

constexpr fs::perms usual_mode = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms write_only = fs::perms::owner_write;
constexpr fs::perms no_mode = fs::perms::none;

// How one file is made unreadable for a run.
struct Unreadable {
    const char* name;
    const char* path;
    fs::perms mode;
    long long failing_from;  // -1: every read succeeds
    const char* reason;
};

std::string read_failure_line(const Unreadable& file) {
    return std::string("error: could not read ") + file.path + ": " + file.reason + "\n";
}

std::string not_saved_line(const Unreadable& file) {
    return std::string("error: could not save ") + file.path + ": it could not be read (" + file.reason +
           "), so it is kept as it was\n";
}

// Its bytes, and the inode that a file written anew in its place would not have, however alike the bytes.
std::pair<Bytes, ino_t> contents_and_inode(const char* path) {
    struct stat status = {};
    stat(path, &status);
    return {read_file(path), status.st_ino};
}

std::vector<std::string> lines_about(std::string_view subject, const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.find(subject) != line.npos) lines.push_back(line);
    }
    return lines;
}

// From the title on.
void earn_points(DemoRun& run) {
    run.insert_card();
    run.take_off();
    run.wait(20);
}

// What a run that ends at the title shows there, and its output.
struct RunOutcome {
    Process::Outcome outcome;
    u32 title = 0;
};

class UnreadableSaves : public testing::Test {
protected:
    UnreadableSaves() {
        // From here on, what root starts is bound by permissions like anyone else.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH);
        write_file("probe", "");
        fs::permissions("probe", no_mode);
        permissions_bind_ = Process("cat probe").finish().status != 0;
    }

    void TearDown() override {
        if (skipped_modes_)
            GTEST_SKIP() << "permissions stop nothing here: only the failing reads were tried";
    }

    // Leaves one file of each kind, from a run in which nothing went wrong.
    static void play_a_good_run() {
        DemoRun run;
        run.wait_for_title();
        earn_points(run);
        run.quit();
    }

    // False where permissions would not stop the program from reading the file.
    bool can_make_unreadable(const Unreadable& file) {
        if (file.mode == usual_mode || permissions_bind_) return true;
        skipped_modes_ = true;
        return false;
    }

    // A run that plays and quits while the file cannot be read.
    static RunOutcome run_without(const Unreadable& file) {
        fs::permissions(file.path, file.mode);
        const std::string fault =
            file.failing_from < 0 ? "" : failing_read_environment(file.path, file.failing_from);
        DemoRun run("demo -log", {.environment = fault});
        run.wait_for_title();
        const u32 title = run.picture_hash();
        earn_points(run);
        run.hold(SDL_SCANCODE_ESCAPE);
        RunOutcome outcome = {run.finish(), title};
        fs::permissions(file.path, usual_mode);
        return outcome;
    }

    // Told when it is read and when it would be saved, and kept as it was. What the run shows at the title.
    std::optional<u32> expect_told_and_kept(const Unreadable& file) {
        if (!can_make_unreadable(file)) return std::nullopt;
        const auto before = contents_and_inode(file.path);
        EXPECT_FALSE(before.first.empty());
        const auto [outcome, title] = run_without(file);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, HasSubstr(read_failure_line(file)));
        EXPECT_THAT(outcome.output, HasSubstr(not_saved_line(file)));
        EXPECT_TRUE(contents_and_inode(file.path) == before);
        return title;
    }

    TempDirectory directory;

private:
    bool permissions_bind_ = false;
    bool skipped_modes_ = false;
};

constexpr Unreadable backup_ram_files[] = {
    {"FailingHalfWay", "nvram/demo.nv", usual_mode, 4096, io_error},
    {"WriteOnly", "nvram/demo.nv", write_only, -1, denied},
    {"NoMode", "nvram/demo.nv", no_mode, -1, denied},
};

// The title shows the best score that backup RAM holds, which a read that fails half way has already passed.
// No high-score table is kept here: the last score, which it restores, would be the best on the title too.
u32 title_without_backup_ram() {
    fs::rename("nvram/demo.nv", "kept.nv");
    DemoRun run;
    run.wait_for_title();
    const u32 title = run.picture_hash();
    run.quit();
    fs::rename("kept.nv", "nvram/demo.nv");
    return title;
}

TEST_F(UnreadableSaves, BackupRamIsKeptAndTheRunStartsAsWithout) {
    play_a_good_run();
    ASSERT_EQ(fs::file_size("nvram/demo.nv"), 8192u);
    ASSERT_THAT(best_score_in("nvram/demo.nv"), testing::Optional(testing::Gt(0u)));
    const u32 without = title_without_backup_ram();
    for (const Unreadable& file : backup_ram_files) {
        SCOPED_TRACE(file.name);
        const std::optional<u32> title = expect_told_and_kept(file);
        if (title) {
            EXPECT_EQ(*title, without);
        }
    }
}

// The score, and then its high half again: a table of two ranges, which a read can cut between them.
constexpr const char* two_range_database = "demo:\n0:100000:6:00:03\n0:100000:2:00:00\n";
constexpr long long second_range_line = 23;

constexpr Unreadable high_score_files[] = {
    {"FailingHalfWay", "hi/demo.hi", usual_mode, 2, io_error},
    {"WriteOnly", "hi/demo.hi", write_only, -1, denied},
    {"NoMode", "hi/demo.hi", no_mode, -1, denied},
};

// Half a table would put the scores where the game does not keep them, and be saved over the whole one.
constexpr Unreadable databases[] = {
    {"DatabaseFailingAtALine", "hiscore.dat", usual_mode, second_range_line, io_error},
    {"DatabaseFailingInALine", "hiscore.dat", usual_mode, second_range_line + 5, io_error},
};

TEST_F(UnreadableSaves, HighScoresAreKept) {
    write_file("hiscore.dat", two_range_database);
    play_a_good_run();
    ASSERT_EQ(fs::file_size("hi/demo.hi"), 8u);
    for (const Unreadable& file : high_score_files) {
        SCOPED_TRACE(file.name);
        expect_told_and_kept(file);
    }

    const auto table = contents_and_inode("hi/demo.hi");
    for (const Unreadable& database : databases) {
        SCOPED_TRACE(database.name);
        const auto [status, output] = run_without(database).outcome;
        EXPECT_EQ(status, 1);
        EXPECT_THAT(output, HasSubstr(read_failure_line(database)));
        EXPECT_THAT(output, Not(HasSubstr("could not save")));
        EXPECT_THAT(lines_about("hiscore.dat", read_text_file("error.log")),
                    ElementsAre("could not read hiscore.dat: Input/output error",
                                "hiscore.dat could not be read whole, so no high scores of demo are kept"));
        EXPECT_TRUE(contents_and_inode("hi/demo.hi") == table);
    }
}

constexpr Unreadable settings_files[] = {
    {"FailingHalfWay", "cfg/demo.cfg", usual_mode, 100, io_error},
    {"WriteOnly", "cfg/demo.cfg", write_only, -1, denied},
    {"NoMode", "cfg/demo.cfg", no_mode, -1, denied},
    {"KeysFailingHalfWay", "cfg/default.cfg", usual_mode, 100, io_error},
    {"KeysWriteOnly", "cfg/default.cfg", write_only, -1, denied},
};

// They are not damaged either, and are not set aside as if they were.
TEST_F(UnreadableSaves, SettingsAreKept) {
    play_a_good_run();
    for (const Unreadable& file : settings_files) {
        SCOPED_TRACE(file.name);
        ASSERT_GT(fs::file_size(file.path), 100u);
        expect_told_and_kept(file);
        EXPECT_FALSE(fs::exists(std::string(file.path) + ".damaged"));
    }
}

// Behind a settings file that cannot be opened, the same name in cfg.zip is read. When that one is damaged,
// it is the one set aside, and the player's file is kept where the next run finds it.
constexpr Unreadable settings_behind_damaged_ones[] = {
    {"WriteOnly", "cfg/demo.cfg", write_only, -1, denied},
    {"NoMode", "cfg/demo.cfg", no_mode, -1, denied},
    {"KeysNoMode", "cfg/default.cfg", no_mode, -1, denied},
};

TEST_F(UnreadableSaves, DamagedSettingsBehindThemAreTheOnesSetAside) {
    play_a_good_run();
    fs::create_directory("cfg.zip");
    for (const Unreadable& file : settings_behind_damaged_ones) {
        SCOPED_TRACE(file.name);
        const std::string damaged = "cfg.zip/" + fs::path(file.path).filename().string();
        write_file(damaged, "JUNK");
        expect_told_and_kept(file);
        if (!can_make_unreadable(file)) continue;
        EXPECT_EQ(read_text_file(damaged + ".damaged"), "JUNK");
        EXPECT_FALSE(fs::exists(std::string(file.path) + ".damaged"));
        fs::remove(damaged + ".damaged");
    }
}

}  // namespace
}  // namespace qova
