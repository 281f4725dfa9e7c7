// Ties YM2610 chips to their streams, the scheduler's timers, the driver's interrupt and the save states.
#include "sound/ym2610/ym2610.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "cpu/timer.h"
#include "machine/machine.h"
#include "sound/sndintrf.h"
#include "sound/streams.h"
#include "sound/ym2610/opnb_state.h"
#include "state/registry.h"

namespace qova {
namespace {

// Sound programs write in bursts. Rendering a sample or two between the writes would cost far more than
// it is worth.
constexpr int min_render_microseconds = 100;

// Packs both numbers into the one int that a timer callback gets. Timer 1 of chip 1 is 1 << 7 | 1
// = 129, which ym2610_timer_fire splits again into 129 % 128 = 1 and 129 >> 7 = 1.
constexpr int timer_param_shift = 7;  // the timer, above the chip's number

void ym2610_timer_fire(int param);

// One chip together with what it needs from the machine. The chip keeps a reference to this object
// as its host, and the save-state registry keeps views of its members, so it must not move; the
// vector below therefore holds pointers.
class Ym2610 final : public OpnbHost {
public:
    Ym2610(const Ym2610Config& config, int index, int ssg, int stream)
        : index_(index),
          ssg_(ssg),
          stream_(stream),
          irq_handler_(config.irq_handlers[index]),
          chip_(opnb_create({.index = index,
                             .clock = config.ssg.clock,
                             .rate = Machine->sample_rate,
                             .adpcma_rom = get_memory_region(config.adpcma_region[index]),
                             .deltat_rom = get_memory_region(config.deltat_region[index])},
                            *this)) {
        opnb_register_state(chip_);
        state_save_register_double(opnb_state_module, index, "TIMER remaining", saved_remaining_);
    }

    OpnbChip& chip() { return chip_; }

    void refresh_stream() override { sound_stream_catch_up(stream_, min_render_microseconds); }

    void start_timer(int timer, double seconds) override {
        // A timer that is already running keeps its deadline; a second request does not restart
        // it. To change the time, stop the timer first.
        if (timers_[timer]) return;
        timers_[timer] = timer_add_oneshot(seconds, timer << timer_param_shift | index_, ym2610_timer_fire);
    }

    void stop_timer(int timer) override {
        // The exchange clears the pointer as the timer is released, so stopping twice does nothing
        // and a later start is accepted.
        if (timers_[timer]) timer_release(std::exchange(timers_[timer], nullptr));
    }

    void set_irq(bool asserted) override {
        // A machine may leave the handler null when it does not use the interrupt.
        if (irq_handler_) irq_handler_(asserted);
    }

    void ssg_reset(int clock) override {
        psg_set_clock(ssg_, clock);
        psg_reset_chip(ssg_);
    }

    void ssg_write(int offset, u8 data) override { psg_write(ssg_, offset, data); }
    u8 ssg_read() override { return psg_read(ssg_); }

    void timer_fired(int timer) {
        // The one-shot is over, so its pointer is dropped without a release. This has to come
        // before the call into the chip: if the chip starts the timer again from there,
        // start_timer would ignore it while the pointer is set.
        timers_[timer] = nullptr;
        opnb_timer_expired(chip_, timer);
    }

    void stop_timers() {
        stop_timer(opn_timer_a);
        stop_timer(opn_timer_b);
    }

    // Passes 0 in place of the usual minimum, so that even a short stretch of sound is rendered
    // and the chip stands at the moment of saving. An idle timer is saved as 0 seconds.
    void prepare_save() {
        sound_stream_catch_up(stream_, 0);
        for (const int timer : {opn_timer_a, opn_timer_b}) {
            saved_remaining_[timer] = timers_[timer] ? timer_remaining(timers_[timer]) : 0;
        }
    }

