// Reading PNG files that libpng wrote, and broken ones.
#include "video/png/png_read.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include "base/bits.h"
#include "support/log_capture.h"
#include "support/reference_png.h"
#include "support/temp_directory.h"
#include "video/picture.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Empty when the reader refuses the file; the reason is then in the log.
std::optional<PngInfo> read(const Bytes& file) {
    return png_read_file(*open_memory_file(file));
}

TEST(PngRead, ReadsWhatLibpngWritesInEveryTypeDepthAndFilter) {
    const struct {
        int type;
        int samples;
        std::vector<int> depths;
    } formats[] = {
        {0, 1, {1, 2, 4, 8, 16}}, {2, 3, {8, 16}}, {3, 1, {1, 2, 4, 8}}, {4, 2, {8, 16}}, {6, 4, {8, 16}}};
    Dice dice(5);
    for (const auto& format : formats) {
        for (const int depth : format.depths) {
            for (const int filter :
                 {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
                SCOPED_TRACE(testing::Message()
                             << "type " << format.type << ", depth " << depth << ", filter " << filter);
                // Thirteen pixels do not fill whole bytes at depths 1, 2 and 4, so the rows end in
                // padding bits that the reader must skip. Each sample has a byte of its own, or
                // two at depth 16.
                PngSource source = {13, 9, format.type, depth,
                                    Bytes(13 * 9 * format.samples * (depth == 16 ? 2 : 1))};
                // The mask keeps a sample within its depth. At depth 16 it lets everything
                // through, as each byte is half of a sample.
                for (u8& sample : source.samples) sample = dice.word() & ((1 << depth) - 1);
                // Each index that the dice can give needs a colour, since the reader refuses
                // pixels outside the palette.
                if (format.type == PNG_PALETTE) source.palette.resize(1 << depth, {1, 2, 3});
                source.filter = filter;

                std::optional<PngInfo> png = read(libpng_write(source));

                ASSERT_TRUE(png);
                // Below depth 8 the reader leaves several pixels in a byte. They must be spread
                // out before they can be compared with the samples.
                png_expand_bits(*png);
                EXPECT_EQ(png->pixels, source.samples);
                EXPECT_EQ(png->palette, std::vector(source.palette.size(), Rgb{1, 2, 3}));
                EXPECT_EQ(std::tuple(png->gamma, png->pixels_per_unit_y, png->unit),
                          std::tuple(0.45, 200u, 1));
            }
        }
    }
}

TEST(PngRead, DeletesUnusedColoursWithTheirAlpha) {
    PngInfo png = {.palette = {{0}, {1}, {2}, {3}}, .trans = {10, 11, 12}, .pixels = {3, 1, 3}};
    png_delete_unused_colors(png);
    // Colours 1 and 3 are used and move up to 0 and 1 in their old order, with the pixels
    // renumbered to match. Colour 3 had no alpha entry, so a single one remains, that of colour 1.
    EXPECT_THAT(png.palette, ElementsAre(Rgb{1}, Rgb{3}));
    EXPECT_THAT(png.trans, ElementsAre(11));
    EXPECT_THAT(png.pixels, ElementsAre(1, 0, 1));
}

// A chunk without its length and checksum, which file_of() adds. The type must have four
// characters, because file_of() leaves room for exactly that many.
struct RawChunk {
    std::string type;
    Bytes data;
};

Bytes file_of(const std::vector<RawChunk>& chunks) {
    Bytes file(png_signature.begin(), png_signature.end());
    for (const RawChunk& chunk : chunks) {
        const size_t start = file.size();
        // Twelve bytes surround the data: four each for the length, the type and the checksum.
        file.resize(start + 12 + chunk.data.size());
        store_be<u32>(&file[start], chunk.data.size());
        std::ranges::copy(chunk.data, std::ranges::copy(chunk.type, &file[start + 4]).out);
        // The checksum covers the type and the data but not the length.
        store_be<u32>(&file[file.size() - 4], crc32(0, &file[start + 4], 4 + chunk.data.size()));
    }
    return file;
}

RawChunk header(u32 width, u32 height, u8 depth, u8 type, u8 interlace = 0) {
    // Thirteen bytes: width and height are filled in below, and the two zeros after the type are
    // the compression and filter methods.
    Bytes data = {0, 0, 0, 0, 0, 0, 0, 0, depth, type, 0, 0, interlace};
    store_be(&data[0], width);
    store_be(&data[4], height);
    return {"IHDR", data};
}

// Each row must begin with its filter byte. The result has to fit into 100 bytes, which is plenty
// for the few bytes used here.
RawChunk image_data(const Bytes& rows) {
    Bytes data(100);
    // Goes in as the room available and comes back as the length used.
    uLongf length = data.size();
    compress(data.data(), &length, rows.data(), rows.size());
    data.resize(length);
    return {"IDAT", data};
}

const RawChunk two_pixels = header(2, 1, 8, PNG_PALETTE);
const RawChunk two_colors = {"PLTE", Bytes(6)};
// Filter 0, then the palette indices 1 and 0.
const RawChunk one_row = image_data({0, 1, 0});
const RawChunk end = {"IEND"};

TEST(PngRead, RefusesMalformedFilesWithTheReason) {
    // The two unknown chunks must be skipped, with or without data. Having this file accepted
    // first shows that the patches below cause their own failures.
    const Bytes good = file_of({two_pixels, {"zzZz", {1}}, {"ZzZz"}, two_colors, one_row, end});
    ASSERT_TRUE(read(good));
    const auto patched = [&](size_t offset, u8 value) {
        Bytes file = good;
        file[offset] = value;
        return file;
    };

    // Offset 8 is the top byte of the header's length, so the chunk seems to run far past the end.
    // Offset 17 lies in the width, and the checksum catches it before the value is used. An image
    // of 7680 x 4320 with 8 bytes a pixel passes the size check and fails later for lack of data,
    // while 8000 x 8000 is refused at once. The rows {0, 1} are one byte short, and index 2 has no
    // colour among two.
    const std::pair<Bytes, const char*> cases[] = {
        {patched(1, 'Q'), "PNG signature mismatch"},
        {patched(8, 0xff), "Unexpected EOF in PNG file"},
        {patched(17, 1), "CRC check failed while reading PNG chunk IHDR"},
        {file_of({two_colors, one_row, end}), "PNG header is missing"},
        {file_of({{"IHDR", Bytes(12, 1)}, end}), "PNG header is missing"},
        {file_of({header(0, 1, 8, 2), one_row, end}), "Invalid PNG image size"},
        {file_of({header(0x80000000, 2, 8, 2), one_row, end}), "Invalid PNG image size"},
        {file_of({header(8000, 8000, 16, 6), one_row, end}), "Invalid PNG image size"},
        {file_of({header(7680, 4320, 16, 6), one_row, end}), "Error while inflating image"},
        {file_of({header(2, 1, 16, 3), end}), "Invalid PNG bit depth or color type"},
        {file_of({header(2, 1, 4, 2), end}), "Invalid PNG bit depth or color type"},
        {file_of({header(2, 1, 0, 0), end}), "Invalid PNG bit depth or color type"},
        {file_of({header(2, 1, 8, 7), end}), "Invalid PNG bit depth or color type"},
        {file_of({header(2, 1, 8, 0, 1), one_row, end}), "Interlace unsupported"},
        {file_of({two_pixels, one_row, end}), "PNG palette is missing"},
        {file_of({two_pixels, {"PLTE", Bytes(257 * 3)}, one_row, end}), "Invalid PNG chunk PLTE"},
        {file_of({two_pixels, two_colors, end}), "Error while inflating image"},
        {file_of({two_pixels, two_colors, image_data({0, 1}), end}), "Error while inflating image"},
        {file_of({two_pixels, two_colors, image_data({0, 1, 2}), end}), "PNG pixel is not in the palette"},
        {file_of({two_pixels, two_colors, image_data({5, 1, 0}), end}), "Unknown filter type 5"},
        {file_of({two_pixels, {"tEXt", bytes_of("Screen")}, end}), "Invalid PNG chunk tEXt"},
        {file_of({two_pixels, {"tIME", Bytes(6)}, end}), "Invalid PNG chunk tIME"},
        {file_of({two_pixels, {"pHYs", Bytes(8)}, end}), "Invalid PNG chunk pHYs"},
    };
    for (const auto& [file, reason] : cases) {
        // A new capture for each file keeps an earlier reason from satisfying a later check.
        LogCapture log;
        EXPECT_FALSE(read(file)) << reason;
        EXPECT_THAT(log.text(), testing::HasSubstr(reason));
    }
    // No shortened file may pass, not even one that lacks just the last byte of the end chunk's
    // checksum.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(read(Bytes(good.begin(), good.begin() + length))) << length;
    }
}

TEST(PngRead, FindsTheScreenText) {
    const auto screen_rect = [](std::vector<std::string> keys_and_texts) {
        std::vector<RawChunk> chunks = {two_pixels};
        for (std::string& text : keys_and_texts) {
            // A zero byte separates the key from the text in the chunk; the equals sign stands in
            // for it here and must be present.
            text[text.find('=')] = '\0';
            chunks.push_back({"tEXt", bytes_of(text)});
        }
        chunks.push_back(end);
        // Neither a palette nor image data is supplied: reading the information alone must not ask
        // for them.
        const std::optional<PngInfo> png = png_read_info(*open_memory_file(file_of(chunks)));
        return png ? std::optional(png->screen_rect) : std::nullopt;
    };
    // The prefix chooses the base, so 010 is 8 and 0x140 is 320. The later text has three numbers
    // and must not displace the good one.
    EXPECT_EQ(screen_rect({"Screen=-1 010 0x140 240", "Screen=5 6 7"}), (std::array{-1, 8, 320, 240}));
    // Four numbers are required, and the key must match as a whole: Screens does not count.
    EXPECT_FALSE(screen_rect({"Screen=1 2 3", "Screens=1 2 3 4"}));
}

}  // namespace
}  // namespace qova
