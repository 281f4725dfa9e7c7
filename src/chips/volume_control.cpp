// The volume controller's gains are kept as steps of 0.5 dB below full level.
#include "chips/volume_control.h"

#include <array>
#include <numbers>
#include <utility>

#include "chips/chip_number.h"

namespace qova {
namespace {

// Turns control words and attenuations into a gain for each channel, held as an index into two
// tables built at compile time, one in decibels and one in percent. A write or a change of the
// reset line updates the registers, and update_outputs() then reports the channels whose gain
// moved. volctl_start() has to come first, as it supplies the gain_changed function that is called
// without a test.
constexpr int channel_count = 4;

// The control word, above the channel's number.
constexpr u8 control_enabled = 0x04;
constexpr u8 control_full_level = 0x08;
constexpr u8 control_minus_32_db = 0x10;
constexpr u8 control_bits = 0x1f;

// Both the mask of the six attenuation bits and their loudest value, since the scale runs upwards
// to full level.
constexpr u8 no_attenuation = 0x3f;
constexpr int index_minus_32_db = 64;
constexpr int index_mute = 65;
constexpr int gain_steps = index_mute + 1;
// 100 times 10 to the -12.8 is far below 1, so the percent table holds 0 for the mute.
constexpr float mute_db = -256;

// 10 to the power of an exponent that is not positive: the whole part by division, so that whole decades
// come out exact, and the fraction by the exponential series.
constexpr double power_of_ten(double exponent) {
    int whole = static_cast<int>(exponent);
    // The cast cuts towards zero, so -0.3 gives 0 and has to go down to -1. That leaves a fraction
    // of 0.7, and the series never sees a negative one.
    if (whole > exponent) --whole;
    const double x = (exponent - whole) * std::numbers::ln10;
    double term = 1;
    double sum = 1;
    // `x` stays below ln 10, about 2.3, where the terms have shrunk past a double's precision well
    // before the fortieth.
    for (int n = 1; n < 40; ++n) {
        term *= x / n;
        sum += term;
    }
    for (; whole < 0; ++whole) sum /= 10;
    return sum;
}

// Steps of 0.5 dB down to -31.5 dB, then the fixed -32 dB and the mute.
constexpr std::array<float, gain_steps> volctl_gain_db_table = [] {
    std::array<float, gain_steps> table{};
    for (int index = 0; index < index_minus_32_db; ++index) table[index] = -0.5F * static_cast<float>(index);
    table[index_minus_32_db] = -32;
    table[index_mute] = mute_db;
    return table;
}();

constexpr std::array<int, gain_steps> volctl_gain_percent_table = [] {
    std::array<int, gain_steps> table{};
    for (int index = 0; index < gain_steps; ++index) {
        // Cut, not rounded: -6 dB is 50.1 and gives 50. At -20 dB the result must be exactly 10,
        // since anything just below would be cut to 9.
        table[index] = static_cast<int>(100 * power_of_ten(volctl_gain_db_table[index] / 20.0));
    }
    return table;
}();

struct VolctlChannel {
    u8 control = 0;
    u8 attenuation = 0;
    // The gain last reported, which update_outputs() compares with the new one.
    int gain_index = 0;
};

struct VolctlChip {
    VolctlInterface intf;
    std::array<VolctlChannel, channel_count> channels;
    int selected_channel = 0;
    bool reset_comp = false;
};

std::array<VolctlChip, max_volctl_chips> chips;

bool chip_exists(int which) {
    return chip_number_in_range("volume controller", which, max_volctl_chips);
}

int gain_index_of(int which, int channel) {
    if (!chip_exists(which) || !chip_number_in_range("volume controller channel", channel, channel_count)) {
        // A bad number counts as muted, so callers can use the result as a table index without a
        // test.
        return index_mute;
    }
    return chips[which].channels[channel].gain_index;
}

// The order sets the priority: disabled beats -32 dB, which beats full level, which beats the
// attenuation. An attenuation of 0x33 gives 63 - 51 = 12, or -6 dB.
int gain_index_of(const VolctlChannel& channel) {
    if (!(channel.control & control_enabled)) return index_mute;
    if (channel.control & control_minus_32_db) return index_minus_32_db;
    if (channel.control & control_full_level) return 0;
    return no_attenuation - channel.attenuation;
}

void update_outputs(int which) {
    VolctlChip& chip = chips[which];
    for (int number = 0; number < channel_count; ++number) {
        VolctlChannel& channel = chip.channels[number];
        const int index = gain_index_of(channel);
        // The new index is stored before the call, so a handler that asks for the gain gets the
        // new one.
        if (std::exchange(channel.gain_index, index) == index) continue;
        chip.intf.gain_changed(number, volctl_gain_percent_table[index]);
    }
}

}  // namespace

void volctl_start(int which, const VolctlInterface& intf) {
    if (!chip_exists(which)) return;
    chips[which].intf = intf;
    // The low level loads the defaults and the high one lets writes in. On a first start the gains
    // are already at index 0, so nothing is reported.
    volctl_reset_comp(which, false);
    volctl_reset_comp(which, true);
}

void volctl_reset_comp(int which, bool level) {
    if (!chip_exists(which)) return;
    VolctlChip& chip = chips[which];
    chip.reset_comp = level;
    if (!level) {
        // Each channel at full level, with its own number.
        for (int number = 0; number < channel_count; ++number) {
            chip.channels[number].control = static_cast<u8>(control_enabled | number);
            chip.channels[number].attenuation = no_attenuation;
        }
    }
    update_outputs(which);
}

void volctl_write(int which, u8 data, bool select) {
    if (!chip_exists(which)) return;
    VolctlChip& chip = chips[which];
    // Writes have no effect while the reset line is low.
    if (!chip.reset_comp) return;
    if (select) {
        // The choice lasts until the next select. Selecting with 0x06 enables channel 2, and a
        // following 0x33 without select sets it to 50 percent.
        chip.selected_channel = data % channel_count;
        chip.channels[chip.selected_channel].control = data & control_bits;
    } else {
        chip.channels[chip.selected_channel].attenuation = data & no_attenuation;
    }
    update_outputs(which);
}

float volctl_gain_db(int which, int channel) {
    return volctl_gain_db_table[gain_index_of(which, channel)];
}

int volctl_gain_percent(int which, int channel) {
    return volctl_gain_percent_table[gain_index_of(which, channel)];
}

}  // namespace qova
