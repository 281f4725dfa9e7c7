// A plain picture in game coordinates, for the tests' references to draw in, and dice to fill it with.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "machine/machine.h"

namespace qova {

// Numbers from a fixed seed, so that a failing round comes back identically on the next run. The
// order of calls matters: one more draw shifts whatever follows it.
class Dice {
public:
    explicit Dice(u32 seed) : engine_(seed) {}

    u32 word() { return static_cast<u32>(engine_()); }
    // Both ends are included, and high must not be below low. The remainder is taken unsigned and
    // low is added afterwards, which lets low be negative.
    int between(int low, int high) { return low + static_cast<int>(word() % (high - low + 1)); }
    bool flip() { return word() & 1; }

    // May stick out of a picture of this size, or be empty.
    ClipRect rect(int width, int height) {
        // The order is min_x, max_x, min_y, max_y, and braces evaluate from left to right, so a
        // seed gives the same rectangle with any compiler. At width 40 the left edge can be 20 and
        // the right edge 13, which is an empty rectangle.
        return {between(-4, width / 2), between(width / 3, width + 20), between(-4, height / 2),
                between(height / 3, height + 20)};
    }

private:
    std::mt19937 engine_;
};

// Pixels are kept row by row as u32 whatever the depth of the bitmap. The references can therefore
// be drawn without regard to depth or orientation, and shows() does the comparing.
struct Picture {
    Picture(int width, int height) : width(width), height(height), pixels(width * height) {}

    // What the game sees in a bitmap.
    explicit Picture(const PixelBitmap& bitmap)
        : Picture(Machine->orientation & ORIENT_SWAP_XY ? bitmap.height : bitmap.width,
                  Machine->orientation & ORIENT_SWAP_XY ? bitmap.width : bitmap.height) {
        for_each([&](int x, int y) {
            const auto [column, row] = stored_position(bitmap, x, y);
            // The return type is fixed to u32 so that all pixel sizes yield one type.
            at(x, y) = with_pixel_type(bitmap, [&, column = column, row = row]<class Pixel>(Pixel) -> u32 {
                return bitmap.line<Pixel>(row)[column];
            });
        });
    }

    // The bounds check covers the combined index alone: x equal to width lands on the next row.
    // Ask contains() first for a point that may be outside.
    u32& at(int x, int y) { return pixels.at(y * width + x); }
    u32 at(int x, int y) const { return pixels.at(y * width + x); }
    bool contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    template <class Visit>
    void for_each(Visit visit) const {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) visit(x, y);
        }
    }

    int width;
    int height;
    std::vector<u32> pixels;

private:
    // Turns game coordinates into a column and a row of the bitmap. The flips count from the
    // bitmap's own edges after the swap: in a bitmap 24 wide, swapped and flipped in x, the game's
    // (10, 20) is column 23 - 20 = 3, row 10.
    static std::pair<int, int> stored_position(const PixelBitmap& bitmap, int x, int y) {
        const int right = bitmap.width - 1;
        const int bottom = bitmap.height - 1;
        // The index is the orientation's bits: 1 flips x, 2 flips y and 4 swaps the axes. The
        // order of the entries must match them.
        const std::pair<int, int> by_orientation[] = {
            {x, y}, {right - x, y}, {x, bottom - y}, {right - x, bottom - y},
            {y, x}, {right - y, x}, {y, bottom - x}, {right - y, bottom - x},
        };
        return by_orientation[Machine->orientation];
    }
};

// The bits that a pixel of this bitmap can hold.
inline u32 pixel_mask(const PixelBitmap& bitmap) {
    return bitmap.depth == 32 ? 0xffffffff : bitmap.depth == 8 ? 0xff : 0xffff;
}

// Fills the visible pixels and leaves the guard border untouched, so border_is_blank() still holds
// afterwards. One word is drawn per pixel at each depth.
inline void scramble(PixelBitmap& bitmap, Dice& dice, u32 mask) {
    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                bitmap.line<Pixel>(y)[x] = static_cast<Pixel>(dice.word() & mask);
            }
        }
    });
}

inline bool border_is_blank(const PixelBitmap& bitmap) {
    return with_pixel_type(bitmap, [&]<class Pixel>(Pixel) {
        // The guard is part of the bitmap's memory, so negative lines and columns can be read
        // here. The test relies on the border having been zero before anything was drawn.
        for (int y = -bitmap_guard; y < bitmap.height + bitmap_guard; ++y) {
            for (int x = -bitmap_guard; x < bitmap.width + bitmap_guard; ++x) {
                if (!bitmap.bounds().contains(x, y) && bitmap.line<Pixel>(y)[x] != 0) return false;
            }
        }
        return true;
    });
}

// The bitmap shows the picture, and nothing was drawn beside it.
inline testing::AssertionResult shows(const PixelBitmap& bitmap, const Picture& expected) {
    const Picture actual(bitmap);
    // The sizes must agree before the loop, which uses one index for both pixel lists.
    if (actual.width != expected.width || actual.height != expected.height) {
        return testing::AssertionFailure() << "the size is " << actual.width << " x " << actual.height;
    }
    for (int i = 0; i < std::ssize(actual.pixels); ++i) {
        // The values are compared in full, so the expected ones must already be cut to what the
        // bitmap can hold, as with pixel_mask().
        if (actual.pixels[i] == expected.pixels[i]) continue;
        return testing::AssertionFailure() << "pixel (" << i % actual.width << ", " << i / actual.width
                                           << ") is " << actual.pixels[i] << ", not " << expected.pixels[i];
    }
    return border_is_blank(bitmap) ? testing::AssertionSuccess()
                                   : testing::AssertionFailure() << "the border was drawn on";
}

}  // namespace qova
