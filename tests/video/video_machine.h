// A machine with a screen, a palette and a priority bitmap, and nothing that runs.
#pragma once

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "support/bare_machine.h"
#include "support/fake_osd.h"
#include "video/alpha.h"
#include "video/artwork/artwork.h"
#include "video/palette.h"
#include "video/pixels.h"
#include "video/screen.h"
#include "video/tilemap/tilemap.h"

namespace qova {

struct ScreenSetup {
    int depth = 16;
    int orientation = 0;
    int width = 40;
    int height = 24;
    u32 attributes = 0;
    int colors = 256;
    int color_table_len = 0;
    // Taking the type from MachineRecord keeps this field assignable to the board's hook if its
    // signature changes.
    decltype(MachineRecord::palette_init) palette_init = nullptr;
};

class VideoMachine : public BareMachine {
public:
    explicit VideoMachine(const ScreenSetup& setup = {}) {
        // Depths 15 and 32 turn alpha on, and the same flag adds VIDEO_RGB_DIRECT to the
        // attributes below; the default depth of 16 does neither.
        alpha_active = setup.depth == 15 || setup.depth == 32;
        build_alpha_tables();
        board.screen_width = setup.width;
        board.screen_height = setup.height;
        // Bounds are inclusive, so the default 40 by 24 screen gives 0 to 39 and 0 to 23.
        board.visible_area = {0, setup.width - 1, 0, setup.height - 1};
        board.color_count = setup.colors;
        board.color_table_len = setup.color_table_len;
        board.palette_init = setup.palette_init;
        board.video_attributes = setup.attributes | (alpha_active ? VIDEO_RGB_DIRECT : 0);

        Machine->screen_depth = setup.depth;
        Machine->orientation = setup.orientation;
        select_pixel_functions();
        // EXPECT_TRUE records a failure but lets construction carry on, so the later steps still
        // run.
        EXPECT_TRUE(palette_startup());
        Machine->scrbitmap = osd_alloc_bitmap(setup.width, setup.height, setup.depth);
        set_visible_rect(0, setup.width - 1, 0, setup.height - 1);
        EXPECT_TRUE(palette_setup());
        tilemap_init();
    }

    // This body runs before the BareMachine destructor. The flip flags and fake_osd are globals
    // that outlive the object, so they are reset here to keep one test's settings out of the next.
    ~VideoMachine() {
        artwork_free();
        tilemap_close();
        palette_shutdown();
        flip_screen_x = flip_screen_y = false;
        fake_osd = {};
    }

    PixelBitmap& screen() { return *Machine->scrbitmap; }
};

}  // namespace qova
