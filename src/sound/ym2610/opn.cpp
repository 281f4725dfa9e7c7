// Decodes the FM unit's registers.
#include "sound/ym2610/opn.h"

#include "base/bits.h"
#include "base/log.h"

namespace qova {
namespace {

// Decodes register writes into the state of the channels, the LFO and the timers. Most fields are
// stored at once, but a change of pitch, detune, multiple or key scaling also marks the channel
// with refresh_pending, and fm_refresh_channel() later carries it to the four operators in one go.
// A pitch takes two writes: the upper half waits in a latch, and the lower half completes it.
constexpr int timer_a_high = 0x24;
constexpr int timer_a_low = 0x25;
constexpr int timer_b_value = 0x26;
constexpr int mode_register = 0x27;
constexpr int key_register = 0x28;

// The channel registers, each the first of three.
constexpr int pitch_low = 0xa0;
constexpr int pitch_high = 0xa4;
constexpr int three_slot_pitch_low = 0xa8;
constexpr int three_slot_pitch_high = 0xac;
constexpr int feedback_algorithm = opn_first_channel_register;
constexpr int pan_lfo_depth = opn_first_pan_register;

constexpr int special_channel = 2;  // the one with the 3-slot and CSM modes
// Operator 1 takes its pitch from register 0xa9, operator 2 from 0xaa and operator 3 from 0xa8;
// operator 4 keeps the channel's own.
constexpr int three_slot_entry_of_operator[3] = {1, 2, 0};

// The low bits of the key code, by the top four bits of the F-number.
constexpr u8 opn_fk_table[16] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3};
constexpr double opn_lfo_pm_depth[8] = {0.0, 3.4, 6.7, 10.0, 14.0, 20.0, 40.0, 80.0};  // cents
constexpr i32 opn_ams_depth[4] = {0, 15, 63, 127};

void write_keys(OpnState& opn, u8 value) {
    // The low bits name a channel just as register numbers do, so 3 and 7 name none. A value of
    // 0xf5 keys all four operators of channel 4.
    if (!opn_register_exists(value)) return;
    FmChannel& channel = opn.channels[bits(value, 0, 2) + (bit(value, 2) ? 3 : 0)];
    for (int op = 0; op < 4; ++op) fm_slot_set_key(channel.slots[slot_of_operator[op]], bit(value, 4 + op));
}

void write_operator_register(OpnState& opn, int reg, u8 value) {
    const int number = opn_channel_of(reg);
    FmChannel& channel = opn.channels[number];
    FmSlot& slot = channel.slots[opn_slot_of(reg)];
    const int group = reg & 0xf0;
    fm_slot_decode(slot, opn.rates, group, value);

    switch (group) {
    case fm_detune_multiple:
    case fm_scaling_attack: channel.refresh_pending = true; break;
    case fm_total_level:
        // In CSM mode channel 2 keeps its old total level until opn_csm_key_on() brings in the new
        // one, which decoding has already stored in tl.
        if (number != special_channel || !(opn.st.mode & mode_csm)) slot.tll = slot.tl;
        break;
    case fm_ssg_envelope:
        if (bit(value, 3)) {
            error_log_printf("OPN %d,%d,%d :SSG-TYPE envelope selected (not supported )\n", opn.index, number,
                             opn_slot_of(reg));
        }
        break;
    }
}

struct Pitch {
    u32 fc;
    u8 kcode;
};

Pitch decode_pitch(const OpnState& opn, u8 high, u8 low) {
    const u32 block = bits(high, 3, 3);
    const u32 f_number = bits(high, 0, 3) << 8 | low;
    // The table holds block 7, and each block below it halves the step. Block 4 with F-number 1024
    // gives, at freqbase 1, 4194304 >> 3 = 524288, and the key code 4 << 2 | 2 = 18.
    return {opn.rates.fn_table[f_number] >> (7 - block),
            static_cast<u8>(block << 2 | opn_fk_table[f_number >> 7])};
}

void write_channel_register(OpnState& opn, int reg, u8 value) {
    const int number = opn_channel_of(reg);
    FmChannel& channel = opn.channels[number];
    const bool port_a = !(reg & opn_port_b);

    switch (reg & 0xfc) {
    case pitch_low: {
        const Pitch pitch = decode_pitch(opn, opn.fn_latch, value);
        channel.fc = pitch.fc;
        channel.kcode = pitch.kcode;
        channel.refresh_pending = true;
        break;
    }
    // One latch serves all six channels, so the lower half must follow before another channel's
    // upper half is written.
    case pitch_high: opn.fn_latch = bits(value, 0, 6); break;
    case three_slot_pitch_low:
        // On port B the number would be 3 to 5, past the end of the three entries.
        if (port_a) {
            const Pitch pitch = decode_pitch(opn, opn.three_slot.fn_latch, value);
            opn.three_slot.fc[number] = pitch.fc;
            opn.three_slot.kcode[number] = pitch.kcode;
            opn.channels[special_channel].refresh_pending = true;
        }
        break;
    case three_slot_pitch_high:
        if (port_a) opn.three_slot.fn_latch = bits(value, 0, 6);
        break;
    case feedback_algorithm: {
        const u32 feedback = bits(value, 3, 3);
        channel.algorithm = bits(value, 0, 3);
        // Feedback 1 to 7 becomes a shift of 7 to 13, which leaves 0 free to stand for none.
        channel.fb_shift = feedback == 0 ? 0 : feedback + 6;
        break;
    }
    case pan_lfo_depth:
        channel.pms = static_cast<i32>(opn_lfo_pm_depth[bits(value, 0, 3)] * 0.00125 * 1024);
        channel.ams = opn_ams_depth[bits(value, 4, 2)];
        channel.pan = pan_field(value);
        break;
    }
}

}  // namespace

