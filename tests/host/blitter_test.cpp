// The display blit, its effects, and what the presenter builds on them.
#include "host/blitter.h"

#include <gmock/gmock.h>

#include <numeric>

#include "host/presenter.h"

namespace qova {
namespace {

using testing::ElementsAre;

constexpr PixelFormat rgb565 = compute_pixel_format_shifts(16, 0xf800, 0x07e0, 0x001f);
constexpr PixelFormat rgb888 = compute_pixel_format_shifts(24, 0xff0000, 0xff00, 0xff);

// The value is the packed one of the picture's own format, so expected values must be given in
// that format too.
u32 pixel(const Picture& picture, int x, int y) {
    // The type of bytes carries its value, which is why it can serve as a template argument.
    return with_pixel_size(picture.format, [&](auto bytes) { return load_pixel<bytes>(picture.at(x, y)); });
}

// Every pixel of the bitmap is its own pen, and every pen its own value.
class Blit : public testing::Test {
protected:
    Blit() {
        // The last pixel of the bitmap is pen 14335, whose value 0x47ff still fits in 16 bits, so
        // a pixel tells its source even in the shallowest format.
        std::iota(pens.begin(), pens.end(), 0x1000);
        for (int y = 0; y < bitmap.height; ++y) {
            std::iota(bitmap.line<u16>(y), bitmap.line<u16>(y) + 64, y * 64);
        }
        // The grid is shared by the whole program, and cells marked by one test must not reach the
        // next.
        dirty_grid = {};
    }

    // Draws an all-white area at twice its size, so whatever is not white in the result is the
    // work of the effect. The fixture's pens stay white afterwards.
    Picture white_through(const char* effect, const PixelFormat& format, Size size = {16, 1}) {
        std::ranges::fill(pens, format.pack({255, 255, 255}));
        Picture picture({size.width * 2, size.height * 2}, format);
        // A ClipRect gives first and last column, then first and last row, both ends included,
        // hence the subtraction of one.
        perform_blit({bitmap,
                      {0, size.width - 1, 0, size.height - 1},
                      pens,
                      picture,
                      0,
                      0,
                      {2, 2},
                      false,
                      *effect_find(effect)});
        return picture;
    }

