// A real window on a virtual desktop, worked with xdotool and judged by screenshots.
#include <gtest/gtest.h>

#include "../print_rect.h"
#include "host/sdl/host_rig.h"
#include "host/settings.h"
#include "input/port_values.h"
#include "machine/requests.h"
#include "support/virtual_desktop.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace qova {
namespace {

// Where the test card is, if its halves are in their order and nothing beyond the visible area shows.
Rect find_card(const RgbImage& shot) {
    // Starts inside out, so the first matching pixel sets each edge. The left and top edges come
    // from the red half and the right and bottom ones from the green half, so swapped halves give
    // a box of the wrong width.
    ClipRect box = {shot.width, -1, shot.height, -1};
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const u32 pixel = shot.at(x, y);
            // Blue surrounds the visible area in the bitmap, so a single such pixel means that too
            // much is shown.
            if (pixel == 0x0000ff) return {};
            if (pixel == card_left) {
                box = {std::min(box.min_x, x), box.max_x, std::min(box.min_y, y), box.max_y};
            }
            if (pixel == card_right) {
                box = {box.min_x, std::max(box.max_x, x), box.min_y, std::max(box.max_y, y)};
            }
        }
    }
    return {box.min_x, box.min_y, box.width(), box.height()};
}

class RealWindow : public testing::Test {
protected:
    void open(const DesktopSetup& setup, u32 video_attributes = 0) {
        // The desktop must exist before the rig, which opens its window on it.
        desktop.emplace(setup);
        ASSERT_TRUE(desktop->started()) << "Xvfb and openbox are needed: see scripts/setup";
        rig.emplace(video_attributes);
        ASSERT_TRUE(rig->started());
    }

    void expect_window(Size size) {
        // The window manager answers in its own time, so the size is polled while frames go on
        // running.
        EXPECT_TRUE(rig->run_until([&] { return desktop->active_window().size() == size; }))
            << "the window is " << desktop->active_window() << ", not " << size;
    }

    // `area` is within the window. A stretched card has a border, and its edges may be blurred.
    void expect_card(const Rect& area) {
        // Allows two pixels for each whole step of scale and two more: a width of 560 gives 4, and
        // 960 gives 8. An unstretched card has to match exactly.
        const int slack = video_settings.stretched() ? area.width / 304 * 2 + 2 : 0;
        Rect card;
        EXPECT_TRUE(rig->run_until([&] {
            const Rect window = desktop->active_window();
            card = find_card(desktop->screenshot());
            // The screenshot covers the whole desktop, so the card is moved into the window's
            // coordinates.
            card.x -= window.x;
            card.y -= window.y;
            return std::max({std::abs(card.x - area.x), std::abs(card.right() - area.right()),
                             std::abs(card.y - area.y), std::abs(card.bottom() - area.bottom())}) <= slack;
        })) << "the card is "
            << card << ", not " << area;
    }

    void expect_port(const std::string& xdotool, u16 value) {
        desktop->xdotool(xdotool);
        EXPECT_TRUE(rig->run_until([&] { return read_input_port(0) == value; })) << xdotool;
    }

#ifdef __SANITIZE_ADDRESS__
    // The desktop's libraries keep some memory when they are unloaded. The headless tests look for our leaks.
    __lsan::ScopedDisabler no_leak_check;
#endif
    std::optional<VirtualDesktop> desktop;
    // Declared after the desktop so that it is destroyed first, while the display that its window
    // is on still exists.
    std::optional<HostRig> rig;
};

TEST_F(RealWindow, TheRendererShowsWholeScalesInFullScreen) {
    video_settings.hwstretch = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {640, 480}}));
    expect_window({640, 480});
    // Twice 304x224 is 608x448, the largest whole scale that fits, with (640 - 608) / 2 = 16 left
    // over at each side and 16 above and below.
    expect_card({16, 16, 608, 448});
}

TEST_F(RealWindow, SoftwareShowsThemOnASixteenBitDesktop) {
    video_settings.ddraw = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {640, 480}, .depth = 16}));
    expect_card({16, 16, 608, 448});

    desktop->xdotool("key alt+Return");
    // The doubled card and one pixel of border on every side.
    expect_window({610, 450});
    expect_card({1, 1, 608, 448});
}

TEST_F(RealWindow, FullScreenWorksWithoutAWindowManager) {
    video_settings.hwstretch = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {640, 480}, .window_manager = false}));
    // With no window manager nobody hands the window the focus, and without it the key presses
    // below would not arrive.
    desktop->xdotool("search --name QOVA windowfocus");
    expect_window({640, 480});
    expect_card({16, 16, 608, 448});

    desktop->xdotool("key alt+Return");
    expect_window({610, 450});
    desktop->xdotool("key alt+Return");
    expect_window({640, 480});
}

