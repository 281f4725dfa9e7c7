// Starts, updates, resets and stops the sound chips that the running machine declares.
#include "sound/sndintrf.h"

#include "machine/machine.h"
#include "sound/ay8910/psg.h"
#include "sound/frame_clock.h"
#include "sound/latches.h"
#include "sound/mixer.h"
#include "sound/streams.h"
#include "sound/ym2610/ym2610.h"

namespace qova {
namespace {

// Reaches the chips of the running machine through one table, whose row number is the sound type.
// Starting brings up the mixer, the frame clock, the streams and the latches before the chips, and
// stopping takes the chips down first. The start, stop, reset and update calls walk the
// declarations in Machine's record, whereas the name, count and clock queries need only a
// declaration.
constexpr SoundChipInterface sound_chip_table[] = {
    {.id = SOUND_NONE},
    {.id = SOUND_AY8910,
     .name = "AY-8910",
     .chip_count = psg_chip_count,
     .chip_clock = psg_chip_clock,
     .start = psg_start,
     .stop = psg_stop,
     .reset = psg_reset_all},
    {.id = SOUND_YM2610,
     .name = "YM2610",
     .chip_count = ym2610_chip_count,
     .chip_clock = ym2610_chip_clock,
     .start = ym2610_sound_start,
     .stop = ym2610_sound_stop,
     .reset = ym2610_sound_reset},
};

constexpr bool rows_are_in_order() {
    for (int row = 0; row < std::ssize(sound_chip_table); ++row) {
        if (sound_chip_table[row].id != row) return false;
    }
    return true;
}
static_assert(rows_are_in_order(), "Sound wrong ID: check enum SOUND_... in src/sndintrf!");

// A type outside the table gets the SOUND_NONE row, whose functions are all null, so callers need
// only test for null.
const SoundChipInterface& row_of(const DeclaredSoundChip& declared) {
    const bool known = declared.sound_type >= 0 && declared.sound_type < std::ssize(sound_chip_table);
    return sound_chip_table[known ? declared.sound_type : SOUND_NONE];
}

// `slot` picks the column of the table. A type that is declared twice has its function called
// twice.
void call_each_chip(void (*SoundChipInterface::*slot)()) {
    for (const DeclaredSoundChip& declared : Machine->machine_record->sound_chips()) {
        if (const auto function = row_of(declared).*slot) function();
    }
}

bool start_chips() {
    for (const DeclaredSoundChip& declared : Machine->machine_record->sound_chips()) {
        const auto start = row_of(declared).start;
        // A null start counts as a failure, so one declaration of an unknown type keeps the whole
        // sound system from starting.
        if (!start || !start(declared)) return false;
    }
    return true;
}

}  // namespace

bool sound_system_start() {
    Machine->samples = {};
    if (!mix_start()) return false;
    sound_frame_clock_start(Machine->machine_record->frames_per_second);
    // This empties all stream slots, so it must come before the chips start and may open streams.
    sound_streams_begin();
    sound_latches_start();
    if (start_chips()) return true;

    // Calls stop for every declared chip, even those whose start failed or was not reached.
    sound_system_stop();
    return false;
}

void sound_system_stop() {
    call_each_chip(&SoundChipInterface::stop);
    sound_streams_end();
    mix_stop();
    sound_frame_clock_stop();
    Machine->samples = {};
}

void sound_system_reset() {
    call_each_chip(&SoundChipInterface::reset);
}

void sound_system_update() {
    call_each_chip(&SoundChipInterface::update);
    sound_streams_frame();
    mix_frame_end();
    sound_frame_clock_restart();
}

std::string_view sound_chip_name(const DeclaredSoundChip& declared) {
    return row_of(declared).name;
}

int sound_chip_count(const DeclaredSoundChip& declared) {
    const auto chip_count = row_of(declared).chip_count;
    return chip_count ? chip_count(declared) : 0;
}

int sound_chip_clock(const DeclaredSoundChip& declared) {
    const auto chip_clock = row_of(declared).chip_clock;
    return chip_clock ? chip_clock(declared) : 0;
}

}  // namespace qova
