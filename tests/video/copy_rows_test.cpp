// The row loops run alone give what the copy of a whole bitmap gives.
#include "video/copy_rows.h"

#include <array>

#include "video/copy_bitmap.h"
#include "video/picture.h"
#include "video/placement.h"
#include "video/video_machine.h"

namespace qova {
namespace {

template <class Pixel>
using RowCopier = void (*)(const Pixel*, int, int, std::ptrdiff_t, Pixel*, std::ptrdiff_t,
                           std::span<const u32>, u32);

template <class Pixel>
struct RowCopierCase {
    PenMode mode;
    bool reversed;
    RowCopier<Pixel> copy;
};

// Plain, through the pens, ORed and ORed through the pens, each read both ways; and the transparent rows.
template <class Pixel>
constexpr auto row_copiers = std::to_array<RowCopierCase<Pixel>>({
    {PEN_MODE_OPAQUE_RAW, false, copy_rows<Pixel, PEN_MODE_OPAQUE_RAW, false>},
    {PEN_MODE_OPAQUE_RAW, true, copy_rows<Pixel, PEN_MODE_OPAQUE_RAW, true>},
    {PEN_MODE_OPAQUE, false, copy_rows<Pixel, PEN_MODE_OPAQUE, false>},
    {PEN_MODE_OPAQUE, true, copy_rows<Pixel, PEN_MODE_OPAQUE, true>},
    {PEN_MODE_OR_RAW, false, copy_rows<Pixel, PEN_MODE_OR_RAW, false>},
    {PEN_MODE_OR_RAW, true, copy_rows<Pixel, PEN_MODE_OR_RAW, true>},
    {PEN_MODE_OR, false, copy_rows<Pixel, PEN_MODE_OR, false>},
    {PEN_MODE_OR, true, copy_rows<Pixel, PEN_MODE_OR, true>},
    {PEN_MODE_TRANSPARENT_PEN_RAW, false, copy_rows<Pixel, PEN_MODE_TRANSPARENT_PEN_RAW, false>},
    {PEN_MODE_TRANSPARENT_PEN_RAW, true, copy_rows<Pixel, PEN_MODE_TRANSPARENT_PEN_RAW, true>},
});

class RowCopiers : public testing::TestWithParam<int> {
protected:
    VideoMachine machine{{.depth = GetParam()}};
    Dice dice{5};
};

TEST_P(RowCopiers, AgreeWithTheCopyOfWholeBitmaps) {
    for (u32& pen : Machine->pens) pen = dice.word();
    PixelBitmap dest(48, 20, GetParam());
    with_pixel_type(dest, [&]<class Pixel>(Pixel) {
        for (const RowCopierCase<Pixel>& rows : row_copiers<Pixel>) {
            for (int round = 0; round < 20; ++round) {
                PixelBitmap source(dice.between(1, 40), dice.between(1, 12), GetParam());
                scramble(source, dice, dice.flip() ? 0x1ff : 0xffffffff);
                scramble(dest, dice, dice.flip() ? 0x3f : 0xffffffff);
                const u32 color = rows.mode == PEN_MODE_TRANSPARENT_PEN_RAW ? source.line<Pixel>(0)[0]
                                                                            : dice.between(0, 40);
                const bool flipy = dice.flip();
                const int left = dice.between(-source.width, 48), top = dice.between(-source.height, 20);
                const ClipRect clip = dice.rect(48, 20);
                const ClipRect area = intersection(
                    intersection(rect_at(left, top, source.width, source.height), clip), dest.bounds());

                PixelBitmap expected = dest;
                copybitmap_oriented(expected, source, rows.reversed, flipy, left, top, &clip, rows.mode,
                                    color);

                if (area.empty()) {
                    rows.copy(source.line<Pixel>(0), 1, 0, 0, dest.line<Pixel>(0), 0, Machine->pens, color);
                } else {
                    const int column = area.min_x - left, row = area.min_y - top;
                    const Pixel* first = source.line<Pixel>(flipy ? source.height - 1 - row : row) +
                                         (rows.reversed ? source.width - 1 - column : column);
                    rows.copy(
                        first, area.width(), area.height(), flipy ? -source.rowpixels : source.rowpixels,
                        dest.line<Pixel>(area.min_y) + area.min_x, dest.rowpixels, Machine->pens, color);
                }
                ASSERT_TRUE(shows(dest, Picture(expected)))
                    << "mode " << rows.mode << (rows.reversed ? ", reversed" : "") << ", round " << round;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Depths, RowCopiers, testing::Values(8, 16, 32));

}  // namespace
}  // namespace qova
