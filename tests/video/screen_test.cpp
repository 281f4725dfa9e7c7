// The flipped screen, the generic video routines and buffered sprite RAM.
#include "video/screen.h"

#include <gmock/gmock.h>

#include "support/saved_state.h"
#include "video/generic_video.h"
#include "video/picture.h"
#include "video/sprite_ram.h"
#include "video/video_machine.h"

namespace qova {
namespace {

using testing::Each;
using testing::ElementsAre;

TEST(Screen, FlippingMirrorsTheVisibleAreaAndRedrawsOnce) {
    // The game's flip works on its own axes and the orientation on the result. In x, 0..303 of 320
    // becomes 319-303..319-0, or 16..319. The display swaps the axes and then flips its x, so rows
    // 8..231 of 256 become columns 24..247.
    VideoMachine machine({.orientation = ORIENT_SWAP_XY | ORIENT_FLIP_X, .width = 320, .height = 256});
    machine.board.visible_area = {0, 303, 8, 231};
    // The callback below has no capture, so it can reach this list only because the list is
    // static.
    static std::vector<bool> refreshes;
    machine.board.video_update = [](PixelBitmap&, bool full_refresh) { refreshes.push_back(full_refresh); };

    set_flip_screen_x(true);
    EXPECT_EQ(Machine->visible_area, (ClipRect{16, 319, 8, 231}));
    EXPECT_EQ(fake_osd.visible_area, (ClipRect{24, 247, 16, 319}));
    screen_redraw();
    // x is flipped already, so this changes nothing and the next redraw gets false. Flipping both
    // axes afterwards still turns y, which asks for a full refresh again.
    set_flip_screen_x(true);
    screen_redraw();
    set_flip_screen(true);
    screen_redraw();

    EXPECT_EQ(Machine->visible_area, (ClipRect{16, 319, 24, 247}));
    EXPECT_THAT(refreshes, ElementsAre(true, false, true));
}

TEST(GenericVideo, FlagsTheCellsThatChange) {
    VideoMachine machine;
    EXPECT_FALSE(generic_vh_start());
    std::array<u8, 3> codes{}, colors{};
    videoram = codes;
    colorram = colors;
    videoram_size = 3;
    ASSERT_TRUE(generic_vh_start());
    EXPECT_THAT(genvideo_dirty, ElementsAre(1, 1, 1));
    // The start flags all three cells, so they are cleared here to let the flags of single writes
    // show.
    std::ranges::fill(genvideo_dirty, 0);

    genvideo_videoram_w(0, 5);
    // Cell 1 already holds 0, and writing the same value must leave its flag clear.
    genvideo_videoram_w(1, 0);
    genvideo_colorram_w(2, 6);
    EXPECT_THAT(genvideo_dirty, ElementsAre(1, 0, 1));
    EXPECT_EQ(genvideo_videoram_r(0) + genvideo_colorram_r(2), 11);

    ASSERT_TRUE(load_machine_state(save_machine_state()));
    EXPECT_THAT(genvideo_dirty, Each(1));
}

TEST(GenericVideo, TheWorkBitmapIsCopiedOnAFullRefreshOnly) {
    VideoMachine machine({.orientation = ORIENT_SWAP_XY});
    ASSERT_TRUE(genvideo_bitmapped_start());
    pixel_put_fn(*genvideo_bitmap, 39, 2, 7);

    genvideo_bitmapped_update(machine.screen(), false);
    EXPECT_TRUE(shows(machine.screen(), Picture(40, 24)));
    genvideo_bitmapped_update(machine.screen(), true);
    EXPECT_TRUE(shows(machine.screen(), Picture(*genvideo_bitmap)));
}

TEST(SpriteRam, TheCopyIsTakenOnDemandAndSaved) {
    VideoMachine machine({.attributes = VIDEO_SPRITERAM_BUFFERED});
    std::array<u16, 2> words{};
    spriteram16 = words;
    spriteram_size = 4;
    spriteram_2_size = 2;
    open_spriteram_buffers();

    // The set bits of the mask protect the old value: 0x1234 under 0x00ff changes the high byte
    // alone and leaves 0x1200.
    genvideo_spriteram16_w(1, 0x1234, 0x00ff);
    EXPECT_THAT(buffered_spriteram16, Each(0));
    genvideo_buffer_spriteram16_w(0, 0, 0);
    // Three bytes are offered but spriteram_2_size is 2, so the copy ends after 1 and 2.
    genvideo_buffer_spriteram_2(Bytes{1, 2, 3});
    const Bytes state = save_machine_state();
    buffered_spriteram32[0] = 0;
    ASSERT_TRUE(load_machine_state(state));

    EXPECT_THAT(buffered_spriteram16, ElementsAre(0, 0x1200));
    EXPECT_THAT(buffered_spriteram_2, ElementsAre(1, 2));
    close_spriteram_buffers();
}

}  // namespace
}  // namespace qova
