// Whole runs of a board that has a screen and battery-backed memory, but nothing to execute.
#include "app/life_cycle.h"

#include <gmock/gmock.h>

#include "app/configuration.h"
#include "files/disk.h"
#include "machine/machine.h"
#include "options/run_options.h"
#include "support/running_game.h"
#include "support/temp_directory.h"
#include "support/zip_writer.h"
#include "video/alpha.h"
#include "video/palette.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays a made-up game from start to end and checks what it asked of the system and the driver.
// The board's callbacks append to `calls`, while fake_osd holds the display settings and frame
// count, and can be told to fail. These and run_options are globals that outlive a run, so
// start_afresh() has to come before a test sets up its own changes. Files stay in the temporary
// directory between runs, which is how a later run can find what an earlier one saved.
constexpr PortDefinition ports[] = {port_start(), port_bit(0x01, active_low, IPT_BUTTON1)};

// What the life cycle asked of the driver.
std::vector<std::string> calls;

bool video_start() {
    calls.push_back("video start");
    return true;
}

// A null `file` on loading means that there is no saved memory yet; the log keeps that apart from
// a real load.
void nvram_handler(FakeFileHandle* file, bool write) {
    calls.push_back(write ? "save" : file ? "load" : "load nothing");
    if (write) osd_file_write(*file, "battery");
}

class LifeCycle : public testing::Test {
protected:
    LifeCycle() { start_afresh(); }

    // Leaves the files on disk alone, so a test can call it between two runs to forget everything
    // but what was saved.
    void start_afresh() {
        calls.clear();
        fake_osd = {};
        run_options = {};
        board = {
            .frames_per_second = 60,
            .machine_init = [] { calls.push_back("reset"); },
            .screen_width = 400,
            .screen_height = 300,
            .visible_area = {8, 327, 16, 239},
            .color_count = 16,
            .video_start = video_start,
            .video_stop = [] { calls.push_back("video stop"); },
            .nvram_handler = nvram_handler,
        };
        game = {.short_name = "plain", .machine = &board, .port_definitions = ports};
        game.driver_init = [] { calls.push_back("init"); };
    }

    // The callback refuses to go on the first time it is asked, which ends the run as a played
    // game, unlike decline().
    bool play_one_frame() {
        return run_game_while(game, [](int) { return false; });
    }

    // Presses Escape at the first page.
    bool decline() {
        fake_osd.pressed = {KEY_ESC};
        return emulate_game(game);
    }

    TempDirectory directory;
    MachineRecord board;
    GameRecord game;
};

// Without VIDEO_RGB_DIRECT the depth is 16 whatever the option says. With it the choice is between
// 15 and 32: a plain direct board takes 32 only when asked for 32, and one that also needs 6 bits
// per gun takes 15 only when asked for 15.
TEST_F(LifeCycle, OnlyADirectColourBoardFollowsTheDepthOption) {
    constexpr u32 direct = VIDEO_RGB_DIRECT;
    constexpr u32 deep = VIDEO_NEEDS_6BITS_PER_GUN;
    const struct {
        u32 attributes;
        int option;
        int depth;
    } cases[] = {
        {0, 0, 16},
        {0, 8, 16},
        {0, 15, 16},
        {0, 32, 16},
        {deep, 0, 16},
        {direct, 0, 15},
        {direct, 16, 15},
        {direct, 32, 32},
        {direct | deep, 0, 32},
        {direct | deep, 8, 32},
        {direct | deep, 15, 15},
    };
    for (const auto& [attributes, option, depth] : cases) {
        SCOPED_TRACE(testing::Message() << "attributes " << attributes << ", bpp " << option);
        board.video_attributes = attributes;
        run_options.color_depth = option;
        ASSERT_TRUE(play_one_frame());
        EXPECT_EQ(fake_osd.display.depth, depth);
        EXPECT_EQ(alpha_active, depth != 16);
    }
}

