// The four latches through which one CPU hands a command to another. They are numbered from 1, and a
// handler that is called without a number is the first's: sound_latch_write(0, command). Offsets are ignored.
//
// A write lands when the writer's slice is over, so that the reader cannot see it too early.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int sound_latch_count = 4;

// Empties the latches and registers them for save states. A machine reset leaves them alone.
void sound_latches_start();

void sound_latch_set_clear_value(u16 value);

u16 sound_latch_take(int latch);
void sound_latch_post(int latch, u16 value);
void sound_latch_post_masked(int latch, u16 data, u16 mem_mask);
void sound_latch_wipe(int latch);

template <int latch = 1>
u8 sound_latch_read(u32 /*offset*/) {
    return static_cast<u8>(sound_latch_take(latch));
}

template <int latch = 1>
u16 sound_latch_read16(u32 /*offset*/, u16 /*mem_mask*/) {
    return sound_latch_take(latch);
}

template <int latch = 1>
void sound_latch_write(u32 /*offset*/, u8 data) {
    sound_latch_post(latch, data);
}

template <int latch = 1>
void sound_latch_write16(u32 /*offset*/, u16 data, u16 mem_mask) {
    sound_latch_post_masked(latch, data, mem_mask);
}

// Puts the clear value into the latch at once.
template <int latch = 1>
void sound_latch_clear(u32 /*offset*/, u8 /*data*/) {
    sound_latch_wipe(latch);
}

}  // namespace qova
