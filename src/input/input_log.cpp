// Recording and playing back port values.
#include "input/input_log.h"

#include <array>

#include "base/bits.h"
#include "files/open.h"

namespace qova {

bool input_log_is_playing() {
    return input_playback_file != nullptr;
}

u16 input_log_pass(u16 live) {
    std::array<u8, sizeof(u16)> word;
    const bool replayed = input_playback_file && osd_file_read(*input_playback_file, word) == word.size();
    if (!replayed) store_be(word.data(), live);
    if (input_record_file) osd_file_write(*input_record_file, word);
    return load_be<u16>(word.data());
}

}  // namespace qova
