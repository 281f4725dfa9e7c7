// The FM unit's two timers, their status flags and the interrupt output. Sound programs take their tempo
// from them.
#pragma once

#include <array>

#include "base/types.h"
#include "sound/ym2610/opnb_host.h"

namespace qova {

// Bits of the mode register. The first three are timer A's; timer B's are the next higher.
constexpr u8 mode_run_timer = 0x01;
constexpr u8 mode_enable_flag = 0x04;
constexpr u8 mode_reset_flag = 0x10;
constexpr u8 mode_three_slot = 0xc0;  // either bit
constexpr u8 mode_csm = 0x80;

constexpr u8 status_timer_flags = 0x03;

struct FmTimerState {
    OpnbHost* host = nullptr;
    double timer_base = 0;  // seconds a count

    u32 mode = 0;
    int timer_a = 0;  // 10 bits
    u8 timer_b = 0;
    std::array<int, 2> count{};  // the length of the period under way; 0 while stopped

    u8 status = 0;
    u8 irq_mask = status_timer_flags;
    bool irq = false;
};

void fm_timers_reset(FmTimerState& st);
void fm_timers_set_mode(FmTimerState& st, u8 mode);
void fm_timer_overflow(FmTimerState& st, int timer);

// Brings the saved fields into range. The host sees to the timers that were running.
void fm_timers_restore_after_load(FmTimerState& st);

}  // namespace qova
