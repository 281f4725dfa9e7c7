// Backdrops and overlays, from their files to the composed picture.
#include "video/artwork/artwork.h"

#include <gmock/gmock.h>

#include "options/run_options.h"
#include "support/log_capture.h"
#include "support/reference_png.h"
#include "support/temp_directory.h"
#include "video/artwork/artwork_file.h"
#include "video/picture.h"
#include "video/png/png_info.h"
#include "video/video_machine.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The pens from here on hold the colour cube of a 16-bit screen; those below belong to the game.
constexpr int cube = 256;
constexpr int colors = cube + color_cube_size;

constexpr u32 rgb555(u32 r, u32 g, u32 b) {
    return r << 10 | g << 5 | b;
}

class Artwork : public testing::Test {
protected:
    // Mixes the game's picture with the artwork and returns the result, so the game's pixels must
    // be in place before the call.
    static std::vector<u32> composed() {
        artwork_draw(*artwork_bitmap, *Machine->scrbitmap);
        return Picture(*artwork_bitmap).pixels;
    }

    // The game's first pixels.
    static void light(std::vector<Rgb> pixels) {
        for (int x = 0; x < std::ssize(pixels); ++x) {
            // Pen 0 is left alone, because the pixels that a test does not light keep it and serve
            // as the unlit case.
            palette_set_color(x + 1, pixels[x].r, pixels[x].g, pixels[x].b);
            pixel_put_fn(*Machine->scrbitmap, x, 0, Machine->pens[x + 1]);
        }
    }

    TempDirectory directory;
};

// The 2 by 2 image doubles in width only. Palette entry 3 has no alpha value of its own and counts
// as opaque, hence the 255. The same upright picture is expected for all eight orientations.
TEST_F(Artwork, AnImageIsStretchedAndTurnsWithTheScreen) {
    write_file("artwork/art.png",
               libpng_write({2, 2, PNG_PALETTE, 2, {3, 1, 1, 2}, {{}, {8}, {16}, {24}}, {9, 10, 11}}));
    for (int orientation = 0; orientation < 8; ++orientation) {
        VideoMachine machine({.depth = 32, .orientation = orientation, .width = 4, .height = 2});
        const auto piece = artwork_load_screen_size("art", 0);
        ASSERT_TRUE(piece);
        EXPECT_THAT(Picture(piece->display_bitmap).pixels,
                    ElementsAre(24 << 16, 24 << 16, 8 << 16, 8 << 16, 8 << 16, 8 << 16, 16 << 16, 16 << 16));
        EXPECT_THAT(Picture(piece->alpha_bitmap).pixels, ElementsAre(255, 255, 10, 10, 10, 10, 11, 11));
    }
}

// Channels are added and capped: 200 + 128 gives ff, 80 + 64 gives 90 hex, and 8 + 16 gives 18
// hex. The second pixel is unlit and shows the backdrop alone. The other depths keep the top five
// bits, so 144 becomes 18.
TEST_F(Artwork, TheGamesLightAddsToABackdrop) {
    write_file("artwork/art.PNG", libpng_write({1, 1, PNG_RGB, 8, {200, 80, 8}}));
    const std::pair<int, std::vector<u32>> cases[] = {
        {32, {0xff9018, 0xc85008}},
        {15, {rgb555(31, 18, 3), rgb555(25, 10, 1)}},
        {16, {cube + rgb555(31, 18, 3), cube + rgb555(25, 10, 1)}},
    };
    for (const auto& [depth, expected] : cases) {
        VideoMachine machine({.depth = depth, .width = 2, .height = 1, .colors = colors});
        backdrop_load("art.PNG", cube);
        light({{128, 64, 16}});
        EXPECT_EQ(composed(), expected) << depth;
        if (depth == 16) {
            // The pen in the cube must hold the five-bit colour spread over the full range: 25 *
            // 255 / 31 is about 206.
            EXPECT_EQ(fake_osd.pens[expected[1]], (Rgb{206, 82, 8}));
        }
    }
}

