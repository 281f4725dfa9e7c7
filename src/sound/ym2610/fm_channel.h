// One FM voice: four operators, wired together by one of eight algorithms.
#pragma once

#include <array>
#include <span>

#include "sound/ym2610/fm_lfo.h"
#include "sound/ym2610/fm_slot.h"
#include "sound/ym2610/pan_buses.h"

namespace qova {

// The registers list the operators in the order 1, 3, 2, 4.
constexpr std::array<int, 4> slot_of_operator = {0, 2, 1, 3};

struct FmChannel {
    std::array<FmSlot, 4> slots;  // in register order

    u8 algorithm = 0;
    u8 fb_shift = 0;
    u8 pan = pan_both;
    i32 pms = 0;  // depth of vibrato
    i32 ams = 0;  // depth of tremolo

    u32 fc = 0;  // the phase step at a multiple of 1
    u8 kcode = 0;
    bool refresh_pending = false;  // the operators have yet to follow a change of pitch or scaling

    std::array<i32, 2> op1_out{};  // the last two outputs of operator 1, the older first
};

// Adds the channel's next samples to `out`, which the LFO's runs cover exactly.
void fm_calc_channel(FmChannel& channel, std::span<const LfoRun> lfo, std::span<i32> out);

}  // namespace qova