void opn_mode_register_write(OpnState& opn, int reg, u8 value) {
    FmTimerState& st = opn.st;
    switch (reg) {
    case opn_lfo_register:
        // Switching off leaves the counter alone, so the wave later goes on from where it stopped.
        opn.lfo.lfo_step = bit(value, 3) ? opn.rates.lfo_freq[bits(value, 0, 3)] : 0;
        break;
    case timer_a_high: st.timer_a = value << 2 | (st.timer_a & 3); break;
    case timer_a_low: st.timer_a = (st.timer_a & ~3) | (value & 3); break;
    case timer_b_value: st.timer_b = value; break;
    case mode_register: fm_timers_set_mode(st, value); break;
    case key_register: write_keys(opn, value); break;
    }
}

void opn_slot_register_write(OpnState& opn, int reg, u8 value) {
    if (!opn_register_exists(reg)) return;
    if ((reg & 0xff) < pitch_low) {
        write_operator_register(opn, reg, value);
    } else {
        write_channel_register(opn, reg, value);
    }
}

void fm_refresh_channel(OpnState& opn, int number) {
    FmChannel& channel = opn.channels[number];
    if (!channel.refresh_pending) return;
    channel.refresh_pending = false;

    const bool three_slot = number == special_channel && (opn.st.mode & mode_three_slot);
    for (int op = 0; op < 4; ++op) {
        Pitch pitch = {channel.fc, channel.kcode};
        if (three_slot && op < 3) {
            const int entry = three_slot_entry_of_operator[op];
            pitch = {opn.three_slot.fc[entry], opn.three_slot.kcode[entry]};
        }
        fm_slot_set_pitch(channel.slots[slot_of_operator[op]], opn.rates, pitch.fc, pitch.kcode);
    }
}

void opn_csm_key_on(OpnState& opn) {
    for (FmSlot& slot : opn.channels[special_channel].slots) {
        // Total levels written in CSM mode come into force here. A slot whose key is already on
        // does not start its attack again.
        slot.tll = slot.tl;
        fm_slot_set_key(slot, true);
    }
}

}  // namespace qova
