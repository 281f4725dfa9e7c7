// What the files of the Neo-Geo driver have in common.
#pragma once

#include "base/log.h"
#include "cpu/cpuintrf.h"

namespace qova {

constexpr int neogeo_main_cpu = 0;
constexpr int neogeo_sound_cpu = 1;

// The memory banks.
constexpr int work_ram_bank = 1;
constexpr int z80_ram_bank = 2;
constexpr int bios_bank = 3;
constexpr int program_bank = 4;
constexpr int z80_16k_bank = 5;
constexpr int z80_8k_bank = 6;
constexpr int z80_4k_bank = 7;
constexpr int z80_2k_bank = 8;

// The graphics element sets.
constexpr int cartridge_fix_gfx = 0;
constexpr int board_fix_gfx = 1;
constexpr int sprite_gfx = 2;

constexpr int neogeo_lines_per_frame = 262;

// The module that the driver's state is saved under.
constexpr const char* neogeo_state = "neogeo";

// For the log. Hot handlers use it too, so the register is read only while the log is on.
inline u32 logged_pc() {
    return error_log_enabled() ? activecpu_get_reg(REG_PC) : 0;
}

}  // namespace qova
