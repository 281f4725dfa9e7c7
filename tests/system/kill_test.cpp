// SIGKILL in the middle of saving. A running game is copied with fork for each trial, and the copy is traced
// and killed at a random one of its system calls, the only moments at which a file can change.
#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <limits>
#include <map>
#include <random>

#include "drivers/neogeo/memory_card.h"
#include "files/directories.h"
#include "support/running_game.h"
#include "system/high_scores.h"

namespace qova {
namespace {

constexpr int trials = 200;
constexpr int frame_of_trials = 30;
constexpr int untraceable = 77;

constexpr const char* card_file = "memcard/MEMCARD.000";
constexpr const char* saved_files[] = {"sta/demo-a.sta", "hi/demo.hi",      "nvram/demo.nv",
                                       card_file,        "cfg/default.cfg", "cfg/demo.cfg"};

const Bytes old_contents(3000, 'o');

// Also clears away the temporary file that a killed run leaves.
void restore_old_files() {
    for (const std::filesystem::path path : saved_files) {
        std::filesystem::remove_all(path.parent_path());
    }
    for (const char* path : saved_files) write_file(path, old_contents);
}

// Lets the copy go on until it has entered or left a system call that many times, and kills it there. Gives
// the count that it reached, or nothing where tracing is forbidden.
std::optional<int> kill_after(pid_t copy, int stops) {
    int status = 0;
    for (int count = 0;; ++count) {
        waitpid(copy, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == untraceable) return std::nullopt;
        if (!WIFSTOPPED(status)) return count;
        if (count < stops) {
            ptrace(PTRACE_SYSCALL, copy, nullptr, nullptr);
        } else {
            kill(copy, SIGKILL);
        }
    }
}

class Killed : public testing::Test {
protected:
    // In the copy, this gives 0 and the game goes on to save a state and end.
    pid_t copy_game() {
        restore_old_files();
        const pid_t copy = fork();
        if (copy < 0) std::abort();
        if (copy == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) std::_Exit(untraceable);
            is_copy = true;
            schedule_state_save_load(StateAction::save, 'a');
            std::raise(SIGSTOP);
        }
        return copy;
    }

    void run_trials() {
        const pid_t spared = copy_game();
        if (is_copy) return;
        const std::optional<int> all_stops = kill_after(spared, std::numeric_limits<int>::max());
        if (!all_stops) GTEST_SKIP() << "a process cannot be traced here";
        for (const char* path : saved_files) new_contents[path] = read_file(path);

        std::mt19937 random(1);
        for (int trial = 0; trial < trials; ++trial) {
            const pid_t copy = copy_game();
            if (is_copy) return;
            const int stops = random() % *all_stops;
            kill_after(copy, stops);
            check_files(stops);
        }
        for (const char* path : saved_files) {
            EXPECT_GT(times_old[path], 0) << "no kill came before " << path << " was saved";
            EXPECT_LT(times_old[path], trials) << "no kill came after " << path << " was saved";
        }
    }

    void check_files(int stops) {
        for (const char* path : saved_files) {
            const Bytes contents = read_file(path);
            times_old[path] += contents == old_contents;
            EXPECT_TRUE(contents == old_contents || contents == new_contents[path])
                << path << " has " << contents.size() << " bytes after " << stops << " stops";
        }
    }

    TempDirectory directory;
    bool is_copy = false;
    std::map<std::string, Bytes> new_contents;
    std::map<std::string, int> times_old;
};

// As the menu inserts it.
void insert_card() {
    ASSERT_TRUE(neogeo_memcard_load(0));
    neogeo_memcard_inserted = true;
    neogeo_memcard_number = 0;
}

TEST_F(Killed, WhileSavingLeavesEachFileOldOrNew) {
    set_rom_path(QOVA_DEMO_ROMS);
    write_hiscore_database();
    const Bytes player_card(2048, 'c');
    write_file(card_file, player_card);
    EXPECT_TRUE(run_game_while(*game_list.front(), [this](int frame) {
        if (frame == 1) insert_card();
        if (frame == frame_of_trials) run_trials();
        return frame <= frame_of_trials;
    }));
    if (is_copy) std::_Exit(EXIT_SUCCESS);
    EXPECT_EQ(new_contents[card_file], player_card);
}

}  // namespace
}  // namespace qova
