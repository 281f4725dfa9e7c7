/*
 * Writes a bitmap as PNG chunks, either as a whole file or as one frame of an MNG film.
 * png_write_bitmap tries a palette image first and falls back on RGB, then filters, deflates and
 * writes the result. Texts queued by png_add_text wait in the shared `state` until the next image
 * goes out, be it a snapshot or a frame. A film runs from mng_capture_start through its frames to
 * mng_capture_stop, and a flag in the same state refuses frames outside that span.
 */
#include "video/png/png_write.h"

#include <zlib.h>

#include <optional>
#include <set>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "base/version.h"
#include "machine/machine.h"
#include "video/palette.h"

namespace qova {
namespace {

constexpr std::array<u8, 8> mng_signature = {0x8a, 'M', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t mng_header_length = 28;
constexpr u32 mng_simplicity_profile = 0x41;

struct WriterState {
    std::vector<std::vector<u8>> texts;  // tEXt chunks; the last is written first
    bool mng_recording = false;
};

WriterState state;

// Empty data counts as written without a call to the file, which lets chunks such as IEND through.
bool write_all(FakeFileHandle& file, std::span<const u8> bytes) {
    return bytes.empty() || osd_file_write(file, bytes) == bytes.size();
}

bool write_word(FakeFileHandle& file, u32 word) {
    std::array<u8, 4> bytes;
    store_be(bytes.data(), word);
    return write_all(file, bytes);
}

bool write_chunk(FakeFileHandle& file, std::string_view name, std::span<const u8> data) {
    const std::vector<u8> type(name.begin(), name.end());
    // The length leaves out type and CRC, while the CRC covers type and data, just as read_chunk
    // expects.
    const bool written = write_word(file, static_cast<u32>(data.size())) && write_all(file, type) &&
                         write_all(file, data) && write_word(file, png_chunk_crc(type, data));
    if (!written) error_log_printf("Chunk write failed\n");
    return written;
}

bool write_header(FakeFileHandle& file, const PngInfo& png) {
    // The last three bytes stay 0, which in PNG stands for deflate, the standard set of filters
    // and no interlacing.
    std::array<u8, png_header_length> header{};
    store_be(&header[0], png.width);
    store_be(&header[4], png.height);
    header[8] = png.bit_depth;
    header[9] = png.color_type;
    return write_chunk(file, "IHDR", header);
}

void append(std::vector<u8>& bytes, Rgb color) {
    bytes.insert(bytes.end(), {color.r, color.g, color.b});
}

// An RGB image has no palette: no chunk is written, and that is a success.
bool write_palette(FakeFileHandle& file, std::span<const Rgb> palette) {
    std::vector<u8> bytes;
    for (const Rgb color : palette) append(bytes, color);
    return palette.empty() || write_chunk(file, "PLTE", bytes);
}

bool write_texts(FakeFileHandle& file) {
    // A text leaves the queue only after it is written, so a failure keeps it and those still
    // waiting.
    for (; !state.texts.empty(); state.texts.pop_back()) {
        if (!write_chunk(file, "tEXt", state.texts.back())) return false;
    }
    return true;
}

// Goes row by row from the left, the order in which PNG stores pixels, so callers can simply
// append.
template <class Visit>
void for_each_pen(const PixelBitmap& bitmap, Visit visit) {
    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (const Pixel pen : std::span(bitmap.line<Pixel>(y), bitmap.width)) visit(pen);
        }
    });
}

PngInfo blank_image(const PixelBitmap& bitmap, PngColorType color_type) {
    return {.width = static_cast<u32>(bitmap.width),
            .height = static_cast<u32>(bitmap.height),
            .color_type = color_type};
}

PngInfo rgb_image(const PixelBitmap& bitmap) {
    PngInfo png = blank_image(bitmap, PNG_RGB);
    png.pixels.reserve(png.row_bytes() * png.height);
    for_each_pen(bitmap, [&](u32 pen) { append(png.pixels, palette_pen_color(pen)); });
    return png;
}

// With the pens that the picture uses, in their order. Shadows and the user interface's pens can make them
// too many even on a board of few colours.
std::optional<PngInfo> palette_image(const PixelBitmap& bitmap) {
    // An empty result is no error: it sends png_write_bitmap to rgb_image.
    if (bitmap.depth != 16 || Machine->machine_record->color_count > int{png_max_palette_entries}) return {};
    std::set<u32> used;
    for_each_pen(bitmap, [&](u32 pen) { used.insert(pen); });
    if (used.size() > png_max_palette_entries) return {};

    PngInfo png = blank_image(bitmap, PNG_PALETTE);
    // The set yields its pens in ascending order, which lower_bound below needs. A pen's place in
    // this list is its palette index: of pens 3, 7 and 40, pen 7 becomes 1.
    const std::vector<u32> pens(used.begin(), used.end());
    for (const u32 pen : pens) png.palette.push_back(palette_pen_color(pen));
    for_each_pen(bitmap, [&](u32 pen) {
        png.pixels.push_back(static_cast<u8>(std::ranges::lower_bound(pens, pen) - pens.begin()));
    });

    // Doubling tries only the depths PNG allows: 3 pens take 2 bits, 16 take 4, and 17 take 8. The
    // depth must be settled before png_pack_bits, which sizes its rows by it.
    png.bit_depth = 1;
    while (size_t{1} << png.bit_depth < pens.size()) png.bit_depth *= 2;
    png_pack_bits(png);
    return png;
}

}  // namespace

