// The YM2610's register map, reset and output stage.
#include "sound/ym2610/opnb.h"

#include "base/log.h"

namespace qova {
namespace {

// The map of port A. On port B, the ADPCM-A unit has what lies below the FM registers.
constexpr int first_deltat_register = 0x10;
constexpr int flag_control_register = 0x1c;
constexpr int first_mode_register = 0x20;
constexpr int identity_register = 0xff;

constexpr u8 deltat_end_flag = 0x80;
// Bit 7 is the Delta-T unit's, and bits 0 to 5 come from adpcma_render(). Bit 6 is left out, so it
// always reads 0.
constexpr u8 all_end_flags = 0xbf;
constexpr int ssg_clock_divider = 4;

OpnbHost& host_of(OpnbChip& chip) {
    return *chip.opn.st.host;
}

void write_data_a(OpnbChip& chip, int reg, u8 value) {
    chip.regs[reg] = value;
    if (reg < first_deltat_register) return host_of(chip).ssg_write(1, value);

    // This comes before decoding, so that whatever the host renders here still uses the old
    // settings.
    host_of(chip).refresh_stream();
    if (reg == flag_control_register) {
        // A 1 clears a flag and keeps it clear until a 0 is written.
        chip.flag_mask = all_end_flags & ~value;
        // Flags already raised go now, and render_block() applies the mask to later ones. Writing
        // 0x81 leaves a mask of 0x3e.
        chip.end_flags &= chip.flag_mask;
    } else if (reg < first_mode_register) {
        deltat_write_register(chip.deltat, reg - first_deltat_register, value);
    } else if (reg < opn_first_slot_register) {
        opn_mode_register_write(chip.opn, reg, value);
    } else {
        opn_slot_register_write(chip.opn, reg, value);
    }
}

void write_data_b(OpnbChip& chip, int reg, u8 value) {
    host_of(chip).refresh_stream();
    chip.regs[opn_port_b | reg] = value;
    if (reg < adpcma_register_count) {
        adpcma_write(chip.adpcma, reg, value);
    } else {
        opn_slot_register_write(chip.opn, opn_port_b | reg, value);
    }
}

// The LFO is left running.
void reset_fm_channels(OpnbChip& chip) {
    for (FmChannel& channel : chip.opn.channels) {
        // The slots go silent first: the register writes below enter each envelope's current state
        // again, which by then is off.
        for (FmSlot& slot : channel.slots) fm_slot_reset(slot);
    }
    // Downwards, so that the upper half of each pitch is cleared before the lower.
    for (int reg = opn_last_register; reg >= opn_first_slot_register; --reg) {
        const u8 value = reg >= opn_first_pan_register ? pan_both << 6 : 0;
        for (const int port : {0, opn_port_b}) {
            chip.regs[port | reg] = value;
            opn_slot_register_write(chip.opn, port | reg, value);
        }
    }
}

void render_block(OpnbChip& chip, std::span<const int> fm_channels, i16* left, i16* right, size_t samples) {
    PanBuses buses(samples);

    std::array<LfoRun, PanBuses::max_samples> room;
    // The LFO moves on once a block and all channels share its runs; a call for each channel would
    // speed it up.
    const std::span<const LfoRun> lfo = fm_lfo_step(chip.opn.lfo, std::span(room).first(samples));
    for (const int number : fm_channels) {
        FmChannel& channel = chip.opn.channels[number];
        fm_calc_channel(channel, lfo, buses[channel.pan]);
    }

    u8 ended = adpcma_render(chip.adpcma, buses);
    if (deltat_render(chip.deltat, buses)) ended |= deltat_end_flag;
    // A flag that the mask stops is dropped, not held back until the mask opens.
    chip.end_flags |= ended & chip.flag_mask;

    buses.mix_down(left, right);
}

void render(OpnbChip& chip, std::span<const int> fm_channels, std::span<i16> left, std::span<i16> right) {
    // Once is enough for all blocks, as no register is written between them. Channels not listed
    // keep their refresh_pending.
    for (const int number : fm_channels) fm_refresh_channel(chip.opn, number);
    // The length is that of left, and right must be at least as long. A block may not exceed
    // max_samples, the size of the LFO's room.
    for (size_t done = 0; done < left.size(); done += PanBuses::max_samples) {
        const size_t samples = std::min(left.size() - done, PanBuses::max_samples);
        render_block(chip, fm_channels, &left[done], &right[done], samples);
    }
}

}  // namespace

OpnbChip opnb_create(const OpnbSetup& setup, OpnbHost& host) {
    OpnbChip chip{.clock = setup.clock, .rate = setup.rate, .saved_rate = setup.rate};
    chip.opn.index = setup.index;
    chip.opn.st.host = &host;
    // The time of 144 clocks: 18 microseconds at 8 MHz.
    chip.opn.st.timer_base = 1 / (static_cast<double>(setup.clock) / opn_clocks_per_sample);
    opn_init_rate_tables(chip.opn.rates, setup.clock, setup.rate);
    chip.adpcma.pcm_rom = setup.adpcma_rom;
    chip.deltat.memory = setup.deltat_rom;
    // This comes last: the reset calls the host, decodes registers through the rate tables and
    // passes freqbase on.
    opnb_reset(chip);
    return chip;
}

void opnb_reset(OpnbChip& chip) {
    host_of(chip).ssg_reset(chip.clock / ssg_clock_divider);
    // The mode is cleared before the FM registers: with the CSM bit still set, channel 2 would not
    // take its cleared total levels into tll.
    fm_timers_reset(chip.opn.st);
    reset_fm_channels(chip);
    adpcma_reset(chip.adpcma, chip.opn.rates.freqbase);
    deltat_reset_unit(chip.deltat, chip.opn.rates.freqbase);
    chip.end_flags = 0;
    chip.flag_mask = all_end_flags;
}

void opnb_write_port(OpnbChip& chip, int port, u8 value) {
    switch (port & 3) {
    case 0:
        // The address stays until the next write here, so several data writes can go to one
        // register. The SSG, which sits behind the host, is told its address too.
        chip.address = value;
        if (value < first_deltat_register) host_of(chip).ssg_write(0, value);
        break;
    case 1: write_data_a(chip, chip.address, value); break;
    case 2: chip.address_b = value; break;
    case 3: write_data_b(chip, chip.address_b, value); break;
    }
}

// Reading clears neither set of flags: the timers' are cleared through the mode register, the end
// flags through register 0x1c.
u8 opnb_read_port(OpnbChip& chip, int port) {
    switch (port & 3) {
    case 0: return chip.opn.st.status;
    case 1:
        if (chip.address < first_deltat_register) return host_of(chip).ssg_read();
        return chip.address == identity_register ? 1 : 0;
    case 2: return chip.end_flags;
    default: return 0;
    }
}

void opnb_timer_expired(OpnbChip& chip, int timer) {
    // Timer A can key operators in CSM mode, so the host is called before the sound changes. Timer
    // B touches only the status and the interrupt.
    if (timer == opn_timer_a) host_of(chip).refresh_stream();
    fm_timer_overflow(chip.opn.st, timer);
    if (timer == opn_timer_a && (chip.opn.st.mode & mode_csm)) opn_csm_key_on(chip.opn);
}

void opnb_render_4ch(OpnbChip& chip, std::span<i16> left, std::span<i16> right) {
    for (const int missing : {0, 3}) {
        // Only operator 4 is looked at, the last slot. While its key is on, each call logs the
        // message again.
        if (chip.opn.channels[missing].slots.back().key) {
            error_log_printf("YM2610-%d.CH%d is playing,Check whether the type of the chip is YM2610B\n",
                             chip.opn.index, missing);
        }
    }
    render(chip, std::array{1, 2, 4, 5}, left, right);
}

void opnb_render_6ch(OpnbChip& chip, std::span<i16> left, std::span<i16> right) {
    render(chip, std::array{0, 1, 2, 3, 4, 5}, left, right);
}

}  // namespace qova