// The options turn the game on top of its own orientation, but the menus start from none. A
// quarter turn toggles the swap and exchanges the flips before adding its own: a game of swap | x
// turned by ror loses the swap, its x becomes y, and ror adds x, giving x | y, while the menus get
// just swap | x. With norotate the game's own orientation is dropped first.
TEST_F(LifeCycle, OptionsTurnTheGameAndTheMenusTogether) {
    constexpr int x = ORIENT_FLIP_X;
    constexpr int y = ORIENT_FLIP_Y;
    constexpr int swap = ORIENT_SWAP_XY;
    const struct {
        int game;
        RunOptions options;
        int screen;
        int menus;
    } cases[] = {
        {swap | x, {}, swap | x, 0},
        {0, {.ror = true}, swap | x, swap | x},
        {0, {.rol = true}, swap | y, swap | y},
        {0, {.ror = true, .rol = true}, 0, 0},
        {0, {.ror = true, .flipx = true}, swap, swap},
        {x, {.ror = true}, swap | x | y, swap | x},
        {swap | x, {.ror = true}, x | y, swap | x},
        {x | y, {.flipy = true}, x, y},
        {swap, {.norotate = true}, 0, 0},
        {swap, {.norotate = true, .rol = true}, swap | y, swap | y},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &row - cases);
        game.flags = row.game;
        run_options = row.options;
        ASSERT_TRUE(play_one_frame());
        EXPECT_EQ(fake_osd.display.orientation, row.screen);
        EXPECT_EQ(Machine->ui_orientation, row.menus);
        // The edges of visible_area are inclusive: 327 - 8 + 1 = 320 by 239 - 16 + 1 = 224,
        // exchanged when the axes are swapped.
        EXPECT_EQ(std::pair(fake_osd.display.width, fake_osd.display.height),
                  row.screen & swap ? std::pair(224, 320) : std::pair(320, 224));
    }
}

// The picture keeps a shape of 4:3, or 3:4 when turned, and both sides are rounded down to a
// multiple of four. Turned, 480 lines leave 480 * 3 / 4 = 360 columns. In 1000 by 350 the height
// is the limit: 350 * 4 / 3 is 466, which becomes 464, and 350 becomes 348.
TEST_F(LifeCycle, AVectorScreenFillsTheResolutionInStepsOfFourPixels) {
    const struct {
        RunOptions options;
        int width;
        int height;
    } cases[] = {
        {{}, 640, 480},
        {{.ror = true}, 360, 480},
        {{.vector_width = 1000, .vector_height = 350}, 464, 348},
    };
    board.video_attributes = VIDEO_VECTOR_SCREEN;
    for (const auto& [options, width, height] : cases) {
        run_options = options;
        ASSERT_TRUE(play_one_frame());
        EXPECT_EQ(std::pair(fake_osd.display.width, fake_osd.display.height), std::pair(width, height));
        EXPECT_EQ(fake_osd.visible_area, (ClipRect{0, width - 1, 0, height - 1}));
    }
}

// Each case breaks one stage of the start, roughly in the order in which the stages run. The whole
// report is compared, so a second message from a later stage or from the clean-up would fail the
// test.
TEST_F(LifeCycle, AFailedStartGivesOneReasonSavesNothingAndLeavesNothingBehind) {
    const RomEntry absent_rom[] = {rom_region(REGION_CPU1, 16), rom_load("absent.rom", 0, 16, 0x12345678)};
    const struct {
        std::function<void()> spoil;
        std::string report;
    } cases[] = {
        {[] { fake_osd.has_window = false; }, "Unable to initialize system\n"},
        {[&] { game.rom_list = absent_rom; },
         "absent.rom   NOT FOUND\nERROR: required files are missing, the game cannot be run.\n"},
        {[&] { board.cpu[0].cpu_type = 0x7f; }, "Unable to initialize machine emulation\n"},
        {[&] { board.color_table_len = 1, board.video_attributes = VIDEO_RGB_DIRECT; },
         "Unable to start video emulation\n"},
        {[] { fake_osd.has_display = false; }, "Unable to start video emulation\n"},
        {[] { fake_osd.has_pens = false; }, "Unable to start video emulation\n"},
        {[&] { board.video_start = [] { return false; }; }, "Unable to start video emulation\n"},
        {[] { fake_osd.has_sound_output = false; }, "Unable to start audio emulation\n"},
    };
    for (const auto& [spoil, report] : cases) {
        SCOPED_TRACE(report);
        // The good run that ends each case saves its files, which would spoil the empty listing of
        // the next case if they shared a directory.
        const TempDirectory own_directory;
        start_afresh();
        // Has to follow start_afresh(), which would otherwise put back what the case breaks.
        spoil();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(play_one_frame());
        const std::string printed = testing::internal::GetCapturedStdout();

        // The loader's progress line ends with the last carriage return.
        EXPECT_EQ(printed.substr(printed.rfind('\r') + 1), report);
        EXPECT_THAT(list_directory("."), IsEmpty());
        // The bitmap, the font and the colours are made by different stages, so this catches a
        // stage that was not undone.
        EXPECT_FALSE(Machine->scrbitmap || Machine->ui_font || palette_total_colors());

        // A good start in the same process shows that the failed one left no state that blocks it.
        start_afresh();
        EXPECT_TRUE(play_one_frame());
    }
}

