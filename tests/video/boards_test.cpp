// Small boards with a Z80 each, run from start-up to shut-down and judged by their snapshots.
#include <gmock/gmock.h>

#include "support/reference_png.h"
#include "support/running_game.h"
#include "support/temp_directory.h"
#include "video/artwork/artwork.h"
#include "video/drawgfx.h"
#include "video/palette.h"
#include "video/palette_ram.h"
#include "video/pixels.h"
#include "video/priority.h"
#include "video/screen.h"
#include "video/snapshot.h"
#include "video/tilemap/tile_scene.h"
#include "video/vector/vector_display.h"
#include "video/vector/vector_generator.h"

namespace qova {
namespace {

constexpr u16 data_address = 0x0100;
u8 flip_switch = 0;

constexpr MemoryReadRange read_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM},
    {0xa000, 0xa000, +[](u32) { return flip_switch; }},
};

class Boards : public testing::Test {
protected:
    Boards() { data.clear(); }

    // Copies the board's 256 bytes of data to 0x8000, then passes the switch on to 0xa001 for ever.
    static void load_program() {
        constexpr u8 program[] = {
            0x21, 0x00, 0x01,  // ld hl,0x0100
            0x11, 0x00, 0x80,  // ld de,0x8000
            0x01, 0x00, 0x01,  // ld bc,0x0100
            0xed, 0xb0,        // ldir
            0x3a, 0x00, 0xa0,  // ld a,(0xa000)
            0x32, 0x01, 0xa0,  // ld (0xa001),a
            0x18, 0xf8,        // jr back to the ld
        };
        const std::span<u8> rom = get_memory_region(REGION_CPU1);
        std::ranges::copy(program, rom.begin());
        std::ranges::copy(data, rom.begin() + data_address);
    }

    void use_screen(int width, int height, u32 attributes, int colors) {
        board.screen_width = width;
        board.screen_height = height;
        board.visible_area = {0, width - 1, 0, height - 1};
        board.video_attributes = attributes;
        board.color_count = colors;
    }

    // Gives a snapshot of the last frame.
    RgbImage run(
        int frames, std::function<void(int)> after_frame = [](int) {}) {
        EXPECT_TRUE(run_game_while(game, [&](int frame) {
            if (frame == frames) take_snapshot(*draw_target_bitmap);
            after_frame(frame);
            return frame < frames;
        }));
        EXPECT_FALSE(artwork_bitmap || priority_bitmap);
        return libpng_read(read_file("snap/board.png")).value();
    }

    static inline Bytes data;
    TempDirectory directory;
    const RomEntry roms[1] = {rom_region(REGION_CPU1, 0x10000)};
    MachineRecord board = {.cpu = {{{CPU_Z80, 2'000'000, read_map}}}, .frames_per_second = 60};
    GameRecord game = {
        .short_name = "board", .machine = &board, .driver_init = load_program, .rom_list = roms};
};

// A background in bands, a foreground, and a sprite that passes between the two.
struct TileBoard {
    Dice dice{11};
    TileScene back{TILEMAP_TYPE_OPAQUE, 16, dice};
    TileScene front{TILEMAP_TYPE_TRANSPARENT_PEN, 8, dice};

    static constexpr ClipRect sprite = {20, 35, 10, 17};
    static constexpr u32 sprite_code = 1;
    static constexpr u32 sprite_color = 3;

    void draw(PixelBitmap& bitmap) {
        fill_bitmap_rect(*priority_bitmap, 0, nullptr);
        for (const u32 category : {0, 1}) tilemap_draw(&bitmap, back.layer, category, 0);
        tilemap_draw(&bitmap, front.layer, 0, 1);
        back.gfx->colortable = Machine->remapped_colortable;
        back.gfx->total_colors = 4;
        pdrawgfx(bitmap, back.gfx.get(), sprite_code, sprite_color, false, false, sprite.min_x, sprite.min_y,
                 nullptr, PEN_MODE_OPAQUE, 0, 1 << 1);
    }

    // Painted from back to front, without priorities.
    Picture expected(u32 flips) const {
        Picture picture(60, 32), unused(60, 32);
        for (const u32 category : {0, 1}) back.draw(picture, unused, flips, category, 0);
        picture.for_each([&](int x, int y) {
            if (!sprite.contains(x, y)) return;
            const int pixel = (sprite_code * 8 + y - sprite.min_y) * 16 + x - sprite.min_x;
            picture.at(x, y) = 16 * sprite_color + back.pens[pixel];
        });
        front.draw(picture, unused, flips, 0, 0);
        return picture;
    }
};

std::optional<TileBoard> tiles;

