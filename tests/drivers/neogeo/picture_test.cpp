// The board's picture against a plain drawing, made pixel by pixel from the ROMs as they are on the
// cartridge.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "drivers/neogeo/check_cartridge.h"
#include "drivers/neogeo/palette_ram.h"
#include "drivers/neogeo/sprites.h"
#include "drivers/neogeo/video.h"
#include "machine/machine.h"
#include "options/run_options.h"
#include "support/running_game.h"
#include "video/palette.h"
#include "video/pixels.h"

namespace qova {
namespace {

// Draws random states of the board's video through the driver and compares them with a second,
// slower drawing. A scene is made from its seed alone, written through the board's own handlers by
// load_scene, and drawn by the driver, while Reference works out the same pixels from the scene
// and the cartridge ROMs. The handlers need a running machine, so the work is done inside
// run_game_while, in a callback that returns false to end the run. Two smaller tests call the
// sprite drawing and the video RAM port directly.
struct Scene {
    std::vector<u16> vram = std::vector<u16>(0x8600);
    std::vector<u16> palette = std::vector<u16>(4096);
    u32 animation = 0;
    bool board_fix = false;
};

// Sparse enough for sprites from all over the list, and the background, to stay in view.
Scene random_scene(u32 seed) {
    // The same seed gives the same scene, which lets the band test make a scene again for the
    // comparison instead of keeping it.
    std::mt19937 random(seed);
    Scene scene{.animation = static_cast<u32>(random()), .board_fix = seed % 2 == 1};
    for (u16& word : scene.vram) word = static_cast<u16>(random());
    for (u16& word : scene.palette) word = static_cast<u16>(random());
    // These are the 40 columns of 32 cells that Reference::at reads. Three cells in four get tile
    // 4 with palette 0.
    for (int cell = 0x7000; cell < 0x7500; ++cell) {
        if (random() % 4 != 0) scene.vram[cell] = 4;
    }
    for (int sprite = 0; sprite < 384; ++sprite) {
        // A shrink of 15 is full width, so at least half of the sprites show all 16 positions of a
        // line.
        if (random() % 2 == 0) scene.vram[0x8000 + sprite] |= 0x0f00;
        // Clearing bits 3 to 5 leaves a height of 0 to 7 tiles. The chain bit, 0x40, and the
        // vertical position stay random.
        if (random() % 8 != 0) scene.vram[0x8200 + sprite] &= 0xffc7;
    }
    return scene;
}

void load_scene(const Scene& scene) {
    for (u16 address = 0; address < scene.vram.size(); ++address) {
        // Setting the address before every word makes the loop independent of the step left in the
        // modulo register.
        neogeo_vram_address_write(0, address, 0);
        neogeo_vram_data_write(0, scene.vram[address], 0);
    }
    // The colours go in before the change of bank that shows them, and others after.
    neogeo_palette_bank1_write(0, 0, 0);
    for (u32 color = 0; color < 4096; ++color) neogeo_paletteram_write(color, scene.palette[color], 0);
    neogeo_palette_bank0_write(0, 0, 0);
    // The other bank gets the complement of each word. Every five-bit level n becomes 31 - n,
    // which is never equal to n, so a picture made with the wrong bank cannot match.
    for (u32 color = 0; color < 4096; ++color) neogeo_paletteram_write(color, ~scene.palette[color], 0);
    neogeo_palette_bank1_write(0, 0, 0);
    (scene.board_fix ? neogeo_fix_board_write : neogeo_fix_cartridge_write)(0, 0, 0);
    neogeo_auto_animation_counter = scene.animation;
}

// The constructor draws the sprites into colors_ as palette indices. The fix layer and the
// conversion to RGB wait until at() is asked for a pixel.
class Reference {
public:
    Reference(const CheckCartridge& roms, const Scene& scene) : roms_(roms), scene_(scene) {
        // These values count only if sprite 0 is chained: it then has height 0 and draws nothing.
        int x = 0, y = 0, height = 0, zoom_x = 15, zoom_y = 255;
        // Sprites are drawn in list order, so a later one covers an earlier one.
        for (int sprite = 0; sprite < 384; ++sprite) {
            const u16 vertical = scene.vram[0x8200 + sprite];
            if (vertical & 0x40) {
                // A chained sprite keeps the position, height and vertical shrink of the one
                // before it and starts at its right edge. zoom_x still belongs to that earlier
                // sprite here, so it must be updated only afterwards: a shrink of 7 moves x by 8.
                x += zoom_x + 1;
            } else {
                x = scene.vram[0x8400 + sprite] >> 7;
                y = 512 - (vertical >> 7);
                // A sprite's list has 32 tiles, so heights from 33 to 63 count as 32.
                height = std::min(vertical & 0x3f, 32);
                zoom_y = scene.vram[0x8000 + sprite] & 0xff;
            }
            // Positions 496 to 511 become -16 to -1, so a sprite can be partly off the left edge.
            // Chained sprites wrap here too.
            if (x >= 496) x -= 512;
            zoom_x = scene.vram[0x8000 + sprite] >> 8 & 15;
            for (int line = 0; line < 16 * height; ++line) {
                draw_line(sprite, line, x, (y + line) % 512, zoom_x, zoom_y);
            }
        }
    }

