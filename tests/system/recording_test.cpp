// A recording is the player's up to the moment the run stopped, however it stopped.
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "input/input_log.h"
#include "system/demo_run.h"

namespace qova {
namespace {

constexpr size_t header_size = 32;

// The log is handed to the system about once a second.
constexpr int most_frames_lost = 60;

// Set QOVA_RECORDING_SEED to the seed of a failed run to repeat it.
unsigned recording_seed() {
    const char* given = std::getenv("QOVA_RECORDING_SEED");
    return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device()();
}

// Flies up and left by turns, and gives the picture of every frame.
std::vector<u32> fly(DemoRun& run, int frames) {
    constexpr SDL_Scancode keys[] = {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT};
    constexpr int frames_a_key = 40;
    run.take_off();
    std::vector<u32> pictures;
    for (int frame = 0; frame < frames; ++frame) {
        const int turn = frame / frames_a_key;
        if (frame % frames_a_key == 0) {
            run.release(keys[(turn + 1) % 2]);
            run.hold(keys[turn % 2]);
        }
        run.wait(1);
        pictures.push_back(run.picture_hash());
    }
    return pictures;
}

class Recording : public testing::TestWithParam<int> {
protected:
    TempDirectory directory;
};

// SIGSEGV goes through the crash report, as a crash would.
TEST_P(Recording, EndedFromOutsidePlaysBackUpToItsEnd) {
    const int signal = GetParam();
    const bool ends_the_run = signal != SIGKILL && signal != SIGSEGV;
    const unsigned seed = recording_seed();
    const int frames = 90 + static_cast<int>(seed % 400);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", ended after " << frames << " frames");

    write_file("inp/flight.inp", "an older recording");
    DemoRun recording("demo -record flight");
    const std::vector<u32> recorded = fly(recording, frames);
    recording.process().signal(signal);
    const auto [status, output] = recording.finish();
    EXPECT_EQ(status, ends_the_run ? 0 : -1) << output;

    const Bytes log = read_file("inp/flight.inp");
    ASSERT_GT(log.size(), header_size);
    EXPECT_EQ(std::string(log.begin(), log.begin() + 5), std::string("demo\0", 5));
    const int whole_frames = static_cast<int>((log.size() - header_size) / input_log_frame_size);
    const int frames_to_compare = ends_the_run ? frames : frames - most_frames_lost;
    ASSERT_GE(whole_frames, frames_to_compare) << log.size() << " bytes";
    if (ends_the_run) {
        EXPECT_EQ((log.size() - header_size) % input_log_frame_size, 0u);
    }

    DemoRun playback("-playback flight");
    playback.take_off();  // the same frames, whose keys the log overrules
    for (int frame = 0; frame < frames_to_compare; ++frame) {
        playback.wait(1);
        ASSERT_EQ(playback.picture_hash(), recorded[frame]) << "frame " << frame;
    }
    playback.quit();
}

INSTANTIATE_TEST_SUITE_P(, Recording, testing::Values(SIGKILL, SIGSEGV, SIGTERM, SIGINT, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

}  // namespace
}  // namespace qova
