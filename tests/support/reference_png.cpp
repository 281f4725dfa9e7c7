/*
 * Encodes samples into a PNG in memory through libpng's full write interface, and decodes one
 * through its simplified read interface into packed RGB. The two functions share no state. The
 * writer also adds gamma, pixel density and, where given, palette, transparency and a text chunk,
 * so that a reader has more than image data to get past.
 */
#include "support/reference_png.h"

namespace qova {
namespace {

// libpng delivers the file in pieces, in order; the io pointer is the vector that collects them.
void append_to_file(png_structp png, png_bytep data, size_t length) {
    auto& file = *static_cast<std::vector<u8>*>(png_get_io_ptr(png));
    file.insert(file.end(), data, data + length);
}

}  // namespace

std::vector<u8> libpng_write(PngSource source) {
    std::vector<u8> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, append_to_file, [](png_structp) {});
    png_set_compression_buffer_size(png, 64);  // for several IDAT chunks
    png_set_filter(png, 0, source.filter);
    png_set_IHDR(png, info, source.width, source.height, source.bit_depth, source.color_type,
                 source.interlace, 0, 0);
    png_set_gAMA_fixed(png, info, 45000);
    png_set_pHYs(png, info, 300, 200, PNG_RESOLUTION_METER);
    if (!source.palette.empty()) png_set_PLTE(png, info, source.palette.data(), std::ssize(source.palette));
    if (!source.trans.empty()) {
        png_set_tRNS(png, info, source.trans.data(), std::ssize(source.trans), nullptr);
    }

    // An array and not a literal, as png_text holds a pointer to non-const characters.
    char key[] = "Screen";
    const png_text text = {
        .compression = PNG_TEXT_COMPRESSION_NONE, .key = key, .text = source.screen_text.data()};
    if (!source.screen_text.empty()) png_set_text(png, info, &text, 1);

    std::vector<png_bytep> rows;
    for (size_t y = 0; y < source.height; ++y) {
        // Finds the row's start without working out the bytes per pixel: 4x2 pixels of 8-bit RGB
        // are 24 samples, so row 1 starts at 1 * 24 / 2 = 12.
        rows.push_back(&source.samples[y * source.samples.size() / source.height]);
    }
    png_set_rows(png, info, rows.data());
    // Packing lets samples below 8 bits come in as a byte each.
    png_write_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::optional<RgbImage> libpng_read(std::span<const u8> file) {
    png_image image = {.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
    // Has to be set before PNG_IMAGE_SIZE, which counts the format's channels.
    image.format = PNG_FORMAT_RGB;
    std::vector<u8> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;

    RgbImage decoded = {static_cast<int>(image.width), static_cast<int>(image.height)};
    for (size_t i = 0; i < bytes.size(); i += 3) {
        decoded.pixels.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    }
    return decoded;
}

}  // namespace qova