// The alpha of 64 is the overlay's level where the game is black, and white raises it to 255. Half
// light gives about 64 + 191 * 128 / 255 = 159, so the red of 31 becomes 31 * 159 / 255 = 19 and
// the green of 16 becomes 9. The backdrop is loaded first and leaves no trace in the sums.
TEST_F(Artwork, AnOverlayRisesFromItsDarkLevelAndHidesABackdrop) {
    write_file("artwork/film.png", libpng_write({1, 1, PNG_RGB_ALPHA, 8, {248, 128, 0, 64}}));
    for (const u32 base : {0, cube}) {
        VideoMachine machine({.depth = base ? 16 : 15, .width = 3, .height = 1, .colors = colors});
        backdrop_load("film", cube);
        overlay_load("film", cube);
        light({{255, 255, 255}, {128, 128, 128}});
        EXPECT_THAT(composed(),
                    ElementsAre(base + rgb555(31, 16, 0), base + rgb555(19, 9, 0), base + rgb555(7, 4, 0)));
    }
}

TEST_F(Artwork, AScreenThatCannotHaveAnOverlayStillShowsTheGame) {
    VideoMachine machine({.depth = 32, .width = 2, .height = 1});
    const OverlayEntry table[] = {{0, 1, 0, 0, 0, 128, 0, overlay_default_transparency}};
    overlay_create_from_table(table, 0);
    fill_bitmap_rect(*artwork_bitmap, 0xffffff, nullptr);  // a menu of the frame before
    light({{1, 2, 3}});
    // The second pixel is unlit and must come out as 0, which shows that the old white was
    // overwritten and not merely added to.
    EXPECT_THAT(composed(), ElementsAre(0x010203, 0));
}

TEST_F(Artwork, ABoardOfTwoPensLightsItsOverlayFully) {
    VideoMachine machine({.width = 2, .height = 1, .colors = colors});
    const OverlayEntry table[] = {{0, 1, 0, 0, 0, 128, 0, overlay_default_transparency}};
    overlay_create_from_table(table, 2);
    // This colour is almost black, yet the overlay is expected at its full 31: with two pens, the
    // pen itself decides and not its brightness. The cube starts at 2, right behind them.
    light({{1, 1, 1}});
    EXPECT_THAT(composed(), ElementsAre(2 + rgb555(0, 31, 0), 2 + rgb555(0, 1, 0)));
}

// Rectangles and mixed discs filter what lies below them, so red under cyan turns black, and their
// alphas add up. A pasted disc replaces both colour and alpha. A disc row holds its radius in the
// second field and the kind of disc in the fourth. A rectangle whose bottom lies above its top
// draws nothing.
TEST_F(Artwork, TableShapesStackLikeFiltersAndAreClipped) {
    VideoMachine machine(
        {.depth = 15, .orientation = ORIENT_SWAP_XY | ORIENT_FLIP_Y, .width = 6, .height = 4});
    const OverlayEntry table[] = {
        {0, 1, 0, 90, 255, 0, 0, 200},
        {2, 2, 2, overlay_mixed_disc, 0, 255, 255, 100},
        {4, 90, 0, 1, 128, 128, 128, 1},
        {4, 90, 1, 1, 128, 128, 128, 1},
        {6, 1, 1, overlay_pasted_disc, 0, 0, 255, 7},
        {0, 9, 0, -3, 0, 0, 0, 9},
        {-1, 9, 0, 9, 0, 0, 0, 9},  // the end of the table
        {0, 9, 0, 9, 0, 0, 0, 9},
    };

    overlay_create_from_table(table, 0);

    // D is where the two grey strips overlap and darken each other.
    constexpr u32 W = 0x7fff, R = 0x7c00, C = 0x03ff, B = 0x001f, K = 0, G = rgb555(16, 16, 16),
                  D = rgb555(1, 1, 1);
    // clang-format off
    EXPECT_THAT(Picture(artwork_overlay->color_bitmap).pixels, ElementsAreArray({R, K, C, W, G, B,
                                                                                 K, K, C, C, D, B,
                                                                                 K, K, C, C, W, W,
                                                                                 R, K, C, W, W, W}));
    // clang-format on
    const Picture alpha(artwork_overlay->alpha_bitmap);
    // The second row shows the sums: 200 + 100 is capped at 255, 1 + 1 gives 2, and the pasted
    // disc leaves its own 7.
    EXPECT_THAT(std::span(alpha.pixels).subspan(6, 6), ElementsAre(255, 255, 100, 100, 2, 7));
    // Several shapes reach far past the 6 by 4 screen; none may write into the margin around it.
    EXPECT_TRUE(border_is_blank(artwork_overlay->color_bitmap));
}

