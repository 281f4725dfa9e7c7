// The row loops run alone, against the rule that each of them follows for one pixel.
#include "video/copy_rows.h"

#include <array>

#include "video/picture.h"
#include "video/video_machine.h"

namespace qova {
namespace {

template <class Pixel>
using RowCopier = void (*)(const Pixel*, int, int, std::ptrdiff_t, Pixel*, std::ptrdiff_t,
                           std::span<const u32>, u32);

// What a routine stores from the pixel it reads and the one under it. `color` is the pen left out, or the
// shift of the two OR routines.
using PixelRule = u32 (*)(u32 pixel, u32 under, u32 color);

// The pen of that index; a pen that the table lacks leaves the pixel under it as it was.
u32 pen_or(u32 index, u32 under) {
    const std::span<const u32> pens = Machine->pens;
    return index < pens.size() ? pens[index] : under;
}

template <class Pixel>
struct RowCopierCase {
    const char* name;
    RowCopier<Pixel> copy;
    bool reversed;
    PixelRule rule;
};

template <class Pixel>
constexpr auto row_copiers = std::to_array<RowCopierCase<Pixel>>({
    {"copy_rows", copy_rows<Pixel, PEN_MODE_OPAQUE_RAW, false>, false, [](u32 s, u32, u32) { return s; }},
    {"copy_rows_reversed", copy_rows<Pixel, PEN_MODE_OPAQUE_RAW, true>, true,
     [](u32 s, u32, u32) { return s; }},
    {"copy_rows_pens", copy_rows<Pixel, PEN_MODE_OPAQUE, false>, false,
     [](u32 s, u32 d, u32) { return pen_or(s, d); }},
    {"copy_rows_pens_reversed", copy_rows<Pixel, PEN_MODE_OPAQUE, true>, true,
     [](u32 s, u32 d, u32) { return pen_or(s, d); }},
    {"or_rows", copy_rows<Pixel, PEN_MODE_OR_RAW, false>, false,
     [](u32 s, u32 d, u32 shift) { return d | s << shift % 32; }},
    {"or_rows_reversed", copy_rows<Pixel, PEN_MODE_OR_RAW, true>, true,
     [](u32 s, u32 d, u32 shift) { return d | s << shift % 32; }},
    {"or_rows_pens", copy_rows<Pixel, PEN_MODE_OR, false>, false,
     [](u32 s, u32 d, u32 shift) { return pen_or(d | s << shift % 32, d); }},
    {"or_rows_pens_reversed", copy_rows<Pixel, PEN_MODE_OR, true>, true,
     [](u32 s, u32 d, u32 shift) { return pen_or(d | s << shift % 32, d); }},
    {"transparent rows", copy_rows<Pixel, PEN_MODE_TRANSPARENT_PEN_RAW, false>, false,
     [](u32 s, u32 d, u32 pen) { return s == pen ? d : s; }},
    {"transparent rows, reversed", copy_rows<Pixel, PEN_MODE_TRANSPARENT_PEN_RAW, true>, true,
     [](u32 s, u32 d, u32 pen) { return s == pen ? d : s; }},
});

class RowCopiers : public testing::TestWithParam<int> {
protected:
    VideoMachine machine{{.depth = GetParam()}};
    Dice dice{5};
};

// Each row copier over a block of rows of a source, read either way and either upwards or downwards, into a
// block of the destination; none or all of a bitmap's rows and columns now and then.
TEST_P(RowCopiers, FollowTheRuleOfTheirPixels) {
    for (u32& pen : Machine->pens) pen = dice.word();
    PixelBitmap dest(48, 20, GetParam());
    with_pixel_type(dest, [&]<class Pixel>(Pixel) {
        for (const RowCopierCase<Pixel>& rows : row_copiers<Pixel>) {
            for (int round = 0; round < 20; ++round) {
                PixelBitmap source(dice.between(1, 40), dice.between(1, 12), GetParam());
                scramble(source, dice, dice.flip() ? 0x1ff : 0xffffffff);
                scramble(dest, dice, dice.flip() ? 0x3f : 0xffffffff);
                const Picture from(source);
                const int count = dice.between(0, source.width), height = dice.between(0, source.height);
                const bool upwards = dice.flip();
                const int column = rows.reversed ? dice.between(count - 1, source.width - 1)
                                                 : dice.between(0, source.width - count);
                const int row = upwards ? dice.between(height - 1, source.height - 1)
                                        : dice.between(0, source.height - height);
                const int left = dice.between(0, dest.width - count);
                const int top = dice.between(0, dest.height - height);
                // A pen to leave out that the source has, now and then.
                const u32 color =
                    dice.flip() ? from.at(dice.between(0, source.width - 1), 0) : dice.between(0, 40);

                Picture expected(dest);
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < count; ++x) {
                        const u32 pixel =
                            from.at(column + (rows.reversed ? -x : x), row + (upwards ? -y : y));
                        u32& under = expected.at(left + x, top + y);
                        under = rows.rule(pixel, under, color) & pixel_mask(dest);
                    }
                }

                rows.copy(source.line<Pixel>(std::max(row, 0)) + std::max(column, 0), count, height,
                          upwards ? -source.rowpixels : source.rowpixels, dest.line<Pixel>(top) + left,
                          dest.rowpixels, Machine->pens, color);
                ASSERT_TRUE(shows(dest, expected)) << rows.name << ", round " << round;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Depths, RowCopiers, testing::Values(8, 16, 32));

}  // namespace
}  // namespace qova
