#include "video/artwork/compose.h"

#include <optional>

#include "base/log.h"
#include "video/palette.h"
#include "video/rgb.h"

namespace qova {
namespace {

// An indexed board with just two pens of its own is black and white: its overlay is either lit or dark.
constexpr int two_pen_cube_base = 2;

int luminance(Rgb color) {
    return (222 * color.r + 707 * color.g + 71 * color.b) / 1000;
}

// The light of a pen on an indexed screen, with 5-bit values.
struct PenLight {
    u16 color;
    u8 level;
    bool dark;
};

// Lasts for one pass, as the palette may change between frames.
class PenLights {
public:
    PenLight operator[](u16 pen) {
        std::optional<PenLight>& light = known_[pen];
        if (!light) {
            const Rgb color = palette_get_color(pen);
            const int level = luminance(color);
            light = {static_cast<u16>(to_rgb555(color)), static_cast<u8>(level >> 3), level == 0};
        }
        return *light;
    }

private:
    std::vector<std::optional<PenLight>> known_ = std::vector<std::optional<PenLight>>(0x10000);
};

// `combine(game pixel, the piece's pixel, x, y)` gives each pixel of the destination.
template <class Pixel, class Combine>
void compose(PixelBitmap& dest, const PixelBitmap& screen, const ArtworkPiece& piece, Combine combine) {
    for (int y = 0; y < screen.height; ++y) {
        const Pixel* game = screen.line<Pixel>(y);
        const Pixel* art = piece.display_bitmap.line<Pixel>(y);
        Pixel* to = dest.line<Pixel>(y);
        for (int x = 0; x < screen.width; ++x) to[x] = static_cast<Pixel>(combine(game[x], art[x], x, y));
    }
}

// The film rises from its dark level to its full colour as the light behind it grows.
u32 lit_film(const ArtworkPiece& overlay, int x, int y, int light) {
    const OverlayShade& shade = overlay.shades[y * overlay.display_bitmap.width + x];
    const int level = shade.dark_level + (max_5bit - shade.dark_level) * light / max_5bit;
    const auto component = [&](int value) { return shade.largest ? level * value / shade.largest : level; };
    return overlay.cube_base +
           pack_components<5>(component(shade.color.r), component(shade.color.g), component(shade.color.b));
}

}  // namespace

void artwork_draw_backdrop(PixelBitmap& dest, const PixelBitmap& screen, const ArtworkPiece& backdrop) {
    if (screen.depth == 32) {
        compose<u32>(dest, screen, backdrop,
                     [](u32 game, u32 art, int, int) { return game ? add_light<8>(game, art) : art; });
    } else if (screen.depth == 15) {
        compose<u16>(dest, screen, backdrop,
                     [](u32 game, u32 art, int, int) { return game ? add_light<5>(game, art) : art; });
    } else {
        PenLights lights;
        compose<u16>(dest, screen, backdrop, [&](u16 game, u32 art, int, int) {
            const PenLight light = lights[game];
            return light.dark ? art
                              : backdrop.cube_base + add_light<5>(light.color, art - backdrop.cube_base);
        });
    }
}

void artwork_draw_overlay(PixelBitmap& dest, const PixelBitmap& screen, const ArtworkPiece& overlay) {
    if (!overlays_work_on(screen)) {
        error_log_printf("Color depth of %d not supported with overlays\n", screen.depth);
    } else if (screen.depth == 15) {
        compose<u16>(dest, screen, overlay, [&](u32 game, u32 art, int x, int y) {
            const int level = luminance(unpack_components<5>(game));
            return level == 0 ? art : lit_film(overlay, x, y, level);
        });
    } else if (overlay.cube_base == two_pen_cube_base) {
        compose<u16>(dest, screen, overlay, [&](u16 game, u16 art, int x, int y) {
            return game ? overlay.lit_bitmap.line<u16>(y)[x] : art;
        });
    } else {
        PenLights lights;
        compose<u16>(dest, screen, overlay, [&](u16 game, u32 art, int x, int y) {
            const PenLight light = lights[game];
            return light.dark ? art : lit_film(overlay, x, y, light.level);
        });
    }
}

}  // namespace qova
