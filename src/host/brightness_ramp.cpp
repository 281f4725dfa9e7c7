// The full-screen brightness ramp.
#include "host/brightness_ramp.h"

#include <algorithm>
#include <array>

namespace qova {
namespace {

// A display's ramp has 16-bit entries, of which the upper byte shows.
std::array<u8, 256> make_ramp(float brightness) {
    // Brightness 0.5 takes level 255 to 32767, whose upper byte is 127. The cap matters above 1:
    // at 2.0, level 200 would pass 65535 and wrap when cut to a byte, but stays at 255.
    std::array<u8, 256> ramp;
    for (size_t level = 0; level < ramp.size(); ++level) {
        const double share = std::min(1.0, static_cast<double>(level) / 255 * brightness);
        ramp[level] = static_cast<u8>(static_cast<u32>(65535 * share) >> 8);
    }
    return ramp;
}

}  // namespace

// Works in place, so a second call scales the already scaled levels. The table spares the
// floating-point work for each pixel.
void apply_brightness_ramp(Picture& picture, float brightness) {
    const std::array<u8, 256> ramp = make_ramp(brightness);
    const PixelFormat format = picture.format;
    with_pixel_size(format, [&](auto bytes) {
        for (int y = 0; y < picture.size.height; ++y) {
            u8* pixel = picture.at(0, y);
            for (int x = 0; x < picture.size.width; ++x, pixel += bytes) {
                const Rgb color = format.unpack(load_pixel<bytes>(pixel));
                store_pixel<bytes>(pixel, format.pack({ramp[color.r], ramp[color.g], ramp[color.b]}));
            }
        }
    });
}

}  // namespace qova
