// The palette, its colour tables and its pens.
#include "video/palette.h"

#include <gmock/gmock.h>

#include "machine/machine.h"
#include "support/log_capture.h"
#include "support/posted_message.h"
#include "support/saved_state.h"
#include "video/video_machine.h"

namespace qova {
namespace {

using testing::HasSubstr;

// Sets up colour 1 and leaves the colour table and the PROMs alone. The tests below derive their
// shadows, highlights and pens from 204, 102, 0.
void one_color(std::span<Rgb> palette, std::span<u16>, std::span<const u8>) {
    palette[1] = {204, 102, 0};
}

TEST(Palette, DirectPensArePixelValues) {
    // At depth 15 each gun keeps its top five bits: 25, 12 and 6 pack into 0x6586. At depth 32 the
    // guns are whole bytes.
    for (const auto& [depth, pen] : {std::pair(15, 0x6586u), std::pair(32, 0xc86432u)}) {
        VideoMachine machine({.depth = depth});
        palette_set_color(9, 200, 100, 50);
        EXPECT_EQ(Machine->remapped_colortable[9], pen);
        EXPECT_TRUE(palette_shadow_table.empty());
    }
}

TEST(Palette, TheDisplayGetsShadowsAndHighlightsFromTheStart) {
    VideoMachine machine(
        {.attributes = VIDEO_SHADOW_PENS | VIDEO_HIGHLIGHT_PENS, .colors = 16, .palette_init = one_color});
    // With 16 colours, the shadow of colour n is pen 16 + n and its highlight pen 32 + n. The
    // shadow is 0.6 of the colour.
    EXPECT_EQ(fake_osd.pens[17], (Rgb{122, 61, 0}));
    // Brightened, 204 would pass 255, so the whole colour is scaled until its largest gun is 255:
    // 102 becomes 127.5, rounded to 128. Cutting off each gun alone would change the hue.
    EXPECT_EQ(fake_osd.pens[33], (Rgb{255, 128, 0}));
    EXPECT_EQ(shadowed_pen(1), 17u);
    // A pen that is already a shadow maps to itself, so shadows do not darken twice.
    EXPECT_EQ(shadowed_pen(17), 17u);

    palette_set_color(5, 90, 60, 30);
    EXPECT_EQ(fake_osd.pens[37], (Rgb{150, 100, 50}));
    // A new factor must recompute the existing shadow and highlight pens, not just those of
    // colours set later.
    palette_set_shadow_factor(0.5);
    palette_set_highlight_factor(2);
    EXPECT_EQ(fake_osd.pens[21], (Rgb{45, 30, 15}));
    EXPECT_EQ(fake_osd.pens[37], (Rgb{180, 120, 60}));
}

TEST(Palette, ADirectPenCanGoBackToItsDefaultColour) {
    VideoMachine machine({.depth = 32, .palette_init = one_color});
    EXPECT_EQ(Machine->pens[1], 0xcc6600u);
    palette_set_color(1, 255, 0, 0);
    EXPECT_EQ(Machine->pens[1], 0xff0000u);
}

TEST(Palette, ALoadedStateKeepsItsBrightness) {
    for (const int depth : {16, 32}) {
        VideoMachine machine({.depth = depth});
        const auto shown = [depth] {
            // At depth 16 a pen is an index and the display holds the colour; at depth 32 the pen
            // itself is the colour and has to be unpacked.
            return depth == 16 ? fake_osd.pens[3] : palette_pen_color(Machine->pens[3]);
        };
        palette_set_color(3, 200, 100, 51);
        palette_set_brightness(3, 0.5);
        const Bytes state = save_machine_state();
        palette_set_brightness(3, 2.0);
        // Brightness cuts off each gun by itself: 400 becomes 255 while the others simply double.
        EXPECT_EQ(shown(), (Rgb{255, 200, 102}));

        ASSERT_TRUE(load_machine_state(state));

        // Loading must restore the brightness and recompute the pens. Half of 51 is 25.5, which
        // rounds up to 26, while the colour as set stays unscaled.
        EXPECT_EQ(shown(), (Rgb{100, 50, 26}));
        EXPECT_EQ(palette_get_color(3), (Rgb{200, 100, 51}));
    }
}

TEST(Palette, ConvertsProms) {
    VideoMachine machine({.colors = 2});
    // All reds come first, then the greens, then the blues. The low four bits add 14, 31, 67 and
    // 143, so 5 is 14 + 67 = 81; the high bits of 0xff are ignored.
    const u8 proms[] = {0x0, 0xff, 0x0, 0x5, 0x8, 0x0};
    palette_convert_proms({}, {}, proms);
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 143}));
    EXPECT_EQ(palette_get_color(1), (Rgb{255, 81, 0}));
}

TEST(Palette, ReportsColoursThatDoNotExist) {
    LogCapture log;
    VideoMachine machine({.colors = 4,
                          .color_table_len = 6,
                          .palette_init = [](auto, std::span<u16> table, auto) { table[2] = 4; }});
    EXPECT_EQ(posted_message(), "colortable[2] (=4) out of range (total_colors = 4)");
    // The table starts out counting through the colours and wrapping round, so entries 4 and 5 are
    // 0 and 1. The bad entry 2 falls back to colour 0.
    EXPECT_THAT(Machine->remapped_colortable, testing::ElementsAre(0, 1, 0, 3, 0, 1));

    palette_set_color(4, 1, 2, 3);
    palette_set_color(-1, 1, 2, 3);
    EXPECT_THAT(log.text(), HasSubstr("called with color 4, but only 4 allocated"));
    EXPECT_EQ(palette_get_color(4), Rgb{});
}

TEST(Palette, RefusesImpossibleBoards) {
    const struct {
        MachineRecord board;
        bool starts;
    } cases[] = {
        {{.color_count = 32768, .video_attributes = VIDEO_SHADOW_PENS}, true},
        {{.color_count = 65537}, false},
        {{.color_count = 16, .color_table_len = 4, .video_attributes = VIDEO_RGB_DIRECT}, false},
    };
    for (const auto& each : cases) {
        BareMachine machine(each.board);
        EXPECT_EQ(palette_startup(), each.starts);
        // Shutdown also runs after a refused startup, so it must cope with a palette that was
        // never set up.
        palette_shutdown();
    }
}

}  // namespace
}  // namespace qova