bool png_write_snapshot(FakeFileHandle& file, const PixelBitmap& bitmap) {
    const GameRecord& game = *Machine->game_record;
    png_add_text("Software", string_printf("QOVA %s", build_version));
    png_add_text("System", string_printf("%s %s", game.manufacturer, game.description));
    const bool written = png_write_signature(file) && png_write_bitmap(file, bitmap);
    state.texts.clear();  // those of a failed snapshot must not go into the next
    return written;
}

void png_add_text(std::string_view keyword, std::string_view text) {
    // The zero byte marks the end of the keyword, so the keyword itself must not contain one.
    const std::string chunk = std::string(keyword) + '\0' + std::string(text);
    state.texts.emplace_back(chunk.begin(), chunk.end());
}

bool png_write_signature(FakeFileHandle& file) {
    const bool written = write_all(file, png_signature);
    if (!written) error_log_printf("PNG sig write failed\n");
    return written;
}

bool png_write_bitmap(FakeFileHandle& file, const PixelBitmap& bitmap) {
    if (bitmap.depth == 8 || bitmap.depth != Machine->screen_depth) {
        error_log_printf("Unknown color depth\n");
        return false;
    }
    std::optional<PngInfo> png = palette_image(bitmap);
    if (!png) png = rgb_image(bitmap);
    png_filter_image(*png);
    return png_deflate_image(*png) && png_write_datastream(file, *png);
}

// Every row goes out unfiltered behind a filter number of 0, which makes row_bytes() + 1 bytes a
// row.
void png_filter_image(PngInfo& png) {
    constexpr u8 unfiltered = 0;
    png.filtered.clear();
    for (size_t y = 0; y < png.height; ++y) {
        const auto row = png.pixels.begin() + y * png.row_bytes();
        png.filtered.push_back(unfiltered);
        png.filtered.insert(png.filtered.end(), row, row + png.row_bytes());
    }
}

bool png_deflate_image(PngInfo& png) {
    // compressBound gives the worst case, so the buffer suffices; compress then sets `length` to
    // the true size, and the rest is cut off.
    uLongf length = compressBound(png.filtered.size());
    png.deflated.resize(length);
    if (compress(png.deflated.data(), &length, png.filtered.data(), png.filtered.size()) != Z_OK) {
        error_log_printf("Error while deflating image\n");
        return false;
    }
    png.deflated.resize(length);
    return true;
}

bool png_write_datastream(FakeFileHandle& file, const PngInfo& png) {
    error_log_printf("Type(%d) Color Depth(%d)\n", png.color_type, png.bit_depth);
    // PNG wants the palette ahead of the image data and IEND last. The chain stops at the first
    // failure.
    return write_header(file, png) && write_palette(file, png.palette) &&
           write_chunk(file, "IDAT", png.deflated) && write_texts(file) && write_chunk(file, "IEND", {});
}

bool mng_capture_start(FakeFileHandle& file, const PixelBitmap& bitmap) {
    if (!write_all(file, mng_signature)) {
        error_log_printf("MNG sig write failed\n");
        return false;
    }
    // The counts of layers and frames and the play time are left open.
    std::array<u8, mng_header_length> header{};
    store_be<u32>(&header[0], bitmap.width);
    store_be<u32>(&header[4], bitmap.height);
    store_be(&header[8], static_cast<u32>(Machine->machine_record->frames_per_second));
    store_be(&header[24], mng_simplicity_profile);
    if (!write_chunk(file, "MHDR", header)) return false;
    // Set only once signature and header are written, so a failed start does not open a recording.
    state.mng_recording = true;
    return true;
}

// A frame is a complete run of chunks from IHDR to IEND, without the PNG signature.
bool mng_capture_frame(FakeFileHandle& file, const PixelBitmap& bitmap) {
    if (state.mng_recording) return png_write_bitmap(file, bitmap);
    error_log_printf("MNG recording not running\n");
    return false;
}

bool mng_capture_stop(FakeFileHandle& file) {
    // If the write fails the flag stays set, so the film still counts as recording and stopping
    // can be tried again.
    if (!write_chunk(file, "MEND", {})) return false;
    state.mng_recording = false;
    return true;
}

bool mng_capture_status() {
    return state.mng_recording;
}

}  // namespace qova
