// Recording and playing back port values.
#include "input/input_log.h"

#include <array>
#include <cstdio>
#include <tuple>

#include "base/bits.h"
#include "base/log.h"
#include "files/open.h"
#include "files/read_failures.h"

namespace qova {
namespace {

// About a second of any board. The system keeps what it was given when the program is killed, so no more
// than that is lost; a sync would guard against a power cut as well, at the price of a disk write every
// second, and is left to the end of the run.
constexpr int frames_between_flushes = 60;

struct InputLogState {
    int frames_since_flush = 0;
} log_state;

// A read that fails ends the log there, as a cut would. The file layer has told why; the player is told too
// that the game is theirs from then on.
size_t read_played(FakeFileHandle& log, std::span<u8> bytes) {
    const ReadFailureWatch watch;
    const size_t count = osd_file_read(log, bytes);
    if (watch.told_one()) {
        std::fprintf(stderr, "the playback of %s ends there, and the player's controls take over\n",
                     log.path.c_str());
        error_log_printf("the playback of %s ends there\n", log.path.c_str());
    }
    return count;
}

// A log cut inside a frame, by a kill, ends before that frame: the board never gets half a frame from the
// log and the other half from the player, nor an analog word from a frame that was not played.
void end_playback_before_a_cut_frame(FakeFileHandle& log) {
    std::array<u8, input_log_frame_size> frame;
    const size_t count = read_played(log, frame);
    if (count == frame.size()) {
        osd_file_seek(log, -static_cast<i64>(count), SeekFrom::current);
    } else {
        osd_file_seek(log, 0, SeekFrom::end);
    }
}

}  // namespace

bool input_log_is_playing() {
    return input_playback_file != nullptr;
}

void input_log_start_recording() {
    log_state = {};
    if (input_record_file) std::ignore = osd_file_put_in_place(*input_record_file);
}

void input_log_start_frame() {
    if (input_playback_file) end_playback_before_a_cut_frame(*input_playback_file);
    if (input_record_file && ++log_state.frames_since_flush >= frames_between_flushes) {
        log_state.frames_since_flush = 0;
        osd_file_flush(*input_record_file);
    }
}

u16 input_log_pass(u16 live) {
    std::array<u8, sizeof(u16)> word;
    const bool replayed = input_playback_file && read_played(*input_playback_file, word) == word.size();
    if (!replayed) store_be(word.data(), live);
    if (input_record_file) osd_file_write(*input_record_file, word);
    return load_be<u16>(word.data());
}

}  // namespace qova
