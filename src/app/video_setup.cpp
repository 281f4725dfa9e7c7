/*
 * Prepares the picture in two stages that hand their results on through Machine. The first settles
 * depth, alpha blending and orientation. The second starts the palette, decodes the graphics,
 * opens the display and its bitmaps, and builds the font. It reads the depth and orientation
 * already stored, so the first stage has to run before it. If a step fails, the one closing
 * routine releases whatever had been made.
 */
#include "app/video_setup.h"

#include "machine/machine.h"
#include "options/run_options.h"
#include "ui/area.h"
#include "ui/font.h"
#include "video/alpha.h"
#include "video/gfx_decode.h"
#include "video/palette.h"
#include "video/pixels.h"
#include "video/priority.h"
#include "video/screen.h"
#include "video/sprite_ram.h"

namespace qova {
namespace {

constexpr int default_vector_width = 640;
constexpr int default_vector_height = 480;

struct Size {
    int width;
    int height;
};

// Only a direct-colour board has a choice.
int screen_depth(const MachineRecord& board) {
    if (!(board.video_attributes & VIDEO_RGB_DIRECT)) return 16;
    // Any other request, 16 included, is ignored, and the board's own need decides.
    if (run_options.color_depth == 15 || run_options.color_depth == 32) return run_options.color_depth;
    return board.video_attributes & VIDEO_NEEDS_6BITS_PER_GUN ? 32 : 15;
}

// A quarter turn exchanges the axes, and with them the flips that were already there.
int turned(int orientation, int flip) {
    // Exchanging the axes matters only when exactly one flip is set, as none or both look the same
    // afterwards. Two right turns from 0 give FLIP_X with SWAP_XY, then FLIP_X with FLIP_Y: half a
    // turn, with the swap cancelled.
    const bool one_flip = bool(orientation & ORIENT_FLIP_X) != bool(orientation & ORIENT_FLIP_Y);
    if (one_flip) orientation ^= ORIENT_FLIP_X | ORIENT_FLIP_Y;
    return orientation ^ (flip | ORIENT_SWAP_XY);
}

// Flips come after the turns, so they act along the axes of the turned picture. Asking for both
// ror and rol leaves the orientation as it was.
int with_player_options(int orientation) {
    if (run_options.ror) orientation = turned(orientation, ORIENT_FLIP_X);
    if (run_options.rol) orientation = turned(orientation, ORIENT_FLIP_Y);
    if (run_options.flipx) orientation ^= ORIENT_FLIP_X;
    if (run_options.flipy) orientation ^= ORIENT_FLIP_Y;
    return orientation;
}

Size as_displayed(Size size) {
    return Machine->orientation & ORIENT_SWAP_XY ? Size{size.height, size.width} : size;
}

// A vector screen has no pixels of its own: it gets as many as fit the resolution that was asked for.
Size vector_screen_size(const MachineRecord& board) {
    const Size shape = as_displayed({board.screen_width, board.screen_height});
    // The smaller ratio keeps the whole picture inside the limits. A 512 by 256 board shown turned
    // has the shape 256 by 512, so 640 by 480 gives min(2.5, 0.9375) and a result of 480 by 240.
    // That is still along the board's own axes, each side rounded down to a multiple of 4.
    const double scale = std::min(double(run_options.vector_width) / shape.width,
                                  double(run_options.vector_height) / shape.height);
    return {int(board.screen_width * scale) & ~3, int(board.screen_height * scale) & ~3};
}

bool open_display(const MachineRecord& board, Size visible) {
    const Size size = as_displayed(visible);
    return osd_display_open({.width = size.width,
                             .height = size.height,
                             .depth = Machine->screen_depth,
                             .fps = int(board.frames_per_second),
                             .video_attributes = board.video_attributes,
                             .orientation = Machine->orientation});
}

bool open_screen(const MachineRecord& board) {
    const ClipRect& area = board.visible_area;
    Size whole = {board.screen_width, board.screen_height};
    Size visible = {area.width(), area.height()};
    if (board.video_attributes & VIDEO_VECTOR_SCREEN) whole = visible = vector_screen_size(board);
    if (!open_display(board, visible)) return false;

    Machine->scrbitmap = osd_alloc_bitmap(whole.width, whole.height, Machine->screen_depth);
    if (debugger_active) {
        // In force until the end of this block, so it covers the debugger's bitmap and not the
        // steps that follow.
        const UiOrientationScope upright;
        Machine->debug_bitmap = alloc_screen_bitmap(run_options.debug_width, run_options.debug_height);
    }
    set_visible_rect(area.min_x, area.max_x, area.min_y, area.max_y);
    return true;
}

// Each step needs the ones before it.
bool open_video(const MachineRecord& board) {
    if (!palette_startup()) return false;
    decode_gfx_list(board.gfx_decode);
    if (!open_screen(board)) return false;
    open_spriteram_buffers();
    Machine->ui_font = build_ui_font();
    return palette_setup();
}

}  // namespace

void choose_screen_format() {
    const GameRecord& game = *Machine->game_record;
    Machine->screen_depth = screen_depth(*game.machine);
    alpha_active = Machine->screen_depth != 16;
    if (alpha_active) build_alpha_tables();

    // Zero counts as not chosen. Left at zero, it would scale a vector screen down to nothing.
    if (run_options.vector_width == 0) run_options.vector_width = default_vector_width;
    if (run_options.vector_height == 0) run_options.vector_height = default_vector_height;

    Machine->orientation = with_player_options(run_options.norotate ? 0 : game.flags & ORIENT_MASK);
    // Starts from 0 and not from the game's flags, so the menus follow only the player's own turns
    // and flips.
    Machine->ui_orientation = with_player_options(0);
    select_pixel_functions();
}

bool vh_open() {
    if (!open_video(*Machine->machine_record)) {
        video_close();
        return false;
    }
    shadow_priority_clear = false;
    led_state = 0;
    return true;
}

// Also runs after an opening that stopped halfway, so each step here has to cope with a part that
// was never made. The drawing target is cleared before the bitmaps are freed, so that it cannot be
// left pointing at one.
void video_close() {
    Machine->gfx = {};
    Machine->ui_font.reset();
    Machine->debug_font.reset();
    osd_display_close();
    draw_target_bitmap = nullptr;
    Machine->scrbitmap.reset();
    Machine->debug_bitmap.reset();
    palette_shutdown();
    close_spriteram_buffers();
}

}  // namespace qova
