// What the board does for a few sets only, shown with programs of a handful of instructions.
#include <algorithm>

#include "cpu/cpuintrf.h"
#include "drivers/neogeo/neogeo.h"
#include "machine/regions.h"
#include "options/run_options.h"
#include "support/player.h"
#include "ui/font.h"
#include "video/pixels.h"

namespace qova {
namespace {

using SpecialSets = PlayerTest;

// Writes a small 68000 program over the main CPU's ROM. The address counts bytes, and the words
// are copied in the host's byte order. The install functions below call it before
// neogeo_driver_init and take the place of a set's driver_init.
void put_code(u32 address, std::initializer_list<u16> words) {
    std::ranges::copy(std::as_bytes(std::span(words)),
                      std::as_writable_bytes(get_memory_region(REGION_CPU1).subspan(address)).begin());
}

void install_beam_watcher() {
    // The 68000 starts by fetching two long words: the stack pointer, 0x0010f000, and the first
    // instruction's address, 8.
    put_code(0, {0x0010, 0xf000, 0x0000, 0x0008});
    put_code(8, {0x4a79, 0x003c, 0x0006,  // tst.w   $3c0006
                 0x60f8});                // bra     8
    neogeo_driver_init();
}

// Counts the visible lines whose pixel at x = 8 has the user interface's white, the mark of a
// band's end. All lines marked makes 224.
int marked_lines(PixelBitmap& bitmap) {
    int count = 0;
    for (int y = 16; y <= 239; ++y) count += pixel_get_fn(bitmap, 8, y) == ui_white_pen();
    return count;
}

TEST_F(SpecialSets, OnlyThePolledBoardEndsABandWhereTheBeamWasRead) {
    // The program reads the beam position in an endless loop, so where reads end a band, every
    // visible line is marked. On the other board the whole frame is a single band.
    for (const auto& [set, bands] : {std::pair{"tpgolf", 1}, {"mosyougi", 224}}) {
        close_window();
        game = idle_game(set);
        game.driver_init = install_beam_watcher;
        start();
        EXPECT_EQ(marked_lines(bitmap()), 0) << set;
        press(KEY_F1);
        // The marks appear only once another frame has been drawn.
        wait(1);
        EXPECT_TRUE(shows("raster effects enabled"));
        EXPECT_EQ(marked_lines(bitmap()), bands) << set;
        press(KEY_F1);
        wait(1);
        EXPECT_TRUE(shows("raster effects disabled"));
        EXPECT_EQ(marked_lines(bitmap()), 0) << set;
    }
}

// Turns the raster interrupt on, as the sets that need the raster board do, and waits.
void install_raster_enabler() {
    put_code(0, {0x0010, 0xf000, 0x0000, 0x0008});
    put_code(8, {0x33fc, 0x0010, 0x003c, 0x0006,  // move.w  #$0010, $3c0006
                 0x60fe});                        // bra     .
    neogeo_driver_init();
}

TEST_F(SpecialSets, ThePlainBoardSaysSoWhenASetNeedsTheRasterBoard) {
    game = idle_game("mslug");
    game.driver_init = install_raster_enabler;
    start();
    // The waits add up, so the message is looked for after 1 frame and again after 121.
    for (const int frames : {1, 120}) {
        wait(frames);
        EXPECT_TRUE(shows("IRQ2 enabled, need raster driver")) << frames;
    }
}

void install_wait_for_sound() {
    put_code(0, {0x0010, 0xf000, 0x0000, 0x6b04});
    // Sets a flag and loops until its word reads zero. Nothing in this program clears it, so the
    // byte at 0x100000 becomes 0xff only if the wait is cut short from outside. The branch goes
    // back to the tst.w, not to the st.
    put_code(0x6b04, {0x50f9, 0x0010, 0x4fbc,  // st      $104fbc
                      0x4a79, 0x0010, 0x4fbc,  // tst.w   $104fbc
                      0x66f8,                  // bne     $6b0a
                      0x50f9, 0x0010, 0x0000,  // st      $100000
                      0x4e72, 0x2700});        // stop    #$2700
    neogeo_driver_init();
}

TEST_F(SpecialSets, PopbouncIsSparedItsWaitWhileSoundIsOff) {
    for (const int sample_rate : {44100, 0}) {
        close_window();
        // The rate has to be chosen before start().
        run_options.samplerate = sample_rate;
        game = idle_game("popbounc");
        game.driver_init = install_wait_for_sound;
        start();
        wait(2);
        EXPECT_EQ(cpunum_read_byte(0, 0x100000), sample_rate == 0 ? 0xff : 0);
        // The flag is still set in both runs, so the program got past the wait without the flag
        // being cleared.
        EXPECT_EQ(cpunum_read_byte(0, 0x104fbc), 0xff);
    }
}

}  // namespace
}  // namespace qova
