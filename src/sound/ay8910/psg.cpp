// Ties AY-3-8910 generators to their streams, their I/O ports and the save states.
#include "sound/ay8910/psg.h"

#include <algorithm>
#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "cpu/cpuintrf.h"
#include "machine/machine.h"
#include "sound/ay8910/psg_chip.h"
#include "sound/mixer.h"
#include "sound/sndintrf.h"
#include "sound/streams.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr int port_count = 2;
// The level a port set as input presents to its write handler, whatever its register holds.
constexpr u8 floating_port = 0xff;

struct Psg {
    // Its registers hold the truth about ports too: registers 14 and 15 keep the port values, and
    // the enable register their directions.
    PsgChip chip;
    u8 register_latch = 0;
    // The first of three consecutive stream channels, one for each tone channel.
    int stream_channel = 0;
    bool embedded = false;
    std::array<ReadHandler8, port_count> port_read{};
    std::array<WriteHandler8, port_count> port_write{};
};

// The first `psg_count` entries are in use. A chip's number is its index here, and also serves as
// the parameter of its stream and the instance of its saved state.
struct Generators {
    std::array<Psg, max_psg_chips> psg_chips;
    int psg_count = 0;
    int psg_base = 0;  // the first chip of the latest embedded start
};

Generators state;

std::span<Psg> started_chips() {
    return std::span(state.psg_chips).first(state.psg_count);
}

// The I/O ports

bool is_output(u8 enable, int port) {
    // Bit 6 gives the direction of port A and bit 7 that of port B; a set bit means output.
    return bit(enable, 6 + port);
}

bool is_output(const Psg& psg, int port) {
    return is_output(psg.chip.regs[psg_enable_register], port);
}

void drive_port(const Psg& psg, int port) {
    const u8 level = is_output(psg, port) ? psg.chip.regs[psg_first_port_register + port] : floating_port;
    if (psg.port_write[port]) psg.port_write[port](0, level);
}

void drive_both_ports(const Psg& psg) {
    for (int port = 0; port < port_count; ++port) drive_port(psg, port);
}

void write_port(int chip, int port, u8 data) {
    const Psg& psg = state.psg_chips[chip];
    // The caller has already stored the value in the register, so it isn't lost: it goes out once
    // the enable register turns the port to output.
    if (!is_output(psg, port)) {
        error_log_printf("warning: write to 8910 #%d Port %c set as input - ignored\n", chip, 'A' + port);
    } else if (!psg.port_write[port]) {
        error_log_printf("PC %04x: warning - write %02x to 8910 #%d Port %c\n", activecpu_get_reg(REG_PC),
                         data, chip, 'A' + port);
    } else {
        drive_port(psg, port);
    }
}

void sample_port(int chip, int port) {
    Psg& psg = state.psg_chips[chip];
    if (is_output(psg, port)) {
        error_log_printf("warning: read from 8910 #%d Port %c set as output\n", chip, 'A' + port);
    }
    if (psg.port_read[port]) {
        // The register doubles as the input latch, from which psg_read_register then takes its
        // result. Without a handler it keeps its last value.
        psg.chip.regs[psg_first_port_register + port] = psg.port_read[port](0);
    } else {
        error_log_printf("PC %04x: warning - read 8910 #%d Port %c\n", activecpu_get_reg(REG_PC), chip,
                         'A' + port);
    }
}

// Save states

