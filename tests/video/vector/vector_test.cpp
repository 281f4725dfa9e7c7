// The vector display, and the generators that draw on it.
#include <gmock/gmock.h>

#include "base/bits.h"
#include "options/run_options.h"
#include "support/log_capture.h"
#include "video/picture.h"
#include "video/vector/vector_display.h"
#include "video/vector/vector_generator.h"
#include "video/video_machine.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A screen on which one unit of the game's coordinates is one pixel, and intensities are taken as they come.
class VectorScreen : public VideoMachine {
public:
    // The upper limits are size and not size - 1, so that the area spans as many units as the
    // screen has pixels. The options and the counter are globals, set here because an earlier test
    // may have changed them.
    explicit VectorScreen(int size = 64, int depth = 32, int orientation = 0)
        : VideoMachine({depth, orientation, size, size, VIDEO_VECTOR_SCREEN}) {
        set_visible_rect(0, size, 0, size);
        run_options.antialias = run_options.translucency = false;
        vecdisp_set_intensity(1);
        vecdisp_set_gamma(1);
        vecdisp_set_shift(16);
        vector_updates = 0;
    }

    // Stops the generator and restores the options, so that neither reaches the next test.
    ~VectorScreen() {
        vecgen_stop();
        run_options = {};
    }

    Picture update() {
        // Flags are cleared first, so those found afterwards come from this update alone.
        dirty_grid = {};
        vecdisp_update(screen(), false);
        return Picture(screen());
    }
};

void point(int x, int y, u32 colour = 0xffffff, int intensity = 255) {
    vecdisp_add_point(x << 16, y << 16, colour, intensity);
}

// The first point has no intensity and just moves the beam; the second lights the way to it.
void line(int x1, int y1, int x2, int y2, u32 colour = 0xffffff) {
    point(x1, y1, 0, 0);
    point(x2, y2, colour);
}

using Points = std::vector<std::pair<int, int>>;

// Points come row by row from the top, so the first one lies in the topmost lit row.
Points lit(const Picture& picture) {
    Points points;
    picture.for_each([&](int x, int y) {
        if (picture.at(x, y)) points.emplace_back(x, y);
    });
    return points;
}

TEST(VectorDisplay, DrawsClippedLinesInEveryOrientationAndErasesThem) {
    for (int orientation = 0; orientation < 8; ++orientation) {
        VectorScreen machine(64, 32, orientation);
        ASSERT_TRUE(vecdisp_start());
        line(1, 1, 4, 2);
        line(9, 7, 8, 4);
        EXPECT_EQ(lit(machine.update()),
                  (Points{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 4}, {8, 5}, {9, 6}, {9, 7}}));

        // The two lines are not in the new list, so the next update has to erase them for the
        // count of 10 to hold.
        vecdisp_clear_list();
        // The far edges of a clip are outside it: 10 to 20 leaves the pixels 10 to 19, although
        // the line starts and ends beyond the screen.
        vecdisp_add_clip(10 << 16, 10 << 16, 20 << 16, 20 << 16);
        line(-100, 15, 100, 15);
        const Picture picture = machine.update();
        EXPECT_THAT(lit(picture), testing::SizeIs(10));
        EXPECT_TRUE(picture.at(11, 15) && picture.at(19, 15) && border_is_blank(machine.screen()))
            << orientation;
    }
}

TEST(VectorDisplay, TheGamesOwnFlipsComeFirst) {
    VectorScreen machine;
    ASSERT_TRUE(vecdisp_start());
    vecdisp_set_flip_x(true);
    vecdisp_set_swap_xy(true);
    vecdisp_set_shift(8);
    vecdisp_add_point(3 << 8, 5 << 8, 0, 0);
    // A lit point in the same place as the one before is a line of no length and shows as one dot.
    // Its x is flipped from 3 to 63 - 3 = 60, and then the axes change places, which gives (5,
    // 60).
    vecdisp_add_point(3 << 8, 5 << 8, 0xffffff, 255);
    EXPECT_EQ(lit(machine.update()), (Points{{5, 60}}));
}