TEST_F(RealWindow, OnlyWhatAGameMarksIsDrawnAgain) {
    video_settings.ddraw = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {640, 480}}, VIDEO_DIRTY_TRACKING));
    expect_card({16, 16, 608, 448});

    // Turns the whole bitmap green, so any red left on the screen shows what was not drawn again.
    for (int y = 0; y < 256; ++y) std::fill_n(rig->bitmap.line<u16>(y), 320, 2);
    // Marks a single row, 24 below the top of the visible area, from beyond the left edge to
    // column 16. Drawing works in blocks of 16 pixels from the visible area's corner, so columns 0
    // to 31 and rows 16 to 31 are redrawn. At double size these end at 63, and the pixels just
    // outside, at row 31 and column 64, stay red.
    osd_display_mark_dirty(-50, 40, 8 + 16, 40);
    RgbImage shot;
    ASSERT_TRUE(
        rig->run_until([&] { return (shot = desktop->screenshot()).at(16 + 63, 16 + 63) == card_right; }));
    EXPECT_EQ(shot.at(16, 16 + 32), card_right);
    EXPECT_EQ(shot.at(16, 16 + 31), card_left);
    EXPECT_EQ(shot.at(16 + 64, 16 + 63), card_left);
}

TEST_F(RealWindow, TakesKeys) {
    video_settings.window = true;
    video_settings.maximize = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {800, 600}}));
    // 304 and a border of one pixel on both sides make 306, and the 4:3 shape makes the height 306
    // * 3 / 4 = 229, rounded down.
    expect_window({306, 229});
    EXPECT_EQ(desktop->xdotool("getactivewindow getwindowname"), "QOVA: Test Card [bare]\n");

    expect_port("keydown Left", port_left);
    // xdotool presses and releases space before it returns, so even a press that is already over
    // has to reach the ports in some frame.
    expect_port("key space", port_left | port_button);
    expect_port("keyup Left", 0);

    desktop->xdotool("key F10");
    EXPECT_TRUE(rig->run_until([] { return !video_settings.throttle; }));
}

TEST_F(RealWindow, KeepsItsShapeWhenResizedAndAcrossFullScreen) {
    video_settings.window = true;
    video_settings.maximize = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {1280, 720}}));
    expect_window({306, 229});

    // Only the width is changed. The window corrects its height to 560 * 3 / 4 = 420.
    desktop->xdotool("getactivewindow windowsize 560 229");
    expect_window({560, 420});
    expect_card({0, 0, 560, 420});
    const Rect windowed = desktop->active_window();

    desktop->xdotool("key alt+Return");
    expect_window({1280, 720});
    // At the full height of 720 the 4:3 width is 960, which leaves 160 at each side.
    expect_card({160, 0, 960, 720});

    desktop->xdotool("key alt+Return");
    expect_window({560, 420});
    expect_card({0, 0, 560, 420});
    // Compares the position too, not just the size.
    EXPECT_EQ(desktop->active_window(), windowed);
}

TEST_F(RealWindow, KeepsAShapeThatWasGivenWithControlHeld) {
    video_settings.window = true;
    video_settings.maximize = false;
    ASSERT_NO_FATAL_FAILURE(open({.size = {800, 600}}));
    expect_window({306, 229});

    // Control has no bit in the port, so Left is pressed after it. Once Left shows, control has
    // arrived as well, and the resize cannot overtake it.
    expect_port("keydown ctrl keydown Left", port_left);
    desktop->xdotool("getactivewindow windowsize 500 240");
    expect_card({0, 0, 500, 240});
    expect_port("keyup ctrl keyup Left", 0);

    desktop->xdotool("key alt+Return");
    expect_card({0, 0, 800, 600});
    desktop->xdotool("key alt+Return");
    expect_window({500, 240});
    expect_card({0, 0, 500, 240});
}

// SDL is of no more use afterwards, so this takes a process of its own.
TEST_F(RealWindow, LosingTheDisplayOrTheWindowAsksForTheNormalEnd) {
    const struct {
        const char* xdotool;
        const char* message;
    } losses[] = {
        {"windowkill", "display is lost"},
        {"windowclose", "window has been destroyed"},  // by another client, over a connection that stays
    };
    for (const auto& loss : losses) {
        const auto lose = [&] {
            open({.size = {640, 480}});
            expect_window({640, 480});
            desktop->xdotool(std::string("getactivewindow ") + loss.xdotool);
            // Saved before the rig goes, because ~HostRig() clears quit_requested.
            const bool asked = rig->run_until([] { return quit_requested.load(); });
            // Closed by hand, rig first, since _Exit() runs no destructors. It also skips the exit
            // handlers of libraries that have lost their display.
            rig.reset();
            desktop.reset();
            std::_Exit(asked ? EXIT_SUCCESS : EXIT_FAILURE);
        };
        // This style starts the test program afresh for the child instead of only forking it, so
        // no SDL state or threads are carried over.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The message is looked for in what the child writes to stderr.
        EXPECT_EXIT(lose(), testing::ExitedWithCode(EXIT_SUCCESS), loss.message) << loss.xdotool;
    }
}

}  // namespace
}  // namespace qova
