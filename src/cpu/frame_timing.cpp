// Builds the video frame out of timers.
//
// One periodic timer ticks so often that every CPU's interrupts fall on a tick. The last tick of a frame
// opens the vertical blank, and a one-shot timer closes it. Timers that never fire measure the time since a
// CPU's last interrupt and since the beam left the top of the screen.
#include "cpu/frame_timing.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "cpu/interrupts.h"
#include "cpu/scheduler.h"
#include "cpu/timer.h"
#include "cpu/watchdog.h"
#include "machine/machine.h"

namespace qova {
namespace {

constexpr double microsecond = 1e-6;
constexpr double nanosecond = 1e-9;

// A timed-interrupt rate from here up is a period in nanoseconds.
constexpr int first_period_in_nanoseconds = 50'000;

// The parameter of a tick. Those that would have come before the reset only advance the countdowns.
enum TickKind { real_tick = 0, set_up_tick = -1 };

// The counts are in ticks and the two timers belong to this CPU. interrupt_timer never fires and
// is only read for its elapsed time, while timed_timer calls the timed interrupt.
struct CpuExecState {
    int iloops = 0;
    int interrupt_reload = 0;  // ticks between its interrupts; 0 when it has none
    int interrupt_countdown = 0;
    double interrupt_period = 0;
    Timer* interrupt_timer = nullptr;
    Timer* timed_timer = nullptr;
};

struct FrameTiming {
    FrameSteps steps;
    std::array<CpuExecState, max_cpus> cpu_exec_state;

    double refresh_rate = 0;
    double refresh_period = 0;
    double scanline_period = 0;
    double scanline_rate = 0;
    Timer* refresh_timer = nullptr;
    Timer* timeslice_timer = nullptr;

    int vblank_multiplier = 0;  // ticks in a frame
    int vblank_countdown = 0;
    double vblank_period = 0;
    Timer* vblank_timer = nullptr;