TEST(VectorDisplay, AClipTurnsAndFlipsWithItsLinesOnAnOblongScreen) {
    VectorScreen machine;
    Machine->scrbitmap = osd_alloc_bitmap(128, 64, 32);
    ASSERT_TRUE(vecdisp_start());
    vecdisp_set_flip_x(true);
    vecdisp_set_swap_xy(true);
    vecdisp_add_clip(10 << 16, 10 << 16, 12 << 16, 20 << 16);
    line(0, 15, 60, 15);
    // The line's y of 15 becomes column 30, as 64 units now cover 128 pixels. The clip's edges 10
    // and 12 flip to 53 and 51, and with the far edge left out the rows 51 and 52 remain.
    EXPECT_EQ(lit(machine.update()), (Points{{30, 51}, {30, 52}}));
}

TEST(VectorDisplay, LightAddsUpWhereLinesCross) {
    // Each line adds 0xbf of red and 0x3f of green. Twice the red is held at the maximum and does
    // not spill into other channels; twice the green is 0x7e. With five bits a channel, green is 7
    // + 7 = 14.
    for (const auto& [depth, crossing] : {std::pair(32, 0xff7e00u), std::pair(15, 0x7dc0u)}) {
        VectorScreen machine(64, depth);
        ASSERT_TRUE(vecdisp_start());
        line(0, 5, 9, 5, 0xc04000);
        line(5, 0, 5, 9, 0xc04000);
        EXPECT_EQ(machine.update().at(5, 5), crossing);
    }
}

TEST(VectorDisplay, AWideBeamSharesItsEdgesWithTheRowsBeside) {
    VectorScreen machine;
    run_options.antialias = true;
    // The beam's width is 16.16 fixed point, here 2.5 pixels.
    run_options.beam = 0x28000;
    ASSERT_TRUE(vecdisp_start());
    line(2, 10, 20, 10, 0x0000ff);
    line(30, 40, 30, 22, 0x0000ff);

    // The beam covers 8.75 to 11.25.
    const Picture picture = machine.update();
    // A quarter of rows 8 and 11 is covered, so they get about a quarter of the light of the two
    // full rows.
    EXPECT_THAT((std::array{picture.at(5, 7), picture.at(5, 8), picture.at(5, 9), picture.at(5, 10),
                            picture.at(5, 11)}),
                ElementsAre(0, 62, 254, 254, 63));
    // The upright line has the same profile across columns 27 to 32 of row 25, with a dark pixel
    // on either side.
    EXPECT_THAT(std::span(picture.pixels).subspan(25 * 64 + 27, 6), ElementsAre(0, 62, 254, 254, 63, 0));
}

TEST(VectorDisplay, FlagsOnlyTheCellsThatChanged) {
    VectorScreen machine;
    ASSERT_TRUE(vecdisp_start());
    const auto flagged_rows = [&](int last_line) {
        vecdisp_clear_list();
        // A second clear with nothing drawn in between must not make the display forget the lines
        // on the screen. It compares them with the new list to find the cells that changed.
        vecdisp_clear_list();
        line(0, 1, 5, 1);
        line(0, last_line, 5, last_line);
        machine.update();
        return std::array{dirty_grid[0][0], dirty_grid[1][0], dirty_grid[2][0]};
    };
    EXPECT_THAT(flagged_rows(20), ElementsAre(1, 1, 0));
    EXPECT_THAT(flagged_rows(20), ElementsAre(0, 0, 0));
    // The line at 20 is gone and the one at 40 is new, so both their cells are flagged, while the
    // unchanged line at 1 leaves the top cell alone.
    EXPECT_THAT(flagged_rows(40), ElementsAre(0, 1, 1));
}