TEST_F(LifeCycle, EachStartTellsWhatIsWrongWithAnArchive) {
    write_zip("roms/plain.zip", {{"a.rom", Bytes(16)}}, ZipMethod::deflated, ZipOutput::zip64);
    const RomEntry rom_list[] = {rom_region(REGION_CPU1, 16), rom_load("a.rom", 0, 16, 0x12345678)};
    game.rom_list = rom_list;
    // The second start must give the reason again, even if the archive was already looked at in
    // the first.
    for (int start = 0; start < 2; ++start) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(play_one_frame());
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("uses ZIP64")) << start;
    }
}

TEST_F(LifeCycle, OnlyAGameThatWasPlayedSavesItsFilesAndLosesItsNotice) {
    EXPECT_TRUE(decline());
    // No "load" and no "save": after a declined notice the battery-backed memory is never touched,
    // yet the video is still stopped.
    EXPECT_THAT(calls, ElementsAre("init", "video start", "video stop"));
    EXPECT_THAT(list_directory("."), IsEmpty());

    start_afresh();
    ASSERT_TRUE(play_one_frame());
    // The memory is loaded before the machine is reset, and saved before the video stops.
    EXPECT_THAT(calls, ElementsAre("init", "video start", "load nothing", "reset", "save", "video stop"));
    EXPECT_EQ(read_text_file("nvram/plain.nv"), "battery");
    EXPECT_THAT(list_directory("cfg"), ElementsAre("default.cfg", "plain.cfg"));
    // The first run had no configuration file, so this count includes the pages of the notice and
    // serves as the measure for the runs below.
    const int frames_with_notice = fake_osd.frames;

    start_afresh();
    ASSERT_TRUE(play_one_frame());
    EXPECT_THAT(calls, testing::Contains("load"));
    // The cfg/plain.cfg of the run before is still there, so the notice is left out and fewer
    // frames are shown.
    EXPECT_LT(fake_osd.frames, frames_with_notice);

    // An empty file is no sign of an earlier run.
    write_file("cfg/plain.cfg", "");
    start_afresh();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(play_one_frame());
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::StartsWith("warning: cfg/plain.cfg is empty;"));
    EXPECT_EQ(fake_osd.frames, frames_with_notice);
}

// The ports are read once before the first page, so the new recording is not empty by then.
TEST_F(LifeCycle, AnOlderRecordingOutlivesADeclinedNotice) {
    write_file("inp/best.inp", "an earlier game");
    // Only the recording option matters here. The game named is there to make the command line
    // valid; decline() plays the fixture's own.
    constexpr const char* words[] = {"qova", "-record", "best", "nam1975"};
    ASSERT_TRUE(read_configuration(words).game);
    ASSERT_TRUE(decline());
    // The recording is looked at only after the files are closed, so a replacement made as late as
    // that would show too.
    EXPECT_TRUE(close_config_files());
    EXPECT_EQ(read_text_file("inp/best.inp"), "an earlier game");
}

}  // namespace
}  // namespace qova
