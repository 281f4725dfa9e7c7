/*
 * Turns a table of coloured shapes into the film of an overlay, and the film into the pens and
 * shades that frames are composed with. Scaling rewrites the table in place to fit the bitmap;
 * painting then lays its entries in order into the piece's colour and alpha bitmaps. The last step
 * reads those two bitmaps and writes the dark picture, the lit picture and the shades. It adds the
 * piece's cube_base to every pen, so the base must be set before it runs. Painting works in game
 * coordinates, the last step on stored rows.
 */
#include "video/artwork/overlay.h"

#include <algorithm>

#include "video/fixed_point.h"
#include "video/pixels.h"
#include "video/placement.h"
#include "video/rgb.h"

namespace qova {
namespace {

constexpr u32 clear_film = 0x7fff;
constexpr u32 default_alpha = 24;
constexpr u32 max_alpha = 255;

struct Film {
    u32 color;  // RGB555
    u32 alpha;
};

// A table ends at its first entry with a negative left edge, or with the array.
template <class Entry>
std::span<Entry> rows_of(std::span<Entry> table) {
    // Works on read-only and writable tables alike, as scaling changes the entries and painting
    // only reads them.
    const auto end = std::ranges::find_if(table, [](const OverlayEntry& entry) { return entry.left < 0; });
    return table.first(static_cast<size_t>(end - table.begin()));
}

// The default has to be told apart before the cap, which would turn 0xffff into 255 instead of 24.
// Other values above 255 become 255.
Film film_of(const OverlayEntry& entry) {
    const u32 alpha = entry.transparency == overlay_default_transparency ? default_alpha : entry.transparency;
    return {to_rgb555({entry.red, entry.green, entry.blue}), std::min(alpha, max_alpha)};
}

// Each filter absorbs its share of every component. Where that is more than all the light, the hue is kept.
u32 stacked_color(u32 first, u32 second) {
    // Clear film absorbs nothing, so it leaves the other colour as it was. Red (31, 0, 0) with
    // green (0, 31, 0) absorbs 31, 31 and 62; full is then 62, and the result is (16, 16, 0).
    const Rgb a = unpack_components<5>(first);
    const Rgb b = unpack_components<5>(second);
    const int red = 2 * max_5bit - a.r - b.r;
    const int green = 2 * max_5bit - a.g - b.g;
    const int blue = 2 * max_5bit - a.b - b.b;
    // At least 31, so light absorption is not scaled up, and at least the largest share, so no
    // component falls below zero.
    const int full = std::max({red, green, blue, int{max_5bit}});
    const auto passed = [full](int absorbed) { return max_5bit - absorbed * max_5bit / full; };
    return pack_components<5>(passed(red), passed(green), passed(blue));
}

// Stacks the film on what each pixel already has: the colours filter each other and the alphas add
// up, 200 and 100 giving 255. Painting a pixel twice would therefore darken it twice.
void mix_rectangle(ArtworkPiece& piece, const ClipRect& shape, Film film) {
    const ClipRect area = intersection(shape, game_bounds(piece.color_bitmap));
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            const u32 color = stacked_color(pixel_get_fn(piece.color_bitmap, x, y), film.color);
            const u32 alpha = std::min(pixel_get_fn(piece.alpha_bitmap, x, y) + film.alpha, max_alpha);
            pixel_put_fn(piece.color_bitmap, x, y, color);
            pixel_put_fn(piece.alpha_bitmap, x, y, alpha);
        }
    }
}

// Replaces colour and alpha whatever was there, which also makes it the way to clear the whole
// piece.
void paste_rectangle(ArtworkPiece& piece, const ClipRect& shape, Film film) {
    fill_bitmap_rect(piece.color_bitmap, film.color, &shape);
    fill_bitmap_rect(piece.alpha_bitmap, film.alpha, &shape);
}

// Half the width of each row of a disc's lower half, by the midpoint method. Its centre lies between pixels.
std::vector<int> disc_half_widths(int radius) {
    // A radius of zero or less gives no rows, and the loop below is then not entered. A radius of
    // 2 gives {2, 1}: two middle rows of 4 pixels, with a row of 2 above and below.
    std::vector<int> half_widths(std::max(radius, 0));
    const auto widen = [&](int rows_down, int half_width) {
        // Rows 0 and 1 share the first element, since the centre lies between two rows. The walk
        // can reach a row several times, and the widest point counts.
        int& row = half_widths[std::max(rows_down - 1, 0)];
        row = std::max(row, half_width);
    };
    for (int x = 0, y = radius, error = 1 - radius; x < y;) {
        ++x;
        if (error < 0) {
            error += 2 * x + 1;
        } else {
            --y;
            error += 2 * (x - y) + 1;
        }
        // One step of the walk covers an eighth of the circle; swapping the coordinates gives its
        // mirror image, and so the rest of the quarter.
        widen(y, x);
        widen(x, y);
    }
    return half_widths;
}

void paint_disc(ArtworkPiece& piece, const OverlayEntry& disc) {
    const auto paint_row = disc.bottom == overlay_mixed_disc ? mix_rectangle : paste_rectangle;
    int distance = 0;
    for (const int half_width : disc_half_widths(disc.right)) {
        // With top at 10 the rows are 10 and 9, then 11 and 8. No row comes up twice, which
        // matters for mixed film.
        for (const int y : {disc.top + distance, disc.top - 1 - distance}) {
            paint_row(piece, rect_at(disc.left - half_width, y, 2 * half_width, 1), film_of(disc));
        }
        ++distance;
    }
}

struct Hsv {
    float hue;  // in degrees
    float saturation;
    float value;
};

