// Bitmap copies against a plain reference.
#include "video/copy_bitmap.h"

#include "support/posted_message.h"
#include "video/picture.h"
#include "video/priority.h"
#include "video/video_machine.h"

namespace qova {
namespace {

// Random pixels fill a small screen and a 32 x 16 source, a Picture is worked out pixel by pixel
// as the wanted result, and then the real copy runs and the two are compared. The fixture's tests
// begin a round with next_round, which renews the bitmaps, the pictures and the clip together. The
// rules for one pixel stand in free functions that expect_copy receives as lambdas, while scrolled
// and rotated copies work out their own source positions. Two tests at the end use fixed pixels
// and refused calls instead.
int modulo(int value, int size) {
    // The remainder of a negative number is negative or zero in C++, so size is added before a
    // second remainder: -5 with size 32 gives -5, then 27.
    return (value % size + size) % size;
}

// The depth and the orientation.
class BitmapCopies : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    // The pictures are read after the scrambling, as they are the reference's only view of the
    // pixels. The screen's 0x3f leaves the bits from 6 up to source values shifted left by 6 in
    // the OR modes.
    void next_round() {
        scramble(screen, dice, 0x3f);
        scramble(*source, dice, 0x07);
        expected = Picture(screen);
        from = Picture(*source);
        clip = dice.rect(24, 14);
    }

    // The expected picture of a copy at (left, top), clipped; `copied` gives a pixel from its source pixel
    // and the one under it.
    template <class Copied>
    void expect_copy(bool flipx, bool flipy, int left, int top, Copied copied) {
        // Walks the destination and looks backwards for the source pixel, so overhanging parts
        // drop out at from.contains. With flipx and left 5, x = 5 reads column 31 and x = 6 column
        // 30. The mask cuts the result to what the screen can hold.
        expected.for_each([&](int x, int y) {
            const int column = flipx ? 31 - (x - left) : x - left;
            const int row = flipy ? 15 - (y - top) : y - top;
            if (!clip.contains(x, y) || !from.contains(column, row)) return;
            expected.at(x, y) = copied(from.at(column, row), expected.at(x, y)) & pixel_mask(screen);
        });
    }

