// YM2610 chips in a machine: their configuration, and the handlers for a CPU's maps.
#pragma once

#include <array>

#include "sound/ay8910/psg.h"
#include "sound/mixer.h"

namespace qova {

constexpr int max_ym2610_chips = 2;

// The arrays have an entry for each chip.
struct Ym2610Config {
    PsgConfig ssg;  // the number of chips and their clock, and the levels and ports of their SSG parts
    std::array<void (*)(bool asserted), max_ym2610_chips> irq_handlers{};
    std::array<int, max_ym2610_chips> deltat_region{};
    std::array<int, max_ym2610_chips> adpcma_region{};
    std::array<u32, max_ym2610_chips> fm_levels{};  // made by stereo_level_words()
};

// The row of sound_chip_table.
int ym2610_chip_count(const DeclaredSoundChip& declared);
int ym2610_chip_clock(const DeclaredSoundChip& declared);
[[nodiscard]] bool ym2610_sound_start(const DeclaredSoundChip& declared);
void ym2610_sound_stop();
void ym2610_sound_reset();

u8 ym2610_read_port(int chip, int port);
void ym2610_write_port(int chip, int port, u8 data);

// A handler that is called without a chip's number is chip 0's. Offsets are ignored. On a 16-bit bus, put
// them through lsb_read<> and lsb_write<>.

template <int chip = 0>
u8 ym2610_read_status_a(u32 /*offset*/) {
    return ym2610_read_port(chip, 0);
}

template <int chip = 0>
u8 ym2610_read_data(u32 /*offset*/) {
    return ym2610_read_port(chip, 1);
}

template <int chip = 0>
u8 ym2610_read_status_b(u32 /*offset*/) {
    return ym2610_read_port(chip, 2);
}

template <int chip = 0>
void ym2610_write_address_a(u32 /*offset*/, u8 data) {
    ym2610_write_port(chip, 0, data);
}

template <int chip = 0>
void ym2610_write_data_a(u32 /*offset*/, u8 data) {
    ym2610_write_port(chip, 1, data);
}

template <int chip = 0>
void ym2610_write_address_b(u32 /*offset*/, u8 data) {
    ym2610_write_port(chip, 2, data);
}

template <int chip = 0>
void ym2610_write_data_b(u32 /*offset*/, u8 data) {
    ym2610_write_port(chip, 3, data);
}

}  // namespace qova
