// Starting, stopping and overflow of timers A and B.
#include "sound/ym2610/fm_timers.h"

#include <algorithm>

namespace qova {
namespace {

// Keeps the timers' counts and flags and leaves the timing itself to the host. A start hands the
// host a period; when that runs out, fm_timer_overflow() raises the flag, if enabled, and starts
// the next one. A count other than 0 marks a timer as running.
constexpr int timer_a_range = 1024;
constexpr int timer_b_range = 256;
constexpr int timer_b_prescaler = 16;

void set_status(FmTimerState& st, u8 status) {
    st.status = status;
    const bool asserted = (status & st.irq_mask) != 0;
    // The host hears only of changes in the interrupt line, not of each flag.
    if (asserted == st.irq) return;
    st.irq = asserted;
    st.host->set_irq(asserted);
}

void start_period(FmTimerState& st, int timer) {
    st.count[timer] =
        timer == opn_timer_a ? timer_a_range - st.timer_a : (timer_b_range - st.timer_b) * timer_b_prescaler;
    st.host->start_timer(timer, st.count[timer] * st.timer_base);
}

}  // namespace

void fm_timers_reset(FmTimerState& st) {
    st.irq_mask = status_timer_flags;
    fm_timers_set_mode(st, 0);
    set_status(st, 0);
    st.timer_a = 0;
    st.timer_b = 0;
}

void fm_timers_set_mode(FmTimerState& st, u8 mode) {
    st.mode = mode;
    // Bits 4 and 5 move down to the flags' places, so 0x30 clears both.
    set_status(st, st.status & ~(mode / mode_reset_flag & status_timer_flags));

    for (const int timer : {opn_timer_b, opn_timer_a}) {
        const bool run = mode & (mode_run_timer << timer);
        // A running timer told to run keeps its period; a new timer value waits for the next
        // start.
        if (run == (st.count[timer] != 0)) continue;
        if (run) {
            start_period(st, timer);
        } else {
            st.count[timer] = 0;
            st.host->stop_timer(timer);
        }
    }
}

void fm_timer_overflow(FmTimerState& st, int timer) {
    if (st.mode & (mode_enable_flag << timer)) set_status(st, st.status | 1 << timer);
    start_period(st, timer);
}

void fm_timers_restore_after_load(FmTimerState& st) {
    st.timer_a &= timer_a_range - 1;
    for (int& count : st.count) count = std::clamp(count, 0, timer_b_range * timer_b_prescaler);
    st.status &= status_timer_flags;
    // Worked out after the status is masked, and without a call to the host.
    st.irq = (st.status & st.irq_mask) != 0;
}

}  // namespace qova