    // Members are initialised in this order: the screen reference needs the machine, and both
    // pictures read bitmaps declared above them.
    VideoMachine machine{
        {.depth = get<0>(GetParam()), .orientation = get<1>(GetParam()), .width = 24, .height = 14}};
    PixelBitmap& screen = machine.screen();
    std::unique_ptr<PixelBitmap> source = alloc_screen_bitmap(32, 16);
    Picture expected{screen};
    Picture from{*source};
    ClipRect clip;
    Dice dice{3};
};

u32 copied(PenMode mode, u32 pixel, u32 under) {
    switch (mode) {
    case PEN_MODE_TRANSPARENT_PEN:
    case PEN_MODE_TRANSPARENT_PEN_RAW: return pixel == 6 ? under : pixel;
    // The source pixels count as finished pens here, so key 6 is turned into its pen before the
    // comparison.
    case PEN_MODE_TRANSPARENT_COLOR: return pixel == Machine->pens[6] ? under : pixel;
    // Pixel 3 over 0x3f gives 192 + 63 = 255, which is still looked up; pixel 4 gives at least 256
    // and leaves the screen as it was.
    case PEN_MODE_OR: return (under | pixel << 6) < 256 ? Machine->pens[under | pixel << 6] : under;
    case PEN_MODE_OR_RAW: return under | pixel << 6;
    default: return pixel;
    }
}

TEST_P(BitmapCopies, PlainCopiesAgreeWithTheReference) {
    for (int round = 0; round < 56; ++round) {
        next_round();
        const PenMode mode = PenMode(std::array{0, 1, 2, 3, 6, 9, 10}[round % 7]);
        const bool flipx = dice.flip(), flipy = dice.flip();
        // The offsets reach past both edges: at left = -30 just the source's last two columns can
        // land on the screen, at left = 20 just four columns fit in its width of 24.
        const int left = dice.between(-30, 20), top = dice.between(-12, 10);
        expect_copy(flipx, flipy, left, top,
                    [&](u32 pixel, u32 under) { return copied(mode, pixel, under); });

        copybitmap(screen, *source, flipx, flipy, left, top, &clip, mode, 6);
        ASSERT_TRUE(shows(screen, expected)) << "mode " << mode;
    }
}

// The modes of the copy in bitmap coordinates, taken at their word. A pen that the table lacks leaves the
// pixel as it was.
u32 copied_by_core(PenMode mode, u32 pixel, u32 under, u32 color) {
    const std::span<const u32> pens = Machine->pens;
    const auto pen_or_under = [&](u32 index) { return index < pens.size() ? pens[index] : under; };
    switch (mode) {
    // Unlike in copied(), opaque pixels are indexes here and go through the pens.
    case PEN_MODE_OPAQUE: return pen_or_under(pixel);
    case PEN_MODE_TRANSPARENT_PEN_RAW: return pixel == color ? under : pixel;
    // The shift is taken modulo 32, since shifting a u32 by 32 or more is undefined: 40 shifts by
    // 8.
    case PEN_MODE_OR: return pen_or_under(under | pixel << color % 32);
    case PEN_MODE_OR_RAW: return under | pixel << color % 32;
    default: return pixel;
    }
}

TEST_P(BitmapCopies, CoreModesAgreeWithTheReference) {
    for (u32& pen : Machine->pens) pen = dice.word();
    for (int round = 0; round < 60; ++round) {
        next_round();
        // These wider values replace those of next_round, so `from` must be read again or the
        // expectation would rest on the old pixels.
        scramble(*source, dice, dice.flip() ? 0x1ff : 0xffffffff);
        from = Picture(*source);
        const PenMode mode = PenMode(std::array{0, 1, 3, 9, 10}[round % 5]);
        // The key is picked from the source so that at least one pixel matches it; a random word
        // would hardly ever do so.
        const u32 color = mode == PEN_MODE_TRANSPARENT_PEN_RAW
                              ? from.at(dice.between(0, 31), dice.between(0, 15))
                              : dice.between(0, 40);
        const bool flipx = dice.flip(), flipy = dice.flip();
        const int left = dice.between(-30, 20), top = dice.between(-12, 10);
        expect_copy(flipx, flipy, left, top,
                    [&](u32 pixel, u32 under) { return copied_by_core(mode, pixel, under, color); });

        copybitmap_oriented(screen, *source, flipx, flipy, left, top, &clip, mode, color);
        ASSERT_TRUE(shows(screen, expected)) << "mode " << mode << ", colour " << color;
    }
}

TEST_P(BitmapCopies, ScrolledCopiesWrapEachBand) {
    const std::pair<int, int> band_counts[] = {{0, 0}, {0, 1}, {0, 4}, {8, 0},
                                               {1, 1}, {1, 8}, {4, 1}, {2, 2}};
    for (const auto& [rows, columns] : band_counts) {
        next_round();
        const auto random_scroll = [&](int count) {
            std::vector<int> values(count);
            // -32 is a whole width and two heights of the source, so it must look like no scroll
            // at all.
            for (int& value : values) value = dice.flip() ? -32 : dice.between(-70, 70);
            return values;
        };
        const std::vector<int> row_scroll = random_scroll(rows), column_scroll = random_scroll(columns);
        const auto band = [](const std::vector<int>& values, int position, int size) {
            // With 8 bands over 16 rows, row 5 falls in band 5 * 8 / 16 = 2. The product is
            // unsigned, so position must not be negative.
            return values.empty() ? 0 : values[position * values.size() / size];
        };
        expected.for_each([&](int x, int y) {
            // Several bands in both directions at once, as in {2, 2}, must leave the screen
            // unchanged.
            if (!clip.contains(x, y) || (row_scroll.size() > 1 && column_scroll.size() > 1)) return;
            const int column =
                modulo(x - band(row_scroll, modulo(y - band(column_scroll, 0, 32), 16), 16), 32);
            expected.at(x, y) = from.at(column, modulo(y - band(column_scroll, column, 32), 16));
        });

        copy_scrolled_bitmap(screen, *source, row_scroll, column_scroll, &clip, PEN_MODE_OPAQUE, 0);
        ASSERT_TRUE(shows(screen, expected)) << rows << " rows, " << columns << " columns";
    }
}

TEST_P(BitmapCopies, RotatedCopiesFollowTheirMapping) {
    for (int round = 0; round < 30; ++round) {
        next_round();
        scramble(*priority_bitmap, dice, 0x30);
        Picture priorities(*priority_bitmap);
        const auto step = [&] { return dice.between(-0x20000, 0x20000); };
        RozMapping map = {dice.between(-0x80000, 0x200000), dice.between(-0x80000, 0x100000)};
        if (round % 3 > 0) map = {map.startx, map.starty, step(), 0, 0, step(), dice.flip()};
        if (round % 3 > 1) map = {map.startx, map.starty, step(), step(), step(), step(), dice.flip()};
        const bool keyed = dice.flip(), clipped = dice.flip();
        const u8 priority = dice.between(0, 2);
        expected.for_each([&](int x, int y) {
            // Positions are 16.16 fixed point, and the shift rounds down: -0x8000 becomes column
            // -1, outside the source, and not column 0.
            int column = (map.startx + x * map.incxx + y * map.incyx) >> 16;
            int row = (map.starty + x * map.incxy + y * map.incyy) >> 16;
            if (map.wraparound) column = modulo(column, 32), row = modulo(row, 16);
            if ((clipped && !clip.contains(x, y)) || !from.contains(column, row)) return;
            // A keyed pixel returns before both stores, so its priority stays as well.
            if (keyed && from.at(column, row) == 3) return;
            expected.at(x, y) = from.at(column, row);
            // The priorities were scrambled with 0x30, which leaves the low bits free to show a
            // priority of 1 or 2.
            priorities.at(x, y) |= priority;
        });

        copyrozbitmap(screen, *source, map, clipped ? &clip : nullptr,
                      keyed ? PEN_MODE_TRANSPARENT_PEN : PEN_MODE_OPAQUE, 3, priority);
        ASSERT_TRUE(shows(screen, expected)) << "round " << round;
        ASSERT_TRUE(shows(*priority_bitmap, priorities)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(All, BitmapCopies,
                         testing::Combine(testing::Values(8, 16, 32), testing::Range(0, 8)));

TEST(BitmapCopy, LooksPensUpWhenAskedDirectly) {
    VideoMachine machine({.depth = 15});
    PixelBitmap source(1, 1, 15);
    source.line<u16>(0)[0] = 4;
    // The stored value is the pen at index 4, not the 4 itself.
    copybitmap_oriented(machine.screen(), source, false, false, 0, 0, nullptr, PEN_MODE_OPAQUE, 0);
    EXPECT_EQ(machine.screen().line<u16>(0)[0], 0x001f);
}

TEST(BitmapCopy, RefusesOtherModesAndPixelSizes) {
    VideoMachine machine;
    PixelBitmap source(8, 8, 16), bytes(8, 8, 8);
    fill_bitmap_rect(source, 1, nullptr);
    fill_bitmap_rect(bytes, 1, nullptr);

    copybitmap(machine.screen(), source, false, false, 0, 0, nullptr, PEN_MODE_TRANSPARENT_MASK, 0);
    EXPECT_EQ(posted_message(), "copybitmap pen mode not supported");
    copyrozbitmap(machine.screen(), source, {}, nullptr, PEN_MODE_OPAQUE_RAW, 0, 0);
    EXPECT_EQ(posted_message(), "copyrozbitmap unsupported trans 01");
    copybitmap(machine.screen(), bytes, false, false, 0, 0, nullptr, PEN_MODE_OPAQUE, 0);
    // The sources are filled with 1, so a pixel copied by one of the three calls would show on the
    // blank screen.
    EXPECT_TRUE(shows(machine.screen(), Picture(40, 24)));
}

}  // namespace
}  // namespace qova
