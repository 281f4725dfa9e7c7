#include "ui/font.h"

#include "machine/machine.h"
#include "ui/area.h"
#include "ui/font_data.h"
#include "video/gfx_decode.h"

namespace qova {
namespace {

// From this many pixels each way, a screen gets the font at double size.
constexpr int large_screen_size = 420;

// Background and ink of TextColor::normal, then of TextColor::inverse.
std::array<u32, 4> ui_font_colortable;

struct FontScale {
    int x;
    int y;
};

FontScale font_scale() {
    const u32 shape = Machine->machine_record->video_attributes & (VIDEO_TALL_PIXELS | VIDEO_WIDE_PIXELS);
    if (shape == VIDEO_TALL_PIXELS) {
        return Machine->game_record->flags & ORIENT_SWAP_XY ? FontScale{1, 2} : FontScale{2, 1};
    }
    const bool large = Machine->ui_width >= large_screen_size && Machine->ui_height >= large_screen_size;
    return large ? FontScale{2, 2} : FontScale{1, 1};
}

// The font is enlarged by reading the same bit for several pixels.
ElementLayout font_layout(FontScale scale) {
    constexpr int bits_per_row = 8;
    ElementLayout layout{};
    layout.width = glyph_width * scale.x;
    layout.height = glyph_height * scale.y;
    layout.total = glyph_count;
    layout.planes = 1;
    for (int x = 0; x < layout.width; ++x) layout.xoffset[x] = x / scale.x;
    for (int y = 0; y < layout.height; ++y) layout.yoffset[y] = y / scale.y * bits_per_row;
    layout.charincrement = glyph_height * bits_per_row;
    return layout;
}

}  // namespace

std::unique_ptr<GraphicsElement> build_ui_font() {
    const UiOrientationScope upright;
    const ElementLayout layout = font_layout(font_scale());
    Machine->ui_font_width = layout.width;
    Machine->ui_font_height = layout.height;

    std::unique_ptr<GraphicsElement> font = build_gfx_element(ui_font_data, layout);
    ui_font_colortable = {};
    font->colortable = ui_font_colortable;
    font->total_colors = 2;
    return font;
}

u32 ui_black_pen() {
    return ui_font_colortable[0];
}

u32 ui_white_pen() {
    return ui_font_colortable[1];
}

}  // namespace qova