    Rgb at(int x, int y) const {
        // Cells run down the columns, 32 to a column: x = 8, y = 16 is cell 0x7000 + 32 + 2.
        const u16 cell = scene_.vram[0x7000 + x / 8 * 32 + y / 8];
        // A fix tile stores its pixels in four groups of eight bytes, each group two pixels wide,
        // and the leftmost pair comes third. Within a byte the low half is the left pixel.
        constexpr int column_groups[] = {16, 24, 0, 8};
        const u8 pair =
            roms_
                .fix_rom[scene_.board_fix * 0x20000 + (cell & 0xfff) * 32 + column_groups[x % 8 / 2] + y % 8];
        const int pen = x % 2 ? pair >> 4 : pair & 15;
        // Pen 0 of the fix layer is transparent and shows the sprite layer, or the backdrop, below
        // it.
        const u16 word = scene_.palette[pen ? (cell >> 12) * 16 + pen : colors_[y * 320 + x]];
        const auto level = [word](int high, int low) {
            // Each channel has four bits together and its lowest bit apart. The five bits are
            // widened to eight by repeating the top ones: 31 becomes 248 + 7 = 255, and 16 becomes
            // 128 + 4 = 132.
            const int five_bits = (word >> high & 15) * 2 + (word >> low & 1);
            return static_cast<u8>(five_bits * 8 + five_bits / 4);
        };
        return {level(8, 14), level(4, 13), level(0, 12)};
    }

private:
    void draw_line(int sprite, int line, int x, int y, int zoom_x, int zoom_y) {
        const bool lower_half = line >= 256;
        const u8 zoom = roms_.zoom_rom[zoom_y * 256 + (lower_half ? 255 - line % 256 : line)];
        const int slot = lower_half ? 31 - zoom / 16 : zoom / 16;
        u32 tile = scene_.vram[sprite * 64 + slot * 2];
        const u16 attributes = scene_.vram[sprite * 64 + slot * 2 + 1];
        const u32 frames = attributes & 8 ? 8 : attributes & 4 ? 4 : 1;
        // Animation replaces only the low bits of the tile number. With four frames, tile 0x105 at
        // counter 1 becomes 0x104 + 2 = 0x106, and at counter 3 it wraps to 0x104.
        tile = (tile - tile % frames + (tile + scene_.animation) % frames) % (roms_.sprite_rom.size() / 128);
        // The lower half mirrors the row as it does the slot. A vertically flipped tile mirrors it
        // once more, and the two cancel out.
        const int row = lower_half != bit(attributes, 1) ? 15 - zoom % 16 : zoom % 16;

        // The shrink at which each of a line's positions first appears.
        constexpr int appears_at[16] = {7, 13, 3, 9, 1, 15, 5, 11, 0, 8, 6, 14, 2, 12, 4, 10};
        for (int position = 0; position < 16; ++position) {
            // A skipped position does not advance x, so the remaining ones close up. At shrink 0
            // only position 8 is left, and the line is one pixel wide.
            if (appears_at[position] > zoom_x) continue;
            const int column = bit(attributes, 0) ? 15 - position : position;
            // A tile takes 128 bytes, with the left eight columns in the second 64. Each row has
            // four bytes, one per bit plane, and planes 1 and 2 are swapped when the pen is put
            // together.
            const u8* planes = &roms_.sprite_rom[tile * 128 + (column < 8 ? 64 : 0) + row * 4];
            const auto plane = [&](int index) { return planes[index] >> column % 8 & 1; };
            const int pen = plane(0) + plane(2) * 2 + plane(1) * 4 + plane(3) * 8;
            if (pen != 0 && x >= 0 && x < 320 && y < 256) colors_[y * 320 + x] = (attributes >> 8) * 16 + pen;
            // Transparent and clipped pixels still take up their place.
            ++x;
        }
    }

