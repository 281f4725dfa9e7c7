// Reads RIFF/WAVE files, and finds a game's samples.
#include "sound/samples.h"

#include <algorithm>
#include <array>

#include "base/bits.h"
#include "files/open.h"
#include "options/run_options.h"

namespace qova {
namespace {

constexpr size_t riff_header_size = 12;
constexpr size_t chunk_header_size = 8;
constexpr size_t format_size = 16;
constexpr u16 format_pcm = 1;

// The mixer filters every sample of a loop, so a rate in the gigahertz would stall each frame.
constexpr u32 highest_rate = 1'000'000;

bool has_tag(const u8* bytes, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes);
}

// Walks forward through the chunks of a file.
class ChunkReader {
public:
    ChunkReader(FakeFileHandle& file, u32 riff_length)
        : file_(file), file_size_(osd_file_size(file)), riff_length_(riff_length) {}

    // Leaves the file at the body of the next such chunk, and gives the body's length. A chunk that claims
    // more than the file holds is not found.
    std::optional<u32> find(std::string_view id) {
        for (;;) {
            std::array<u8, chunk_header_size> header;
            if (!osd_file_seek(file_, static_cast<i64>(next_)) ||
                osd_file_read(file_, header) != header.size()) {
                return std::nullopt;
            }
            const u32 length = load_le<u32>(&header[4]);
            const u64 end = next_ + header.size() + length;
            if (end > file_size_) return std::nullopt;

            next_ = end + length % 2;  // chunks begin at even offsets
            if (has_tag(header.data(), id)) return length;
            if (end >= riff_length_) return std::nullopt;
        }
    }

private:
    FakeFileHandle& file_;
    u64 file_size_;
    u64 riff_length_;
    u64 next_ = riff_header_size;
};

// A sample without its data yet.
std::optional<WaveSample> read_format(FakeFileHandle& file, ChunkReader& chunks) {
    std::array<u8, format_size> format;
    if (chunks.find("fmt ").value_or(0) < format.size()) return std::nullopt;
    if (osd_file_read(file, format) != format.size()) return std::nullopt;

    const u16 tag = load_le<u16>(&format[0]);
    const u16 channels = load_le<u16>(&format[2]);
    const u32 rate = load_le<u32>(&format[4]);
    const u16 resolution = load_le<u16>(&format[14]);
    if (tag != format_pcm || channels != 1 || (resolution != 8 && resolution != 16)) return std::nullopt;
    if (rate > highest_rate) return std::nullopt;
    return WaveSample{.frequency = rate, .resolution = resolution};
}

std::optional<WaveSample> load_named_sample(std::string_view name, std::string_view game,
                                            std::string_view shared) {
    if (name.empty()) return std::nullopt;
    FileHandle file = osd_fopen(game, name, FileKind::sample);
    if (!file && !shared.empty()) file = osd_fopen(shared, name, FileKind::sample);
    return file ? load_wav_sample(*file) : std::nullopt;
}

}  // namespace

std::optional<WaveSample> load_wav_sample(FakeFileHandle& file) {
    std::array<u8, riff_header_size> header;
    if (osd_file_read(file, header) != header.size()) return std::nullopt;
    if (!has_tag(&header[0], "RIFF") || !has_tag(&header[8], "WAVE")) return std::nullopt;

    ChunkReader chunks(file, load_le<u32>(&header[4]));
    std::optional<WaveSample> sample = read_format(file, chunks);
    const std::optional<u32> length = sample ? chunks.find("data") : std::nullopt;
    if (!length) return std::nullopt;

    sample->data.resize(*length);
    if (osd_file_read(file, sample->data) != *length) return std::nullopt;

    // In the file, 8-bit samples are unsigned.
    if (sample->resolution == 8) {
        for (u8& byte : sample->data) byte ^= 0x80;
    }
    return sample;
}

SampleSet load_samples(std::span<const std::string_view> names, std::string_view game) {
    if (!run_options.use_samples) return {};

    std::string_view shared;
    if (!names.empty() && names.front().starts_with('*')) {
        shared = names.front().substr(1);
        names = names.subspan(1);
    }

    SampleSet set;
    for (const std::string_view name : names) set.push_back(load_named_sample(name, game, shared));
    return set;
}

}  // namespace qova