    bool vblank_active = false;
    int current_frame = 0;
} frame;

const MachineRecord& board() {
    return *Machine->machine_record;
}

double vblank_duration() {
    return board().vblank_duration * microsecond;
}

bool updates_after_vblank() {
    return board().video_attributes & VIDEO_UPDATE_AFTER_VBLANK;
}

// The function runs with its CPU active because interrupt functions act on active_cpu. A CPU that
// is halted, in reset or disabled skips the function altogether, not just the interrupt it would
// request.
void call_interrupt_function(int cpu, int (*function)()) {
    if (!function || !cpu_is_running(cpu)) return;
    const ScopedCpuContext context(cpu);
    cpu_generate_interrupt(cpu, function());
}

void timed_interrupt_callback(int cpu) {
    call_interrupt_function(cpu, board().cpu[cpu].timed_interrupt);
}

void timeslice_callback(int) {
    timer_fire_trigger(TRIGGER_TIMESLICE);
}

// The screen update comes first, so cpu_in_vblank() still answers true while it runs. Rescheduling
// refresh_timer restarts its elapsed time, which makes the end of the blank the zero point of the
// beam position.
void frame_end_callback(int) {
    if (updates_after_vblank()) frame.steps.frame_update();
    frame.vblank_active = false;
    frame.steps.vblank_end();
    watchdog_count_frame();
    ++frame.current_frame;
    timer_reschedule(frame.refresh_timer, TIME_NEVER);
}

void prepare_next_frame() {
    frame.steps.vblank_start();
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const bool disabled = cpu_is_suspended(cpu, SUSPEND_DISABLED);
        // With 4 interrupts per frame this starts at 3. tick_cpu() lowers it after each call, so
        // the interrupt functions see 3, 2, 1 and 0. A CPU without any gets -1, like a disabled
        // one.
        frame.cpu_exec_state[cpu].iloops = disabled ? -1 : board().cpu[cpu].vblank_interrupts_per_frame - 1;
    }
}

void begin_vblank() {
    if (!updates_after_vblank()) frame.steps.frame_update();
    // A zero duration still goes through the timer, so the blank is marked active and the next
    // frame prepared before frame_end_callback() runs.
    timer_add_oneshot(vblank_duration(), 0, frame_end_callback);
    frame.vblank_active = true;
    prepare_next_frame();
    frame.vblank_countdown = frame.vblank_multiplier;
}

void tick_cpu(int cpu, int kind) {
    CpuExecState& state = frame.cpu_exec_state[cpu];
    if (state.interrupt_reload == 0) {
        // The frame's countdown is lowered only after all CPUs were ticked, so 1 here means the
        // last tick. A CPU without interrupts thus restarts its stopwatch once per frame.
        if (frame.vblank_countdown == 1) timer_reschedule(state.interrupt_timer, TIME_NEVER);
        return;
    }
    // With 6 ticks in a frame and 2 interrupts, the reload is 3 and this passes on ticks 3 and 6.
    if (--state.interrupt_countdown != 0) return;

    if (kind == real_tick) {
        call_interrupt_function(cpu, board().cpu[cpu].vblank_interrupt);
        --state.iloops;
    }
    // The countdown and stopwatch restart even on a set-up tick or when the CPU is not running,
    // which keeps its interrupts in step with the frame.
    state.interrupt_countdown = state.interrupt_reload;
    timer_reschedule(state.interrupt_timer, TIME_NEVER);
}

// CPUs go before the frame countdown, so an interrupt due on the last tick is requested before the
// vertical blank opens and iloops is refilled.
void cpu_vblank_tick(int kind) {
    for (int cpu = 0; cpu < cpu_count; ++cpu) tick_cpu(cpu, kind);
    if (--frame.vblank_countdown == 0) begin_vblank();
}

// The periodic timer takes the one-shot's place in vblank_timer, where the next set-up finds it to
// release. The tick that is due now is run directly.
void vblank_first_tick_callback(int kind) {
    frame.vblank_timer = timer_add_periodic(frame.vblank_period, kind, cpu_vblank_tick);
    cpu_vblank_tick(kind);
}

// Clearing the caller's pointer lets a later set-up call this again, and a null pointer is passed
// over.
void release(Timer*& timer) {
    if (timer) timer_release(timer);
    timer = nullptr;
}

Timer* add_stopwatch() {
    return timer_add_oneshot(TIME_NEVER, 0, nullptr);
}

// Without a vertical blank the beam spends the whole frame on the lines of the screen bitmap.
void set_up_beam() {
    const int lines = board().vblank_duration != 0 ? Machine->visible_area.height() : board().screen_height;
    // At 60 Hz with a blank of 2500 microseconds and 240 lines, a line lasts (16667 - 2500) / 240,
    // about 59 microseconds. A line count of 0 is taken as 1 to keep the division defined.
    frame.scanline_period = (frame.refresh_period - vblank_duration()) / std::max(lines, 1);
    frame.scanline_rate = 1 / frame.scanline_period;
    frame.refresh_timer = add_stopwatch();
}

// The least common multiple lets each CPU's interrupts fall on whole ticks: rates of 4 and 6 per
// frame give 12 ticks, with interrupts on every third and every second one. A CPU without
// interrupts counts as 1.
int ticks_per_frame() {
    int ticks = 1;
    for (const DeclaredCpu& cpu : board().cpus()) {
        ticks = std::lcm(ticks, std::max(cpu.vblank_interrupts_per_frame, 1));
    }
    return ticks;
}

void set_up_cpu_interrupts(int cpu) {
    CpuExecState& state = frame.cpu_exec_state[cpu];
    release(state.interrupt_timer);
    release(state.timed_timer);

    const int per_frame = board().cpu[cpu].vblank_interrupts_per_frame;
    state.interrupt_reload = per_frame > 0 ? frame.vblank_multiplier / per_frame : 0;
    state.interrupt_countdown = state.interrupt_reload;
    // A CPU without interrupts gets a whole frame as its period, so cpu_geticount() has something
    // to count against.
    state.interrupt_period = 1 / (std::max(per_frame, 1) * frame.refresh_rate);
    state.interrupt_timer = add_stopwatch();

    const int rate = board().cpu[cpu].timed_interrupts_per_second;
    if (rate > 0) {
        // A rate of 100 gives a period of 1/100 second, whereas 50,000 is read as 50,000
        // nanoseconds, or 50 microseconds.
        const double period = rate >= first_period_in_nanoseconds ? rate * nanosecond : 1.0 / rate;
        state.timed_timer = timer_add_periodic(period, cpu, timed_interrupt_callback);
    }
}

// A reset falls on the end of a vertical blank, so the ticks have been counting since that began.
void place_first_tick() {
    // At 60 Hz with 10 ticks a tick lasts 1667 microseconds. After a blank of 2500 the delay is
    // -833, so one set-up tick is counted and the first real one follows in 833 microseconds.
    double delay = frame.vblank_period - vblank_duration();
    for (; delay < 0; delay += frame.vblank_period) cpu_vblank_tick(set_up_tick);
    frame.vblank_timer = timer_add_oneshot(delay, real_tick, vblank_first_tick_callback);
}

double time_into_frame() {
    return timer_elapsed(frame.refresh_timer);
}

}  // namespace

