// A CTC channel in timer mode is not stepped: it is a periodic timer, and its count is read off the time
// left.
#include "chips/z80_ctc.h"

#include <algorithm>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "chips/chip_number.h"
#include "cpu/timer.h"
#include "cpu/z80/daisy.h"

namespace qova {
namespace {

constexpr int channel_count = 4;
constexpr int longest_count = 256;

// The control word.
constexpr u8 is_control_word = 0x01;  // else it is the vector
constexpr u8 software_reset = 0x02;
constexpr u8 constant_follows = 0x04;
constexpr u8 start_on_trigger = 0x08;
constexpr u8 rising_edge = 0x10;
constexpr u8 prescale_by_256 = 0x20;
constexpr u8 counter_mode = 0x40;
constexpr u8 interrupt_enabled = 0x80;

// `mode` holds the last control word, except that loading a time constant clears its reset and
// constant bits. `down_counter` is stepped only in counter mode; in timer mode the count comes
// from `timer`, which is null while the channel is stopped.
struct CtcChannel {
    u8 mode = 0;
    bool waiting_for_trigger = false;
    int time_constant = 0;
    int down_counter = 0;
    bool trigger_level = false;
    Timer* timer = nullptr;
    u8 int_state = 0;
    WriteHandler8 zero_count_output = nullptr;
};

struct CtcChip {
    int clock = 0;
    u8 no_timer_mask = 0;
    u8 vector = 0;
    void (*interrupt_callback)(int) = nullptr;
    std::array<CtcChannel, channel_count> channels;  // from the highest priority down
};

std::array<CtcChip, max_ctc_chips> chips;

bool chip_exists(int which) {
    return chip_number_in_range("Z80 CTC", which, max_ctc_chips);
}

// The length of one count in seconds: at a 4 MHz clock, 4 microseconds with the prescaler at 16
// and 64 with it at 256.
double prescale_period(const CtcChip& chip, const CtcChannel& channel) {
    return (channel.mode & prescale_by_256 ? 256.0 : 16.0) / chip.clock;
}

void log_clock(const CtcChip& chip, const CtcChannel& channel) {
    error_log_printf("CTC clock %f\n", 1 / prescale_period(chip, channel));
}

// A channel in service hides all below it.
void update_interrupt_output(const CtcChip& chip) {
    // The walk stops after the first channel in service. With channel 1 in service, a request from
    // channel 3 is left out, but one from channel 0 is still reported and can interrupt the
    // handler.
    int state = 0;
    for (const CtcChannel& channel : chip.channels) {
        state |= channel.int_state;
        if (channel.int_state & Z80_INT_IN_SERVICE) break;
    }
    if (chip.interrupt_callback) chip.interrupt_callback(state);
}

// Reached from the periodic timer and, for counted edges, from ctc_trigger_input. The parameter
// packs chip and channel into one number: 6 is chip 1, channel 2.
void ctc_zero_count(int param) {
    CtcChip& chip = chips[param / channel_count];
    CtcChannel& channel = chip.channels[param % channel_count];
    // A request that is still pending is not raised again, so several zero counts before the CPU
    // responds merge into one interrupt.
    if ((channel.mode & interrupt_enabled) && !(channel.int_state & Z80_INT_REQUESTED)) {
        channel.int_state |= Z80_INT_REQUESTED;
        update_interrupt_output(chip);
    }
    if (channel.zero_count_output) {
        channel.zero_count_output(0, 1);
        channel.zero_count_output(0, 0);
    }
    channel.down_counter = channel.time_constant;
}

void stop_timer(CtcChannel& channel) {
    // The pointer is cleared as the timer is released, so stopping a stopped channel does nothing.
    if (channel.timer) timer_release(std::exchange(channel.timer, nullptr));
}

void start_timer(int which, int number) {
    CtcChip& chip = chips[which];
    CtcChannel& channel = chip.channels[number];
    stop_timer(channel);
    // Such a channel never gets a timer, so in timer mode it raises no interrupt or output pulse
    // and its count reads as 0.
    if (bit(chip.no_timer_mask, number)) return;
    // With a 4 MHz clock, the prescaler at 16 and a time constant of 250, the timer fires every
    // millisecond.
    const double period = prescale_period(chip, channel) * channel.time_constant;
    channel.timer = timer_add_periodic(period, which * channel_count + number, ctc_zero_count);
}

void write_time_constant(int which, int number, u8 data) {
    CtcChannel& channel = chips[which].channels[number];
    // A zero byte stands for the longest count, 256, which does not fit in a byte.
    channel.time_constant = data == 0 ? longest_count : data;
    channel.down_counter = channel.time_constant;
    // Clearing these bits takes the channel out of reset and lets its next byte be read as a
    // control word or vector again.
    channel.mode &= ~(software_reset | constant_follows);

    // A counter needs no timer, because ctc_trigger_input steps it on each active edge.
    if (channel.mode & counter_mode) return;
    if (channel.mode & start_on_trigger) {
        channel.waiting_for_trigger = true;
    } else {
        start_timer(which, number);
    }
}

void write_control_word(CtcChip& chip, int number, u8 data) {
    CtcChannel& channel = chip.channels[number];
    channel.mode = data;
    channel.waiting_for_trigger = false;
    error_log_printf("CTC ch.%d mode = %02x\n", number, data);

    // Without the reset bit, a running timer keeps its period and a pending interrupt survives the
    // new control word.
    if (!(data & software_reset)) return;
    stop_timer(channel);
    if (std::exchange(channel.int_state, 0) != 0) update_interrupt_output(chip);
}

}  // namespace

void ctc_init(const CtcConfig& config) {
    // The timers must be released while the channels still point to them; clearing the chips first
    // would lose the pointers and leave the timers firing.
    for (CtcChip& chip : chips) std::ranges::for_each(chip.channels, stop_timer);
    chips = {};

    for (int which = 0; which < std::min(config.count, max_ctc_chips); ++which) {
        CtcChip& chip = chips[which];
        chip.clock = config.clock[which];
        chip.no_timer_mask = config.no_timer_mask[which];
        chip.interrupt_callback = config.interrupt_callback[which];
        chip.channels[0].zero_count_output = config.zero_count_output0[which];
        chip.channels[1].zero_count_output = config.zero_count_output1[which];
        chip.channels[2].zero_count_output = config.zero_count_output2[which];
        ctc_reset(which);
    }
}

// Keeps the vector, the clock and the callbacks, and returns each channel to the state where
// ctc_get_period gives 0 until a time constant arrives.
void ctc_reset(int which) {
    if (!chip_exists(which)) return;
    for (CtcChannel& channel : chips[which].channels) {
        channel.mode = software_reset;
        channel.waiting_for_trigger = false;
        channel.time_constant = longest_count;
        channel.int_state = 0;
        stop_timer(channel);
    }
    update_interrupt_output(chips[which]);
}

int ctc_interrupt_entry(int which) {
    if (!chip_exists(which)) return 0;
    CtcChip& chip = chips[which];
    // Finds the first channel with any interrupt state, which is the one of highest priority.
    auto taken = std::ranges::find_if(chip.channels, &CtcChannel::int_state);
    if (taken == chip.channels.end()) {
        error_log_printf("CTC entry INT : non IRQ\n");
        taken = chip.channels.begin();
    }
    // Taking the interrupt replaces the request with the in-service state, so a later zero count
    // can raise a new request while the handler runs.
    if (taken->int_state == Z80_INT_REQUESTED) taken->int_state = Z80_INT_IN_SERVICE;
    update_interrupt_output(chip);
    // Each channel has its own two-byte table entry: with vector 0x40, channel 2 answers 0x44.
    return chip.vector + 2 * static_cast<int>(taken - chip.channels.begin());
}

void ctc_reti(int which) {
    if (!chip_exists(which)) return;
    // Ends only the service of highest priority. If channel 0 interrupted the handler of channel
    // 2, the first RETI frees channel 0 and the second frees channel 2.
    for (CtcChannel& channel : chips[which].channels) {
        if (!(channel.int_state & Z80_INT_IN_SERVICE)) continue;
        channel.int_state &= ~Z80_INT_IN_SERVICE;
        break;
    }
    update_interrupt_output(chips[which]);
}

void ctc_write_channel(int which, u32 channel, u8 data) {
    if (!chip_exists(which)) return;
    CtcChip& chip = chips[which];
    const int number = static_cast<int>(channel % channel_count);
    // This test has to come first, because a time constant may be any byte: an odd one such as
    // 0x03 would otherwise be taken for a control word.
    if (chip.channels[number].mode & constant_follows) {
        write_time_constant(which, number, data);
    } else if (data & is_control_word) {
        write_control_word(chip, number, data);
    } else if (number == 0) {
        // The low three bits are dropped to leave room for twice the channel number, which
        // ctc_interrupt_entry adds.
        chip.vector = data & 0xf8;
        error_log_printf("CTC Vector = %02x\n", chip.vector);
    }
}

int ctc_read_channel(int which, u32 number) {
    if (!chip_exists(which)) return 0;
    const CtcChip& chip = chips[which];
    const CtcChannel& channel = chip.channels[number % channel_count];
    if (channel.mode & counter_mode) return channel.down_counter;

    log_clock(chip, channel);
    if (!channel.timer) return 0;
    // The count includes the step in progress: with 9.5 prescaler periods left, it reads 10. The
    // mask turns 256 into 0, as the register has eight bits.
    return (static_cast<int>(timer_remaining(channel.timer) / prescale_period(chip, channel)) + 1) & 0xff;
}

void ctc_trigger_input(int which, u32 trigger, bool level) {
    if (!chip_exists(which)) return;
    const int number = static_cast<int>(trigger % channel_count);
    CtcChannel& channel = chips[which].channels[number];
    // The level is remembered even when the edge is ignored, so the next call still compares
    // against the true previous level.
    const bool changed = std::exchange(channel.trigger_level, level) != level;
    if (!changed || level != ((channel.mode & rising_edge) != 0)) return;

    // Clearing the flag makes this a one-time start; later edges do not restart the timer.
    if (std::exchange(channel.waiting_for_trigger, false)) {
        log_clock(chips[which], channel);
        start_timer(which, number);
    } else if ((channel.mode & counter_mode) && --channel.down_counter == 0) {
        ctc_zero_count(which * channel_count + number);
    }
}

double ctc_get_period(int which, u32 number) {
    if (!chip_exists(which)) return 0;
    const CtcChannel& channel = chips[which].channels[number % channel_count];
    if (channel.mode & software_reset) return 0;
    if (channel.mode & counter_mode) {
        error_log_printf("CTC %u is CounterMode : Can't calcrate period\n", number % channel_count);
        return 0;
    }
    return prescale_period(chips[which], channel) * channel.time_constant;
}

}  // namespace qova
