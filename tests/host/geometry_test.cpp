// Window shapes, picture layouts and the choice of a display mode.
#include "host/geometry.h"

#include <gtest/gtest.h>

#include "host/display_modes.h"
#include "host/print_rect.h"
#include "machine/machine_record.h"

namespace qova {
namespace {

constexpr GameScreen game = {{304, 224}};
// The display's size for the tests that do not bring their own.
constexpr Size tube = {1024, 768};

TEST(WindowGeometry, WholeScalesAreCentred) {
    // The target follows from the scale: at 2 the picture is 608 by 448, which leaves (640 - 608)
    // / 2 = 16 on either side. A client area smaller than the picture gives negative corners, so
    // it is cut evenly. With scan lines the scale is 2 by 1, yet the height is 448, as every row
    // brings a black one. The effect keeps to 2 by 2 although 3 by 3 would fit.
    const struct {
        VideoSettings settings;
        u32 attributes;
        Size client;
        Scale scale;
        Rect target;
    } cases[] = {
        {{}, 0, {640, 480}, {2, 2}, {16, 16, 608, 448}},
        {{}, 0, {1920, 1200}, {3, 4}, {504, 152, 912, 896}},
        {{}, 0, {300, 200}, {1, 1}, {-2, -12, 304, 224}},
        {{}, VIDEO_TALL_PIXELS, {400, 700}, {1, 2}, {48, 126, 304, 448}},
        {{.scanlines = true}, 0, {640, 480}, {2, 1}, {16, 16, 608, 448}},
        {{.effect = effect_find("rgb4")}, 0, {1024, 768}, {2, 2}, {208, 160, 608, 448}},
    };
    // A copy, because the settings are changed for the test.
    for (auto c : cases) {
        c.settings.hwstretch = false;
        const PictureLayout layout =
            WindowGeometry({game.visible, c.attributes}, c.settings, tube).layout(c.client, false);
        EXPECT_EQ(layout.scale, c.scale);
        EXPECT_EQ(layout.scanline_row, c.settings.scanlines);
        EXPECT_EQ(layout.target, c.target);
    }
}

TEST(WindowGeometry, AStretchedPictureHasTheShapeOfTheCabinetsMonitor) {
    const struct {
        GameScreen screen;
        // The shape of the whole screen, not of a pixel. At 2.0 a screen of 800 by 600 is twice as
        // wide as high, so a 4:3 picture of full height takes 800 * (4 / 3) / 2 = 533 columns,
        // starting at 133.
        float screen_aspect;
        Size display;
        Rect target;
    } cases[] = {
        {game, 4.0f / 3, {1024, 768}, {0, 0, 1024, 768}},
        {game, 4.0f / 3, {1280, 1024}, {0, 0, 1280, 1024}},
        {game, 4.0f / 3, {1920, 1080}, {240, 0, 1440, 1080}},
        {game, 16.0f / 9, {1920, 1080}, {240, 0, 1440, 1080}},
        {game, 2.0f, {800, 600}, {133, 0, 533, 600}},
        {{{224, 304}, 0, true}, 4.0f / 3, {1024, 768}, {224, 0, 576, 768}},
        {{{304, 224}, 0x02010000}, 4.0f / 3, {1024, 768}, {0, 128, 1024, 512}},
    };
    for (const auto& c : cases) {
        const VideoSettings settings = {.screen_aspect = c.screen_aspect};
        EXPECT_EQ(WindowGeometry(c.screen, settings, c.display).layout(c.display, true).target, c.target);
    }
}

TEST(WindowGeometry, ADraggedEdgeTakesTheOtherDimensionAlong) {
    const VideoSettings settings;
    const WindowGeometry geometry(game, settings, tube);
    const Rect before = {300, 300, 400, 300};
    // The side opposite to the dragged one stays: pulling the left edge out to 100 keeps the
    // bottom at 600, so the top rises to 150. At a corner the dimension that asks for more wins:
    // 450 rows call for 600 columns, not 420. The last case is held by the display: from 300 to
    // 1024 there are 724 columns, which allow 543 rows.
    const struct {
        Rect dragged;
        Rect result;
    } cases[] = {
        {{300, 300, 600, 300}, {300, 300, 600, 450}}, {{100, 300, 600, 300}, {100, 150, 600, 450}},
        {{300, 300, 400, 360}, {300, 300, 480, 360}}, {{300, 240, 400, 360}, {220, 240, 480, 360}},
        {{300, 270, 600, 330}, {300, 150, 600, 450}}, {{280, 300, 420, 450}, {100, 300, 600, 450}},
        {{300, 300, 100, 100}, {300, 300, 306, 229}}, {{300, 300, 900, 300}, {300, 300, 724, 543}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geometry.window_constrain_rect(c.dragged, dragged_edge(before, c.dragged), at_origin(tube)),
                  c.result);
    }
}

TEST(WindowGeometry, MaximisingStopsAtWholeScalesUnlessStretched) {
    const Rect work_area = {0, 20, 1024, 720};
    // 720 rows at 4:3 take 960 columns, centred in 1024.
    EXPECT_EQ(WindowGeometry(game, {}, tube).maximized(work_area), (Rect{32, 20, 960, 720}));
    // Without stretching the picture stops at three times its size, 912 by 672, and the window is
    // two pixels larger each way.
    EXPECT_EQ(WindowGeometry(game, {.ddraw = false}, tube).maximized(work_area), (Rect{55, 43, 914, 674}));
    // The 640 limits the width and the 0 leaves the height free, so the height follows as 480. The
    // centre remains that of the whole work area.
    EXPECT_EQ(WindowGeometry(game, {}, tube).maximized(narrowed(work_area, {640, 0})),
              (Rect{192, 140, 640, 480}));
}

TEST(DisplayModes, AreScoredBySizeDepthAndRefresh) {
    const ModeNeeds needs = {game, 16, 60};
    const VideoSettings settings = {.hwstretch = false};
    // Up to 100 points for size, 10 for depth and 1 for refresh, divided by their sum. The mode is
    // 16 wider and 16 higher than the game, and 100 / (1 + 32) gives the first term.
    EXPECT_DOUBLE_EQ(score_mode({{320, 240}, 16}, needs, settings), (100.0 / 33 + 10 + 1.0 / 610) / 111);
    // 336 columns and 256 rows too many make 592. The deeper mode gets half of the points for
    // depth, and a refresh one off gets half a point.
    EXPECT_DOUBLE_EQ(score_mode({{640, 480}, 32, 61}, needs, settings), (100.0 / 593 + 5 + 0.5) / 111);
    EXPECT_DOUBLE_EQ(score_mode({{600, 450}, 24, 60}, needs, {}), (10.0 / 11 + 2.5 + 1) / 111);
    // Zero rules a mode out and does not just rank it last: here it is too shallow, below it is
    // narrower than the game.
    EXPECT_EQ(score_mode({{320, 240}, 15}, needs, settings), 0);
    EXPECT_EQ(score_mode({{256, 224}, 16}, needs, settings), 0);
}

TEST(DisplayModes, TheOptionsSteerTheChoice) {
    const DisplayMode modes[] = {
        {tube, 32, 75}, {tube, 32, 60}, {{640, 480}, 32, 75}, {{640, 480}, 32, 60}, {{320, 240}, 32, 70}};
    const struct {
        VideoSettings settings;
        // The refresh is 0 unless an option asks for one. Without stretching the smallest mode
        // that holds the picture wins, but scan lines need 448 rows and so the next larger one. An
        // option that no mode meets gives no mode at all, not the nearest.
        std::optional<DisplayMode> best;
    } cases[] = {
        {{}, {{{640, 480}, 32, 0}}},
        {{.hwstretch = false}, {{{320, 240}, 32, 0}}},
        {{.hwstretch = false, .scanlines = true}, {{{640, 480}, 32, 0}}},
        {{.matchrefresh = true}, modes[3]},
        {{.refresh = 75}, modes[2]},
        {{.resolution = tube, .refresh = 60}, modes[1]},
        {{.switchres = false}, {{tube, 32, 0}}},
        {{.switchres = false, .switchbpp = false}, std::nullopt},
        {{.resolution = {800, 600}}, std::nullopt},
        {{.depth = 16}, std::nullopt},
    };
    for (const auto& c : cases) {
        // modes[0] is also the second argument, whose size is kept when switchres is off.
        EXPECT_EQ(best_mode(modes, modes[0], {game, 16, 60}, c.settings), c.best) << "case " << &c - cases;
    }
}

}  // namespace
}  // namespace qova