Hsv to_hsv(Rgb color555) {
    const float red = color555.r / float{max_5bit};
    const float green = color555.g / float{max_5bit};
    const float blue = color555.b / float{max_5bit};
    const float largest = std::max({red, green, blue});
    const float spread = largest - std::min({red, green, blue});
    // Greys have no hue, and the divisions below would be by zero.
    if (spread <= 0) return {0, 0, largest};

    // Holds when blue alone is the largest. Red is tested first, so yellow, with red and green
    // equal, gets sector 1 and a hue of 60.
    float sector = (red - green) / spread + 4;
    if (red == largest) {
        sector = (green - blue) / spread;
    } else if (green == largest) {
        sector = (blue - red) / spread + 2;
    }
    const float hue = 60 * sector;
    // Magenta gives sector -1 and so -60 degrees, which becomes 300. The way back relies on a hue
    // that is not negative.
    return {hue < 0 ? hue + 360 : hue, spread / largest, largest};
}

u32 hsv_to_rgb555(Hsv color) {
    const auto pack = [](float red, float green, float blue) {
        return pack_components<5>(static_cast<u32>(red * max_5bit), static_cast<u32>(green * max_5bit),
                                  static_cast<u32>(blue * max_5bit));
    };
    // Each sector spans 60 degrees, in which one component is largest, one smallest and one moves
    // between them. Hue 90 at full saturation and value is halfway through sector 1 and gives (15,
    // 31, 0), as fractions are cut off.
    const int sector = static_cast<int>(color.hue / 60);
    const float within = color.hue / 60 - static_cast<float>(sector);
    const float most = color.value;
    const float least = most * (1 - color.saturation);
    const float falling = most * (1 - color.saturation * within);
    const float rising = most * (1 - color.saturation * (1 - within));
    switch (sector) {
    case 0: return pack(most, rising, least);
    case 1: return pack(falling, most, least);
    case 2: return pack(least, most, rising);
    case 3: return pack(least, falling, most);
    case 4: return pack(rising, least, most);
    default: return pack(most, least, falling);
    }
}

}  // namespace

void overlay_scale_table(std::span<OverlayEntry> whole_table, int width, int height) {
    const std::span<OverlayEntry> table = rows_of(whole_table);
    // The first entry gives the designed size, so it has to be a rectangle: a right edge of -1
    // would make the divisor zero, and a negative bottom marks a disc.
    if (table.empty() || table[0].right < 0 || table[0].bottom < 0) return;
    // The table is in game coordinates, while the size passed in is the stored one.
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(width, height);
    // Both factors are worked out before the loop, because it overwrites the first entry too. A
    // design 256 wide on a bitmap 512 wide doubles a left edge of 16 to 32.
    const i64 scale_x = i64{width} * fixed_one / (table[0].right + 1);
    const i64 scale_y = i64{height} * fixed_one / (table[0].bottom + 1);
    const auto scale = [](int& value, i64 factor) {
        value = static_cast<int>(value * factor >> fixed_shift);
    };
    for (OverlayEntry& entry : table) {
        scale(entry.left, scale_x);
        // For a disc this is the radius, so discs stay round and follow the horizontal scale even
        // where the two scales differ.
        scale(entry.right, scale_x);
        scale(entry.top, scale_y);
        // A negative bottom is a code, not a position: doubling -1 would turn a mixed disc into a
        // pasted one.
        if (entry.bottom >= 0) scale(entry.bottom, scale_y);
    }
}

void overlay_paint_table(ArtworkPiece& piece, std::span<const OverlayEntry> table) {
    // Starts from clear film with alpha 0, which mixed shapes can be stacked on without a change
    // of their colour.
    paste_rectangle(piece, game_bounds(piece.color_bitmap), {clear_film, 0});
    // The order counts: a pasted disc wipes out what earlier entries left under it, and later ones
    // mix with it.
    for (const OverlayEntry& entry : rows_of(table)) {
        if (entry.bottom >= 0) {
            mix_rectangle(piece, {entry.left, entry.right, entry.top, entry.bottom}, film_of(entry));
        } else if (entry.bottom == overlay_mixed_disc || entry.bottom == overlay_pasted_disc) {
            paint_disc(piece, entry);
        }
    }
}

void overlay_precompute(ArtworkPiece& piece) {
    if (!overlays_work_on(piece.color_bitmap)) return;
    // The shades are appended row by row, and lit_film finds them at y * width + x, so a repeated
    // call must start from none.
    piece.shades.clear();
    for (int y = 0; y < piece.color_bitmap.height; ++y) {
        for (int x = 0; x < piece.color_bitmap.width; ++x) {
            const Rgb color = unpack_components<5>(piece.color_bitmap.line<u16>(y)[x]);
            const int alpha = piece.alpha_bitmap.line<u16>(y)[x];
            const u8 largest = std::max({color.r, color.g, color.b});
            // Alpha is cut to 5 bits first: full red with alpha 24 gets a dark level of 31 * 3 /
            // 31 = 3. The level cannot exceed the largest component.
            piece.shades.push_back({color, largest, static_cast<u8>(largest * (alpha >> 3) / max_5bit)});

            const Hsv film = to_hsv(color);
            // Only the brightness varies between the two pictures; hue and saturation stay those
            // of the film.
            const auto pen_at = [&](float value) {
                return static_cast<u16>(piece.cube_base + hsv_to_rgb555({film.hue, film.saturation, value}));
            };
            // Alpha 0 gives value 0, the pen of black, whatever the film's colour.
            piece.display_bitmap.line<u16>(y)[x] = pen_at(film.value * static_cast<float>(alpha) / max_alpha);
            piece.lit_bitmap.line<u16>(y)[x] = pen_at(1);
        }
    }
}

}  // namespace qova
