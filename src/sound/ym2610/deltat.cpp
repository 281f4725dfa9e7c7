// The registers, the decoder and the interpolation of the Delta-T unit.
#include "sound/ym2610/deltat.h"

#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "sound/ym2610/fm_tables.h"

namespace qova {
namespace {

constexpr int control_register = 0;
constexpr int pan_register = 1;
constexpr int start_register = 2;  // these three are pairs, the low byte first
constexpr int end_register = 4;
constexpr int rate_register = 9;
constexpr int volume_register = 11;

constexpr u8 control_start = 0x80;
constexpr u8 control_repeat = 0x10;
constexpr u8 control_reset = 0x01;

constexpr u32 nibble_address_mask = 0x1ffffff;
constexpr i32 max_step_size = 24576;
constexpr int output_shift = 9;

// By nibble: the difference in eighths of the step size, and the next step size in 64ths.
constexpr i32 deltat_decode_b1[16] = {1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15};
constexpr i32 deltat_decode_b2[16] = {57, 57, 57, 57, 77, 102, 128, 153, 57, 57, 57, 57, 77, 102, 128, 153};

// When the rate drops in mid-nibble, the output follows its old slope for too long. This bound, far
// outside what is heard, keeps it from overflowing.
template <class T>
i32 bounded(T level) {
    constexpr T bound = 1 << 29;
    return static_cast<i32>(std::clamp(level, -bound, bound));
}

u16 register_pair(const DeltaTUnit& unit, int reg) {
    return load_le<u16>(&unit.regs[reg]);
}

void update_steps(DeltaTUnit& unit) {
    unit.step = whole_step(unit.delta * unit.freqbase);
    unit.volume_w_step = static_cast<i32>(u64{unit.step} * unit.volume / one_nibble);
}

void rewind(DeltaTUnit& unit) {
    unit.now_addr = unit.start * 2;
    unit.acc = 0;
    unit.adpcmd = deltat_min_step_size;
    unit.next_leveling = 0;
}

bool fit_to_rom(DeltaTUnit& unit) {
    if (unit.memory.empty()) {
        error_log_printf("YM Delta-T ADPCM rom not mapped\n");
        return false;
    }
    if (unit.end >= unit.memory.size()) {
        error_log_printf("YM Delta-T ADPCM end out of range: $%08x\n", unit.end);
        unit.end = static_cast<u32>(unit.memory.size() - 1);
    }
    if (unit.start >= unit.memory.size()) {
        error_log_printf("YM Delta-T ADPCM start out of range: $%08x\n", unit.start);
        return false;
    }
    return true;
}

void write_control(DeltaTUnit& unit, u8 value) {
    if (value & control_start) {
        rewind(unit);
        unit.now_step = 0;
        unit.adpcml = 0;
        const bool playable = fit_to_rom(unit) && unit.step != 0;
        unit.portstate = playable ? value & (control_start | control_repeat) : 0;
    } else if (value & control_reset) {
        unit.portstate = 0;
    }
}

void write_volume(DeltaTUnit& unit, u8 volume) {
    if (const double old = unit.volume; old != 0) {
        unit.adpcml = bounded(unit.adpcml / old * volume);
        unit.resample_step = bounded(unit.resample_step / old * volume);
    }
    unit.volume = volume;
    update_steps(unit);
}

// Gives the level at which the nibble's line begins: nothing at the end of the ROM, and at the end of a
// sample that does not repeat.
std::optional<i32> decode_nibble(DeltaTUnit& unit) {
    if (unit.now_addr == unit.end * 2) {
        if (!(unit.portstate & control_repeat)) return std::nullopt;
        rewind(unit);
    }
    const std::optional<u32> nibble = fetch_nibble(unit.memory, unit.now_addr, unit.now_data);
    if (!nibble) return std::nullopt;
    unit.now_addr = (unit.now_addr + 1) & nibble_address_mask;

    const i32 previous = unit.acc;
    unit.acc = clip_sample(previous + deltat_decode_b1[*nibble] * unit.adpcmd / 8);
    unit.adpcmd =
        std::clamp(unit.adpcmd * deltat_decode_b2[*nibble] / 64, deltat_min_step_size, max_step_size);
    return std::exchange(unit.next_leveling, previous + (unit.acc - previous) / 2);
}

void start_line(DeltaTUnit& unit, i32 from) {
    unit.resample_step = bounded(i64{unit.next_leveling - from} * unit.volume_w_step);

    // The nibble began between two output samples.
    const double lead = static_cast<double>(unit.now_step) / unit.step;
    unit.adpcml = from * unit.volume + static_cast<i32>(lead * unit.resample_step);
}

// Moves the output on by one sample. False when there is nothing more to play.
bool deltat_render_step(DeltaTUnit& unit) {
    if (unit.step == 0) return true;  // the level holds

    std::optional<i32> from;
    for (unit.now_step += unit.step; unit.now_step >= one_nibble; unit.now_step -= one_nibble) {
        from = decode_nibble(unit);
        if (!from) return false;
    }
    if (from) start_line(unit, *from);
    unit.adpcml = bounded(unit.adpcml + unit.resample_step);
    return true;
}

// Takes and gives the unit by value, so that it can stay in registers while the bus is written.
DeltaTUnit play(DeltaTUnit unit, std::span<i32> bus) {
    for (i32& sample : bus) {
        if (!deltat_render_step(unit)) {
            unit.portstate = 0;
            unit.adpcml = 0;
            break;
        }
        sample += unit.adpcml >> output_shift;
    }
    return unit;
}

}  // namespace

void deltat_reset_unit(DeltaTUnit& unit, double freqbase) {
    unit = {
        .memory = unit.memory, .freqbase = freqbase, .regs = unit.regs, .resample_step = unit.resample_step};
}

void deltat_write_register(DeltaTUnit& unit, int reg, u8 value) {
    unit.regs[reg] = value;
    switch (reg) {
    case control_register: write_control(unit, value); break;
    case pan_register: unit.pan = pan_field(value); break;
    case start_register:
    case start_register + 1: unit.start = register_pair(unit, start_register) << 8; break;
    case end_register:
    case end_register + 1: unit.end = register_pair(unit, end_register) << 8 | 0xff; break;
    case rate_register:
    case rate_register + 1:
        unit.delta = register_pair(unit, rate_register);
        update_steps(unit);
        break;
    case volume_register: write_volume(unit, value); break;
    }
}

bool deltat_render(DeltaTUnit& unit, PanBuses& buses) {
    if (unit.portstate == 0) return false;
    unit = play(unit, buses[unit.pan]);
    return unit.portstate == 0;
}

void deltat_restore_after_load(DeltaTUnit& unit) {
    unit.now_step %= one_nibble;
    unit.acc = clip_sample(unit.acc);
    unit.next_leveling = clip_sample(unit.next_leveling);
    unit.adpcmd = std::clamp(unit.adpcmd, deltat_min_step_size, max_step_size);
    unit.adpcml = bounded(unit.adpcml);
    unit.resample_step = bounded(unit.resample_step);
    update_steps(unit);
}

}  // namespace qova