TEST(VectorDisplay, AScreenLargerThanTheDirtyGridIsSafe) {
    VectorScreen machine(1280, 15);
    ASSERT_TRUE(vecdisp_start());
    line(0, 1190, 0, 1270);
    vecdisp_update(machine.screen(), true);
    EXPECT_NE(machine.screen().line<u16>(1260)[0], 0);
    // Lines below the end of the grid are counted in its last row.
    EXPECT_EQ(dirty_grid.back()[0], 1);
}

TEST(VectorDisplay, FlickerVariesTheIntensityAroundItsValue) {
    VectorScreen machine;
    run_options.flicker = 50;
    ASSERT_TRUE(vecdisp_start());
    EXPECT_EQ(vecdisp_get_flicker(), 50);

    run_options.flicker = 100;
    // The options are read at the start, so a new flicker needs another one.
    ASSERT_TRUE(vecdisp_start());
    EXPECT_EQ(vecdisp_get_flicker(), 100);
    std::set<u32> levels;
    for (int frame = 0; frame < 50; ++frame) {
        vecdisp_clear_list();
        point(0, 0, 0x0000ff, 100);
        levels.insert(machine.update().at(0, 0));
    }
    // The set is sorted, so its ends are the dimmest and the brightest of 50 frames. Full flicker
    // moves an intensity of 100 by up to about 50 either way, and the inner limits make sure that
    // it really varies.
    EXPECT_THAT(*levels.begin(), testing::AllOf(testing::Ge(48), testing::Lt(90)));
    EXPECT_THAT(*levels.rbegin(), testing::AllOf(testing::Gt(110), testing::Le(150)));
}

TEST(VectorDisplay, ReportsAFullListAndAnIndexedScreen) {
    LogCapture log;
    VectorScreen machine;
    ASSERT_TRUE(vecdisp_start());
    // These fill the list exactly. The next point is dropped with a warning, so nothing is lit.
    for (int i = 0; i < 4999; ++i) point(0, 0, 0, 0);
    EXPECT_EQ(log.text(), "");
    point(9, 9);
    EXPECT_EQ(log.text(), "*** Warning! Vector list overflow!\n");
    EXPECT_EQ(lit(machine.update()), Points{});

    // Light is added to colour channels, which a screen of palette indices does not have, so the
    // start must fail.
    Machine->screen_depth = 16;
    EXPECT_FALSE(vecdisp_start());
}

class VectorGenerator : public testing::Test {
protected:
    VectorGenerator() {
        // The region has to exist before the machine starts.
        cpu_region = machine.add_region(REGION_CPU1, 0x20000);
        machine.start();
        vectorram_base = ram;
        vectorram_size = ram.size();
        vecgen_init_colours(vecgen_white);
    }

    // Stops the list before, clears the screen and the RAM so that nothing of it is left, then
    // starts the program and returns its picture. No time passes here, so a generator that takes
    // time for its list is still busy when this returns.
    Picture run(int type, const std::vector<u16>& program) {
        vecgen_stop();
        fill_bitmap_rect(machine.screen(), 0, nullptr);
        std::ranges::fill(ram, 0);
        for (size_t i = 0; i < program.size(); ++i) {
            // Swapping the bytes of a word that is stored low byte first puts the high byte first,
            // so all programs can be written as plain words.
            store_le(&ram[2 * i], type == vecgen_big_endian ? byte_swap(program[i]) : program[i]);
        }
        EXPECT_TRUE(vecgen_start(type));
        vecgen_go8(0, 0);
        return machine.update();
    }

    VectorScreen machine{256};
    std::vector<u8> ram = std::vector<u8>(0x800);
    std::span<u8> cpu_region;
};

