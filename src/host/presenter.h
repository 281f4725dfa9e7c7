// Turns the screen bitmap into the picture that is shown. The picture is kept from frame to frame, so that
// for a game that reports what it draws only those cells are copied again.
#pragma once

#include <span>

#include "host/geometry.h"
#include "host/picture.h"
#include "machine/bitmap.h"

namespace qova {

struct Frame {
    const PixelBitmap& bitmap;
    std::span<const u32> pens;
    bool dirty_cells_only;  // nothing but what dirty_grid marks has changed
};

class Presenter {
public:
    explicit Presenter(const PixelFormat& format) : format_(format) {}

    // A `brightness` of 0 leaves the colours alone.
    const Picture& render(const Frame& frame, const ClipRect& area, const PictureLayout& layout,
                          const EffectInfo& effect, float brightness);

private:
    // The old picture can be built on only while all of this stays the same.
    struct Basis {
        const PixelBitmap* bitmap = nullptr;
        ClipRect area;
        Scale scale;
        float brightness = 0;

        bool operator==(const Basis&) const = default;
    };

    PixelFormat format_;
    Picture picture_;
    Basis basis_;
};

}  // namespace qova
