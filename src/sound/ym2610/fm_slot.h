// One FM operator ("slot"): its registers, its phase and its envelope generator.
#pragma once

#include "base/types.h"
#include "sound/ym2610/fm_tables.h"

namespace qova {

// The states of an envelope.
constexpr u8 eg_off = 0;
constexpr u8 eg_release = 1;
constexpr u8 eg_sustain = 2;
constexpr u8 eg_decay = 3;
constexpr u8 eg_attack = 4;

// The envelope counter is an attenuation in 10.16 fixed point, in steps of 1/64 octave.
constexpr i32 eg_silent = 0x3ffffff;
constexpr u32 fm_max_total_level = 127 << 3;

// The operator registers, by the upper half of their address.
constexpr int fm_detune_multiple = 0x30;
constexpr int fm_total_level = 0x40;
constexpr int fm_scaling_attack = 0x50;
constexpr int fm_am_decay = 0x60;
constexpr int fm_sustain_rate = 0x70;
constexpr int fm_sustain_level_release = 0x80;
constexpr int fm_ssg_envelope = 0x90;

struct FmSlot {
    // What the registers say. The four rates are indices into `eg_rate_table`.
    u8 detune = 0;
    u8 mul = 1;  // twice the frequency multiple
    u8 ksr_shift = 3;
    u8 ar = 0;
    u8 dr = 0;
    u8 sr = 0;
    u8 rr = 0;
    bool am_on = false;
    u32 tl = 0;
    i32 sl = 0;

    bool key = false;
    u32 phase = 0;  // bits 16-25 are the position in the sine
    u32 phase_step = 0;
    u32 tll = 0;  // the total level in force: `tl`, unless CSM mode holds it back
    u8 ksr = 0;   // the key scaling in force

    u8 eg_state = eg_off;
    i32 volume = eg_silent;
    i32 step_attack = 0;
    i32 step_decay = 0;
    i32 step_sustain = 0;
    i32 step_release = 0;

    // Except in the attack, an envelope is a straight line up to where its state ends. Keeping that line
    // here spares most samples a look at the state.
    i32 ramp_step = 0;
    i32 ramp_end = eg_silent + 1;
};

// Takes the fields of one register. What they mean for the rest of the channel is the caller's business.
void fm_slot_decode(FmSlot& slot, const OpnRateTables& rates, int group, u8 value);

void fm_slot_set_pitch(FmSlot& slot, const OpnRateTables& rates, u32 fc, u8 kcode);
void fm_slot_set_key(FmSlot& slot, bool on);
void fm_slot_reset(FmSlot& slot);

// Brings the saved fields into range, and works out the others from them.
void fm_slot_restore_after_load(FmSlot& slot, const OpnRateTables& rates);

// The envelope's step during the attack and at the end of a line.
void fm_envelope_bend(FmSlot& slot);

inline void fm_envelope_step(FmSlot& slot) {
    const i32 next = slot.volume + slot.ramp_step;
    if (next < slot.ramp_end) [[likely]] {
        slot.volume = next;
    } else {
        fm_envelope_bend(slot);
    }
}

}  // namespace qova
