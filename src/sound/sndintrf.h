// The sound system as the life cycle sees it, and the table through which types of sound chip plug in.
#pragma once

#include <string_view>

#include "machine/machine_record.h"

namespace qova {

// A row of sound_chip_table. One declaration can stand for several chips of a type. Any function may be null.
struct SoundChipInterface {
    int id = SOUND_NONE;
    const char* name = "";
    int (*chip_count)(const DeclaredSoundChip&) = nullptr;
    int (*chip_clock)(const DeclaredSoundChip&) = nullptr;
    bool (*start)(const DeclaredSoundChip&) = nullptr;
    void (*stop)() = nullptr;
    void (*update)() = nullptr;  // once a frame, before the streams are finished
    void (*reset)() = nullptr;
};

// Starts the output and the chips of the running machine. After a failure there is nothing to stop.
[[nodiscard]] bool sound_system_start();
void sound_system_stop();
void sound_system_reset();

// Finishes the frame's sound and hands it to the output.
void sound_system_update();

// These need no running machine. An unknown type has no name, no chips and no clock.
std::string_view sound_chip_name(const DeclaredSoundChip& declared);
int sound_chip_count(const DeclaredSoundChip& declared);
int sound_chip_clock(const DeclaredSoundChip& declared);

}  // namespace qova
