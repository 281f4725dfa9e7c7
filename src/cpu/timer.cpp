/*
 * Keeps timers in a list sorted by expiry, whose head limits how far the CPUs may run. Scheduling
 * first offers a slice to a CPU that is behind that head; when there is none, it fires what is
 * due, and callbacks may add, move or release timers as they run. Expiries are held relative to
 * the current emulated second, so closing a slice that completes a second shifts them all, and the
 * public absolute times add the whole seconds back.
 */
#include "cpu/timer.h"

#include <array>
#include <utility>

#include "base/log.h"

namespace qova {

struct Timer {
    Timer* next = nullptr;
    Timer* prev = nullptr;
    TimerCallback callback = nullptr;
    int param = 0;
    bool enabled = true;
    double period = 0;  // 0 for a one-shot
    double start = 0;
    double expire = 0;

    // Disabled timers sort to the end, so the head of the list is disabled only when no enabled
    // timer comes before TIME_NEVER.
    double sort_key() const { return enabled ? expire : TIME_NEVER; }
};

namespace {

// Expiries closer together than this count as the same moment.
constexpr double simultaneous = 1e-9;

// A fixed pool, threaded into a list of the active timers in firing order and a list of the free ones.
class TimerPool {
public:
    // Old entries need no wiping, since add() overwrites a timer completely. Pointers handed out
    // earlier must not be used again.
    void clear() {
        active_ = nullptr;
        free_ = nullptr;
        used_ = 0;
    }

    Timer* first() const { return active_; }
    double next_expiry() const { return active_ ? active_->sort_key() : TIME_NEVER; }

    Timer* add(const Timer& settings) {
        if (!free_ && used_ == max_timers) fatal_error("fatal: ran out of timers\n");
        Timer* timer = free_ ? std::exchange(free_, free_->next) : &timers_[used_++];
        *timer = settings;
        link(timer);
        return timer;
    }

    // After its sort key has changed.
    void move(Timer* timer) {
        unlink(timer);
        link(timer);
    }

    void release(Timer* timer) {
        unlink(timer);
        // From here on `next` threads the free list. The timer must have been active, because
        // unlink() patches its neighbours.
        timer->next = std::exchange(free_, timer);
    }

private:
    void link(Timer* timer) {
        // The walk passes every timer up to a nanosecond later than this one, so equals keep the
        // order in which they were set. A new expiry of 1.9999999995 goes behind an existing 2.0.
        const double key = timer->sort_key();
        Timer* before = nullptr;
        Timer* after = active_;
        while (after && after->sort_key() - key <= simultaneous) before = std::exchange(after, after->next);

        timer->prev = before;
        timer->next = after;
        (before ? before->next : active_) = timer;
        if (after) after->prev = timer;
    }

    void unlink(Timer* timer) {
        (timer->prev ? timer->prev->next : active_) = timer->next;
        if (timer->next) timer->next->prev = timer->prev;
    }

    std::array<Timer, max_timers> timers_;
    int used_ = 0;  // those from here up have never been handed out
    Timer* active_ = nullptr;
    Timer* free_ = nullptr;
};

struct TimerState {
    TimerPool pool;
    Timer* firing_timer = nullptr;  // null again once its own callback has rescheduled or released it
} timers;

Timer* add_timer(double duration, double period, int param, TimerCallback callback) {
    const double now = time_in_second();
    Timer* timer = timers.pool.add(
        {.callback = callback, .param = param, .period = period, .start = now, .expire = now + duration});
    // The running slice was measured against the earlier head of the list, so a nearer expiry has
    // to shorten it.
    cut_running_slice(duration, timer->expire);
    return timer;
}

void fire(Timer* timer) {
    advance_time_to(timer->expire);
    timers.firing_timer = timer;
    if (timer->callback) timer->callback(timer->param);
    // Null means that the callback has already dealt with the timer. Its entry may even hold a new
    // timer by now, so it must not be touched.
    if (!std::exchange(timers.firing_timer, nullptr)) return;

    if (timer->period == 0) {
        timers.pool.release(timer);
    } else {
        // Counting from the expiry and not from the current time keeps a periodic timer from
        // drifting.
        timer->start = timer->expire;
        timer->expire += timer->period;
        timers.pool.move(timer);
    }
}

}  // namespace

bool timers_are_scarce() {
    int taken = 0;
    // Counts the list, disabled timers included, because `used_` does not fall when timers are
    // released.
    for (const Timer* timer = timers.pool.first(); timer; timer = timer->next) ++taken;
    return taken >= max_timers / 2;
}

void timer_system_init() {
    timers.pool.clear();
    timers.firing_timer = nullptr;
    cpu_timing_init();
}

Timer* timer_add_oneshot(double duration, int param, TimerCallback callback) {
    return add_timer(duration, 0, param, callback);
}

Timer* timer_add_periodic(double period, int param, TimerCallback callback) {
    return add_timer(period, period, param, callback);
}

void timer_reschedule(Timer* timer, double duration) {
    timer->start = time_in_second();
    timer->expire = timer->start + duration;
    timers.pool.move(timer);
    cut_running_slice(duration, timer->expire);
    // Tells fire() to leave the new expiry alone; otherwise it would release a one-shot or add a
    // period on top.
    if (timer == timers.firing_timer) timers.firing_timer = nullptr;
}

bool timer_enable(Timer* timer, bool enable) {
    const bool was_enabled = std::exchange(timer->enabled, enable);
    timers.pool.move(timer);
    return was_enabled;
}

void timer_release(Timer* timer) {
    timers.pool.release(timer);
    if (timer == timers.firing_timer) timers.firing_timer = nullptr;
}

double timer_now() {
    return whole_seconds() + time_in_second();
}

double timer_elapsed(const Timer* timer) {
    // Both times are relative to the same second, so no whole seconds are needed. A start of 0.75
    // becomes -1.25 two seconds later, and at 0.25 the result is 1.5.
    return time_in_second() - timer->start;
}

double timer_remaining(const Timer* timer) {
    return timer->expire - time_in_second();
}

double timer_start_time(const Timer* timer) {
    return whole_seconds() + timer->start;
}

double timer_expire_time(const Timer* timer) {
    return whole_seconds() + timer->expire;
}

std::optional<CpuSlice> timer_schedule_next_cpu() {
    // Fixed before anything fires, so timers that callbacks set for later wait until the CPUs
    // catch up. With no enabled timer it is TIME_NEVER, and the loop's first test then keeps
    // fire() from getting a null or disabled timer.
    const double due = timers.pool.next_expiry();
    if (const std::optional<CpuSlice> slice = timer_select_cpu(due)) return slice;

    // This takes in the zero-delay timers that the callbacks add.
    while (due < TIME_NEVER && timers.pool.next_expiry() <= due) fire(timers.pool.first());
    return std::nullopt;
}

void timer_cpu_ran(int cpu, int cycles) {
    const bool second_passed = close_slice(cpu, cycles);
    if (!second_passed) return;
    // An equal shift keeps the order, so nothing is linked anew. An expiry at TIME_NEVER stays as
    // it is, because 1 is lost in the rounding of 1e30.
    for (Timer* timer = timers.pool.first(); timer; timer = timer->next) {
        timer->start -= 1;
        timer->expire -= 1;
    }
}

}  // namespace qova
