// An input log, opened as the option `playback` does and played for a few frames.
#include <algorithm>

#include "app/configuration.h"
#include "target.h"

namespace qova {
namespace {

constexpr size_t header_size = 32;
constexpr size_t frames = 4;

std::vector<Bytes> input_log_seeds() {
    std::vector<Bytes> seeds;
    for (const char* game : {"demo", "stressr"}) {
        Bytes log = bytes_of(game);
        // Zeros fill the header: "demo" gets 28 of them, and the reader ends the name at the
        // first.
        log.resize(header_size);
        std::ranges::copy(noise(200, 1), std::back_inserter(log));
        seeds.push_back(log);
    }
    return seeds;
}

bool run_input_log(Input input) {
    write_file("inp/fuzz.inp", input);
    // The game that the header names replaces "demo", and recording under the playback's own name
    // would be refused.
    constexpr const char* words[] = {"qova", "demo", "-playback", "fuzz", "-record", "copy"};
    const bool opened = read_configuration(words).game != nullptr;
    if (opened) play_frames(frames);
    // Closing stands first, so that the log pointers are cleared even when opening failed.
    return close_config_files() && opened;
}

}  // namespace

const FuzzTarget input_log_target = {"input_log", input_log_seeds, run_input_log,
                                     BoardSetup{.trackball = true}};

}  // namespace qova
