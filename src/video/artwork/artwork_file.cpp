/*
 * Reads PNG files into artwork pieces of a requested size. A file is opened, checked and decoded,
 * then its colours and any alpha are stretched separately into the piece's bitmaps, and last the
 * piece gets its pens. A failure at any of these steps gives a null result, so a caller gets a
 * complete piece or none. The screen location takes a shorter path that reads only the image's
 * information.
 */
#include "video/artwork/artwork_file.h"

#include "base/log.h"
#include "base/text.h"
#include "files/open.h"
#include "options/run_options.h"
#include "video/copy_bitmap.h"
#include "video/pixels.h"
#include "video/placement.h"
#include "video/png/png_read.h"
#include "video/rgb.h"

namespace qova {
namespace {

// The most that a 16.16 position can reach.
constexpr u32 max_image_side = 0x7fff;

FileHandle open_artwork(std::string_view name) {
    if (!run_options.use_artwork) return nullptr;
    std::string file_name(name);
    // The test ignores case, so "Sky.PNG" keeps its name and "Sky" becomes "Sky.png".
    if (!to_lower(name).ends_with(".png")) file_name += ".png";
    FileHandle file = osd_fopen(Machine->game_record->short_name, file_name, FileKind::artwork);
    if (!file) error_log_printf("Unable to open PNG %s\n", std::string(name).c_str());
    return file;
}

bool is_usable(const PngInfo& png) {
    if (png.bit_depth > 8) {
        error_log_printf("Unsupported bit depth %i (8 bit max.)\n", png.bit_depth);
    } else if (png.color_type != PNG_PALETTE && png.color_type != PNG_RGB &&
               png.color_type != PNG_RGB_ALPHA) {
        error_log_printf("Unsupported color type %i \n", png.color_type);
    } else if (std::max(png.width, png.height) > max_image_side) {
        // At most 32767 pixels a side, a size times 65536 still fits a signed 32-bit integer, as
        // the steps in stretch_into require.
        error_log_printf("Unsupported image size %u x %u\n", png.width, png.height);
    } else {
        return true;
    }
    return false;
}

std::optional<PngInfo> artwork_load_png(std::string_view name) {
    const FileHandle file = open_artwork(name);
    if (!file) return std::nullopt;
    std::optional<PngInfo> png = png_read_file(*file);
    if (!png || !is_usable(*png)) return std::nullopt;
    if (png->color_type == PNG_PALETTE) {
        // The pixel readers take a whole byte for each sample, so packed palette indices must be
        // spread out first. RGB images need no such step, as PNG gives them at least 8 bits a
        // sample.
        png_expand_bits(*png);
        png_delete_unused_colors(*png);
    }
    return png;
}

bool has_alpha(const PngInfo& png) {
    return png.color_type == PNG_PALETTE ? !png.trans.empty() : png.color_type == PNG_RGB_ALPHA;
}

// These two read one pixel of the image, given its first sample.

u32 color_value(const PngInfo& png, const u8* samples) {
    const Rgb color =
        png.color_type == PNG_PALETTE ? png.palette[samples[0]] : Rgb{samples[0], samples[1], samples[2]};
    // Below 32 bits the colour is RGB555, which is also the form that artwork_assign_pens turns
    // into palette pens.
    return Machine->scrbitmap->depth == 32 ? to_rgb888(color) : to_rgb555(color);
}

u32 alpha_value(const PngInfo& png, const u8* samples) {
    if (png.color_type == PNG_RGB_ALPHA) return samples[3];
    // The transparency list may be shorter than the palette, and the colours past its end are
    // opaque: with 3 entries, index 5 gives 255.
    return samples[0] < png.trans.size() ? png.trans[samples[0]] : 255;
}

// Runs once for colour and once for alpha, with value_of choosing what is read. The image is first
// unpacked at its own size, then scaled to fill dest.
void stretch_into(PixelBitmap& dest, const PngInfo& png, u32 (*value_of)(const PngInfo&, const u8*)) {
    const int width = static_cast<int>(png.width);
    const int height = static_cast<int>(png.height);
    const std::unique_ptr<PixelBitmap> image = alloc_screen_bitmap(width, height);
    const u8* samples = png.pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, samples += png.samples_per_pixel()) {
            pixel_put_fn(*image, x, y, value_of(png, samples));
        }
    }

    const ClipRect size = game_bounds(dest);
    // Source pixels per destination pixel, in fixed point: an image 320 wide on a bitmap 640 wide
    // advances by half of fixed_one.
    const RozMapping stretch = {.incxx = width * fixed_one / size.width(),
                                .incyy = height * fixed_one / size.height()};
    copyrozbitmap(dest, *image, stretch, nullptr, PEN_MODE_OPAQUE, 0, 0);
}

}  // namespace

std::unique_ptr<ArtworkPiece> artwork_load(std::string_view name, int cube_base, int width, int height) {
    const std::optional<PngInfo> png = artwork_load_png(name);
    if (!png || width < 1 || height < 1) return nullptr;

    auto piece = std::make_unique<ArtworkPiece>(width, height);
    stretch_into(piece->color_bitmap, *png, color_value);
    // An image without alpha leaves alpha_bitmap as the constructor made it.
    if (has_alpha(*png)) stretch_into(piece->alpha_bitmap, *png, alpha_value);
    // Must follow the colour stretch, because the pens are derived from color_bitmap.
    if (!artwork_assign_pens(*piece, cube_base)) return nullptr;
    return piece;
}

std::unique_ptr<ArtworkPiece> artwork_load_screen_size(std::string_view name, int cube_base) {
    return artwork_load(name, cube_base, Machine->scrbitmap->width, Machine->scrbitmap->height);
}

std::optional<ArtworkScreenLocation> artwork_read_screen_location(std::string_view name) {
    const FileHandle file = open_artwork(name);
    if (!file) return std::nullopt;
    const std::optional<PngInfo> png = png_read_info(*file);
    if (!png) return std::nullopt;
    return ArtworkScreenLocation{static_cast<int>(png->width), static_cast<int>(png->height),
                                 png->screen_rect};
}

}  // namespace qova
