// The ship and what it meets.
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "art.h"

namespace qova::demo {
namespace {

using std::numbers::pi;

// Paints the flying things of the demo from geometry instead of stored pictures. Each painter
// ending in `_at` turns a pixel's position, and for moving things a frame number, into a colour or
// nothing. The functions at the end run these painters through paint() and add a dark border where
// one is wanted. Within a painter the tests run from front to back, and the first that matches
// decides the pixel.
constexpr Color ink = rgb(0x140c30);
constexpr Color fire_colors[] = {rgb(0xffffff), rgb(0xfff090), rgb(0xffa830), rgb(0xe84820), rgb(0x802040)};
constexpr Color plasma_colors[] = {rgb(0xffffff), rgb(0xa0f8ff), rgb(0x30b0ff), rgb(0x2858e0)};

struct Point {
    double x, y;
};

// Whether the centre of pixel (x, y) lies inside the polygon.
bool inside(int x, int y, std::initializer_list<Point> corners) {
    const Point center{x + 0.5, y + 0.5};
    bool within = false;
    // Starting from the last corner closes the polygon, so callers need not repeat the first one.
    // The list must not be empty.
    Point from = *(corners.end() - 1);
    for (const Point& to : corners) {
        // Counts the edges that cross the pixel's row to its right; an odd count means inside.
        // Using > on both ends counts a corner shared by two edges once, and skips level edges,
        // which would divide by zero below.
        if ((from.y > center.y) != (to.y > center.y)) {
            const double crossing = std::lerp(from.x, to.x, (center.y - from.y) / (to.y - from.y));
            if (center.x < crossing) within = !within;
        }
        from = to;
    }
    return within;
}

Paint hull_at(int x, int y) {
    constexpr Color steel[] = {rgb(0xffffff), rgb(0xd8e0f8), rgb(0x98a0d0), rgb(0x585c98)};
    constexpr Color trim = rgb(0x18b8c8);
    constexpr Color dark_trim = rgb(0x107090);
    if (inside(x, y, {{28, 18}, {44, 18}, {29, 28}, {20, 28}})) return y > 24 ? trim : steel[y < 21 ? 0 : 1];
    if (inside(x, y, {{37, 13}, {41, 9}, {46, 9}, {53, 14}, {46, 15}})) {
        return y < 11 && x < 45 ? rgb(0xfff090) : rgb(0xffa830);
    }
    if (inside(x, y, {{20, 13}, {36, 11}, {50, 13}, {63, 17.6}, {50, 20}, {34, 22}, {20, 20}})) {
        // Three rows share a shade: 11 to 13 are the lightest, 20 and below the darkest.
        return y == 16 || x > 56 ? trim : steel[std::clamp((y - 11) / 3, 0, 3)];
    }
    if (inside(x, y, {{17, 3}, {23, 3}, {34, 12}, {22, 14}})) return y < 7 ? trim : steel[1];
    if (inside(x, y, {{16, 14}, {21, 13}, {21, 20}, {16, 19}})) return y < 16 ? steel[2] : dark_trim;
    return std::nullopt;
}

// A teardrop of plasma whose blunt end is at `head` and whose tail runs `length` pixels to the left.
Paint plasma_at(int x, int y, Point head, double length, double radius) {
    const double behind = head.x - x;
    // Ahead of the head the distance is measured in radii, behind it in lengths, which gives a
    // round nose and a long tail. With radius 3.4, a point 3 pixels ahead has heat 0.88 and is
    // drawn; one 4 ahead is not.
    const double heat = std::hypot(behind / (behind < 0 ? radius : length), (y - head.y) / radius);
    if (heat >= 1) return std::nullopt;
    return gradient(plasma_colors, banded(heat, 4));
}

Paint ring_at(int x, int y, int frame) {
    constexpr Color gold[] = {rgb(0x884010), rgb(0xe09018), rgb(0xffd840), rgb(0xffffe0)};
    constexpr double radius = 18;
    constexpr double thickness = 3.6;
    // Dividing by 0.72 squeezes the circle into an ellipse seen at a slant: 18 pixels high from
    // the centre, but only about 13 wide.
    const double dx = (x - 23.5) / 0.72;
    const double dy = y - 23.5;
    // Runs from -1 at the ring's inner edge through 0 in the middle of the band to 1 at the outer
    // edge.
    const double out = (std::hypot(dx, dy) - radius) / thickness;
    if (std::abs(out) > 1) return std::nullopt;
    const double angle = std::atan2(dy, dx);
    // Two opposite highlights, made narrow by the high power. Eight frames turn them by half a
    // circle, where they look the same again, so the animation loops without a jump.
    const double glint = std::pow(std::abs(std::cos(angle - frame * pi / 8)), 12);
    const double light = 0.55 * std::sqrt(1 - out * out) + 0.3 * out * std::cos(angle + pi / 4) + 0.1;
    return gradient(gold, banded(light + glint * 0.45, 9));
}

Paint mine_at(int x, int y, int frame) {
    constexpr Color shell[] = {rgb(0x201838), rgb(0x404870), rgb(0x8090b8), rgb(0xe8f0ff)};
    constexpr double radius = 10;
    constexpr int spikes = 6;
    const double dx = x - 15.5;
    const double dy = y - 15.5;
    const double distance = std::hypot(dx, dy);
    // The core pulses: it is brightest in frame 4 and fades evenly towards both ends of the loop.
    if (distance < 4.2) return gradient(fire_colors, banded(distance / 7 + std::abs(frame - 4) * 0.08, 5));
    if (distance < 5.4) return ink;
    if (distance < radius) return gradient(shell, banded(1 - std::hypot(dx - 5, dy + 6) / 16, 6));

    // The angle to the nearest spike. Eight frames turn the mine by pi / 3, exactly the gap
    // between two of its six spikes, so the last frame leads back into the first.
    const double off_spike = std::remainder(std::atan2(dy, dx) + frame * pi / (4 * spikes), 2 * pi / spikes);
    // Angle times distance is the width along the arc. A spike is 2.75 pixels to each side at
    // distance 10 and shrinks to a point at 15.
    if (std::abs(off_spike) * distance < (15 - distance) * 0.55) {
        return off_spike < 0 ? rgb(0xff6058) : rgb(0xb02848);
    }
    return std::nullopt;
}

Paint burst_at(int x, int y, int frame) {
    const double dx = x - 31.5;
    const double dy = y - 31.5;
    const double turn = std::atan2(dy, dx) / (2 * pi);
    // The edge lies between 19 and 32 pixels out, with broad lobes from 13 knots and finer ones
    // from 37. The noise repeats after a full turn, so no seam shows where atan2 jumps from pi to
    // -pi.
    const double reach = 19 + looped_noise(turn, 13, frame) * 8 + looped_noise(turn, 37, frame + 9) * 5;
    const double heat = std::hypot(dx, dy) / reach;
    if (heat >= 1) return std::nullopt;
    return gradient(fire_colors, banded(heat * heat + (dither(x, y) - 0.5) / 9, 9));
}

}  // namespace

Animation paint_ship() {
    // The hull gets its border before the flame is added, so the flame stays without one.
    const Image hull =
        outlined(paint(64, 32, 1, Shading::flat, [](int x, int y, int) { return hull_at(x, y); }), ink)[0];
    Animation ship = paint(64, 32, 4, Shading::flat, [](int x, int y, int frame) {
        constexpr double flame_lengths[] = {15, 11, 14, 9};
        return plasma_at(x, y, {14, 16}, flame_lengths[frame], 3.4);
    });
    for (Image& frame : ship) {
        // Both pictures must have the same size, as the flame is replaced pixel by pixel wherever
        // the hull shows.
        std::ranges::transform(hull.pixels, frame.pixels, frame.pixels.begin(),
                               [](Pixel front, Pixel flame) { return front == clear_pixel ? flame : front; });
    }
    return ship;
}

Animation paint_shot() {
    return paint(16, 16, 1, Shading::flat, [](int x, int y, int) {
        return plasma_at(x, y, {12, 8}, 12, 2.8);
    });
}

Animation paint_ring() {
    return outlined(paint(48, 48, 8, Shading::flat, ring_at), rgb(0x502010));
}

Animation paint_mine() {
    return outlined(paint(32, 32, 8, Shading::flat, mine_at), ink);
}

Animation paint_burst() {
    return paint(64, 64, 4, Shading::flat, burst_at);
}

}  // namespace qova::demo