// Words are counted from 0, so the call goes to the vector at word 8, and the return leads back to
// word 5. That draws 2 pixels right at full intensity, then 2 down at about half.
TEST_F(VectorGenerator, DigitalListsScaleAndCallAndTakeTheirTime) {
    const Picture picture = run(vecgen_digital, {
                                                    0xa0f6, 0x0014,  // to (20, 256 - 246)
                                                    0x9000, 0x0000,  // the beam follows, dark
                                                    0xc008,          // call 8
                                                    0x8404, 0x7000,  // 4 / 2 down
                                                    0xb000,          // halt
                                                    0xf0f1,          // 256 / 128 right
                                                    0xd000,          // return
                                                });
    EXPECT_EQ(lit(picture), (Points{{20, 10}, {21, 10}, {22, 10}, {22, 11}, {22, 12}}));
    EXPECT_EQ(picture.at(20, 10), 0xfefefeu);
    EXPECT_EQ(picture.at(22, 12), 0x7e7e7eu);

    // 1 + 9 + 2 + 8 steps of 4.5 microseconds.
    machine.run_for(89e-6);
    vecgen_go8(0, 0);
    EXPECT_FALSE(vecgen_is_idle());
    EXPECT_EQ(vector_updates, 1);
    machine.run_for(2e-6);
    EXPECT_TRUE(vecgen_is_idle());
}

TEST_F(VectorGenerator, AStartLetsGoOfTheRunBeforeIt) {
    // 1 + 9 steps of 4.5 microseconds.
    run(vecgen_digital, {0x9000, 0x0000, 0xb000});
    machine.run_for(30e-6);
    ASSERT_TRUE(vecgen_start(vecgen_digital));
    vecgen_go8(0, 0);

    // By now 60 microseconds have passed since the first run, which would have ended at 45. The
    // second is only 30 old, so an idle generator here would mean that the old run's end was still
    // pending.
    machine.run_for(30e-6);
    EXPECT_FALSE(vecgen_is_idle());
    machine.run_for(20e-6);
    EXPECT_TRUE(vecgen_is_idle());
}

constexpr u16 centre = 0x8000, halt = 0x2000, half_scale = 0x707f;

TEST_F(VectorGenerator, AnalogListsDifferByBoard) {
    // Each list sets its status, and draws 8 / 2 to the left at the intensity z.
    const struct {
        int type;
        u16 status;
        u16 z_and_dx;
        int end_x;
        u32 colour;
    } cases[] = {
        {vecgen_analog, 0x6004, 0xfff8, 124, 0xfe0000},
        {vecgen_analog_colour, 0x6062, 0x3ff8, 124, 0x007e00},  // z from the status
        {vecgen_tinted_top, 0x6007, 0xfff8, 124, 0x00fe00},
        {vecgen_sparkle, 0x6803, 0xfff8, 124, 0x00fefe},
        {vecgen_banked, 0x6406, 0xfff8, 132, 0xfefe00},
        {vecgen_big_endian, 0x6540, 0x9ff8, 124, 0x3f003f},
        {vecgen_short_deltas, 0x6004, 0xeff8, 124, 0xfe0000},
    };
    for (const auto& each : cases) {
        const Picture picture =
            run(each.type, {half_scale, centre, each.status, 0x0000, each.z_and_dx, 0xe000});
        EXPECT_THAT(lit(picture), testing::SizeIs(5)) << each.type;
        EXPECT_EQ(picture.at(each.end_x, 128), each.colour) << each.type;
    }
}

TEST_F(VectorGenerator, SomeBoardsMaskTheTopOfTheScreen) {
    // 240 up at half scale is 120 pixels, so an uncut line from 128 reaches row 8. Higher first
    // rows, 0x50 and 0x48, show where the mask cuts it.
    const u16 up = 0x00f0, bright = 0xe000, window = half_scale | 0x0800;
    EXPECT_EQ(lit(run(vecgen_tinted_top, {half_scale, centre, 0x6000, up, bright, halt})).front().second,
              0x50);
    // With the lowest status bit set, the tinted board draws to the top, and there in red whatever
    // colour was asked for.
    EXPECT_EQ(run(vecgen_tinted_top, {half_scale, centre, 0x6001, up, bright, halt}).at(128, 8), 0xfe0000u);
    EXPECT_EQ(lit(run(vecgen_banked, {window, centre, 0x6001, up, bright, halt})).front().second, 8);
    // The banked board cuts the line once the window bit has been sent twice; sent once, as above,
    // it has no effect.
    EXPECT_EQ(lit(run(vecgen_banked, {window, window, centre, 0x6001, up, bright, halt})).front().second,
              0x48);
}