// With the axes swapped, 512 is measured along x against 256 and 672 along y against 224, which
// gives factors of 2 and 3. The radius scales with x. The fourth field of a disc is a marker and
// must stay as it is, and so must the row that ends the table.
TEST_F(Artwork, ATableScalesToTheScreen) {
    VideoMachine machine({.orientation = ORIENT_SWAP_XY});
    OverlayEntry table[] = {{0, 255, 0, 223}, {10, 5, 20, overlay_pasted_disc}, {-1, 7, 7, 7}};
    overlay_scale_table(table, 672, 512);
    EXPECT_THAT((std::array{table[0].right, table[0].bottom, table[1].left, table[1].right, table[1].top,
                            table[1].bottom, table[2].right}),
                ElementsAre(510, 669, 20, 10, 60, overlay_pasted_disc, 7));
}

// Each case breaks one condition and must leave its reason in the log. In the last of them the
// image is fine, but a cube that starts one pen later no longer fits in the palette.
TEST_F(Artwork, TheGameRunsWithoutWhatCannotBeLoaded) {
    const std::tuple<PngSource, int, const char*> cases[] = {
        {{1, 1, PNG_RGB, 16, Bytes(6)}, cube, "Unsupported bit depth 16 (8 bit max.)"},
        {{1, 1, PNG_GREY, 8, Bytes(1)}, cube, "Unsupported color type 0"},
        {{2, 2, PNG_RGB, 8, Bytes(12), {}, {}, 0, PNG_INTERLACE_ADAM7}, cube, "Interlace unsupported"},
        {{32768, 1, PNG_RGB, 8, Bytes(3 * 32768)}, cube, "Unsupported image size"},
        {{1, 1, PNG_RGB, 8, Bytes(3)}, cube + 1, "Not enough palette entries"},
    };
    VideoMachine machine({.colors = colors});
    LogCapture log;
    for (const auto& [source, cube_base, reason] : cases) {
        write_file("artwork/art.png", libpng_write(source));
        backdrop_load("art", cube_base);
        EXPECT_THAT(log.text(), testing::HasSubstr(reason));
    }
    overlay_load("absent", cube);
    EXPECT_THAT(log.text(), testing::HasSubstr("Unable to open PNG absent\n"));
    // With artwork switched off, even a place for the cube that fits must load nothing.
    run_options.use_artwork = false;
    backdrop_load("art", cube);

    EXPECT_FALSE(artwork_backdrop || artwork_overlay || artwork_bitmap);
}

// The numbers in the image's text give the screen's position, and they come back in the order in
// which they are written.
TEST_F(Artwork, AFileSaysWhereTheScreenIs) {
    VideoMachine machine;
    write_file("artwork/art.png", libpng_write({2, 1, PNG_RGB, 8, Bytes(6), {}, {}, 0, 0, "1 2 3 4"}));
    const ArtworkScreenLocation location = artwork_read_screen_location("art").value();
    EXPECT_EQ(std::pair(location.width, location.height), std::pair(2, 1));
    EXPECT_THAT(location.screen, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace qova
