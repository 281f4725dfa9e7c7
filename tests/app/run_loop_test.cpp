// The run loop on scripted CPUs: resets, the watchdog and save states.
#include "app/run_loop.h"

#include <gmock/gmock.h>

#include "cpu/cpuintrf.h"
#include "cpu/watchdog.h"
#include "machine/requests.h"
#include "state/registry.h"
#include "support/bound_by_permissions.h"
#include "support/failing_reads.h"
#include "support/posted_message.h"
#include "support/scripted_board.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Runs cpu_run_loop() on scripted CPUs and watches it through two callbacks: the one called for
// each frame counts it and does the test's action, and machine_init notes the frame count at each
// reset. The first entry in resets_at is therefore 0, for the reset that starts a run. Resets and
// state requests made during a frame are only noted there, and the loop carries them out
// afterwards.
constexpr u32 work_ram = 0x100000;
constexpr u32 watchdog_port = 0x300000;

// Bank 1 can be read and written, but bank 2 appears only in the read map. That is what makes it
// ROM to the save state test.
constexpr MemoryReadRange read_map[] = {{work_ram, 0x1000ff, bank(1)}, {0x200000, 0x2000ff, bank(2)}};
constexpr MemoryWriteRange write_map[] = {{work_ram, 0x1000ff, bank(1)},
                                          {watchdog_port, watchdog_port + 1, watchdog_reset_write16}};

// These are globals because the callbacks that use them are lambdas without captures.
int frames_shown;
std::vector<int> resets_at;
std::function<void()> on_frame;
int last_frame;

class RunLoop : public ScriptedBoardTest {
protected:
    RunLoop() {
        board.cpu[0].cpu_clock = board.cpu[1].cpu_clock = 60'000;
        board.cpu[2] = board.cpu[1];
        board.cpu[0].memory_read = read_map;
        board.cpu[0].memory_write = write_map;
        board.machine_init = [] { resets_at.push_back(frames_shown); };
        machine.start();
    }

    // Runs until that many frames were shown, and does `action` in each.
    static void run(int frames, std::function<void()> action) {
        frames_shown = 0;
        resets_at.clear();
        last_frame = frames;
        on_frame = std::move(action);
        cpu_run_loop([] {
            ++frames_shown;
            on_frame();
            return frames_shown == last_frame;
        });
    }

    // The request is made in the first of two frames, so the loop still has a turn in which to
    // serve it before the run ends.
    static void request(StateAction action, char position) {
        run(2, [=] {
            if (frames_shown == 1) schedule_state_save_load(action, position);
        });
    }

    TempDirectory directory;
};

// Nothing happens in the first 199 frames, as the watchdog is armed only by its first write. The
// write in frame 210 restarts the count, so the reset comes at 389. Were it still armed after
// that, another would follow at 389 + 180 = 569, within the 600 frames.
TEST_F(RunLoop, TheWatchdogResetsAfter180UnfedFramesAndIsThenDisarmed) {
    run(600, [] {
        if (frames_shown == 200 || frames_shown == 210) cpunum_write_byte(0, watchdog_port, 0);
    });
    EXPECT_THAT(resets_at, ElementsAre(0, 209 + 180));
}

TEST_F(RunLoop, ResetsOnRequestAndEndsWhenTheProgramIsToQuit) {
    run(100, [] {
        if (frames_shown == 3) request_machine_reset();
        quit_requested = frames_shown == 5;
    });
    // The flag is global and would end the runs of later tests at once.
    quit_requested = false;
    EXPECT_THAT(resets_at, ElementsAre(0, 3));
    EXPECT_EQ(frames_shown, 5);
    // The frame counter starts again at the reset after frame 3, so frames 4 and 5 make it 2.
    EXPECT_EQ(cpu_get_current_frame(), 2);
}

