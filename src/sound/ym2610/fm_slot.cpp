// An operator's register fields and the turning points of its envelope.
#include "sound/ym2610/fm_slot.h"

#include <algorithm>

#include "base/bits.h"

namespace qova {
namespace {

constexpr i32 eg_unit = 0x10000;
constexpr int first_instant_attack = 94;  // the rate index from which an attack takes one sample

// 3 dB a step, but the last step is 93 dB.
constexpr i32 sustain_level(int field) {
    return (field == 15 ? 31 : field) * 32 * eg_unit;
}

constexpr u8 rate_index(u32 rate) {
    return rate == 0 ? 0 : static_cast<u8>(32 + 2 * rate);
}

void start_ramp(FmSlot& slot, i32 step, i32 end) {
    slot.ramp_step = step;
    slot.ramp_end = end;
}

void enter_state(FmSlot& slot, u8 state) {
    slot.eg_state = state;
    switch (state) {
    case eg_attack: return start_ramp(slot, 0, 0);  // no line at all
    case eg_decay: return start_ramp(slot, slot.step_decay, slot.sl);
    case eg_sustain: return start_ramp(slot, slot.step_sustain, eg_silent + 1);
    case eg_release: return start_ramp(slot, slot.step_release, eg_silent + 1);
    default: return start_ramp(slot, 0, eg_silent + 1);
    }
}

void update_envelope_steps(FmSlot& slot, const OpnRateTables& rates) {
    const int attack = slot.ar + slot.ksr;
    slot.step_attack = attack >= first_instant_attack ? eg_silent + 1 : rates.eg_rate_table[attack];
    slot.step_decay = rates.eg_rate_table[slot.dr + slot.ksr];
    slot.step_sustain = rates.eg_rate_table[slot.sr + slot.ksr];
    slot.step_release = rates.eg_rate_table[slot.rr + slot.ksr];
    enter_state(slot, slot.eg_state);
}

// The attack is a curve: each whole unit that a linear count crosses takes off a sixteenth of the
// attenuation, and one unit more.
void attack(FmSlot& slot) {
    i32 volume = slot.volume - slot.step_attack;
    if (volume >= 0) {
        int crossed = slot.volume / eg_unit - volume / eg_unit;
        volume += crossed * eg_unit;
        for (; crossed > 0 && volume >= eg_unit; --crossed) volume -= (volume / (16 * eg_unit) + 1) * eg_unit;
    }
    slot.volume = std::max(volume, 0);
    if (volume < eg_unit) enter_state(slot, eg_decay);
}

}  // namespace

void fm_slot_decode(FmSlot& slot, const OpnRateTables& rates, int group, u8 value) {
    switch (group) {
    case fm_detune_multiple:
        slot.detune = bits(value, 4, 3);
        slot.mul = std::max(2 * bits(value, 0, 4), 1u);
        return;
    case fm_total_level: slot.tl = bits(value, 0, 7) << 3; return;
    case fm_scaling_attack:
        slot.ksr_shift = 3 - bits(value, 6, 2);
        slot.ar = rate_index(bits(value, 0, 5));
        break;
    case fm_am_decay:
        slot.am_on = bit(value, 7);
        slot.dr = rate_index(bits(value, 0, 5));
        break;
    case fm_sustain_rate: slot.sr = rate_index(bits(value, 0, 5)); break;
    case fm_sustain_level_release:
        slot.sl = sustain_level(bits(value, 4, 4));
        slot.rr = rate_index(2 * bits(value, 0, 4) + 1);
        break;
    default: return;
    }
    update_envelope_steps(slot, rates);
}

void fm_slot_set_pitch(FmSlot& slot, const OpnRateTables& rates, u32 fc, u8 kcode) {
    slot.phase_step = ((fc + rates.dt_table[slot.detune][kcode]) * slot.mul) >> 1;
    if (const u8 ksr = kcode >> slot.ksr_shift; ksr != slot.ksr) {
        slot.ksr = ksr;
        update_envelope_steps(slot, rates);
    }
}

void fm_slot_set_key(FmSlot& slot, bool on) {
    if (on == slot.key) return;
    slot.key = on;
    if (on) {
        // The attack sets out from wherever the envelope stands.
        slot.phase = 0;
        enter_state(slot, eg_attack);
    } else if (slot.eg_state != eg_off) {
        enter_state(slot, eg_release);
    }
}

void fm_slot_reset(FmSlot& slot) {
    slot.key = false;
    slot.volume = eg_silent;
    enter_state(slot, eg_off);
}

void fm_slot_restore_after_load(FmSlot& slot, const OpnRateTables& rates) {
    slot.tll = std::min(slot.tll, fm_max_total_level);
    slot.ksr %= fm_key_codes;
    if (slot.eg_state > eg_attack) slot.eg_state = eg_off;
    slot.volume = slot.eg_state == eg_off ? eg_silent : std::clamp(slot.volume, 0, eg_silent);
    update_envelope_steps(slot, rates);
}

// enter_state() ends each line where its state ends, so the sample that would reach the sustain level (decay)
// or go past silence (sustain and release) comes here; the attack's line, of step 0 ending at 0, sends all.
void fm_envelope_bend(FmSlot& slot) {
    if (slot.eg_state == eg_attack) {
        attack(slot);
    } else if (slot.eg_state == eg_decay) {
        slot.volume = slot.sl;
        enter_state(slot, eg_sustain);
    } else {
        slot.volume = eg_silent;
        enter_state(slot, eg_off);
    }
}

}  // namespace qova