TEST_F(VectorGenerator, CallsIntoPagedRomWithColoursFromRam) {
    store_le<u16>(&cpu_region[0x1c000], 0x5fe2);  // 2 right and 1 down
    store_le<u16>(&cpu_region[0x1c002], 0xc000);
    vecgen_colour_ram_w(3, 12);
    // The mask protects the low byte, so colour 3 stays 12, which is red.
    vecgen_colour_ram16_w(3, 0, 0x00ff);

    // The call's word address 0x1000 is byte 0x2000, beyond the 0x800 bytes of RAM, so it is
    // looked up in the ROM page that the status word selects.
    const Picture picture = run(vecgen_banked, {half_scale, centre, 0x6203, 0xb000, halt});

    EXPECT_EQ(picture.at(130, 129), 0xfe0000u);
    EXPECT_FALSE(vecgen_is_idle());
    // No time has passed since the run, so it is the reset that ends it.
    vecgen_reset16(0, 0, 0);
    EXPECT_TRUE(vecgen_is_idle());
}

TEST_F(VectorGenerator, BrokenListsEnd) {
    // The jumps and the call lead back to themselves, so the list never ends or the stack fills
    // up. The RAM holds 0x400 words, and an empty digital list is stopped just after reading past
    // them. The analog jump to 0x1fff is stopped one word later, at 0x2000.
    const std::tuple<int, std::vector<u16>, const char*> cases[] = {
        {vecgen_digital, {0xe000}, "ran away"},
        {vecgen_digital, {}, "ran away at 0401"},
        {vecgen_digital, {0xc000}, "stack overflow"},
        {vecgen_analog, {centre, 0xe001}, "ran away"},
        {vecgen_analog, {0xffff}, "ran away at 2000"},
        {vecgen_analog, {0xc000}, "stack underflow"},
        {vecgen_analog, {}, "VGO with zeroed vector memory"},
    };
    for (const auto& [type, program, message] : cases) {
        LogCapture log;
        run(type, program);
        EXPECT_THAT(log.text(), HasSubstr(message));
        EXPECT_EQ(vecgen_is_idle(), type == vecgen_analog);
    }
    EXPECT_FALSE(vecgen_start(9));
}

// The digital set is told apart by the top four bits. The analog one needs the top three, except
// that 0x6000 and 0x7000 differ in the fourth. Words are given by value, so the big-endian board
// needs no swapping here.
TEST(VectorMnemonics, NameTheOpcodesOfEachInstructionSet) {
    const std::tuple<int, u16, std::string_view> cases[] = {
        {vecgen_digital, 0x0123, "????"}, {vecgen_digital, 0x1000, "vct1"},
        {vecgen_digital, 0x9fff, "vct9"}, {vecgen_digital, 0xa000, "labs"},
        {vecgen_digital, 0xb000, "halt"}, {vecgen_digital, 0xf000, "svec"},
        {vecgen_analog, 0x0000, "vctr"},  {vecgen_analog, 0x2000, "halt"},
        {vecgen_analog, 0x6000, "stat"},  {vecgen_analog, 0x7000, "scal"},
        {vecgen_banked, 0x8040, "cntr"},  {vecgen_big_endian, 0xe000, "jmpl"},
    };
    for (const auto& [type, word, name] : cases)
        EXPECT_EQ(vecgen_mnemonic(type, word), name) << type << " " << word;
}

}  // namespace
}  // namespace qova
