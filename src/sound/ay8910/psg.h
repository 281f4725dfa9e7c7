// AY-3-8910 sound generators in a machine: their configuration, and the handlers for a CPU's maps.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "machine/byte_lanes.h"
#include "machine/machine_record.h"

namespace qova {

constexpr int max_psg_chips = 5;

// The arrays have an entry for each chip. Any handler may be null.
struct PsgConfig {
    int num = 0;
    int clock = 0;
    std::array<u32, max_psg_chips> levels{};  // one level word for all three channels
    std::array<ReadHandler8, max_psg_chips> port_a_read{};
    std::array<ReadHandler8, max_psg_chips> port_b_read{};
    std::array<WriteHandler8, max_psg_chips> port_a_write{};
    std::array<WriteHandler8, max_psg_chips> port_b_write{};
};

// The row of sound_chip_table.
int psg_chip_count(const DeclaredSoundChip& declared);
int psg_chip_clock(const DeclaredSoundChip& declared);
[[nodiscard]] bool psg_start(const DeclaredSoundChip& declared);
void psg_stop();  // all of them, also those inside other chips
void psg_reset_all();

// For a chip that has a generator inside it, and resets it itself. Chips are numbered in the order they are
// started; this gives the first of the new ones.
[[nodiscard]] std::optional<int> psg_embedded_start(const PsgConfig& config, std::string_view chip_name);
// Forgets the generators of the latest embedded start, and any started after them, so that the chips
// declared before it keep theirs.
void psg_embedded_stop();

// Writes a register, after rendering what is due.
void psg_embedded_write(int chip, int reg, u8 data);

// An even offset selects a register; an odd one writes to it.
void psg_write(int chip, int offset, u8 data);
u8 psg_read(int chip);

// These go past the register latch, and render nothing first.
void psg_write_register(int chip, int reg, u8 data);
u8 psg_read_register(int chip, int reg);

void psg_reset_chip(int chip);
// The periods follow when their registers are next written.
void psg_set_clock(int chip, int clock);

constexpr int psg_all_channels = -1;
void psg_set_volume(int chip, int channel, int volume);

// On a 16-bit bus, put these through lsb_read<>, msb_write<> and the like.

template <int chip>
u8 psg_read_port(u32 /*offset*/) {
    return psg_read(chip);
}

template <int chip>
void psg_control_port(u32 /*offset*/, u8 data) {
    psg_write(chip, 0, data);
}

template <int chip>
void psg_write_port(u32 /*offset*/, u8 data) {
    psg_write(chip, 1, data);
}

}  // namespace qova
