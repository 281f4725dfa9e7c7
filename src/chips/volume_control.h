// An electronic volume controller: four channels, each with a gain from 0 to -32 dB and a mute.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int max_volctl_chips = 4;

struct VolctlInterface {
    void (*gain_changed)(int channel, int percent) = nullptr;  // must be set
};

// Leaves every channel at 0 dB, and the chip out of reset.
void volctl_start(int which, const VolctlInterface& intf);

// The reset line is active low.
void volctl_reset_comp(int which, bool level);

// With `select`, a control word, which also picks a channel. Without, that channel's attenuation.
void volctl_write(int which, u8 data, bool select);

float volctl_gain_db(int which, int channel);
int volctl_gain_percent(int which, int channel);

}  // namespace qova