// The old pointers are dropped without being released, so this belongs before cpu_setup_timers()
// creates any timers.
void frame_timing_init() {
    frame = {};
}

// Each step feeds the next: the refresh rate gives the periods, ticks_per_frame() gives the
// multiplier that the per-CPU reloads divide, and place_first_tick() comes after them because its
// set-up ticks already run down the countdowns.
void cpu_setup_timers(const FrameSteps& steps) {
    release(frame.timeslice_timer);
    release(frame.refresh_timer);
    release(frame.vblank_timer);

    frame.steps = steps;
    frame.refresh_rate = board().frames_per_second;
    frame.refresh_period = 1 / frame.refresh_rate;

    const double timeslice_period = 1 / (std::max(board().cpu_slices_per_frame, 1) * frame.refresh_rate);
    frame.timeslice_timer = timer_add_periodic(timeslice_period, 0, timeslice_callback);
    set_up_beam();

    frame.vblank_multiplier = ticks_per_frame();
    frame.vblank_countdown = frame.vblank_multiplier;
    frame.vblank_period = 1 / (frame.vblank_multiplier * frame.refresh_rate);
    for (int cpu = 0; cpu < cpu_count; ++cpu) set_up_cpu_interrupts(cpu);
    place_first_tick();
    watchdog_disarm();
}

void end_vblank_for_reset() {
    frame.vblank_active = false;
}

// Preparing the frame also runs the vblank_start step, so frame 0 opens with it just as later
// frames do.
void vblank_counters_reset() {
    prepare_next_frame();
    frame.current_frame = 0;
}

// Gives the cycles left until the active CPU's next interrupt. At 4 MHz with a period of 2 ms and
// 0.5 ms elapsed, that is 6000. An overdue interrupt gives 0, not a negative count.
int cpu_geticount() {
    if (!require_active_cpu(__func__)) return 0;
    const CpuExecState& state = frame.cpu_exec_state[active_cpu];
    const double time_left = state.interrupt_period - timer_elapsed(state.interrupt_timer);
    return std::max(static_cast<int>(time_left * cpu_cycles_per_second(active_cpu)), 0);
}

int cpu_getiloops() {
    return require_active_cpu(__func__) ? frame.cpu_exec_state[active_cpu].iloops : 0;
}

int cpu_get_current_frame() {
    return frame.current_frame;
}

bool cpu_in_vblank() {
    return frame.vblank_active;
}

int cpu_scale_by_frame_fraction(int value) {
    const double scaled = value * time_into_frame() * frame.refresh_rate;
    // A quarter into the frame, 200 becomes 50. The limit keeps the result from passing the value
    // itself, and a negative value needs the opposite comparison for that.
    return static_cast<int>(value >= 0 ? std::min<double>(scaled, value) : std::max<double>(scaled, value));
}

int cpu_get_scanline() {
    return static_cast<int>(time_into_frame() * frame.scanline_rate);
}

int cpu_get_hpos() {
    const double time_into_line = time_into_frame() - cpu_get_scanline() * frame.scanline_period;
    return static_cast<int>(time_into_line * frame.scanline_rate * board().screen_width);
}

double cpu_get_scanline_period() {
    return frame.scanline_period;
}

double cpu_time_until_scanline(int scanline) {
    double delay = scanline * frame.scanline_period - time_into_frame();
    // A line already reached in this frame is awaited in the next. A remainder below a nanosecond
    // becomes a full frame, so a caller woken on its line is not sent back to the same moment.
    if (delay <= 0) delay += frame.refresh_period;
    return delay < nanosecond ? frame.refresh_period : delay;
}

}  // namespace qova
