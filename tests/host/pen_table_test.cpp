// Pens under gamma, brightness and pause.
#include "host/pen_table.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace qova {
namespace {

using testing::ElementsAre;

TEST(PenTable, LevelsReachEveryPenButTheTextsWhite) {
    const Rgb colors[] = {{255, 64, 0}, {255, 255, 255}};
    PenTable pens;
    const UiPens ui = pens.allocate(16, colors, {});
    // The text's two pens come straight after the game's two colours.
    EXPECT_EQ(ui.black, 2u);
    EXPECT_EQ(ui.white, 3u);

    const struct {
        PictureLevels levels;
        u32 first;
        u32 second;
    } cases[] = {
        {{}, 0xff4000, 0xffffff},
        {{.gamma = 2}, 0xff8000, 0xffffff},
        {{.brightness = 35}, 0x591600, 0x595959},
        {{.dimmed = true}, 0xa62a00, 0xa6a6a6},
    };
    // Each case replaces all the levels of the one before. For the channel value 64, gamma 2 gives
    // 255 * sqrt(64 / 255) = 128 or 0x80, brightness 35 gives 22 or 0x16, and dimming to 65
    // percent gives 42 or 0x2a.
    for (const auto& c : cases) {
        pens.set_levels(c.levels);
        EXPECT_TRUE(pens.display_update_pens());
        EXPECT_THAT(pens.values().first(4), ElementsAre(c.first, c.second, 0, 0xffffff));
    }
}

TEST(PenTable, OnlyARealChangeOfARealPenCounts) {
    LogCapture log;
    const Rgb colors[] = {{1, 2, 3}};
    PenTable pens;
    pens.set_format(rgb555);
    pens.allocate(16, colors, {});
    // Uses up the change made by the allocation, so that the next result depends on modify()
    // alone.
    pens.display_update_pens();

    pens.modify(0, {1, 2, 3});
    // One colour and the text's two pens make three, so 3 is the first number out of range.
    pens.modify(3, {9, 9, 9});
    EXPECT_FALSE(pens.display_update_pens());
    EXPECT_EQ(log.text(), "error: osd_modify_pen() called with pen 3, allocated colors = 3\n");

    for (const u8 blue : {8, 16}) {
        pens.modify(0, {255, 0, blue});
        EXPECT_TRUE(pens.display_update_pens());
        // Five bits a channel drop the lowest three, so blue 8 and 16 become 1 and 2 beside a full
        // red of 0x7c00.
        EXPECT_EQ(pens.values()[0], 0x7c00u + blue / 8);
    }
}

TEST(PenTable, DirectColourScreensLearnTheirChannels) {
    const Rgb primaries[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    std::array<u32, 3> values;
    PenTable pens;
    EXPECT_EQ(pens.allocate(32, primaries, values).white, 0xffffffu);
    EXPECT_THAT(values, ElementsAre(0xff0000, 0xff00, 0xff));

    EXPECT_EQ(pens.allocate(15, primaries, values).white, 0x7fffu);
    EXPECT_THAT(values, ElementsAre(0x7c00, 0x3e0, 0x1f));
    pens.modify(0x7e01, {});
    pens.display_update_pens();
    // The pen's own bits decide its colour, and the black given to modify() has no effect. 0x7e01
    // holds red 31, green 16 and blue 1, which widen to 0xff, 0x84 and 0x08.
    EXPECT_EQ(pens.values()[0x7e01], 0xff8408u);
}

}  // namespace
}  // namespace qova