TEST_F(Boards, TileLayersScrollFlipAndHideSpritesOnATurnedScreen) {
    static constexpr MemoryWriteRange write_map[] = {
        {0x8000, 0x80ff, palette_ram8_write_r3g3b2, &palette_ram},
        {0xa001, 0xa001,
         +[](u32, u8 flips) {
             set_flip_screen_x(flips & TILEMAP_FLIP_X);
             set_flip_screen_y(flips & TILEMAP_FLIP_Y);
         }},
    };
    // Blues and greens for the tiles, red for the sprite.
    for (int color = 0; color < 64; ++color) data.push_back(color < 48 ? color % 32 : 0xe0);
    use_screen(60, 32, 0, 256);
    game.flags = ORIENT_SWAP_XY | ORIENT_FLIP_X;
    board.cpu[0].memory_write = write_map;
    board.video_start = [] {
        tiles.emplace();
        tiles->back.create([](u32 offset, TileInfo& info) { tiles->back.describe(offset, info); });
        tiles->front.create([](u32 offset, TileInfo& info) { tiles->front.describe(offset, info); });
        return true;
    };
    board.video_update = [](PixelBitmap& bitmap, bool) { tiles->draw(bitmap); };

    Picture last(0, 0);
    const RgbImage png = run(9, [&](int frame) {
        last = tiles->expected(flip_switch);
        EXPECT_TRUE(shows(*draw_target_bitmap, last)) << "frame " << frame;
        flip_switch = frame % 4;
        tiles->back.scroll(8, 1, tiles->dice);
        tiles->front.scroll(1, 1, tiles->dice);
    });

    last.for_each([&](int x, int y) { ASSERT_EQ(png.at(31 - y, x) == 0xff0000, last.at(x, y) >= 48); });
}

class ArtworkBoards : public Boards {
protected:
    // A white bar across a black screen. The picture is blue on the left and green on the right.
    ArtworkBoards() {
        write_file("artwork/art.png",
                   libpng_write({2, 1, PNG_COLOR_TYPE_RGBA, 8, {0, 0, 128, 128, 0, 248, 0, 64}}));
        use_screen(96, 64, 0, 8 + color_cube_size);
        board.video_update = [](PixelBitmap& bitmap, bool) {
            palette_set_color(1, 255, 255, 255);
            fill_bitmap_rect(bitmap, 0, nullptr);
            box_fill_fn(bitmap, 8, 24, 80, 16, 1);
        };
    }

    std::array<u32, 4> dark_and_lit_pixels() {
        const RgbImage png = run(2);
        return {png.at(46, 5), png.at(49, 5), png.at(46, 30), png.at(49, 30)};
    }
};

TEST_F(ArtworkBoards, ABackdropShowsAroundTheGame) {
    board.video_start = [] { return backdrop_load("art", 8), true; };
    EXPECT_THAT(dark_and_lit_pixels(), testing::ElementsAre(0x000084, 0x00ff00, 0xffffff, 0xffffff));
}

TEST_F(ArtworkBoards, AnOverlayTintsTheGame) {
    board.video_start = [] { return overlay_load("art", 8), true; };
    EXPECT_THAT(dark_and_lit_pixels(), testing::ElementsAre(0x000042, 0x003900, 0x0000ff, 0x00ff00));
}

class VectorBoards : public Boards {
protected:
    // Each unit is one pixel at the usual resolution, and the Z80 starts the generator over and over.
    template <int game_type>
    RgbImage draw(std::vector<u16> list) {
        static constexpr MemoryWriteRange write_map[] = {
            {0x8000, 0x87ff, HANDLER_RAM, &vectorram_base, &vectorram_size},
            {0xa001, 0xa001, vecgen_go8},
        };
        for (const u16 word : list) data.insert(data.end(), {u8(word), u8(word >> 8)});
        use_screen(400, 300, VIDEO_VECTOR_SCREEN | VIDEO_RGB_DIRECT | VIDEO_NEEDS_6BITS_PER_GUN, 256);
        board.visible_area = {0, 640, 0, 480};
        board.cpu[0].memory_write = write_map;
        board.palette_init = vecgen_colours<vecgen_white>;
        board.video_start = vecgen_start_type<game_type>;
        board.video_stop = vecgen_stop;
        board.video_update = vecdisp_update;
        return run(3);
    }
};

TEST_F(VectorBoards, TheDigitalGeneratorDrawsATriangle) {
    const RgbImage png = draw<vecgen_digital>({
        // clang-format off
        0xa064, 0x0064,  // to (100, 100), counted from the bottom
        0x9000, 0x0000,  // the beam follows, dark
        0x9000, 0xf190,  // 400 right
        0x912c, 0xf000,  // 300 up
        0x952c, 0xf590,  // and back
        0xb000,
        // clang-format on
    });
    EXPECT_EQ(std::pair(png.width, png.height), std::pair(640, 480));
    EXPECT_EQ(png.at(300, 380), 0xfdfdfdu);
    EXPECT_EQ(png.at(500, 200), 0xfdfdfdu);
    EXPECT_GT(png.at(300, 230), 0x808080u);
    EXPECT_EQ(png.at(400, 300), 0u);
}

TEST_F(VectorBoards, TheAnalogGeneratorDrawsAShapeTwice) {
    const RgbImage png = draw<vecgen_analog>({
        // clang-format off
        0x707f, 0x8000, 0x6004, 0xa009,  // at half size in red, from the centre
        0x717f, 0x8000, 0x6003, 0xa009,  // at a quarter in cyan
        0x2000,
        0x00c8, 0x0000,  // 200 up, dark
        0x1e70, 0xe12c,  // 400 down and 300 right
        0x0000, 0xfda8,  // 600 left
        0x0190, 0xe12c,  // and back
        0xc000,
        // clang-format on
    });
    EXPECT_EQ(png.at(320, 340), 0xfa0000u);
    EXPECT_EQ(png.at(320, 290), 0x00fafau);
    EXPECT_EQ(png.at(320, 240), 0u);
}

}  // namespace
}  // namespace qova
