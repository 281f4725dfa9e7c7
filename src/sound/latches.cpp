// The sound latches, and the zero-delay timers that carry writes to them.
#include "sound/latches.h"

#include <array>

#include "base/log.h"
#include "cpu/timer.h"
#include "machine/address_map.h"
#include "state/registry.h"

namespace qova {
namespace {

// Posting hands a value to a zero-delay timer, whose callback puts it into the latch; taking
// returns the value and marks it read, while a wipe goes straight to the latch. The posted flag
// and value mirror a write still under way, so that a loaded state can send it off again with a
// new timer. The start registers these fields and the hook that does so.
struct Latch {
    u16 value = 0;
    bool was_read = false;
    u16 staging = 0;  // where the two halves of a 16-bit value come together

    // A write that is on its way. Its timer is no part of a save state.
    bool posted = false;
    u16 posted_value = 0;
};

struct SoundLatches {
    std::array<Latch, sound_latch_count> latches;
    u16 clear_value = 0;
};

SoundLatches state;

Latch& latch_of(int number) {
    // `number` must lie between 1 and `sound_latch_count`; it is not checked here.
    return state.latches[number - 1];
}

// The parameter holds the latch's number above the value.
void sound_latch_deferred_write(int param) {
    const int number = param >> 16;
    const auto value = static_cast<u16>(param);
    Latch& latch = latch_of(number);

    // Writing the same value twice loses nothing, so only a differing one is reported.
    if (!latch.was_read && latch.value != value) {
        constexpr const char* labels[sound_latch_count] = {"", " 2", " 3", " 4"};
        error_log_printf("Warning: sound latch%s written before being read. Previous: %02x, new: %02x\n",
                         labels[number - 1], latch.value, value);
    }
    latch.value = value;
    latch.was_read = false;
    latch.posted = false;
}

void post_again_after_load() {
    for (int number = 1; number <= sound_latch_count; ++number) {
        if (latch_of(number).posted) sound_latch_post(number, latch_of(number).posted_value);
    }
}

}  // namespace

void sound_latches_start() {
    // The clear value is left as it is, so it may be set before the start.
    state.latches = {};

    constexpr std::string_view module = "soundlatch";
    for (int instance = 0; instance < sound_latch_count; ++instance) {
        Latch& latch = state.latches[instance];
        state_save_register_uint16(module, instance, "value", latch.value);
        state_save_register_bool(module, instance, "read", latch.was_read);
        state_save_register_uint16(module, instance, "staging", latch.staging);
        state_save_register_bool(module, instance, "posted", latch.posted);
        state_save_register_uint16(module, instance, "posted value", latch.posted_value);
    }
    state_save_register_func_postload(post_again_after_load);
}

void sound_latch_set_clear_value(u16 value) {
    state.clear_value = value;
}

u16 sound_latch_take(int number) {
    Latch& latch = latch_of(number);
    latch.was_read = true;
    return latch.value;
}

void sound_latch_post(int number, u16 value) {
    Latch& latch = latch_of(number);
    latch.posted = true;
    latch.posted_value = value;
    // The value has 16 bits and cannot spill into the number: latch 2 with 0x1234 travels as
    // 0x21234.
    timer_add_oneshot(TIME_NOW, number << 16 | value, sound_latch_deferred_write);
}

void sound_latch_post_masked(int number, u16 data, u16 mem_mask) {
    u16& staging = latch_of(number).staging;
    // The staging word outlives the call, so a write to one half is posted together with what the
    // other half last received.
    combine_data(staging, data, mem_mask);
    sound_latch_post(number, staging);
}

void sound_latch_wipe(int number) {
    // The read mark stays, and a write already posted still lands afterwards.
    latch_of(number).value = state.clear_value;
}

}  // namespace qova
