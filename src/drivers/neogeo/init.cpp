// Power-on and reset, and the few things that differ from one cartridge to the next.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "base/bits.h"
#include "drivers/neogeo/backup_ram.h"
#include "drivers/neogeo/banks.h"
#include "drivers/neogeo/bios.h"
#include "drivers/neogeo/board.h"
#include "drivers/neogeo/clock.h"
#include "drivers/neogeo/controls.h"
#include "drivers/neogeo/interrupts.h"
#include "drivers/neogeo/memory_card.h"
#include "drivers/neogeo/neogeo.h"
#include "drivers/neogeo/sound_link.h"
#include "drivers/neogeo/sprites.h"
#include "input/port_values.h"
#include "machine/machine.h"
#include "machine/regions.h"

namespace qova {
namespace {

constexpr u32 work_ram_address = 0x100000;

// As the memory behind a bank that can be written, it is part of the save states.
alignas(u32) std::array<u8, 0x10000> neogeo_work_ram;

// The word of backup RAM in which these cartridges must not be able to store a 1.
std::optional<u32> sram_guard_word(std::string_view set) {
    constexpr std::string_view guarded_sets[] = {
        "fatfury3", "samsho3",  "samsho4",  "aof3",  "rbff1",  "rbffspec", "kof95",
        "kof96",    "kof97",    "kof98",    "kof99", "kof99n", "kof99p",   "kof2000",
        "kizuna",   "lastblad", "lastbld2", "rbff2", "mslug2", "garoup",
    };
    if (std::ranges::count(guarded_sets, set) > 0) return 128;
    if (set == "pulstar") return 429;
    return std::nullopt;
}

// Without the Z80 running, popbounc would wait for ever at this instruction for the word to become 0.
constexpr u32 popbounc_wait_pc = 0x6b10;
constexpr u32 popbounc_wait_address = 0x104fbc;

u16 popbounc_patch_read(u32 /*offset*/, u16 /*mem_mask*/) {
    if (activecpu_get_reg(REG_PC) == popbounc_wait_pc) return 0;
    return load<u16>(&neogeo_work_ram[popbounc_wait_address - work_ram_address]);
}

constexpr int zedblade_scanline_lead = 18;

void neogeo_game_patches() {
    const std::string_view set = Machine->game_record->short_name;
    if (set == "popbounc" && Machine->sample_rate == 0) {
        install_mem_read16_handler(neogeo_main_cpu, popbounc_wait_address, popbounc_wait_address + 1,
                                   popbounc_patch_read);
    }
    neogeo_sram_init(sram_guard_word(set));
    neogeo_interrupts_init(set == "zedblade" ? zedblade_scanline_lead : 0);
}

}  // namespace

void neogeo_driver_init() {
    convert_sprite_rom(get_memory_region(REGION_GFX2));
    neogeo_sound_link_init();
    memory_set_bank(work_ram_bank, neogeo_work_ram);
    neogeo_banks_init();
    neogeo_memcard_init();
    neogeo_clock_init();
    const bool alt_bios = neogeo_bios_init();
    neogeo_controls_init(alt_bios);
    neogeo_game_patches();
}

void neogeo_machine_reset() {
    neogeo_work_ram.fill(0);
    neogeo_bios_set_territory(read_input_port(territory_port));
    neogeo_bios_set_boot(std::exchange(neogeo_memcard_manager_request, false));
    neogeo_clock_load();
}

}  // namespace qova
