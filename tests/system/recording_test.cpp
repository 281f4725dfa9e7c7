// A recording is the player's up to the moment the run stopped, however it stopped.
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "input/input_log.h"
#include "support/failing_reads.h"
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

class PlayedLog : public testing::Test {
protected:
    TempDirectory directory;
};

// The pictures from the take-off on; the log overrules the keys.
std::vector<u32> play_back(DemoRun& run, int frames) {
    run.take_off();
    std::vector<u32> pictures;
    for (int frame = 0; frame < frames; ++frame) {
        run.wait(1);
        pictures.push_back(run.picture_hash());
    }
    return pictures;
}

TEST_F(PlayedLog, EndsWhereItCannotBeReadAsAtACut) {
    constexpr int frames = 160;
    DemoRun recording("demo -record flight");
    fly(recording, frames);
    recording.quit();
    const Bytes log = read_file("inp/flight.inp");

    // Inside a frame at an odd byte, and on the first byte of one.
    for (const size_t cut :
         {header_size + 80 * input_log_frame_size + 21, header_size + 120 * input_log_frame_size}) {
        SCOPED_TRACE(testing::Message() << "from byte " << cut);
        // A run saves the best score, and the next shows it: both start without one.
        write_file("inp/cut.inp", std::span(log).first(cut));
        std::filesystem::remove_all("nvram");
        DemoRun cut_short("-playback cut");
        const std::vector<u32> played = play_back(cut_short, frames);
        cut_short.quit();

        std::filesystem::remove_all("nvram");
        DemoRun failing("-playback flight", {.environment = failing_read_environment("inp/flight.inp", cut)});
        EXPECT_EQ(play_back(failing, frames), played);
        failing.hold(SDL_SCANCODE_ESCAPE);
        const auto [status, output] = failing.finish();
        EXPECT_EQ(status, 1);
        EXPECT_THAT(output, testing::HasSubstr("error: could not read inp/flight.inp: Input/output error\n"
                                               "the playback of inp/flight.inp ends there, and the player's "
                                               "controls take over\n"));
        EXPECT_EQ(read_file("inp/flight.inp"), log);
    }
}

// Runs the demo for a few frames, unless it is refused at the start.
Process::Outcome outcome_of(const std::string& arguments) {
    DemoRun run(arguments, {.may_be_refused = true});
    if (run.started()) {
        run.wait(10);
        run.hold(SDL_SCANCODE_ESCAPE);
    }
    return run.finish();
}

// A 32-byte header and one frame.
std::string one_frame_log() {
    std::string log(header_size + input_log_frame_size, '\0');
    log.replace(0, 4, "demo");
    return log;
}

// The recording would replace the log once the game starts, by whatever name the command line or the game's
// ini file gives it, and wherever the ini file moves the input directory.
TEST_F(PlayedLog, IsNotRecordedOver) {
    const std::string log = one_frame_log();
    write_file("inp/run.inp", log);
    std::filesystem::create_symlink("run.inp", "inp/link.inp");
    struct Case {
        const char* ini;  // demo.ini
        const char* arguments;
        const char* recorded;  // the name that the recording is refused under
        const char* played;
    };
    const Case cases[] = {
        {"", "-playback run -record run", "run", "run"},
        {"", "-playback run -record run.inp", "run.inp", "run"},
        {"", "-playback run.inp -record run", "run", "run.inp"},
        {"", "-playback run -record ../inp/run", "../inp/run", "run"},
        {"", "-playback run -record link", "link", "run"},
        {"input_directory a/b\n", "-playback run -record ../../inp/run", "../../inp/run", "run"},
        {"record run\n", "-playback run", "run", "run"},
    };
    for (const auto& [ini, arguments, recorded, played] : cases) {
        SCOPED_TRACE(testing::Message() << ini << arguments);
        write_file("demo.ini", ini);
        const auto [status, output] = outcome_of(arguments);
        EXPECT_EQ(status, 1);
        EXPECT_THAT(output, testing::EndsWith(std::string("failed to open ") + recorded +
                                              " for recording\nit is the log being played back, " + played +
                                              "; record under another name\n"));
        EXPECT_EQ(read_file("inp/run.inp"), bytes_of(log));
        EXPECT_THAT(list_directory("inp"), testing::ElementsAre("link.inp", "run.inp"));
    }

    // The same name in the input directory that the ini file gives is another file.
    write_file("demo.ini", "input_directory a/b\n");
    DemoRun run("-playback run -record run");
    run.wait(10);
    run.quit();
    EXPECT_EQ(read_file("inp/run.inp"), bytes_of(log));
    const Bytes recording = read_file("a/b/run.inp");
    ASSERT_GT(recording.size(), header_size);
    EXPECT_EQ(std::string(recording.begin(), recording.begin() + 5), std::string("demo\0", 5));
}

}  // namespace
}  // namespace qova
