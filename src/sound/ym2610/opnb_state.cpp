// Counters and levels are saved as they are. The FM settings are decoded again from the register copy,
// which leaves them in range whatever the file held.
#include "sound/ym2610/opnb_state.h"

#include "base/text.h"
#include "state/registry.h"

namespace qova {
namespace {

// The module name is part of every state's signature, as are the entry names below, so rewording
// one of these strings makes states saved before the change refuse to load.
constexpr const char* module = opnb_state_module;

// FM and ADPCM-A channels of the same number share a module: number 0 gives YM2610.CH0 for both.
// Their entry names must therefore differ, because the registry keeps only the first entry of a
// name and merely logs the second.
std::string channel_module(int channel) {
    return string_printf("%s.CH%d", module, channel);
}

// The counts saved here are whole periods, with 0 for a timer that is not running. How much of a
// period was left is not known to the chip; Ym2610 registers that under the same module as "TIMER
// remaining".
void opn_register_timer_state(OpnbChip& chip, int instance) {
    FmTimerState& st = chip.opn.st;
    state_save_register_double(module, instance, "BusyExpire", chip.busy_expire);
    state_save_register_uint8(module, instance, "address", chip.address);
    state_save_register_bool(module, instance, "IRQ", st.irq);
    state_save_register_uint8(module, instance, "IRQ MASK", st.irq_mask);
    state_save_register_uint8(module, instance, "status", st.status);
    state_save_register_uint32(module, instance, "mode", st.mode);
    state_save_register_uint8(module, instance, "prescaler", chip.prescaler);
    state_save_register_uint8(module, instance, "freq latch", chip.opn.fn_latch);
    state_save_register_int(module, instance, "TIMER A", st.timer_a);
    state_save_register_int(module, instance, "TIMER Acnt", st.count[opn_timer_a]);
    state_save_register_uint8(module, instance, "TIMER B", st.timer_b);
    state_save_register_int(module, instance, "TIMER Bcnt", st.count[opn_timer_b]);
}

void register_slot_state(FmSlot& slot, const std::string& name, int instance) {
    state_save_register_uint32(name, instance, "phasecount", slot.phase);
    state_save_register_uint32(name, instance, "phasestep", slot.phase_step);
    state_save_register_uint8(name, instance, "state", slot.eg_state);
    state_save_register_int32(name, instance, "volume", slot.volume);
    state_save_register_uint32(name, instance, "totallevel", slot.tll);
    state_save_register_bool(name, instance, "key", slot.key);
    state_save_register_uint8(name, instance, "keyscale", slot.ksr);
}

void opn_register_channel_state(FmChannel& channel, const std::string& name, int instance) {
    state_save_register_int32(name, instance, "feedback", channel.op1_out);
    state_save_register_uint32(name, instance, "phasestep", channel.fc);
    state_save_register_uint8(name, instance, "keycode", channel.kcode);
    state_save_register_bool(name, instance, "refresh", channel.refresh_pending);
    for (int op = 0; op < 4; ++op) {
        // The name counts operators from 1, while slot_of_operator gives the place in the array.
        // CH0.SLOT2 is therefore the slot of operator index 1, which need not be slots[1].
        const std::string slot_name = string_printf("%s.SLOT%d", name.c_str(), op + 1);
        register_slot_state(channel.slots[slot_of_operator[op]], slot_name, instance);
    }
}

// Each channel's start, end, level and pan are saved beside the register copy, so this unit's
// loaded values do not depend on decoding registers again as the FM settings do.
void adpcma_register_state(AdpcmAUnit& unit, int instance) {
    state_save_register_uint8(module, instance, "a_regs", unit.adpcm_regs);
    state_save_register_uint8(module, instance, "a_totallevel", unit.adpcm_tl);
    for (int number = 0; number < std::ssize(unit.channels); ++number) {
        AdpcmAChannel& channel = unit.channels[number];
        const std::string name = channel_module(number);
        state_save_register_bool(name, instance, "flag", channel.flag);
        state_save_register_uint8(name, instance, "data", channel.now_data);
        state_save_register_uint32(name, instance, "addr", channel.now_addr);
        state_save_register_uint32(name, instance, "step", channel.now_step);
        state_save_register_int32(name, instance, "a_acc", channel.acc);
        state_save_register_int32(name, instance, "a_step", channel.step_index);
        state_save_register_int32(name, instance, "a_out", channel.out);
        state_save_register_uint32(name, instance, "a_start", channel.start);
        state_save_register_uint32(name, instance, "a_end", channel.end);
        state_save_register_uint8(name, instance, "a_level", channel.il);
        state_save_register_uint8(name, instance, "a_pan", channel.pan);
    }
}

void deltat_register_state(DeltaTUnit& unit, int instance) {
    state_save_register_uint8(module, instance, "DeltaT.portstate", unit.portstate);
    state_save_register_uint32(module, instance, "DeltaT.address", unit.now_addr);
    state_save_register_uint32(module, instance, "DeltaT.step", unit.now_step);
    state_save_register_int32(module, instance, "DeltaT.acc", unit.acc);
    state_save_register_int32(module, instance, "DeltaT.adpcmd", unit.adpcmd);
    state_save_register_int32(module, instance, "DeltaT.adpcml", unit.adpcml);
    state_save_register_int32(module, instance, "DeltaT.next_leveling", unit.next_leveling);
    state_save_register_int32(module, instance, "DeltaT.resample_step", unit.resample_step);
    state_save_register_uint8(module, instance, "DeltaT.data", unit.now_data);
    state_save_register_uint8(module, instance, "DeltaT.regs", unit.regs);
    state_save_register_uint32(module, instance, "DeltaT.start", unit.start);
    state_save_register_uint32(module, instance, "DeltaT.end", unit.end);
    state_save_register_uint16(module, instance, "DeltaT.delta", unit.delta);
    state_save_register_uint8(module, instance, "DeltaT.volume", unit.volume);
    state_save_register_uint8(module, instance, "DeltaT.pan", unit.pan);
}

// Runs before decode_fm_settings, so that decoding starts from values that are in range. The
// modulo leaves a key code below fm_key_codes as it was and folds a larger one back to a valid
// one; the past outputs of operator 1 are clipped instead, as they are sample values and not
// indices.
void bring_fm_into_range(OpnState& opn) {
    fm_timers_restore_after_load(opn.st);
    for (u8& kcode : opn.three_slot.kcode) kcode %= fm_key_codes;
    for (FmChannel& channel : opn.channels) {
        channel.kcode %= fm_key_codes;
        for (i32& output : channel.op1_out) output = clip_sample(output);
        for (FmSlot& slot : channel.slots) fm_slot_restore_after_load(slot, opn.rates);
    }
}

// Unlike a write, this leaves alone what has been loaded: pitches, latches and the levels in force.
void decode_fm_settings(OpnbChip& chip) {
    OpnState& opn = chip.opn;
    // Of the mode registers only the LFO's is written again. The timer values, the mode and the
    // status were loaded directly into opn.st.
    opn_mode_register_write(opn, opn_lfo_register, chip.regs[opn_lfo_register]);
    // The port is an offset into the register copy, 0 or opn_port_b, so the same two loops serve
    // both halves.
    for (const int port : {0, opn_port_b}) {
        for (int reg = port + opn_first_slot_register; reg < port + fm_ssg_envelope; ++reg) {
            // Numbers without a register are passed over before opn_channel_of and opn_slot_of are
            // used as indices.
            if (!opn_register_exists(reg)) continue;
            FmSlot& slot = opn.channels[opn_channel_of(reg)].slots[opn_slot_of(reg)];
            // The mask keeps the kind of setting and drops both the port and the channel and slot
            // bits: 0x145 becomes 0x40. Channel and slot have already been used to pick the slot.
            fm_slot_decode(slot, opn.rates, reg & 0xf0, chip.regs[reg]);
        }
        // Channel settings go through the ordinary register write, unlike the slot settings above,
        // which are decoded straight into their slot.
        for (int reg = port + opn_first_channel_register; reg <= port + opn_last_register; ++reg) {
            opn_slot_register_write(opn, reg, chip.regs[reg]);
        }
    }
}

// Pitches are kept as steps an output sample, so a state from another output rate would be out of tune.
void retune(OpnState& opn, u64 from_rate, u64 to_rate) {
    // The 64-bit rates widen the product, so a large step cannot overflow before the division. A
    // step of 4096 saved at 22050 Hz becomes 4096 * 22050 / 44100 = 2048 at 44100 Hz: half the
    // step, twice as often. Fractions are cut off.
    const auto convert = [&](u32& fc) { fc = static_cast<u32>(fc * from_rate / to_rate); };
    for (u32& fc : opn.three_slot.fc) convert(fc);
    for (FmChannel& channel : opn.channels) {
        convert(channel.fc);
        // The loaded phase steps of the slots still belong to the old rate, so the channel is
        // marked for a refresh from its new fc.
        channel.refresh_pending = true;
    }
}

}  // namespace

// The chip's number serves as the instance, which keeps the entries of two chips apart under the
// same names. The order of the calls has no effect on the saved layout, because the registry sorts
// by name. What is registered is the variable itself and not a copy, so a load writes straight
// into the chip.
void opnb_register_state(OpnbChip& chip) {
    OpnState& opn = chip.opn;
    const int instance = opn.index;
    state_save_register_uint8(module, instance, "regs", chip.regs);
    opn_register_timer_state(chip, instance);
    for (int number = 0; number < std::ssize(opn.channels); ++number) {
        opn_register_channel_state(opn.channels[number], channel_module(number), instance);
    }
    state_save_register_uint32(module, instance, "slot3fc", opn.three_slot.fc);
    state_save_register_uint8(module, instance, "slot3fh", opn.three_slot.fn_latch);
    state_save_register_uint8(module, instance, "slot3kc", opn.three_slot.kcode);
    state_save_register_uint32(module, instance, "LFO count", opn.lfo.lfo_counter);
    state_save_register_int(module, instance, "address1", chip.address_b);
    state_save_register_uint8(module, instance, "arrivedFlag", chip.end_flags);
    state_save_register_uint8(module, instance, "flag mask", chip.flag_mask);
    state_save_register_int(module, instance, "rate", chip.saved_rate);
    adpcma_register_state(chip.adpcma, instance);
    deltat_register_state(chip.deltat, instance);
}

void opnb_restore_after_load(OpnbChip& chip) {
    // Port B's address is saved as an int, so a file can hold more than a byte: 0x1234 is cut to
    // 0x34. With port B's registers starting at 0x100, the highest index is then 0x1ff, the last
    // of the 512.
    chip.address_b &= 0xff;
    bring_fm_into_range(chip.opn);
    decode_fm_settings(chip);
    // A rate of 0 means that sound is off, and it would be the divisor in retune.
    if (chip.saved_rate != chip.rate && chip.rate != 0) retune(chip.opn, chip.saved_rate, chip.rate);
    // The steps now belong to the present rate. Without this, the next save would carry the old
    // rate, and loading it would convert the steps a second time.
    chip.saved_rate = chip.rate;
    adpcma_restore_after_load(chip.adpcma);
    deltat_restore_after_load(chip.deltat);
}

}  // namespace qova