    const CheckCartridge& roms_;
    // at() still reads the scene after construction, so a temporary scene is good only within the
    // expression that creates the Reference.
    const Scene& scene_;
    // Where no sprite is drawn, the last palette entry, 4095, shows as the backdrop.
    std::vector<int> colors_ = std::vector<int>(320 * 256, 4095);
};

void expect_rows(const Reference& reference, int first, int last) {
    for (int y = first; y <= last; ++y) {
        for (int x = 8; x <= 311; ++x) {
            const Rgb shown = palette_pen_color(pixel_get_fn(*Machine->scrbitmap, x, y));
            // The first difference ends this call, which keeps one error from being reported for
            // thousands of pixels.
            ASSERT_TRUE(shown == reference.at(x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST(Picture, AgreesWithThePlainDrawingAtEveryDepthAndOrientation) {
    const struct {
        int depth;
        RunOptions options;
    } cases[] = {
        {16, {}},
        {16, {.ror = true}},
        {16, {.flipy = true}},
        {15, {}},
        {15, {.flipx = true}},
        {32, {.color_depth = 32}},
        {32, {.color_depth = 32, .rol = true}},
    };
    const CheckCartridge cartridge;
    u32 seed = 0;
    for (const auto& test : cases) {
        // Seeds run from 1 to 7, and odd ones choose the board's fix tiles, so both sources get
        // their turn.
        SCOPED_TRACE(++seed);
        run_options = test.options;
        const Scene scene = random_scene(seed);
        EXPECT_TRUE(
            run_game_while(cartridge.on(test.depth == 16 ? neogeo_machine : neogeo_raster_machine), [&](int) {
                EXPECT_EQ(Machine->screen_depth, test.depth);
                load_scene(scene);
                neogeo_vh_update(*Machine->scrbitmap, true);
                expect_rows(Reference(cartridge, scene), 16, 239);
                return false;
            }));
    }
}

TEST(Picture, EachBandShowsWhatVideoRamAndThePaletteHeldAtItsEnd) {
    // Each end is also the seed of its band's scene. The band ending at 3 lies above the first row
    // compared, 16, and the next one is a single row.
    constexpr int band_ends[] = {3, 16, 17, 100, 131, 240};
    const CheckCartridge cartridge;
    for (const int depth : {15, 32}) {
        run_options = {.color_depth = depth, .ror = depth == 32};
        EXPECT_TRUE(run_game_while(cartridge.on(neogeo_raster_machine), [&](int) {
            for (const int end : band_ends) {
                load_scene(random_scene(end));
                neogeo_partial_refresh(end, false);
            }
            // As a menu over a paused game does.
            fill_bitmap_rect(*Machine->scrbitmap, 0, nullptr);
            // The bitmap has been wiped and video RAM holds only the last scene, so the earlier
            // bands can come back only from what the partial refreshes kept.
            neogeo_vh_update_raster(*Machine->scrbitmap, true);

            int first = 16;
            for (const int end : std::span(band_ends).subspan(1)) {
                expect_rows(Reference(cartridge, random_scene(end)), first, std::min(end, 239));
                first = end + 1;
            }
            return false;
        }));
    }
}

TEST(Picture, ATileNumberIsExtendedOnlyAsFarAsTheRomReaches) {
    const std::array<u8, neogeo_zoom_rom_size> zoom_rom{};
    std::vector<u16> vram(neogeo_vram_words);
    vram[0] = 5;
    // Bits 4 to 6 extend tile 5 to 0x70005. With 0x18000 tiles only bit 16 is kept, giving
    // 0x10005. With 0x28000, bits 16 and 17 give 0x30005, which wraps to 0x08005.
    vram[1] = 0x0070;
    vram[0x8000] = 0x0f00;
    vram[0x8200] = 1;

    for (const auto& [tile_count, expected] :
         {std::pair<u32, u32>{0xc000, 5}, {0x18000, 0x10005}, {0x28000, 0x08005}}) {
        Bytes tiles(tile_count * 128);
        tiles[expected * 128] = 9;
        const std::vector<u32> pen_usage(tile_count, 0xffff);
        PixelBitmap colors(320, 256, 16);
        draw_sprites(colors, {std::span<const u16, neogeo_vram_words>(vram), tiles, pen_usage, zoom_rom, 0},
                     0, 0);
        EXPECT_EQ(colors.line<u16>(0)[0], 9) << tile_count;
    }
}

// The step that each data write adds to the address never carries into its top bit, which chooses between
// the sprites' tile lists and their control words.
TEST(VideoRam, StepsWithinTheHalfThatTheAddressIsIn) {
    // In each case the sum keeps bit 15 of the old address: 0x7ff0 + 0x20 is 0x8010 and becomes
    // 0x0010, while 0xffff + 1 stays in the upper half at 0x8000. A modulo of 0xffff steps back by
    // one.
    const struct {
        u16 address;
        u16 modulo;
        u16 next;
    } cases[] = {
        {0x1234, 1, 0x1235}, {0x7fff, 1, 0x0000},      {0x7ff0, 0x20, 0x0010},
        {0xffff, 1, 0x8000}, {0x8000, 0x7fff, 0xffff}, {0x1234, 0xffff, 0x1233},
    };
    const CheckCartridge cartridge;
    EXPECT_TRUE(run_game_while(cartridge.on(neogeo_machine), [&](int) {
        for (const auto& test : cases) {
            neogeo_vram_modulo_write(0, test.modulo, 0);
            EXPECT_EQ(neogeo_vram_modulo_read(0, 0), test.modulo);
            neogeo_vram_address_write(0, test.address, 0);
            neogeo_vram_data_write(0, 0x1111, 0);
            neogeo_vram_data_write(0, 0x2222, 0);  // lands at the next address

            neogeo_vram_address_write(0, test.address, 0);
            EXPECT_EQ(neogeo_vram_data_read(0, 0), 0x1111) << test.address;
            neogeo_vram_address_write(0, test.next, 0);
            EXPECT_EQ(neogeo_vram_data_read(0, 0), 0x2222) << test.address << " + " << test.modulo;
        }
        return false;
    }));
}

}  // namespace
}  // namespace qova
