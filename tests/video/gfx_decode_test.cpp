// Decoding graphics ROMs into elements.
#include "video/gfx_decode.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "video/video_machine.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Two planes, each in its own half of the region; 4 x 2 pixels in a byte.
constexpr ElementLayout split_planes = {
    4, 2, region_fraction(1, 2), 2, {region_fraction(1, 2), 0}, {0, 1, 2, 3}, {0, 4}, 8};

TEST(GfxDecode, DecodesABoardsListWithFractionsAndColourCodes) {
    VideoMachine machine;
    // Four bytes give halves of two bytes, so the set holds 16 bits / 8 = two elements.
    const std::span<u8> rom = machine.add_region(REGION_GFX1, 4);
    std::ranges::copy(std::array<u8, 4>{0b1010'0001, 0x00, 0b1100'0000, 0x00}, rom.begin());
    const DecodeEntry list[] = {{REGION_GFX1, 0, &split_planes, 8, 3}};

    decode_gfx_list(list);

    const GraphicsElement& gfx = *Machine->gfx[0];
    // The first plane supplies the high bit. The top bits of 0b1100'0000 and 0b1010'0001 pair up
    // as 11, 10, 01, 00, which are pens 3, 2, 1, 0. The second row comes from the low nibbles and
    // ends in pen 1.
    EXPECT_THAT(gfx.decoded, ElementsAre(3, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(gfx.pen_usage, ElementsAre(0b1111, 0b0001));
    EXPECT_EQ(gfx.colortable.data(), &Machine->pens[8]);
    EXPECT_EQ(gfx.total_colors, 3u);
}

TEST(GfxDecode, FractionsOfALargeRegionDoNotOverflow) {
    ElementLayout layout = split_planes;
    // 64 MB is 0x20000000 bits, and 15 times that no longer fits in 32 bits, so the fraction needs
    // wider arithmetic. The 4 added to the fraction must survive as a plain bit offset.
    layout.planeoffset[0] = region_fraction(15, 15) + 4;
    layout.charincrement = 1024;

    const ElementLayout resolved = resolve_layout(layout, 64 << 20);

    EXPECT_EQ(resolved.planeoffset[0], 0x20000004u);
    EXPECT_EQ(resolved.total, 0x40000u);
}

TEST(GfxDecode, NeverReadsPastTheData) {
    VideoMachine machine;
    const std::vector<u8> data = {0x21, 0xf3, 0x00, 0x00, 0x55};

    // Raw elements point into the caller's data, so the count is cut to what is there: five bytes
    // hold two whole elements of two bytes. The nibbles 1, 2, 3 and 15 of the first set the bits
    // of 0x800e.
    const auto raw = build_gfx_element(data, {2, 2, 100, 4, {RAW_LAYOUT_MARKER}, {0}, {8}, 16});
    EXPECT_EQ(raw->gfxdata, data.data());
    EXPECT_THAT(raw->pen_usage, ElementsAre(0x800e, 0x0001));

    // A decoded set keeps all 100 elements instead. Bits past the data read as 0, so element 99
    // uses pen 0, while element 4 still finds the low bit of 0x55.
    const auto decoded = build_gfx_element(data, {1, 1, 100, 1, {7}, {0}, {0}, 8});
    EXPECT_EQ(decoded->pen_usage[4], 0b10u);
    EXPECT_EQ(decoded->pen_usage[99], 0b01u);
}

TEST(GfxDecode, DecodingAgainFollowsTileRam) {
    VideoMachine machine;
    std::vector<u8> ram = {0xff, 0xff};
    const ElementLayout layout = resolve_layout(split_planes, ram.size());
    const auto gfx = build_gfx_element(ram, layout);

    ram[1] = 0;
    decode_element(*gfx, 0, ram, layout);

    EXPECT_THAT(gfx->decoded, testing::Each(1));
    // The usage is rebuilt, not added to: pen 3 was used before the write and its bit must be
    // gone.
    EXPECT_THAT(gfx->pen_usage, ElementsAre(0b10));
}

TEST(GfxDecode, ACodePastTheSetIsLoggedAndChangesNothing) {
    VideoMachine machine;
    const std::vector<u8> ram = {0x12, 0x34};
    const ElementLayout layout = resolve_layout(split_planes, ram.size());
    const auto gfx = build_gfx_element(ram, layout);
    ASSERT_EQ(gfx->total_elements, 1u);
    const std::vector<u8> decoded = gfx->decoded;
    const std::vector<u32> pen_usage = gfx->pen_usage;

    LogCapture log;
    decode_element(*gfx, 1, ram, layout);
    // The code is unsigned. As a signed number it would be negative and could slip under a check
    // against the count.
    compute_pen_usage(*gfx, 0x80000000);

    EXPECT_EQ(gfx->decoded, decoded);
    EXPECT_EQ(gfx->pen_usage, pen_usage);
    EXPECT_EQ(log.text(),
              "error: decode_element() called with code 1, but the set holds 1\n"
              "error: compute_pen_usage() called with code 2147483648, but the set holds 1\n");
}

TEST(GfxDecode, DecodesIntoASetThatIsPackedAndNotTurned) {
    VideoMachine machine({.orientation = ORIENT_SWAP_XY});
    const u8 ram[] = {0b1010'0001, 0b1100'0000};
    const ElementLayout layout = resolve_layout(split_planes, sizeof ram);
    const auto gfx = build_gfx_element(ram, layout);
    gfx->flags = GFX_PACKED | GFX_SWAPXY;
    gfx->line_modulo = 2;

    decode_element(*gfx, 0, ram, layout);

    // Two pixels share a byte, the left one in the low nibble: pens 3, 2 become 0x23 and the final
    // 0, 1 become 0x10. The rows stay unturned although the machine swaps its axes, and four bytes
    // are enough for the eight pixels.
    EXPECT_THAT(std::span(gfx->decoded).first(4), ElementsAre(0x23, 0x01, 0x00, 0x10));
}

}  // namespace
}  // namespace qova
