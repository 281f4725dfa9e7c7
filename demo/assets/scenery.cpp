// A mountain lake at sunset, in five layers. A layer that stands on the horizon carries its own reflection.
#include <cmath>
#include <numbers>

#include "art.h"

namespace qova::demo {
namespace {

// Works out the colour of each pixel from its column, row and frame alone, so no state is kept
// from one pixel to the next. The paint_ functions at the end hand paint a size and a function to
// call, which gives nullopt where a layer has nothing to show. The sky holds the water too, while
// mountains and islands go through with_reflection, which asks them for a column and an altitude
// above the shore. Distances and noise go round at layer_width, so that the wide layers join at
// their ends.
constexpr int layer_width = 512;
constexpr int sky_width = 320;
constexpr int sky_height = 224;
constexpr int horizon = 150;
// The half puts the centre between two columns, so the disc is the same on both sides.
constexpr double sun_x = 207.5;
constexpr double sun_y = 115;
constexpr double sun_radius = 30;

constexpr Color sky_colors[] = {rgb(0x0c0a30), rgb(0x201458), rgb(0x4c2078), rgb(0x963484),
                                rgb(0xe05878), rgb(0xff9060), rgb(0xffc878)};
constexpr Color water_colors[] = {rgb(0xf0a070), rgb(0xb85078), rgb(0x642c78), rgb(0x2c1c60), rgb(0x141040)};

double across(double x) {
    return x / layer_width;
}

Paint star(int x, int y, int frame) {
    constexpr int lowest_star = 80;
    const bool behind_score = y >= 6 && y < 18;
    // The chance of a star shrinks with the row: 0.012 at the top, 0.006 at row 40 and nothing
    // below row 80.
    if (behind_score || hash_noise(x, y) > 0.012 * (lowest_star - y) / lowest_star) return std::nullopt;
    // Swapping the coordinates gives a second value for the same star, by which about half of them
    // can be bright; those dim in one frame of four.
    const bool bright = (frame + x + y) % 4 != 0 && hash_noise(y, x) < 0.5;
    return bright ? rgb(0xf0e8ff) : rgb(0x8878c0);
}

Color sky_at(int x, int y, int frame) {
    constexpr Color sun_colors[] = {rgb(0xfffff0), rgb(0xfff4b0), rgb(0xffe488)};
    const double distance = std::hypot(x - sun_x, y - sun_y);
    if (distance < sun_radius) {
        const double height = (y - sun_y + sun_radius) / (2 * sun_radius);
        return gradient(sun_colors, banded(height + (dither(x, y) - 0.5) / 8, 8));
    }
    if (const Paint twinkle = star(x, y, frame)) return *twinkle;

    // The glow pulls the horizon's colours up around the sun, so the whole sky shares one ramp.
    const double glow = std::exp((sun_radius - distance) / 30) * 0.13;
    constexpr int shades = 36;
    const double position = static_cast<double>(y) / horizon + glow;
    return gradient(sky_colors, banded(position + (dither(x, y) - 0.5) / shades, shades));
}

Color water_at(int x, int y, int frame) {
    const int depth = y - horizon;
    // Dashes grow longer towards the viewer as the count falls from 48 at the horizon to 24 at
    // depth 72. Rows and frames have seeds of their own only while there are at most four frames.
    const double dash = looped_noise(x / double{sky_width}, 48 - depth / 3, y * 4 + frame);
    const double off_center = std::abs(x - sun_x) / (sun_radius + depth * 0.3);
    const double glitter = dash - off_center * off_center * 0.7 - depth * 0.004;
    if (y % 2 == 0 && glitter > 0.25) return glitter > 0.55 ? rgb(0xfff0b8) : rgb(0xffa868);

    // The frame plays no part here, so the water's colours stay still and only the glints move.
    const double swell = looped_noise(x / double{sky_width}, 9, y) - 0.5;
    return gradient(water_colors, banded(depth / 76.0 + swell * 0.12, 18));
}

// Mirrors a layer that stands on row `shore` in the water below it, broken up by ripples.
template <class Land>
Paint with_reflection(int x, int y, int shore, Color water, Land land) {
    // Altitude is 1 on the row just above the shore, and the first row of water mirrors that same
    // row.
    if (y < shore) return land(x, shore - y);
    const int depth = y - shore;
    // The noise depends on the row alone, so whole rows drop out, about half of them at depth 45.
    if (hash_noise(y, 77) < depth / 90.0) return std::nullopt;
    const int sway = static_cast<int>((looped_noise(across(x), 24, y) - 0.5) * (3 + depth / 4.0));
    // The width is added first because % of a negative number is not positive. Altitude runs
    // faster than depth, 51 at depth 40, which squashes the reflection.
    const Paint mirrored = land((x + sway + layer_width) % layer_width, 1 + depth * 5 / 4);
    if (!mirrored) return std::nullopt;
    return mix(*mirrored, water, 0.45);
}

struct Peak {
    int x;
    int height;
    double slope;
};

// From the back to the front.
constexpr Peak peaks[] = {
    {130, 26, 0.45}, {318, 22, 0.4}, {470, 34, 0.6}, {58, 58, 0.85},  {232, 48, 0.8}, {402, 54, 0.9},
    {18, 38, 0.8},   {96, 36, 0.75}, {200, 30, 0.7}, {268, 30, 0.65}, {368, 33, 0.7}, {438, 30, 0.8},
};

// The distance from `centre` to `x` by the shorter way round the layer.
double offset_from(double center, int x) {
    // Column 10 is 52 to the right of a peak at 470, not 460 to its left.
    return std::remainder(x - center, layer_width);
}

Paint mountain_at(int x, int altitude) {
    Paint color;
    for (const Peak& peak : peaks) {
        const double offset = offset_from(peak.x, x);
        const double crags =
            looped_noise(across(x), 56, peak.x) * 6 + looped_noise(across(x), 170, peak.x) * 2;
        // Nearer peaks come later and paint over those behind, so the loop has to run to its end.
        if (altitude > peak.height - std::abs(offset) * peak.slope + crags - 4) continue;

        const int below_top = peak.height - altitude;
        const double spine = (looped_noise(altitude / 64.0, 11, peak.x) - 0.35) * below_top * 0.6;
        const bool lit = offset > spine;
        // The snow line wanders between altitudes 30 and 44.
        const bool snow = altitude > 30 + looped_noise(across(x), 120, 5) * 14;
        const Color rock = lit ? rgb(0x904888) : rgb(0x543078);
        const double haze = banded(1 - altitude / 30.0 + (dither(x, altitude) - 0.5) / 5, 5);
        color = snow ? (lit ? rgb(0xffc8c0) : rgb(0x9c78c0)) : mix(rock, rgb(0xd8708c), haze * 0.75);
    }
    return color;
}

double island_height(int x) {
    constexpr Peak islands[] = {{70, 9, 62}, {150, 5, 30}, {340, 11, 80}};  // `slope` is the half width here
    double height = 0;
    for (const Peak& island : islands) {
        const double out = offset_from(island.x, x) / island.slope;
        height = std::max(height, island.height * (1 - out * out));
    }
    return height;
}

bool is_pine(int x, int altitude, int trunk) {
    const double ground = island_height(trunk);
    if (ground < 2.5) return false;
    const double below_tip = ground * 1.8 + 5 + hash_noise(trunk, 3) * 12 - altitude;
    // Grows over four rows and then drops back, which gives the tree its tiers; the division by 6
    // keeps the tip narrow.
    const double tiers = std::fmod(below_tip, 4) * 0.4;
    return below_tip >= 0 && std::abs(x - trunk) <= below_tip * 0.17 + tiers * std::min(1.0, below_tip / 6);
}

Paint island_at(int x, int altitude) {
    if (altitude <= island_height(x)) return altitude == 1 ? rgb(0x68386c) : rgb(0x241848);
    constexpr int spacing = 7;
    // A pine spreads less than 8 columns to each side, so these four candidates are enough. The
    // rightmost is tried first and so stands in front.
    for (int tree = x / spacing + 1; tree >= x / spacing - 2; --tree) {
        const int trunk = tree * spacing + static_cast<int>(hash_noise(tree, 9) * spacing);
        if (is_pine(x, altitude, trunk)) return x > trunk ? rgb(0x402460) : rgb(0x281850);
    }
    return std::nullopt;
}

Paint reed_at(int x, int altitude) {
    constexpr Color near_black = rgb(0x0a0820);
    const double bank = looped_noise(across(x), 9, 21) * 9 + looped_noise(across(x), 60, 22) * 2;
    if (altitude <= bank) return near_black;
    // Reeds lean at most about 11 columns, so twelve to each side are enough. `root` stays
    // unwrapped for the distance, while `seed` wraps so that a reed across the seam is the same on
    // both sides.
    for (int root = x - 12; root <= x + 12; ++root) {
        const int seed = (root + layer_width) % layer_width;
        const double clump = looped_noise(across(seed), 12, 23);
        if (hash_noise(seed, 24) > (clump - 0.35) * 0.9) continue;
        const double height = 10 + hash_noise(seed, 25) * 28 * clump;
        const double up = altitude / height;
        const double stem = root + (hash_noise(seed, 26) - 0.6) * 18 * up * up;
        const bool head = height > 24 && up > 0.72 && up < 0.92;
        if (up <= 1 && std::abs(x - stem) < (head ? 1.3 : 0.95 - up * 0.45)) return near_black;
    }
    return std::nullopt;
}

struct Cloud {
    int x, base, half_width, height;
};

Paint cloud_at(int x, int y) {
    constexpr Cloud clouds[] = {{60, 22, 58, 11},  {110, 30, 44, 6}, {215, 54, 60, 6}, {300, 16, 40, 8},
                                {372, 40, 70, 12}, {430, 47, 46, 5}, {20, 58, 38, 4}};
    constexpr Color shades[] = {rgb(0xffb890), rgb(0xf07888), rgb(0xa84890), rgb(0x743488)};
    Paint color;
    for (const Cloud& cloud : clouds) {
        const double out = offset_from(cloud.x, x) / cloud.half_width;
        if (std::abs(out) >= 1) continue;
        // The billows repeat every 16 columns, 32 times round the layer, so they meet at the seam.
        const double billow = std::abs(std::sin(x * std::numbers::pi / 16 + cloud.base));
        const double top =
            cloud.height * (1 - out * out) * (0.5 + 0.25 * billow + 0.4 * looped_noise(across(x), 30, 2));
        // The lower edge sags up to 2.5 rows below the base in the middle and not at all at the
        // ends.
        const double above = cloud.base - y + (1 - std::abs(out)) * 2.5;
        // The low sun lights them from beneath.
        if (above >= 0 && cloud.base - y <= top) {
            color = gradient(shades, banded(above / 10 + dither(x, y) / 6, 6));
        }
    }
    return color;
}

}  // namespace

Animation paint_sky() {
    return paint(sky_width, sky_height, 4, Shading::flat, [](int x, int y, int frame) -> Paint {
        return y < horizon ? sky_at(x, y, frame) : water_at(x, y, frame);
    });
}

Animation paint_clouds() {
    return paint(layer_width, 64, 1, Shading::flat, [](int x, int y, int) { return cloud_at(x, y); });
}

Animation paint_mountains() {
    // A ridge comes to 58 + 6 + 2 - 4 = 62 at the highest, within the 64 rows above the shore.
    return paint(layer_width, 112, 1, Shading::flat,
                 [](int x, int y, int) { return with_reflection(x, y, 64, rgb(0x50286c), mountain_at); });
}

Animation paint_islands() {
    return paint(layer_width, 80, 1, Shading::flat,
                 [](int x, int y, int) { return with_reflection(x, y, 48, rgb(0x1c1040), island_at); });
}

Animation paint_reeds() {
    constexpr int height = 48;
    // The bottom row is altitude 1, so the bank grows up from the lower edge.
    return paint(layer_width, height, 1, Shading::flat,
                 [](int x, int y, int) { return reed_at(x, height - y); });
}

}  // namespace qova::demo