TEST_F(RunLoop, AStateBringsBackEveryCpuAndTheRamBehindABankButNeverWritesRom) {
    // Static, because select_page captures nothing and is also handed to the state registry.
    static std::array<std::array<u8, 0x100>, 2> ram_pages;
    static u8 selected_page;
    const auto select_page = [] { memory_set_bank(1, ram_pages[selected_page]); };
    state_save_register_uint8("board", 0, "page", selected_page);
    // Loading the page number does not move the bank by itself, so this maps the saved page again.
    state_save_register_func_postload(select_page);
    std::vector<u8> rom(0x100, 0x11);
    memory_set_bank(2, rom);

    const auto set_all = [&](u8 page, u8 value) {
        selected_page = page;
        select_page();
        cpunum_write_byte(0, work_ram, value);
        for (int cpu : {0, 1, 2}) cpunum_set_reg(cpu, scripted_accumulator, value + cpu);
    };
    run(3, [&] {
        if (frames_shown == 1) {
            set_all(1, 10);
            schedule_state_save_load(StateAction::save, 'a');
        } else if (frames_shown == 2) {
            // Page 1 gets a new value and page 0 is left in the bank, so the load has to switch
            // pages before it restores the RAM. In the wrong order the 10 would land in page 0,
            // over the 30 that is expected to survive there.
            set_all(1, 20);
            set_all(0, 30);
            // Changed after the save: had the state held the ROM, the load would bring 0x11 back.
            rom[0] = 0x22;
            schedule_state_save_load(StateAction::load, 'a');
        }
    });

    EXPECT_EQ(selected_page, 1);
    EXPECT_EQ(cpunum_read_byte(0, work_ram), 10);
    EXPECT_THAT(ram_pages[0], testing::Contains(30));
    EXPECT_EQ(rom[0], 0x22);
    for (int cpu : {0, 1, 2}) EXPECT_EQ(cpunum_get_reg(cpu, scripted_accumulator), 10u + cpu);
    EXPECT_FALSE(take_posted_message());
}

TEST_F(RunLoop, ASaveOrLoadThatFailsSaysSo) {
    request(StateAction::load, 'b');
    EXPECT_EQ(posted_message(), "Error: Could not load from position b");

    // With a plain file of that name in the way, the directory for states cannot be made.
    write_file("sta", "a file where the directory should be");
    request(StateAction::save, 'b');
    EXPECT_EQ(posted_message(), "Error: Could not save to position b");
}

// A state that cannot be read may be whole: it is not called damaged, and the screen says why.
TEST_F(RunLoop, AStateThatCannotBeReadIsNotLoadedAndTheReasonIsTold) {
    static u8 value;
    state_save_register_uint8("board", 0, "value", value);
    const struct {
        const char* name;
        ReadFault fault;
        const char* reason;
    } cases[] = {
        {"WithoutMode", without_mode, "Permission denied"},
        {"FailingPartWay", failing_from(10), "Input/output error"},
    };
    for (const auto& [name, fault, reason] : cases) {
        SCOPED_TRACE(name);
        value = 1;
        request(StateAction::save, 'a');
        value = 2;
        // Both this and the permission bound sit in optionals, so that each can be lifted in the
        // middle of a case.
        std::optional<FailingFile> failing(std::in_place, "sta/bare-a.sta", fault);

        testing::internal::CaptureStderr();
        std::optional<BoundByPermissions> bound(std::in_place);
        request(StateAction::load, 'a');
        bound.reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "error: could not read sta/bare-a.sta: " + std::string(reason) + '\n');
        EXPECT_EQ(posted_message(), "Error: Could not load from position a: " + std::string(reason));
        // The load that failed part way must not have changed the machine: 2 is still there, not
        // the saved 1.
        EXPECT_EQ(value, 2);

        // With the fault gone the same file loads, which shows that the failed attempt did not
        // harm it.
        failing.reset();
        request(StateAction::load, 'a');
        EXPECT_EQ(value, 1);
        EXPECT_EQ(posted_message(), "");
    }
}

}  // namespace
}  // namespace qova