    void restore_after_load() {
        opnb_restore_after_load(chip_);
        // Timers still running belong to the time before the load, and start_timer would ignore
        // the new requests while they exist. The chip is restored first because the loop below
        // relies on its corrected counts.
        stop_timers();

        const FmTimerState& st = chip_.opn.st;
        for (const int timer : {opn_timer_a, opn_timer_b}) {
            if (st.count[timer] == 0) continue;
            const double period = st.count[timer] * st.timer_base;
            const double remaining = saved_remaining_[timer];
            // With a period of 1 ms, a saved 0.4 ms is kept and a saved 5 ms is cut to 1 ms. Zero,
            // a negative value or a NaN fails the comparison, and the timer is then due at once.
            start_timer(timer, remaining > 0 ? std::min(remaining, period) : TIME_NOW);
        }
        // Loading changed st.irq without a call to set_irq, so the driver has to be told the level
        // of the line.
        set_irq(st.irq);
    }

private:
    int index_;
    int ssg_;  // its number among the AY-3-8910s
    int stream_;
    void (*irq_handler_)(bool);
    std::array<Timer*, 2> timers_{};
    std::array<double, 2> saved_remaining_{};
    OpnbChip chip_;  // last, because its first reset calls on the others
};

// A chip's place here is its number, on which the timer and stream callbacks rely to find it.
std::vector<std::unique_ptr<Ym2610>> chips;

void ym2610_timer_fire(int param) {
    chips[param % (1 << timer_param_shift)]->timer_fired(param >> timer_param_shift);
}

void render_stream(int index, std::span<const std::span<i16>> buffers) {
    opnb_render_4ch(chips[index]->chip(), buffers[0], buffers[1]);
}

void prepare_save() {
    for (const auto& ym2610 : chips) ym2610->prepare_save();
}

void restore_after_load() {
    for (const auto& ym2610 : chips) ym2610->restore_after_load();
}

// The low half of the level word belongs to the first output and the high half to the second:
// 0x00640032 gives 0x32 and 0x64. The order of the outputs is also that of the buffers in
// render_stream, left and then right.
std::optional<int> open_stream(const std::string& chip_name, int index, u32 levels) {
    const StreamOutput outputs[] = {
        {string_printf("%s #%d Ch%d", chip_name.c_str(), index, 1), levels & 0xffff},
        {string_printf("%s #%d Ch%d", chip_name.c_str(), index, 2), levels >> 16},
    };
    return sound_stream_open_multi(outputs, Machine->sample_rate, index, render_stream);
}

const Ym2610Config& config_of(const DeclaredSoundChip& declared) {
    return *static_cast<const Ym2610Config*>(declared.sound_interface);
}

}  // namespace

int ym2610_chip_count(const DeclaredSoundChip& declared) {
    return config_of(declared).ssg.num;
}

int ym2610_chip_clock(const DeclaredSoundChip& declared) {
    return config_of(declared).ssg.clock;
}

bool ym2610_sound_start(const DeclaredSoundChip& declared) {
    const Ym2610Config& config = config_of(declared);
    if (config.ssg.num > max_ym2610_chips || !chips.empty()) return false;

    const std::string name(sound_chip_name(declared));
    const std::optional<int> first_ssg = psg_embedded_start(config.ssg, name);
    if (!first_ssg) return false;

    for (int index = 0; index < config.ssg.num; ++index) {
        // The stream comes before the chip, whose constructor needs its number.
        const std::optional<int> stream = open_stream(name, index, config.fm_levels[index]);
        if (!stream) return false;
        chips.push_back(std::make_unique<Ym2610>(config, index, *first_ssg + index, *stream));
    }
    // Registered once for all chips, because the hooks take no argument and registering one twice
    // in the same context is a fatal error.
    state_save_register_func_presave(prepare_save);
    state_save_register_func_postload(restore_after_load);
    return true;
}

void ym2610_sound_stop() {
    // A pending timer knows its chip only by number, so it must be released before the vector is
    // emptied.
    for (const auto& ym2610 : chips) ym2610->stop_timers();
    chips.clear();
    psg_embedded_stop();
}

void ym2610_sound_reset() {
    for (const auto& ym2610 : chips) opnb_reset(ym2610->chip());
}

u8 ym2610_read_port(int chip, int port) {
    return opnb_read_port(chips[chip]->chip(), port);
}

void ym2610_write_port(int chip, int port, u8 data) {
    opnb_write_port(chips[chip]->chip(), port, data);
}

}  // namespace qova
