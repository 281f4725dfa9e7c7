// The registers and the decoder of the ADPCM-A unit.
#include "sound/ym2610/adpcma.h"

#include "base/bits.h"
#include "base/log.h"
#include "sound/ym2610/fm_tables.h"

namespace qova {
namespace {

// Turns register writes into channel state, and plays the keyed channels into the buses that their
// pan selects. A key-on rewinds a channel to its start address; rendering then steps through the
// ROM nibble by nibble, looks up each one in a table made at compile time, and scales the decoded
// value by a cached multiplier and shift. These two depend on both the total and the channel
// level, so a write to either recomputes them. adpcma_reset must set the step before anything is
// rendered.
constexpr int key_register = 0x00;
constexpr int total_level_register = 0x01;

// The channel registers, each the first of six.
constexpr int pan_level = 0x08;
constexpr int start_low = 0x10;
constexpr int start_high = 0x18;
constexpr int end_low = 0x20;
constexpr int end_high = 0x28;

constexpr int max_attenuation = 63;
constexpr int sample_bits = 12;

// The end is recognised by its place within a megabyte alone.
constexpr u32 end_comparison_mask = 0x1fffff;

constexpr std::array<i32, 49> adpcma_step_table = {
    16,  17,  19,  21,  23,  25,  28,  31,  34,  37,  41,   45,   50,   55,   60,   66,  73,
    80,  88,  97,  107, 118, 130, 143, 157, 173, 190, 209,  230,  253,  279,  307,  337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552,
};
// Added to a step index that is kept times 16, so -16 goes back one row of the step table and 144
// goes on nine.
constexpr i32 adpcma_index_adjust[8] = {-16, -16, -16, -16, 32, 80, 112, 144};
constexpr i32 max_step_index = 16 * (adpcma_step_table.size() - 1);

struct DecoderMove {
    i16 difference;
    i16 step_index;
};

// By step index plus nibble.
constexpr auto adpcma_decode_table = [] {
    // For example, entry 43 is step index 32 plus nibble 11. The step is 19 and the magnitude 3,
    // so the difference is 19 * 7 / 8 = 16, negated because bit 3 is set, and the next step index
    // is 32 - 16 = 16.
    std::array<DecoderMove, 16 * adpcma_step_table.size()> table{};
    for (int i = 0; i < std::ssize(table); ++i) {
        const int magnitude = i & 7;
        const int difference = adpcma_step_table[i / 16] * (2 * magnitude + 1) / 8;
        const int next = std::clamp(i / 16 * 16 + adpcma_index_adjust[magnitude], 0, max_step_index);
        table[i] = {static_cast<i16>(bit(i, 3) ? -difference : difference), static_cast<i16>(next)};
    }
    return table;
}();

void update_output(AdpcmAChannel& channel) {
    channel.out = ((channel.vol_mul * channel.acc) >> channel.vol_shift) & ~3;
}

// About 0.75 dB a step: eight steps halve the output.
void update_level(const AdpcmAUnit& unit, AdpcmAChannel& channel) {
    const int attenuation = unit.adpcm_tl + channel.il;
    const bool silent = attenuation >= max_attenuation;
    // An attenuation of 2 multiplies by 13 and shifts by 1; one of 10 multiplies by 13 and shifts
    // by 2, which is half as loud.
    channel.vol_mul = silent ? 0 : 15 - attenuation % 8;
    channel.vol_shift = silent ? 0 : attenuation / 8 + 1;
    update_output(channel);
}

bool can_start(SampleRom rom, const AdpcmAChannel& channel) {
    if (rom.empty()) {
        error_log_printf("YM2610: ADPCM-A rom not mapped\n");
        return false;
    }
    // Only logged, since playing also stops at the end of the ROM. A start out of range does
    // prevent the key-on.
    if (channel.end >= rom.size()) error_log_printf("YM2610: ADPCM-A end out of range: $%08x\n", channel.end);
    if (channel.start >= rom.size()) {
        error_log_printf("YM2610: ADPCM-A start out of range: $%08x\n", channel.start);
        return false;
    }
    return true;
}

// Also restarts a channel that is already playing, or silences it if it cannot start. The level is
// left as it was.
void key_on(SampleRom rom, AdpcmAChannel& channel) {
    channel.now_addr = channel.start * 2;
    channel.now_step = 0;
    channel.acc = 0;
    channel.step_index = 0;
    channel.out = 0;
    channel.flag = can_start(rom, channel);
}

void write_keys(AdpcmAUnit& unit, u8 value) {
    // Bit 7 turns the key-on into a stop: 0x05 starts channels 0 and 2, and 0x85 stops them.
    // Channels whose bit is clear are not touched.
    const bool dump = bit(value, 7);
    for (int number = 0; number < std::ssize(unit.channels); ++number) {
        if (!bit(value, number)) continue;
        if (dump) {
            unit.channels[number].flag = false;
        } else {
            key_on(unit.pcm_rom, unit.channels[number]);
        }
    }
}

void write_channel_register(AdpcmAUnit& unit, int group, int number, u8 value) {
    AdpcmAChannel& channel = unit.channels[number];
    const auto address = [&](int high, int low) -> u32 {
        // The registers hold bits 8 to 23. A high byte of 0x12 and a low byte of 0x34 give the
        // start 0x123400, or the end 0x1234ff.
        return unit.adpcm_regs[high + number] << 16 | unit.adpcm_regs[low + number] << 8;
    };
    switch (group) {
    case pan_level:
        channel.il = 31 - bits(value, 0, 5);
        channel.pan = pan_field(value);
        update_level(unit, channel);
        break;
    case start_low:
    // A new start waits for the next key-on, but a new end counts from the next nibble, even while
    // the channel plays.
    case start_high: channel.start = address(start_high, start_low); break;
    case end_low:
    case end_high: channel.end = address(end_high, end_low) | 0xff; break;
    }
}

// False at the end of the sample or of the ROM.
inline bool decode_nibble(AdpcmAChannel& channel, SampleRom rom) {
    // Tests for equality before the fetch, so the nibble at `end * 2` is not played: from start 0
    // to end 0xff, 510 nibbles are.
    if (((channel.now_addr ^ channel.end * 2) & end_comparison_mask) == 0) return false;
    const std::optional<u32> nibble = fetch_nibble(rom, channel.now_addr, channel.now_data);
    if (!nibble) return false;
    ++channel.now_addr;

    const DecoderMove move = adpcma_decode_table[channel.step_index + *nibble];
    channel.acc = sign_extend(channel.acc + move.difference, sample_bits);  // it wraps, and does not saturate
    channel.step_index = move.step_index;
    return true;
}

// Takes and gives the channel by value, so that it can stay in registers while the bus is written.
AdpcmAChannel play(AdpcmAChannel channel, SampleRom rom, u32 step, std::span<i32> bus) {
    for (i32& sample : bus) {
        // Decodes as many nibbles as the step has passed, perhaps none, in which case the last
        // output is held. A step of half a nibble decodes one at every second sample.
        for (channel.now_step += step; channel.now_step >= one_nibble; channel.now_step -= one_nibble) {
            if (!decode_nibble(channel, rom)) {
                channel.flag = false;
                return channel;
            }
            update_output(channel);
        }
        sample += channel.out;
    }
    return channel;
}

}  // namespace

void adpcma_reset(AdpcmAUnit& unit, double freqbase) {
    // A nibble lasts three of the chip's own samples.
    unit.step = whole_step(static_cast<float>(freqbase) * double{one_nibble} / 3);
    unit.adpcm_tl = max_attenuation;
    // Stops the channel and clears its addresses, but keeps its own attenuation. The copies in
    // `adpcm_regs` stay too, so a later write to one half of an address joins the old other half.
    for (AdpcmAChannel& channel : unit.channels) channel = {.il = channel.il};
}

void adpcma_write(AdpcmAUnit& unit, int reg, u8 value) {
    // Stored first, because the addresses are put together from the stored registers. `reg` must
    // be below adpcma_register_count.
    unit.adpcm_regs[reg] = value;
    if (reg == key_register) {
        write_keys(unit, value);
    } else if (reg == total_level_register) {
        unit.adpcm_tl = max_attenuation - bits(value, 0, 6);
        for (AdpcmAChannel& channel : unit.channels) update_level(unit, channel);
    } else if (reg % 8 < std::ssize(unit.channels)) {
        write_channel_register(unit, reg - reg % 8, reg % 8, value);
    }
}

u8 adpcma_render(AdpcmAUnit& unit, PanBuses& buses) {
    u8 ended = 0;
    for (size_t number = 0; number < unit.channels.size(); ++number) {
        AdpcmAChannel& channel = unit.channels[number];
        // Stopped channels are skipped, so a channel is reported as ended only by the call in
        // which it ran out.
        if (!channel.flag) continue;
        channel = play(channel, unit.pcm_rom, unit.step, buses[channel.pan]);
        if (!channel.flag) ended |= 1 << number;
    }
    return ended;
}

void adpcma_restore_after_load(AdpcmAUnit& unit) {
    for (AdpcmAChannel& channel : unit.channels) {
        channel.now_step %= one_nibble;
        channel.acc = sign_extend(channel.acc, sample_bits);
        // Keeps the table lookup in bounds: at most 768 plus a nibble of 15 gives 783, the last
        // entry.
        channel.step_index = std::clamp(channel.step_index, 0, max_step_index);
        update_level(unit, channel);
    }
}

}  // namespace qova
