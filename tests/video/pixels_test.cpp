// Single pixels, filled boxes and the dirty marks they leave.
#include "video/pixels.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "video/picture.h"
#include "video/priority.h"
#include "video/scanline.h"
#include "video/video_machine.h"

namespace qova {
namespace {

// The depth and the orientation.
class Pixels : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    // Does to the reference what the drawing code should do to the screen: a point outside is
    // dropped, and the pen loses the bits that the depth cannot hold.
    void expect(int x, int y, u32 pen) {
        if (expected.contains(x, y)) expected.at(x, y) = pen & pixel_mask(screen);
    }

    void expect(const ClipRect& area, u32 pen) {
        expected.for_each([&](int x, int y) {
            if (area.contains(x, y)) expect(x, y, pen);
        });
    }

    // The order of these members matters: the screen belongs to the machine, and the reference
    // copies the screen using the machine's orientation.
    VideoMachine machine{{.depth = get<0>(GetParam()), .orientation = get<1>(GetParam())}};
    PixelBitmap& screen = machine.screen();
    Picture expected{screen};
    Dice dice{7};
};

TEST_P(Pixels, PointsBoxesAndFillsLandInGameCoordinatesAndStayInside) {
    for (int round = 0; round < 20; ++round) {
        const u32 pen = dice.word();
        const ClipRect fill = dice.rect(40, 24);
        fill_bitmap_rect(screen, pen, &fill);
        expect(fill, pen);

        const ClipRect box = dice.rect(40, 24);
        // The three shapes of a round get different pens, so a later one that strays over an
        // earlier one shows up.
        box_fill_fn(screen, box.min_x, box.min_y, box.width(), box.height(), pen + 1);
        expect(box, pen + 1);

        // The ranges reach past all four edges of the 40 x 24 screen.
        const int x = dice.between(-5, 45);
        const int y = dice.between(-5, 30);
        pixel_put_fn(screen, x, y, pen + 2);
        expect(x, y, pen + 2);

        // The screen keeps its contents from round to round, so one wrong pixel would spoil the
        // rounds after it; the test stops here instead.
        ASSERT_TRUE(shows(screen, expected));
        EXPECT_EQ(pixel_get_fn(screen, x, y), expected.contains(x, y) ? expected.at(x, y) : 0);
    }
}

TEST_P(Pixels, ScanlinesRunAlongTheGamesRows) {
    LogCapture log;
    const u8 bytes[] = {1, 3, 0, 2, 1};  // the last is off the screen; 3 has no pen
    const u32 pens[] = {0x111111, 0x222222, 0x333333};
    // Value 0 is transparent and value 3 is skipped with a message, so columns 37 and 38 keep what
    // they had. The skipped values still take up their columns: the 2 lands on 39.
    scanline_draw<u8>(screen, 36, 5, bytes, pens, 0);
    expect(36, 5, pens[1]);
    expect(39, 5, pens[2]);
    EXPECT_EQ(log.text(), "error: scanline value 3 has no pen: there are 3\n");

    const u32 words[] = {0xffffffff, 0x123456};
    // Without a pen table the values are pixels themselves, and with no transparent value all of
    // them are drawn.
    scanline_draw_pri<u32>(screen, 3, 20, words, {}, std::nullopt, 0, 9);
    expect(3, 20, words[0]);
    expect(4, 20, words[1]);
    EXPECT_TRUE(shows(screen, expected));

    // The priority is left at 0 by the first scanline and set to 9 under the two pixels of the
    // second.
    Picture priorities(40, 24);
    priorities.at(3, 20) = priorities.at(4, 20) = 9;
    EXPECT_TRUE(shows(*priority_bitmap, priorities));

    u16 read[3];
    scanline_read<u16>(screen, 2, 20, read);
    // Reading starts one pixel before the drawn pair. It returns stored pixels, not the values
    // passed in: 0x123456 comes back as 0x56 at depth 8, and as 0x3456 in a u16 at the larger
    // depths.
    EXPECT_THAT(read, testing::ElementsAre(0, 0xffff & pixel_mask(screen), 0x3456 & pixel_mask(screen)));
}

INSTANTIATE_TEST_SUITE_P(All, Pixels, testing::Combine(testing::Values(8, 16, 32), testing::Range(0, 8)));

TEST(DirtyMarks, AreInTheBitmapsCoordinates) {
    VideoMachine machine({.orientation = ORIENT_SWAP_XY | ORIENT_FLIP_X, .attributes = VIDEO_DIRTY_TRACKING});
    const ClipRect outside = {50, 60, 0, 5};

    pixel_put_fn(machine.screen(), 10, 20, 1);
    box_fill_fn(machine.screen(), 1, 2, 3, 4, 1);
    dirty_mark_fn(1, 2, 3, 5);
    fill_bitmap_rect(machine.screen(), 1, &outside);
    fill_bitmap_rect(machine.screen(), 1, nullptr);

    // The bitmap is 24 wide and 40 high. The box covers the game's rows 2 to 5, which become
    // columns 23 - 5 = 18 to 23 - 2 = 21. dirty_mark_fn() takes the last column and row instead of
    // a size, hence the same mark twice. The fill outside the screen leaves none.
    EXPECT_THAT(fake_osd.dirty, testing::ElementsAre(ClipRect{3, 3, 10, 10}, ClipRect{18, 21, 1, 3},
                                                     ClipRect{18, 21, 1, 3}, ClipRect{0, 23, 0, 39}));
}

TEST(CrossMarker, HasAHollowCentreAndIsClipped) {
    VideoMachine machine;
    u32 font_pens[] = {6, 7};
    Machine->ui_font = std::make_unique<GraphicsElement>(GraphicsElement{.colortable = font_pens});

    draw_cross_marker(machine.screen(), 10, 10, {10, 39, 10, 23});

    Picture expected(40, 24);
    // The arms reach from one to five pixels off the centre, in the second pen of the font. The
    // clip starts at the centre, so the left and upper arms are missing.
    for (int i = 11; i <= 15; ++i) expected.at(i, 10) = expected.at(10, i) = 7;
    EXPECT_TRUE(shows(machine.screen(), expected));
}

}  // namespace
}  // namespace qova
