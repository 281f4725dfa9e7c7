// The display blit. Each source row is converted once, into its first destination row; the other copies
// and the effects are derived from that row.
#include "host/blitter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qova {
namespace {

// A stretch of one source row, counted from the corner of the visible area.
struct Run {
    int row;
    int column;
    int length;
};

template <int bytes, int x_scale, class Source, class Convert>
void convert_pixels(const Source* from, int count, u8* to, Convert convert) {
#pragma GCC unroll 16
    for (int i = 0; i < count; ++i) {
        const u32 pixel = convert(from[i]);
        u8* const first = to + static_cast<size_t>(i) * x_scale * bytes;
        store_pixel<bytes>(first, pixel);
        if constexpr (x_scale > 1) store_pixel<bytes>(first + bytes, pixel);
        if constexpr (x_scale > 2) store_pixel<bytes>(first + 2 * bytes, pixel);
    }
}

template <int bytes, class Map>
void map_pixels(const u8* from, int count, u8* to, Map map) {
    for (int i = 0; i < count; ++i) {
        store_pixel<bytes>(to + i * bytes, map(load_pixel<bytes>(from + i * bytes), i));
    }
}

// What is left of the chosen channels' fields after the whole pixel has been shifted right.
u32 shifted_fields(const PixelFormat& format, int shift, int channels = mask_red | mask_green | mask_blue) {
    const auto level = [&](int channel) { return static_cast<u8>(channels & channel ? 0xff >> shift : 0); };
    return format.pack({level(mask_red), level(mask_green), level(mask_blue)});
}

template <int bytes, int x_scale>
class Blitter {
public:
    explicit Blitter(const BlitParams& params)
        : p_(params), format_(params.destination.format), pitch_(params.destination.pitch) {
        for (int channels = 0; channels < std::ssize(quarters_); ++channels) {
            quarters_[channels] = shifted_fields(format_, 2, channels);
        }
    }

    void copy_area() {
        const int width = p_.area.width();
        for (int row = 0; row < p_.area.height(); ++row) {
            if (p_.dirty_cells_only) {
                copy_dirty_cells(row);
            } else {
                copy({row, 0, width});
            }
        }
    }

private:
    // The finer arithmetic and the shadow masks exist for pens on 16- and 32-bit displays only.
    bool has_fine_effects() const { return p_.source.depth != 32 && bytes != 3; }

    void copy_dirty_cells(int row) {
        const auto& cells = dirty_grid[row / dirty_cell_size];
        const int width = p_.area.width();
        for (int column = 0; column < width; column += dirty_cell_size) {
            if (cells[column / dirty_cell_size]) {
                copy({row, column, std::min(dirty_cell_size, width - column)});
            }
        }
    }

    void copy(const Run& run) {
        const int rows = p_.scale.y;
        u8* const first = p_.destination.at(p_.destination_x + run.column * x_scale,
                                            p_.destination_y + run.row * (rows + p_.scanline_row));
        const size_t length = static_cast<size_t>(run.length) * x_scale * bytes;

        convert(run, first);
        if (!p_.effect.mask.empty() && has_fine_effects()) {
            apply_shadow_mask(run, first);
        } else {
            for (int row = 1; row < rows; ++row) std::memcpy(first + row * pitch_, first, length);
            if (rows > 1) darken(run, first + (rows - 1) * pitch_);
        }
        if (p_.scanline_row && !p_.dirty_cells_only) std::memset(first + rows * pitch_, 0, length);
    }

    void convert(const Run& run, u8* to) const {
        const int x = p_.area.min_x + run.column;
        const int y = p_.area.min_y + run.row;
        if (p_.source.depth != 32) {
            const auto look_up = [pens = p_.pens.data()](u16 pen) { return pens[pen]; };
            convert_pixels<bytes, x_scale>(p_.source.line<u16>(y) + x, run.length, to, look_up);
        } else {
            const auto repack = [format = format_](u32 pixel) {
                return bytes == 2 ? format.pack(xrgb8888.unpack(pixel)) : pixel;
            };
            convert_pixels<bytes, x_scale>(p_.source.line<u32>(y) + x, run.length, to, repack);
        }
    }

    void darken(const Run& run, u8* row) const {
        const int count = run.length * x_scale;
        const u32 quarter = quarters_.back();
        switch (p_.effect.scan_level) {
        case ScanLevel::full: break;
        case ScanLevel::quarter:
            map_pixels<bytes>(row, count, row, [=](u32 pixel, int) { return pixel >> 2 & quarter; });
            break;
        case ScanLevel::half:
            map_pixels<bytes>(row, count, row, [half = shifted_fields(format_, 1)](u32 pixel, int) {
                return pixel >> 1 & half;
            });
            break;
        case ScanLevel::three_quarters: {
            // Whole cells lose a quarter. The rest keeps three quarters, which rounds down further.
            const int fine = has_fine_effects() ? (run.length - run.length % dirty_cell_size) * x_scale : 0;
            map_pixels<bytes>(row, count, row, [=](u32 pixel, int i) {
                const u32 part = pixel >> 2 & quarter;
                return i < fine ? pixel - part : 3 * part;
            });
            break;
        }
        }
    }

    // A mask is laid from the bottom of the picture up. Runs start on a cell, so on its first column.
    void apply_shadow_mask(const Run& run, u8* upper) const {
        const size_t rows_left = p_.area.height() - run.row;
        const auto dim_into = [&](u8* row, size_t mask_row) {
            const std::string_view channels = p_.effect.mask[mask_row % p_.effect.mask.size()];
            map_pixels<bytes>(upper, run.length * x_scale, row, [&](u32 pixel, int i) {
                return pixel - (pixel >> 2 & quarters_[channels[i % mask_columns] - '0']);
            });
        };
        dim_into(upper + pitch_, 2 * rows_left);
        dim_into(upper, 2 * rows_left + 1);
    }

    const BlitParams& p_;
    const PixelFormat format_;
    const std::ptrdiff_t pitch_;
    std::array<u32, 8> quarters_;  // for each set of channels, the mask for a quarter of them
};

}  // namespace

void perform_blit(const BlitParams& params) {
    if (params.area.empty()) return;
    with_pixel_size(params.destination.format, [&](auto bytes) {
        switch (params.scale.x) {
        case 1: Blitter<bytes, 1>(params).copy_area(); break;
        case 2: Blitter<bytes, 2>(params).copy_area(); break;
        case 3: Blitter<bytes, 3>(params).copy_area(); break;
        }
    });
}

}  // namespace qova
