// The sound ring, and the steering of its fill.
#include "host/sound_ring.h"

#include <algorithm>
#include <utility>

namespace qova {
namespace {

// The ring is 128 KB for 44,100 Hz stereo at 30 frames a second, and in proportion for everything else.
constexpr i64 reference_bytes = 131072;
constexpr i64 reference_sample_rate = 44100;
constexpr i64 reference_block_bytes = 4;
constexpr i64 reference_frame_rate = 30;
constexpr size_t size_granularity = 1024;

// Has to stay above settling_frames: the count of frames at a level is capped here, and a lower
// cap would keep a correction from ever ending.
constexpr int max_correction = 16;

// A correction outlasts its cause by this many frames, to bring the fill well clear of the mark.
constexpr int settling_frames = 10;

// Scales the reference size by rate, format and frame rate, then rounds down to whole kilobytes,
// with one as the least. Mono at 48,000 Hz and 60 frames a second comes to 35,665 bytes and gets
// 34,816.
size_t stream_buffer_bytes(int sample_rate, int channels, double frames_per_second) {
    const i64 block_bytes = channels * i64{sizeof(i16)};
    const i64 for_rate = sample_rate * reference_bytes / reference_sample_rate;
    const i64 for_format = for_rate * block_bytes / reference_block_bytes;
    const auto bytes =
        static_cast<size_t>(static_cast<double>(for_format * reference_frame_rate) / frames_per_second);
    return std::max(bytes - bytes % size_granularity, size_granularity);
}

}  // namespace

SoundRing::SoundRing(int sample_rate, int channels, double frames_per_second)
    : samples_(stream_buffer_bytes(sample_rate, channels, frames_per_second) / sizeof(i16)),
      channels_(channels) {}

size_t SoundRing::write(std::span<const i16> samples) {
    const std::scoped_lock lock(mutex_);
    const size_t fill = waiting() * sizeof(i16);

    // Copies in pieces that end where the ring does. With 512 samples of room and a start at 500,
    // 30 samples go in as 12 and then 18.
    while (!samples.empty()) {
        const size_t start = write_position_ % samples_.size();
        const size_t count = std::min(samples.size(), samples_.size() - start);
        std::ranges::copy(samples.first(count), samples_.data() + start);
        samples = samples.subspan(count);
        write_position_ += count;
    }
    if (waiting() > samples_.size()) {
        ++mishaps_.overflows;
        const size_t kept = high_water_mark() / sizeof(i16);
        // Skips to the newest sound, up to the high mark. Rounding to whole blocks keeps left and
        // right from changing places: 6,963 samples become 6,962 in stereo.
        play_position_ = write_position_ - (kept - kept % channels_);
    }
    return fill;
}

void SoundRing::play(std::span<i16> output) {
    const std::scoped_lock lock(mutex_);
    if (waiting() * sizeof(i16) >= low_water_mark()) playing_ = true;

    const size_t count = playing_ ? std::min(output.size(), waiting()) : 0;
    for (i16& sample : output.first(count)) {
        sample = static_cast<i16>(samples_[play_position_++ % samples_.size()] * volume_);
    }
    std::ranges::fill(output.subspan(count), 0);

    // Silence while the ring refills is not counted, so one gap is one underflow.
    if (playing_ && count < output.size()) {
        ++mishaps_.underflows;
        playing_ = false;
    }
}

void SoundRing::set_volume(double volume) {
    const std::scoped_lock lock(mutex_);
    volume_ = volume;
}

SoundRing::Mishaps SoundRing::take_mishaps() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(mishaps_, {});
}

SampleBudget::SampleBudget(int sample_rate, double frames_per_second)
    : samples_per_frame_(sample_rate / frames_per_second) {}

void SampleBudget::steer(size_t fill, const SoundRing& ring) {
    const Level level = fill < ring.low_water_mark()    ? Level::low
                        : fill > ring.high_water_mark() ? Level::high
                                                        : Level::in_range;
    // The correction grows with each frame at the same level: the third low frame in a row adds 3
    // samples, and no frame adds more than 16. Back in range, the last correction holds for ten
    // frames and ends at the eleventh.
    frames_at_level_ = level == level_ ? std::min(frames_at_level_ + 1, max_correction) : 1;
    level_ = level;

    if (level == Level::low) {
        correction_ = frames_at_level_;
    } else if (level == Level::high) {
        correction_ = -frames_at_level_;
    } else if (frames_at_level_ > settling_frames) {
        correction_ = 0;
    }
}

void SampleBudget::stop_steering() {
    frames_at_level_ = 0;
    correction_ = 0;
}

int SampleBudget::next_frame() {
    const double share = samples_per_frame_ + sample_fraction_;
    const int whole = static_cast<int>(share);
    // The fraction is carried over so that none of the rate is lost. At 11,025 Hz and 60 frames a
    // second the share is 183.75, and the frames get 183, 184, 184 and 184.
    sample_fraction_ = share - whole;
    return std::max(whole + correction_, 0);
}

}  // namespace qova
