// The YM2610 ("OPNB") as its pins show it: four ports in front of the FM unit and the two ADPCM units, an
// interrupt line and a stereo output.
#pragma once

#include <array>
#include <span>

#include "sound/ym2610/adpcma.h"
#include "sound/ym2610/deltat.h"
#include "sound/ym2610/opn.h"

namespace qova {

struct OpnbSetup {
    int index = 0;  // the chip's number, for the log and the save states
    int clock = 0;
    int rate = 0;  // of the output; 0 while sound is off
    SampleRom adpcma_rom;
    SampleRom deltat_rom;
};

struct OpnbChip {
    int clock = 0;
    int rate = 0;

    u8 address = 0;
    int address_b = 0;
    std::array<u8, 512> regs{};  // the last value of each; port B's from 0x100

    OpnState opn;
    AdpcmAUnit adpcma;
    DeltaTUnit deltat;

    // Bits 0-5 are the ADPCM-A channels, bit 7 is the Delta-T unit.
    u8 end_flags = 0;
    u8 flag_mask = 0;  // those that the end of a sample may set

    // Only here to be saved. The chip is never busy and its prescaler is fixed; `saved_rate` tells a loaded
    // state's output rate.
    double busy_expire = 0;
    u8 prescaler = 0;
    int saved_rate = 0;
};

// The chip comes out of reset, and keeps `host`.
OpnbChip opnb_create(const OpnbSetup& setup, OpnbHost& host);
void opnb_reset(OpnbChip& chip);

// Ports 0 to 3 take address A, data A, address B and data B. They give status A, data, status B and 0.
void opnb_write_port(OpnbChip& chip, int port, u8 value);
u8 opnb_read_port(OpnbChip& chip, int port);

void opnb_timer_expired(OpnbChip& chip, int timer);

// The YM2610 has FM channels 1, 2, 4 and 5; the YM2610B has all six. Both buffers have the same length.
void opnb_render_4ch(OpnbChip& chip, std::span<i16> left, std::span<i16> right);
void opnb_render_6ch(OpnbChip& chip, std::span<i16> left, std::span<i16> right);

}  // namespace qova
