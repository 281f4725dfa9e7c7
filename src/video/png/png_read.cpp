/*
 * Turns a PNG stream into rows of raw samples, and passes any refusal up as false or an empty
 * optional. read_chunks checks signature and header, then gives each later chunk to a callback:
 * png_read_file stores them through the chunk_kinds table, while png_read_info looks only at
 * texts. Compressed data gathers in `deflated`; once the end chunk is reached, png_inflate_image
 * turns it into `filtered` and png_unfilter turns that into `pixels`. Each step needs the result
 * of the one before and frees its own input on success.
 */
#include "video/png/png_read.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/bits.h"
#include "base/log.h"

namespace qova {
namespace {

// Far beyond any artwork, and small enough to allocate.
constexpr u64 max_pixels = 1 << 25;

// No deflate stream grows by more than this.
constexpr size_t max_inflation = 1032;

// The values are the filter numbers in the file, so their order is fixed, and png_unfilter takes
// the last one as its upper limit.
enum Filter : u8 { filter_none, filter_left, filter_up, filter_average, filter_paeth };

// read_chunks refills a single Chunk for each read, so a handler must copy whatever it wants to
// keep.
struct Chunk {
    std::string type;
    std::vector<u8> data;
};

struct TextEntry {
    std::string keyword;
    std::string text;
};

// The constant false lets a caller log and fail in one expression, as in `condition ||
// refuse(...)`.
bool refuse(const char* reason) {
    error_log_printf("%s\n", reason);
    return false;
}

bool refuse_chunk(const Chunk& chunk) {
    error_log_printf("Invalid PNG chunk %s\n", chunk.type.c_str());
    return false;
}

bool read_exactly(FakeFileHandle& file, std::span<u8> buffer) {
    return osd_file_read(file, buffer) == buffer.size();
}

// A chunk is a length, a four-byte type, the data and a CRC. The length counts the data alone,
// while the CRC covers type and data.
bool read_chunk(FakeFileHandle& file, size_t file_size, Chunk& chunk) {
    std::array<u8, 4> length, type, stored_crc;
    if (!read_exactly(file, length)) return refuse("Unexpected EOF in PNG");
    // The length is held against the file's size before the buffer is resized, so a damaged length
    // of 0xFFFFFFFF cannot ask for 4 GB. A length that merely runs past the end is caught by the
    // read of the data.
    if (!read_exactly(file, type) || load_be<u32>(length.data()) > file_size) {
        return refuse("Unexpected EOF in PNG file");
    }
    chunk.type.assign(type.begin(), type.end());
    chunk.data.resize(load_be<u32>(length.data()));
    if (!chunk.data.empty() && !read_exactly(file, chunk.data)) return refuse("Unexpected EOF in PNG file");
    if (!read_exactly(file, stored_crc)) return refuse("Unexpected EOF in PNG");

    const u32 found = png_chunk_crc(type, chunk.data);
    const u32 expected = load_be<u32>(stored_crc.data());
    if (found != expected) {
        error_log_printf("CRC check failed while reading PNG chunk %s\n", chunk.type.c_str());
        error_log_printf("Found: %08X  Expected: %08X\n", found, expected);
        return false;
    }
    error_log_printf("Reading PNG chunk %s\n", chunk.type.c_str());
    return true;
}

// Only powers of two pass, within limits set by the colour type: grey takes 1 to 16 bits, a
// palette 1 to 8, and types of several samples 8 or 16. RGB at 4 bits is refused. The limit for
// palettes keeps every index within what png_sample can return.
bool depth_suits_color_type(const PngInfo& png) {
    if (png.samples_per_pixel() == 0 || !std::has_single_bit(png.bit_depth)) return false;
    const int least = png.samples_per_pixel() == 1 ? 1 : 8;
    const int most = png.color_type == PNG_PALETTE ? 8 : 16;
    return png.bit_depth >= least && png.bit_depth <= most;
}

bool take_header(PngInfo& png, const Chunk& chunk) {
    if (chunk.type != "IHDR" || chunk.data.size() != png_header_length) {
        return refuse("PNG header is missing");
    }
    const u8* data = chunk.data.data();
    png.width = load_be<u32>(data);
    png.height = load_be<u32>(data + 4);
    png.bit_depth = data[8];
    png.color_type = static_cast<PngColorType>(data[9]);
    png.compression = data[10];
    png.filter = data[11];
    png.interlace = data[12];

    error_log_printf("PNG IHDR information:\n");
    error_log_printf("Width: %u, Height: %u\n", png.width, png.height);
    error_log_printf("Bit depth %i, color type: %i\n", png.bit_depth, png.color_type);
    error_log_printf("Compression method: %i, filter: %i, interlace: %i\n", png.compression, png.filter,
                     png.interlace);

    // The product needs 64 bits: 65536 by 65536 would wrap to 0 in 32. Refusing zero here lets the
    // later steps count on at least one row and one pixel.
    const u64 pixels = u64{png.width} * png.height;
    if (pixels == 0 || pixels > max_pixels) return refuse("Invalid PNG image size");
    return depth_suits_color_type(png) || refuse("Invalid PNG bit depth or color type");
}

// Reads the header, then hands `take` every chunk up to the end.
template <class Take>
bool read_chunks(FakeFileHandle& file, PngInfo& png, Take take) {
    const size_t file_size = osd_file_size(file);
    Chunk chunk;
    if (!png_verify_signature(file) || !read_chunk(file, file_size, chunk) || !take_header(png, chunk)) {
        return false;
    }
    // Only IEND ends the loop with success. A file that stops earlier makes read_chunk fail, and
    // the image is refused even if all its pixels were there.
    while (read_chunk(file, file_size, chunk)) {
        if (chunk.type == "IEND") return true;
        if (!take(chunk)) return false;
    }
    return false;
}

// Splits at the first zero byte, which belongs to neither part. Without one there is no entry;
// with nothing before it the keyword is empty.
std::optional<TextEntry> split_text(const Chunk& chunk) {
    const auto terminator = std::ranges::find(chunk.data, 0);
    if (terminator == chunk.data.end()) return std::nullopt;
    return TextEntry{{chunk.data.begin(), terminator}, {terminator + 1, chunk.data.end()}};
}

// Three bytes make an entry, so 768 bytes are the most that pass. A second palette replaces the
// first.
bool take_palette(PngInfo& png, const Chunk& chunk) {
    const std::vector<u8>& data = chunk.data;
    if (data.size() % 3 != 0 || data.size() / 3 > png_max_palette_entries) return refuse_chunk(chunk);
    png.palette.clear();
    for (size_t i = 0; i < data.size(); i += 3) png.palette.push_back({data[i], data[i + 1], data[i + 2]});
    error_log_printf("%zu palette entries\n", png.palette.size());
    return true;
}

bool take_transparency(PngInfo& png, const Chunk& chunk) {
    png.trans = chunk.data;
    error_log_printf("%zu transparent palette entries\n", png.trans.size());
    return true;
}

// A file may cut its deflate stream into several IDAT chunks at any byte. Joined in file order
// they form the one stream that png_inflate_image expects.
bool take_image_data(PngInfo& png, const Chunk& chunk) {
    png.deflated.insert(png.deflated.end(), chunk.data.begin(), chunk.data.end());
    return true;
}

bool take_text(PngInfo&, const Chunk& chunk) {
    const std::optional<TextEntry> entry = split_text(chunk);
    if (!entry) return refuse_chunk(chunk);
    error_log_printf("Keyword: %s\n", entry->keyword.c_str());
    error_log_printf("Text: %s\n", entry->text.c_str());
    return true;
}

// The year takes two bytes, high byte first, and the other fields one each: 07 D0 is 2000. The
// minimum of 7 in chunk_kinds covers the read of data[6].
bool take_time(PngInfo&, const Chunk& chunk) {
    const u8* data = chunk.data.data();
    error_log_printf("Image last-modification time: %i/%i/%i (%i:%i:%i) GMT\n", load_be<u16>(data), data[2],
                     data[3], data[4], data[5], data[6]);
    return true;
}

// Gamma is stored as a whole number of hundred-thousandths: 45455 means 0.45455.
bool take_gamma(PngInfo& png, const Chunk& chunk) {
    png.gamma = load_be<u32>(chunk.data.data()) / 100000.0;
    error_log_printf("Source gamma: %f\n", png.gamma);
    return true;
}

bool take_pixel_size(PngInfo& png, const Chunk& chunk) {
    png.pixels_per_unit_x = load_be<u32>(&chunk.data[0]);
    png.pixels_per_unit_y = load_be<u32>(&chunk.data[4]);
    png.unit = chunk.data[8];
    error_log_printf("Pixel per unit, X axis: %u\n", png.pixels_per_unit_x);
    error_log_printf("Pixel per unit, Y axis: %u\n", png.pixels_per_unit_y);
    error_log_printf(png.unit ? "Unit is meter\n" : "Unit is unknown\n");
    return true;
}

// take_chunk checks min_length before it calls `take`, so handlers read that many bytes without a
// check of their own. A handler that reads further needs a larger minimum in the table.
struct ChunkKind {
    std::string_view type;
    size_t min_length;
    bool (*take)(PngInfo&, const Chunk&);
};

constexpr ChunkKind chunk_kinds[] = {
    {"PLTE", 3, take_palette},    {"tRNS", 0, take_transparency}, {"IDAT", 0, take_image_data},
    {"tEXt", 1, take_text},       {"tIME", 7, take_time},         {"gAMA", 4, take_gamma},
    {"pHYs", 9, take_pixel_size},
};

bool take_chunk(PngInfo& png, const Chunk& chunk) {
    const ChunkKind* kind = std::ranges::find(chunk_kinds, chunk.type, &ChunkKind::type);
    if (kind != std::end(chunk_kinds)) {
        return chunk.data.size() >= kind->min_length ? kind->take(png, chunk) : refuse_chunk(chunk);
    }
    // Bit 5 of an ASCII letter is set in lower case, and PNG marks ancillary chunks by a small
    // first letter: `t` is 0x74, `I` is 0x49. Either kind is skipped, a repeated IHDR included, as
    // it is not in the table.
    const bool ancillary = bit(chunk.type[0], 5);
    error_log_printf(ancillary ? "Ignoring ancillary chunk %s\n" : "Ignoring critical chunk %s!\n",
                     chunk.type.c_str());
    return true;
}

bool take_screen_rect(PngInfo& png, const TextEntry& entry) {
    std::array<int, 4> rect;
    // %i also takes hexadecimal and octal, so 0x10 reads as 16 and 010 as 8. Anything after the
    // fourth number is ignored.
    if (std::sscanf(entry.text.c_str(), "%i%i%i%i", &rect[0], &rect[1], &rect[2], &rect[3]) != 4) {
        error_log_printf("Invalid %s value %s\n", entry.keyword.c_str(), entry.text.c_str());
        return false;
    }
    error_log_printf("Screen location found at %i, %i, %i, %i\n", rect[0], rect[1], rect[2], rect[3]);
    png.screen_rect = rect;
    return true;
}

// Picks the neighbour nearest to left + up - up_left. With 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and `up` wins. Ties go to left, then up; the format fixes that order,
// and another would decode wrong pixels. The estimate can leave the range of a byte, hence the
// ints.
int paeth_predictor(int left, int up, int up_left) {
    const int estimate = left + up - up_left;
    const int to_left = std::abs(estimate - left);
    const int to_up = std::abs(estimate - up);
    const int to_up_left = std::abs(estimate - up_left);
    if (to_left <= to_up && to_left <= to_up_left) return left;
    return to_up <= to_up_left ? up : up_left;
}

int predictor(u8 filter, int left, int up, int up_left) {
    switch (filter) {
    case filter_left: return left;
    case filter_up: return up;
    // The sum is taken as int, so 200 and 101 give 150 instead of wrapping first.
    case filter_average: return (left + up) / 2;
    case filter_paeth: return paeth_predictor(left, up, up_left);
    default: return 0;
    }
}

// Runs on the unfiltered rows. A 1-bit image with a single palette entry is refused as soon as a
// pixel is 1. Padding bits at the end of a row are not looked at.
bool indices_in_range(const PngInfo& png) {
    if (png.color_type != PNG_PALETTE) return true;
    for (size_t y = 0; y < png.height; ++y) {
        const u8* row = &png.pixels[y * png.row_bytes()];
        for (size_t x = 0; x < png.width; ++x) {
            if (png_sample(row, x, png.bit_depth) >= png.palette.size()) {
                return refuse("PNG pixel is not in the palette");
            }
        }
    }
    return true;
}

// A missing palette can be told only after the last chunk, so this waits until read_chunks is
// done.
bool can_decode(const PngInfo& png) {
    if (png.interlace != 0) return refuse("Interlace unsupported");
    if (png.color_type == PNG_PALETTE && png.palette.empty()) return refuse("PNG palette is missing");
    return true;
}

}  // namespace

bool png_verify_signature(FakeFileHandle& file) {
    std::array<u8, png_signature.size()> found;
    if (!read_exactly(file, found)) return refuse("Unable to read PNG signature (EOF)");
    if (found == png_signature) return true;
    error_log_printf("PNG signature mismatch found: %s expected: %s\n",
                     std::string(found.begin(), found.end()).c_str(),
                     std::string(png_signature.begin(), png_signature.end()).c_str());
    return false;
}

bool png_inflate_image(PngInfo& png) {
    // Each row carries one more byte in front, the number of its filter.
    const size_t expected = (png.row_bytes() + 1) * png.height;
    // Checked before the allocation: 10 compressed bytes can yield 10,320 at most, so a header
    // that promises more is refused. No image data at all fails here too.
    if (expected > png.deflated.size() * max_inflation) return refuse("Error while inflating image");

    png.filtered.resize(expected);
    uLongf length = expected;
    // `length` goes in as the room available and comes out as the bytes written. A stream that is
    // too long fails in uncompress, one that is too short in the comparison below.
    const int result = uncompress(png.filtered.data(), &length, png.deflated.data(), png.deflated.size());
    // Assigning a new vector releases the memory, which clear() would keep.
    png.deflated = std::vector<u8>();
    return (result == Z_OK && length == expected) || refuse("Error while inflating image");
}

bool png_unfilter(PngInfo& png) {
    const size_t row_bytes = png.row_bytes();
    // The step back to the same byte of the pixel on the left: 3 for 8-bit RGB. Below 8 bits a
    // pixel the division gives 0, and the format then uses the byte before, hence the minimum of
    // 1.
    const size_t distance = std::max(1, png.bit_depth * png.samples_per_pixel() / 8);
    const std::vector<u8> row_of_zeros(row_bytes);
    png.pixels.resize(row_bytes * png.height);

    for (size_t y = 0; y < png.height; ++y) {
        const u8* coded = &png.filtered[y * (row_bytes + 1)];
        const u8 filter = *coded++;
        if (filter > filter_paeth) {
            error_log_printf("Unknown filter type %i\n", filter);
            return false;
        }
        u8* row = &png.pixels[y * row_bytes];
        const u8* above = y == 0 ? row_of_zeros.data() : row - row_bytes;
        for (size_t i = 0; i < row_bytes; ++i) {
            const int left = i < distance ? 0 : row[i - distance];
            const int up_left = i < distance ? 0 : above[i - distance];
            // Predictions use bytes already restored, so rows must go from top to bottom and bytes
            // from left to right. The sum wraps at 256: 200 coded with a prediction of 100 gives
            // 44.
            row[i] = static_cast<u8>(coded[i] + predictor(filter, left, above[i], up_left));
        }
    }
    png.filtered = std::vector<u8>();
    return true;
}

std::optional<PngInfo> png_read_file(FakeFileHandle& file) {
    PngInfo png;
    const bool complete = read_chunks(file, png, [&](const Chunk& chunk) { return take_chunk(png, chunk); });
    // The order matters: can_decode refuses before anything is inflated, and the indices can be
    // checked only once `pixels` exists.
    if (complete && can_decode(png) && png_inflate_image(png) && png_unfilter(png) && indices_in_range(png)) {
        return png;
    }
    return std::nullopt;
}

// Reads on to IEND even after a match, so every chunk must pass its CRC and the last valid
// "Screen" text counts. One with bad numbers is logged and passed over, but a text without a
// terminator ends the read. Palette and pixel data stay empty in the result.
std::optional<PngInfo> png_read_info(FakeFileHandle& file) {
    PngInfo png;
    bool found = false;
    const bool complete = read_chunks(file, png, [&](const Chunk& chunk) {
        if (chunk.type != "tEXt") return true;
        const std::optional<TextEntry> entry = split_text(chunk);
        if (!entry) return refuse_chunk(chunk);
        if (entry->keyword == "Screen" && take_screen_rect(png, *entry)) found = true;
        return true;
    });
    if (complete && found) return png;
    return std::nullopt;
}

}  // namespace qova