void register_state(Psg& psg, int instance) {
    constexpr std::string_view module = "AY8910";
    PsgChip& chip = psg.chip;
    // The periods aren't saved, since psg_chip_restore_after_load works them out from the
    // registers.
    state_save_register_uint8(module, instance, "register latch", psg.register_latch);
    state_save_register_uint8(module, instance, "regs", chip.regs);
    for (int channel = 0; channel < psg_channels; ++channel) {
        PsgTone& tone = chip.tones[channel];
        const int letter = 'A' + channel;
        state_save_register_int32(module, instance, string_printf("count %c", letter), tone.count);
        state_save_register_int32(module, instance, string_printf("output %c", letter), tone.output);
    }
    state_save_register_int32(module, instance, "noise count", chip.noise.count);
    state_save_register_int32(module, instance, "noise output", chip.noise.output);
    state_save_register_uint32(module, instance, "noise register", chip.noise.rng);
    state_save_register_int32(module, instance, "envelope count", chip.envelope.count);
    state_save_register_int32(module, instance, "envelope step", chip.envelope.count_env);
    state_save_register_uint8(module, instance, "envelope attack", chip.envelope.attack);
    state_save_register_bool(module, instance, "envelope holding", chip.envelope.holding);
}

void catch_up_before_save() {
    // Rendering moves counters and outputs on, so it has to reach the present before they are
    // saved.
    for (const Psg& psg : started_chips()) sound_stream_catch_up(psg.stream_channel, 0);
}

void restore_after_load() {
    for (Psg& psg : started_chips()) {
        // Brings a loaded latch back to 0 to 15, as psg_write does: 18 becomes 2.
        psg.register_latch %= psg_register_count;
        psg_chip_restore_after_load(psg.chip);
        // Loading the registers calls no handler, so what hangs on the ports is told its levels
        // here.
        drive_both_ports(psg);
    }
}

// Starting

void psg_stream_render(int chip, std::span<const std::span<i16>> buffers) {
    psg_chip_render(state.psg_chips[chip].chip, buffers);
}

// `index` is the chip's place in the configuration.
bool start_chip(const PsgConfig& config, int index, const std::string& chip_name, bool embedded) {
    std::array<StreamOutput, psg_channels> outputs;
    for (int channel = 0; channel < psg_channels; ++channel) {
        outputs[channel] = {.name = string_printf("%s #%d Ch %c", chip_name.c_str(), index, 'A' + channel),
                            .level_word = config.levels[index]};
    }
    // Differs from `index` when other chips were started before: with two already there, the first
    // of a new configuration has index 0 and number 2.
    const int number = state.psg_count;
    const std::optional<int> stream =
        sound_stream_open_multi(outputs, Machine->sample_rate, number, psg_stream_render);
    // The count hasn't been raised yet, so a chip without a stream doesn't become a started one.
    if (!stream) return false;

    Psg& psg = state.psg_chips[state.psg_count++];
    psg = {.stream_channel = *stream,
           .embedded = embedded,
           .port_read = {config.port_a_read[index], config.port_b_read[index]},
           .port_write = {config.port_a_write[index], config.port_b_write[index]}};
    // The clock comes before the reset, because the reset writes the registers and their periods
    // are worked out from the clock's step.
    psg_set_clock(number, config.clock);
    psg_chip_reset(psg.chip);

    register_state(psg, number);
    // Both callbacks go through all started chips, so they are registered with the first one only.
    if (number == 0) {
        state_save_register_func_presave(catch_up_before_save);
        state_save_register_func_postload(restore_after_load);
    }
    return true;
}

std::optional<int> start_chips(const PsgConfig& config, std::string_view chip_name, bool embedded) {
    const int first = state.psg_count;
    // Checked before the first start, so a configuration that doesn't fit starts nothing: with
    // four chips running, two more would make six.
    if (first + config.num > max_psg_chips) return std::nullopt;
    for (int index = 0; index < config.num; ++index) {
        if (!start_chip(config, index, std::string(chip_name), embedded)) return std::nullopt;
    }
    return first;
}

const PsgConfig& config_of(const DeclaredSoundChip& declared) {
    // The cast is unchecked: the declaration's interface must point to a PsgConfig.
    return *static_cast<const PsgConfig*>(declared.sound_interface);
}

}  // namespace

int psg_chip_count(const DeclaredSoundChip& declared) {
    return config_of(declared).num;
}

int psg_chip_clock(const DeclaredSoundChip& declared) {
    return config_of(declared).clock;
}

