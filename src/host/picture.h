// A frame in the display's own pixel format, ready to be shown.
#pragma once

#include <vector>

#include "base/bits.h"
#include "host/pixel_format.h"
#include "host/rect.h"

namespace qova {

struct Picture {
    Picture() = default;

    // All black.
    Picture(Size size, const PixelFormat& format)
        : size(size),
          format(format),
          pitch((size.width * format.bytes_per_pixel() + row_alignment - 1) / row_alignment * row_alignment),
          bytes(static_cast<size_t>(pitch) * size.height) {}

    u8* at(int x, int y) { return bytes.data() + offset(x, y); }
    const u8* at(int x, int y) const { return bytes.data() + offset(x, y); }

    Size size;
    PixelFormat format;
    int pitch = 0;  // bytes
    std::vector<u8> bytes;

private:
    static constexpr int row_alignment = 16;

    size_t offset(int x, int y) const {
        return static_cast<size_t>(y) * pitch + x * format.bytes_per_pixel();
    }
};

// Pixels of two and four bytes lie in host order; those of three have their low byte first.
template <int bytes>
u32 load_pixel(const u8* from) {
    if constexpr (bytes == 2) return load<u16>(from);
    if constexpr (bytes == 3) return load_le<u16>(from) | u32{from[2]} << 16;
    return load<u32>(from);
}

template <int bytes>
void store_pixel(u8* to, u32 pixel) {
    if constexpr (bytes == 2) {
        store(to, static_cast<u16>(pixel));
    } else if constexpr (bytes == 3) {
        store_le(to, static_cast<u16>(pixel));
        to[2] = static_cast<u8>(pixel >> 16);
    } else {
        store(to, pixel);
    }
}

// Calls `visit` with the format's bytes per pixel as a compile-time constant.
template <class Visitor>
decltype(auto) with_pixel_size(const PixelFormat& format, Visitor&& visit) {
    if (format.depth == 16) return visit(std::integral_constant<int, 2>{});
    if (format.depth == 24) return visit(std::integral_constant<int, 3>{});
    return visit(std::integral_constant<int, 4>{});
}

}  // namespace qova