    PixelBitmap bitmap{64, 224, 16};
    std::vector<u32> pens = std::vector<u32>(0x10000);
};

TEST_F(Blit, RepeatsTheVisibleAreaAtEveryScaleAndDepth) {
    // Columns 8 to 27 and rows 16 to 18: 20 by 3 pixels.
    const ClipRect area = {8, 27, 16, 18};
    for (const PixelFormat& format : {rgb565, rgb888, xrgb8888}) {
        for (const Scale scale : {Scale{1, 1}, Scale{2, 3}, Scale{3, 4}}) {
            // Drawn at 3, 1, the area leaves margins of three columns on the left, one on the
            // right and one row above and below, which must all stay zero.
            Picture picture({20 * scale.x + 4, 3 * scale.y + 2}, format);
            perform_blit({bitmap, area, pens, picture, 3, 1, scale});
            for (int y = 0; y < picture.size.height; ++y) {
                for (int x = 0; x < picture.size.width; ++x) {
                    const bool inside = ClipRect{3, 2 + 20 * scale.x, 1, 3 * scale.y}.contains(x, y);
                    // The way back from a drawn pixel to its source. At scale 2 by 3, pixel 5, 4
                    // comes from row 16 + 3 / 3 = 17 and column 8 + 2 / 2 = 9, so its pen is 17 *
                    // 64 + 9 = 1097.
                    const u32 pen = (16 + (y - 1) / scale.y) * 64 + 8 + (x - 3) / scale.x;
                    ASSERT_EQ(pixel(picture, x, y), inside ? 0x1000 + pen : 0)
                        << format.depth << ": " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Blit, RepacksDirectColourOnlyForSixteenBits) {
    PixelBitmap direct(1, 1, 32);
    direct.line<u32>(0)[0] = 0xff8418;
    // For rgb565 the channels ff, 84 and 18 are cut to 31, 33 and 3, packed as 0xf800 + 0x420 + 3
    // = 0xfc23. The pens are empty, since direct colour looks none up.
    for (const auto& [format, expected] :
         {std::pair{rgb565, 0xfc23u}, {rgb555, 0x7e03}, {rgb888, 0xff8418}}) {
        Picture picture({1, 1}, format);
        perform_blit({direct, direct.bounds(), {}, picture});
        EXPECT_EQ(pixel(picture, 0, 0), expected);
    }
}

TEST_F(Blit, ScanLinesDarkenTheLastCopyOfARow) {
    // In the rgb555 case 0x421 is one step in all three channels, so scan75 leaves 24 of 31 in a
    // cell but 21 in the remainder.
    const struct {
        const char* effect;
        PixelFormat format;
        u32 in_a_cell;
        u32 in_the_remainder;
    } cases[] = {
        {"none", xrgb8888, 0xffffff, 0xffffff},   {"scan25", xrgb8888, 0x3f3f3f, 0x3f3f3f},
        {"scan25", rgb565, 0x39e7, 0x39e7},       {"scan50", rgb555, 0x3def, 0x3def},
        {"scan50", rgb888, 0x7f7f7f, 0x7f7f7f},   {"scan75", rgb555, 24 * 0x421, 21 * 0x421},
        {"scan75", xrgb8888, 0xc0c0c0, 0xbdbdbd}, {"scan75", rgb888, 0xbdbdbd, 0xbdbdbd},
    };
    for (const auto& c : cases) {
        // 17 columns at scale 2 give 34 pixels. Pixel 31 is the last of a full cell of 16 columns,
        // pixel 32 the first of the column left over.
        const Picture picture = white_through(c.effect, c.format, {17, 1});
        EXPECT_EQ(pixel(picture, 31, 0), pens[0]) << c.effect;
        EXPECT_EQ(pixel(picture, 31, 1), c.in_a_cell) << c.effect;
        EXPECT_EQ(pixel(picture, 32, 1), c.in_the_remainder) << c.effect;
    }
}

// A digit for each pixel of a row: the channels that have lost a quarter.
std::string dimmed_channels(const Picture& picture, int y) {
    std::string digits;
    for (int x = 16; x < 24; ++x) {
        const Rgb color = xrgb8888.unpack(pixel(picture, x, y));
        // Red counts 4, green 2 and blue 1, so 5 means that only green is at full strength. A
        // channel counts only at exactly 0xc0; any other change goes unseen.
        digits += static_cast<char>('0' + (color.r == 0xc0) * 4 + (color.g == 0xc0) * 2 + (color.b == 0xc0));
    }
    return digits;
}

TEST_F(Blit, ShadowMasksAreLaidFromTheBottom) {
    // The first four rows of a picture of 224 take mask rows 449, 448, 447 and 446.
    const struct {
        const char* effect;
        const char* rows;
    } cases[] = {
        {"rgb16", "56375637 77777777 75637563 75637563 "},
        {"rgb6", "53535353 56565656 36363636 35353535 "},
        {"rgb4", "21472147 77772147 21472147 21477777 "},
        {"rgb4v", "44744474 77777777 72227222 71117111 "},
        {"rgb3", "65656565 53535353 36363636 65656565 "},
        {"rgbtiny", "70707070 56305630 70707070 30563056 "},
        {"scan75v", "07070707 07070707 07070707 07070707 "},
    };
    for (const auto& c : cases) {
        // The height matters: 224 rows doubled are 448, and the mask is counted from the bottom,
        // so another height would put other mask rows at the top.
        const Picture picture = white_through(c.effect, xrgb8888, {16, 224});
        std::string rows;
        for (int y = 0; y < 4; ++y) rows += dimmed_channels(picture, y) + " ";
        EXPECT_EQ(rows, c.rows) << c.effect;
    }
    // The digit 6 in 16 bits: red 24 of 31, green 48 of 63, blue untouched. At 24 bits, in the
    // next check, the same effect leaves white as it is.
    EXPECT_EQ(pixel(white_through("rgb3", rgb565, {16, 224}), 0, 0), 24u << 11 | 48 << 5 | 31);
    EXPECT_EQ(pixel(white_through("rgb3", rgb888), 0, 0), 0xffffffu);
}

TEST_F(Blit, DirtyCellsLeaveTheRestAndTheBlackRowsAlone) {
    Picture picture({20, 64}, xrgb8888);
    // A fill that no pen or black row gives, so any pixel written to shows.
    std::ranges::fill(picture.bytes, 0xee);
    BlitParams params = {bitmap, {8, 27, 16, 47}, pens, picture, 0, 0, {1, 1}, true, no_effect, true};
    // Cells are 16 by 16 and counted from the corner of the visible area, not of the bitmap. This
    // one starts at column 16 and source row 16 of the area; with a black row after each row, that
    // is picture row 32.
    dirty_grid[1][1] = 1;
    perform_blit(params);
    EXPECT_EQ(pixel(picture, 19, 32), 0x1000u + 32 * 64 + 27);
    // The neighbouring cell to the left, the one above, and a black row inside the dirty cell.
    for (const auto& [x, y] : {std::pair{15, 32}, {19, 30}, {19, 33}}) {
        EXPECT_EQ(pixel(picture, x, y), 0xeeeeeeee);
    }

    params.dirty_cells_only = false;
    perform_blit(params);
    EXPECT_EQ(pixel(picture, 19, 33), 0u);
}

TEST_F(Blit, ThePresenterDrawsAllAfterAChangeAndRampsEachPixelOnce) {
    std::ranges::fill(pens, 0x20'80'7f);
    Presenter presenter(xrgb8888);
    const auto corner = [&](Scale scale, const char* effect, float brightness) {
        const PictureLayout layout = {.scale = scale, .picture = {16 * scale.x, 16 * scale.y}};
        const Frame frame = {bitmap, pens, true};
        return pixel(presenter.render(frame, {0, 15, 0, 15}, layout, *effect_find(effect), brightness), 0, 0);
    };
    EXPECT_EQ(corner({1, 1}, "none", 0), 0x20807fu);
    pens[0] = 0x10'80'7f;
    // The new pen does not show yet: no cell is marked dirty and the layout is the same, so the
    // old pixel stays.
    EXPECT_EQ(corner({1, 1}, "none", 0), 0x20807fu);
    // Another scale and effect force a full redraw, which brings in the pen changed above.
    EXPECT_EQ(corner({3, 3}, "rgb3", 0), 0x10807fu);
    // Brightness 2 doubles each channel up to 0xff: 10, 80 and 7f become 20, ff and fe. Ramping a
    // pixel that is already ramped would turn 20 into 40 in the second call.
    EXPECT_THAT((std::array{corner({3, 3}, "none", 2), corner({3, 3}, "none", 2)}),
                ElementsAre(0x20fffe, 0x20fffe));
}

}  // namespace
}  // namespace qova
