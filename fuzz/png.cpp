// A PNG file, read and made into artwork.
//
// Checksums and compression would turn nearly every change away. So the chunks' CRCs are put right first, and
// a chunk named "rows" is deflated into image data.
#include <zlib.h>

#include <algorithm>

#include "base/bits.h"
#include "target.h"
#include "video/artwork/artwork_file.h"
#include "video/png/png_read.h"

namespace qova {
namespace {

constexpr size_t field_size = 4;  // of a chunk's length, type and CRC

void append_chunk(Bytes& file, std::string_view type, Input data) {
    const size_t start = file.size();
    file.resize(start + 3 * field_size + data.size());
    store_be<u32>(&file[start], data.size());
    std::ranges::copy(type, &file[start + field_size]);
    std::ranges::copy(data, &file[start + 2 * field_size]);
    store_be<u32>(&file[file.size() - field_size], png_chunk_crc(bytes_of(type), data));
}

Bytes deflated(Input data) {
    uLongf length = compressBound(data.size());
    Bytes bytes(length);
    compress2(bytes.data(), &length, data.data(), data.size(), Z_BEST_SPEED);
    bytes.resize(length);
    return bytes;
}

// What does not form a whole chunk stays as it is.
Bytes sealed(Input input) {
    const size_t start = std::min(input.size(), png_signature.size());
    Bytes file(input.begin(), input.begin() + start);
    Input rest = input.subspan(start);
    while (rest.size() >= 3 * field_size && load_be<u32>(rest.data()) <= rest.size() - 3 * field_size) {
        const std::string type = as_text(rest.subspan(field_size, field_size));
        const Input data = rest.subspan(2 * field_size, load_be<u32>(rest.data()));
        if (type == "rows") {
            append_chunk(file, "IDAT", deflated(data));
        } else {
            append_chunk(file, type, data);
        }
        rest = rest.subspan(3 * field_size + data.size());
    }
    std::ranges::copy(rest, std::back_inserter(file));
    return file;
}

// Five pixels square, with a row for each filter.
Bytes png_seed(PngColorType color_type, u8 bit_depth) {
    constexpr u8 side = 5;
    const PngInfo png = {.width = side, .height = side, .bit_depth = bit_depth, .color_type = color_type};
    Bytes rows = noise((png.row_bytes() + 1) * side, bit_depth);
    for (u8 y = 0; y < side; ++y) rows[y * (png.row_bytes() + 1)] = y;

    Bytes file(png_signature.begin(), png_signature.end());
    append_chunk(file, "IHDR", Bytes{0, 0, 0, side, 0, 0, 0, side, bit_depth, color_type, 0, 0, 0});
    if (color_type == PNG_PALETTE) {
        append_chunk(file, "PLTE", noise(3 << bit_depth, 1));
        append_chunk(file, "tRNS", noise(2, 1));
    }
    append_chunk(file, "gAMA", noise(4, 1));
    append_chunk(file, "pHYs", noise(9, 1));
    append_chunk(file, "tIME", noise(7, 1));
    append_chunk(file, "tEXt", bytes_of({"Screen\0 1 2 3 4", 15}));
    append_chunk(file, "rows", rows);
    append_chunk(file, "IEND", {});
    return file;
}

std::vector<Bytes> png_seeds() {
    return {png_seed(PNG_PALETTE, 1),    png_seed(PNG_PALETTE, 4), png_seed(PNG_PALETTE, 8),
            png_seed(PNG_RGB_ALPHA, 8),  png_seed(PNG_GREY, 2),    png_seed(PNG_GREY_ALPHA, 16),
            sealed(png_seed(PNG_RGB, 8))};
}

bool run_png(Input input) {
    const Bytes file = sealed(input);
    write_file("artwork/fuzz.png", file);
    artwork_read_screen_location("fuzz");
    artwork_load("fuzz", 0, 12, 9);
    return png_read_file(*open_memory_file(file)).has_value();
}

}  // namespace

// Only the screen in direct colour has room for artwork's colours.
const FuzzTarget png_target = {"png", png_seeds, run_png, BoardSetup{.machine = &neogeo_raster_machine}};

}  // namespace qova
