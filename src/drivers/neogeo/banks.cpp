// The selections are kept as offsets into the regions, which is also how a save state holds them.
#include "drivers/neogeo/banks.h"

#include <array>

#include "drivers/neogeo/board.h"
#include "machine/regions.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr u32 program_window_size = 0x100000;

// The Z80's windows reach this much of its ROM.
constexpr u32 z80_banked_size = 0x40000;

struct Z80Window {
    int bank;
    u32 size;
    u32 address;  // at power-on, each window shows the ROM at its own address
};

constexpr std::array<Z80Window, 4> z80_windows = {{
    {z80_2k_bank, 0x0800, 0xf000},
    {z80_4k_bank, 0x1000, 0xe000},
    {z80_8k_bank, 0x2000, 0xc000},
    {z80_16k_bank, 0x4000, 0x8000},
}};

struct BankSelections {
    u32 program_offset;
    std::array<u32, z80_windows.size()> z80_offsets;
} banks;

// The Z80's work RAM is memory of its own, not the file's bytes at f800-ffff, which the windows still show.
// As the memory behind a bank that can be written, it is part of the save states.
std::array<u8, 0x800> z80_ram;

// A window that reaches past the end of its region reads zeros there.
void show_region(int bank, int region, u32 offset, u32 size) {
    std::span<u8> rom = get_memory_region(region);
    rom = rom.subspan(std::min<size_t>(offset, rom.size()));
    memory_set_bank(bank, rom.first(std::min<size_t>(size, rom.size())));
}

bool program_is_banked() {
    return get_memory_region_length(REGION_CPU1) > program_window_size;
}

// A program of one megabyte shows in the window as well.
u32 first_program_offset() {
    return program_is_banked() ? program_window_size : 0;
}

void set_program_window(u32 offset) {
    banks.program_offset = offset;
    show_region(program_bank, REGION_CPU1, offset, program_window_size);
}

void set_z80_window(size_t index, u32 offset) {
    const Z80Window& window = z80_windows[index];
    banks.z80_offsets[index] = offset & (z80_banked_size - window.size);
    show_region(window.bank, REGION_CPU2, banks.z80_offsets[index], window.size);
}

void restore_windows() {
    const u32 offset = banks.program_offset;
    const bool valid = offset % program_window_size == 0 && offset >= first_program_offset() &&
                       offset < get_memory_region_length(REGION_CPU1);
    set_program_window(valid ? offset : first_program_offset());
    for (size_t index = 0; index < z80_windows.size(); ++index) {
        set_z80_window(index, banks.z80_offsets[index]);
    }
}

}  // namespace

void neogeo_banks_init() {
    z80_ram.fill(0);
    memory_set_bank(z80_ram_bank, z80_ram);
    set_program_window(first_program_offset());
    for (size_t index = 0; index < z80_windows.size(); ++index) {
        set_z80_window(index, z80_windows[index].address);
    }

    state_save_register_uint32(neogeo_state, 0, "program bank", banks.program_offset);
    state_save_register_uint32(neogeo_state, 0, "z80 banks", banks.z80_offsets);
    state_save_register_func_postload(restore_windows);
}

void neogeo_bankswitch(u32 /*offset*/, u16 data, u16 /*mem_mask*/) {
    if (!program_is_banked()) {
        error_log_printf("warning: bankswitch to %02x but no banks available\n", data);
        return;
    }
    const u32 bank = data & 7;
    u32 start = (bank + 1) * program_window_size;
    if (start >= get_memory_region_length(REGION_CPU1)) {
        error_log_printf("PC %06x: warning: bankswitch to empty bank %02x\n", logged_pc(), bank);
        start = program_window_size;
    }
    set_program_window(start);
}

void neogeo_select_z80_page(int window, u8 page) {
    set_z80_window(window, page * z80_windows[window].size);
}

}  // namespace qova