bool psg_start(const DeclaredSoundChip& declared) {
    return start_chips(config_of(declared), sound_chip_name(declared), false).has_value();
}

std::optional<int> psg_embedded_start(const PsgConfig& config, std::string_view chip_name) {
    // Noted before the count grows, so that psg_embedded_stop can return to it: with two chips
    // declared earlier and one embedded, the count goes from 2 to 3 and back to 2.
    state.psg_base = state.psg_count;
    return start_chips(config, chip_name, true);
}

void psg_embedded_stop() {
    state.psg_count = std::min(state.psg_count, state.psg_base);
    state.psg_base = 0;
}

void psg_stop() {
    state = {};
}

void psg_reset_all() {
    for (int chip = 0; chip < state.psg_count; ++chip) {
        if (!state.psg_chips[chip].embedded) psg_reset_chip(chip);
    }
}

void psg_reset_chip(int chip) {
    Psg& psg = state.psg_chips[chip];
    psg.register_latch = 0;
    psg_chip_reset(psg.chip);
    // The reset clears the enable register but not the port registers. Both ports are now inputs,
    // so their handlers get 0xff.
    drive_both_ports(psg);
}

void psg_set_clock(int chip, int clock) {
    // At a clock of 1500000 and 48000 samples a second, eight clocks last 48000 * 32768 * 8 /
    // 1500000 = 8388 units of 1/32768 sample.
    psg_chip_set_clock(state.psg_chips[chip].chip, clock, Machine->sample_rate);
}

void psg_set_volume(int chip, int channel, int volume) {
    for (int each = 0; each < psg_channels; ++each) {
        if (channel == each || channel == psg_all_channels) {
            mix_set_channel_volume(state.psg_chips[chip].stream_channel + each, volume);
        }
    }
}

void psg_write(int chip, int offset, u8 data) {
    u8& latch = state.psg_chips[chip].register_latch;
    if (offset & 1) {
        psg_embedded_write(chip, latch, data);
    } else {
        // Only the low four bits count, so 0x1e selects register 14.
        latch = data % psg_register_count;
    }
}

u8 psg_read(int chip) {
    return psg_read_register(chip, state.psg_chips[chip].register_latch);
}

void psg_embedded_write(int chip, int reg, u8 data) {
    // Any write to the shape restarts the envelope.
    const Psg& psg = state.psg_chips[chip];
    // What is due must be rendered with the old value, or the change would be heard too early.
    // Writing an unchanged value needs no rendering, nor does a port register, which makes no
    // sound. The comparison is with the masked register, so 0xff written repeatedly to register 1,
    // which holds 0x0f, renders each time.
    if (reg == psg_shape_register || (reg < psg_shape_register && data != psg.chip.regs[reg])) {
        sound_stream_catch_up(psg.stream_channel, 0);
    }
    psg_write_register(chip, reg, data);
}

void psg_write_register(int chip, int reg, u8 data) {
    if (reg >= psg_register_count) return;
    Psg& psg = state.psg_chips[chip];
    // Taken before the write replaces it, to tell below which directions change.
    const u8 last_enable = psg.chip.regs[psg_enable_register];
    psg_chip_write(psg.chip, reg, data);

    if (reg >= psg_first_port_register) {
        write_port(chip, reg - psg_first_port_register, data);
    } else if (reg == psg_enable_register) {
        for (int port = 0; port < port_count; ++port) {
            // Only a port whose direction changes is driven. Going from 0x3f to 0x7f makes port A
            // an output and sends out register 14, while port B's handler isn't called.
            if (is_output(data, port) != is_output(last_enable, port)) drive_port(psg, port);
        }
    }
}

u8 psg_read_register(int chip, int reg) {
    if (reg >= psg_register_count) return 0;
    // Sampling must come first, as it refreshes the register returned below.
    if (reg >= psg_first_port_register) sample_port(chip, reg - psg_first_port_register);
    return state.psg_chips[chip].chip.regs[reg];
}

}  // namespace qova
