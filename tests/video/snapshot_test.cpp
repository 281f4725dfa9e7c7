// Snapshots and written PNG files, as libpng reads them.
#include "video/snapshot.h"

#include <gmock/gmock.h>

#include "files/open.h"
#include "support/full_disk.h"
#include "support/posted_message.h"
#include "support/reference_png.h"
#include "support/temp_directory.h"
#include "video/picture.h"
#include "video/png/png_write.h"
#include "video/video_machine.h"

namespace qova {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class Snapshot : public testing::Test {
protected:
    // Files are not replaced, so a second snapshot would get another name. Removing the file after
    // reading it lets a test call this in a loop and find bare.png again.
    Bytes take() {
        take_snapshot(*Machine->scrbitmap);
        const Bytes file = read_file("snap/bare.png");
        std::filesystem::remove("snap/bare.png");
        return file;
    }

    TempDirectory directory;
};

TEST_F(Snapshot, HoldsTheVisibleAreaInTrueColours) {
    // Each case is depth, pen and expected colour. At 15 bits a pen holds five bits a channel,
    // widened by repeating its top bits: 1 becomes 8 and 31 becomes 255. At 16 bits it is an
    // index, and the two indices after the 4096 game colours are black and white.
    const std::tuple<int, u32, u32> cases[] = {{15, 0x0421, 0x080808},   {15, 0x7c00, 0xff0000},
                                               {32, 0x123456, 0x123456}, {16, 4000, 0x0a141e},
                                               {16, 4096, 0x000000},     {16, 4097, 0xffffff}};
    for (const auto& [depth, pen, color] : cases) {
        VideoMachine machine({.depth = depth, .colors = 4096});
        palette_set_color(4000, 10, 20, 30);
        // Both limits belong to the area, so it is 3 pixels wide and 2 high. The pixel at (9, 5)
        // is then (1, 1) of the image, element 1 * 3 + 1 = 4 of the list.
        set_visible_rect(8, 10, 4, 5);
        fill_bitmap_rect(machine.screen(), Machine->pens[4], nullptr);
        pixel_put_fn(machine.screen(), 9, 5, pen);

        const RgbImage png = libpng_read(take()).value();

        EXPECT_EQ(png.width, 3);
        EXPECT_THAT(png.pixels, ElementsAre(0xff, 0xff, 0xff, 0xff, color, 0xff)) << pen;
    }
}

TEST_F(Snapshot, FewColoursGiveTheSmallestPaletteImage) {
    // The last two pens of 258 are the user interface's, and do not fit a palette any more.
    const std::tuple<int, int, int> cases[] = {{1, 1, 3},  {3, 2, 3},   {16, 4, 3},
                                               {17, 8, 3}, {256, 8, 3}, {258, 8, 2}};
    for (const auto& [pens, bit_depth, color_type] : cases) {
        // 37 pixels do not fill whole bytes at 1, 2 or 4 bits each, so every row of those images
        // ends in a partly used byte.
        VideoMachine machine({.width = 37, .height = 9});
        for (int color = 0; color < 256; ++color) palette_set_color(color, color, 1, 2);
        std::vector<u32> expected;
        for (int i = 0; i < 37 * 9; ++i) {
            // Pens count down from 257, so each case uses exactly the number of pens it names. The
            // 333 pixels are enough to show all 258.
            const u32 pen = 257 - i % pens;
            pixel_put_fn(machine.screen(), i % 37, i / 37, pen);
            expected.push_back(pen == 257 ? 0xffffff : pen == 256 ? 0 : pen << 16 | 0x0102);
        }

        const Bytes file = take();

        EXPECT_EQ(libpng_read(file).value().pixels, expected) << pens;
        // The signature, the chunk's length and name, the width and the height take 8 + 8 + 8
        // bytes, so the bit depth is byte 24 and the colour type byte 25. Type 3 is a palette
        // image and type 2 true colour.
        EXPECT_THAT(std::span(file).subspan(24, 2), ElementsAre(bit_depth, color_type)) << pens;
    }
}

TEST_F(Snapshot, IsTurnedLikeTheScreenAndHasSquarePixels) {
    VideoMachine machine({.orientation = ORIENT_SWAP_XY | ORIENT_FLIP_X, .attributes = VIDEO_WIDE_PIXELS});
    set_visible_rect(0, 1, 0, 2);
    pixel_put_fn(machine.screen(), 0, 0, 4);

    const RgbImage png = libpng_read(take()).value();

    EXPECT_EQ(png.width, 3);
    // The area of 2 by 3 is turned to 3 by 2, and the flip moves the pixel from the left end of
    // the top row to the right. Wide pixels are tall once turned, so each row appears twice, which
    // makes four rows.
    EXPECT_THAT(png.pixels, ElementsAre(0, 0, 0xff, 0, 0, 0xff, 0, 0, 0, 0, 0, 0));
}

TEST_F(Snapshot, NamesTheGameAndNeverReplacesAFile) {
    VideoMachine machine;
    machine.game = {.short_name = "longername",
                    .description = "Game",
                    .manufacturer = "Maker",
                    .machine = &machine.board};
    // The first snapshot takes the first eight letters of the name. The second finds that taken
    // and goes on to four letters and a number, where 0000 is occupied by this file, so it gets
    // 0001.
    write_file("snap/long0000.png", "precious");

    take_snapshot(machine.screen());
    take_snapshot(machine.screen());

    EXPECT_EQ(read_text_file("snap/long0000.png"), "precious");
    EXPECT_EQ(read_file("snap/longerna.png"), read_file("snap/long0001.png"));
    const std::string file = read_text_file("snap/longerna.png");
    // The s suffix keeps the zero byte between keyword and text in the string; a plain literal
    // would end there.
    EXPECT_LT(file.find("tEXtSystem\0Maker Game"s), file.find("tEXtSoftware\0QOVA "s));
    EXPECT_THAT(file, testing::HasSubstr("Software"));
}

TEST_F(Snapshot, AFailureLeavesNoFileAndAFullDiskIsReported) {
    VideoMachine machine({.depth = 32, .width = 200, .height = 200});
    take_snapshot(PixelBitmap(200, 200, 8));

    Dice dice(1);
    // Noise hardly compresses, so the file is far too large for the disk below.
    scramble(machine.screen(), dice, 0xffffff);
    {
        // The block ends the full disk before the last snapshot, which has to succeed.
        const FullDisk disk(1000);
        take_snapshot(machine.screen());
    }

    EXPECT_TRUE(std::filesystem::is_empty("snap"));
    EXPECT_EQ(posted_message(), "Could not save bare.png");

    take_snapshot(machine.screen());
    const std::string next = read_text_file("snap/bare.png");
    EXPECT_THAT(next, testing::HasSubstr("tEXtSoftware"));
    // The first and the last match are the same place, so the text occurs once.
    EXPECT_EQ(next.find("tEXtSoftware"), next.rfind("tEXtSoftware")) << "a failure left its texts behind";
}

TEST_F(Snapshot, AFilmIsAHeaderAndOneImageForEachFrame) {
    VideoMachine machine;
    machine.board.frames_per_second = 59.94f;
    fill_bitmap_rect(machine.screen(), 2, nullptr);
    FileHandle file = osd_fopen("", "film", FileKind::snapshot, FileMode::write);

    // A frame before the start of the film must be refused.
    EXPECT_FALSE(mng_capture_frame(*file, machine.screen()));
    EXPECT_TRUE(mng_capture_start(*file, machine.screen()) && mng_capture_status());
    EXPECT_TRUE(mng_capture_frame(*file, machine.screen()) && mng_capture_stop(*file));
    EXPECT_FALSE(mng_capture_status());
    ASSERT_TRUE(osd_file_close(std::move(file)));

    const std::string film = read_text_file("snap/film.png");
    // After the signature come the length 28, the name and the first three fields: width 40,
    // height 24 and 59 ticks a second, the whole part of 59.94.
    EXPECT_EQ(film.substr(0, 28), "\x8aMNG\r\n\x1a\n\0\0\0\x1cMHDR\0\0\0\x28\0\0\0\x18\0\0\0\x3b"s);
    // The closing chunk is empty: four bytes of length, four of name and four of checksum, so its
    // name begins eight bytes before the end.
    EXPECT_EQ(film.substr(film.size() - 8, 4), "MEND");
    // The signature takes 8 bytes and the header chunk 4 + 4 + 28 + 4, so the image starts at 48.
    // Images in a film carry no signature of their own, and libpng needs one in front.
    EXPECT_EQ(libpng_read(bytes_of("\x89PNG\r\n\x1a\n" + film.substr(48))).value().at(39, 23), 0x00ff00u);
}

}  // namespace
}  // namespace qova
