// WAV files and sample sets.
#include "sound/samples.h"

#include <gmock/gmock.h>

#include "files/file.h"
#include "options/run_options.h"
#include "support/wav_file.h"

namespace qova {
namespace {

using testing::ElementsAre;

// Empty when the loader refuses the file.
std::optional<WaveSample> load(const Bytes& file) {
    return load_wav_sample(*open_memory_file(file));
}

TEST(WavSamples, EightBitDataBecomesSignedAndSixteenBitDataStays) {
    const Bytes data = {0x80, 0xff, 0x00, 0x01};
    // 8-bit WAV data is unsigned around 0x80, so silence becomes 0 and the lowest value, 0x00,
    // becomes 0x80, which is -128.
    EXPECT_THAT(load(wav_file(data)).value().data, ElementsAre(0x00, 0x7f, 0x80, 0x81));

    const WaveSample wide = load(wav_file(data, {.rate = 22050, .bits = 16})).value();
    EXPECT_EQ(wide.data, data);
    EXPECT_EQ(wide.frequency, 22050);
    EXPECT_EQ(wide.resolution, 16);
}

TEST(WavSamples, OtherFormatsAndDamagedFilesAreRefused) {
    // Each format departs in one field from the default, which the other tests load successfully.
    for (const WavFormat& format :
         {WavFormat{.tag = 2}, {.channels = 2}, {.bits = 24}, {.rate = 0xffffffff}}) {
        EXPECT_FALSE(load(wav_file({1, 2}, format)));
    }

    Bytes file = wav_file({1, 2});
    // Every shorter length is tried, from an empty file up to one that lacks its last byte.
    for (size_t length = 0; length < file.size(); ++length) {
        EXPECT_FALSE(load(Bytes(file.begin(), file.begin() + length))) << length;
    }
    // The last six bytes are the data length and two bytes of data. The length now exceeds the
    // file by so much that adding an offset to it in 32 bits would wrap round.
    store_le<u32>(&file[file.size() - 6], 0xfffffff0);
    EXPECT_FALSE(load(file));
}

TEST(WavSamples, ASetFallsBackOnItsSharedSet) {
    const TempDirectory directory;
    write_file("samples/game/own.wav", wav_file({1}));
    write_file("samples/common/own.wav", wav_file({1, 2}));
    write_file("samples/common/lent.wav", wav_file({1, 2, 3}));
    // The starred name points to the shared set and gets no entry in the result. An empty or
    // missing name keeps its place with no sample, so indices still match.
    constexpr std::string_view names[] = {"*common", "own.wav", "", "lent.wav", "missing.wav"};

    std::vector<size_t> lengths;
    for (const auto& sample : load_samples(names, "game")) {
        lengths.push_back(sample ? sample->data.size() : 0);
    }
    EXPECT_THAT(lengths, ElementsAre(1, 0, 3, 0));

    run_options.use_samples = false;
    // Switched off, the result has no entries at all, rather than empty ones.
    EXPECT_TRUE(load_samples(names, "game").empty());
}

}  // namespace
}  // namespace qova
