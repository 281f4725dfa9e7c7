// The Z80's side of the board on its own: its RAM, and the four windows into a sound ROM of 128 KB.
#include <gtest/gtest.h>

#include <random>

#include "cpu/cpuintrf.h"
#include "drivers/neogeo/banks.h"
#include "drivers/neogeo/board.h"
#include "drivers/neogeo/neogeo.h"
#include "machine/regions.h"
#include "support/bare_machine.h"
#include "support/saved_state.h"

namespace qova {
namespace {

// Reads the sound ROM and the RAM through the Z80's own memory map, on a machine that has little
// else of the board. The fixture fills the ROM with random bytes, keeps a copy in file, and starts
// the machine with the driver's bank setup. The tests then write a pattern to the RAM and check
// the windows against the copy, or the RAM against the pattern after a saved state is loaded.
constexpr u32 sound_rom_size = 0x20000;
constexpr u32 ram_start = 0xf800;
constexpr u32 ram_size = 0x800;

// Each window by its size and address; window 0 is the smallest.
struct Window {
    u32 size;
    u32 address;
};
// The index in this table is the window number given to neogeo_select_z80_page, so the order
// matters. Together the windows fill 0x8000 to 0xf7ff, right up to the RAM.
constexpr Window windows[] = {{0x0800, 0xf000}, {0x1000, 0xe000}, {0x2000, 0xc000}, {0x4000, 0x8000}};

class SoundBanks : public testing::Test {
protected:
    SoundBanks() {
        // The main CPU only has to be there, for the Z80 to be the second.
        static constexpr MemoryReadRange idle_reads[] = {{0x0000, 0xffff, HANDLER_RAM}};
        static constexpr MemoryWriteRange idle_writes[] = {{0x0000, 0xffff, HANDLER_RAM}};
        machine.board.cpu[neogeo_main_cpu] = {CPU_Z80, 4'000'000, idle_reads, idle_writes};
        machine.board.cpu[neogeo_sound_cpu] = neogeo_machine.cpu[neogeo_sound_cpu];
        machine.add_region(REGION_CPU1, 0x10000);

        std::span<u8> rom = machine.add_region(REGION_CPU2, sound_rom_size);
        std::mt19937 random(18);
        for (u8& byte : rom) byte = static_cast<u8>(random());
        // The copy is taken before the machine starts, so it shows the ROM as it was before the
        // bank setup ran.
        file.assign(rom.begin(), rom.end());

        machine.game.driver_init = neogeo_banks_init;
        machine.start();
    }

    static u8 z80_read(u32 address) { return cpunum_read_byte(neogeo_sound_cpu, address); }
    static void z80_write(u32 address, u8 value) { cpunum_write_byte(neogeo_sound_cpu, address, value); }

    // What the Z80 wrote at each address of its RAM.
    static u8 written_at(u32 address) { return static_cast<u8>(address * 3 + 1); }

    void write_ram() {
        for (u32 address = ram_start; address < ram_start + ram_size; ++address) {
            z80_write(address, written_at(address));
        }
    }

    void expect_ram_as_written() {
        for (u32 address = ram_start; address < ram_start + ram_size; ++address) {
            ASSERT_EQ(z80_read(address), written_at(address)) << std::hex << address;
        }
    }

    BareMachine machine;
    Bytes file;
};

TEST_F(SoundBanks, EveryWindowShowsTheFileAndNotTheRam) {
    write_ram();
    expect_ram_as_written();
    // The first offset equals the RAM's own address, where RAM and ROM could be mixed up. The
    // second is the last 2 KB of the file.
    for (const u32 offset : {ram_start, sound_rom_size - ram_size}) {
        for (int index = 0; index < std::ssize(windows); ++index) {
            const auto [size, address] = windows[index];
            neogeo_select_z80_page(index, static_cast<u8>(offset / size));
            // For offset 0xf800 the 16 KB window selects page 3 and shows the bytes from 0x8000 +
            // 0x3800 = 0xb800. The 2 KB never cross a window's end, as they are aligned and no
            // window is smaller.
            const u32 shown = address + offset % size;
            for (u32 at = 0; at < ram_size; ++at) {
                ASSERT_EQ(z80_read(shown + at), file[offset + at])
                    << "window of " << size << " bytes, file offset " << std::hex << offset + at;
            }
        }
    }
    const std::span<const u8> rom = get_memory_region(REGION_CPU2);
    // The RAM writes must not have landed in the ROM region either.
    EXPECT_TRUE(std::ranges::equal(rom, file));
}

TEST_F(SoundBanks, TheRamIsInTheSaveState) {
    write_ram();
    const Bytes state = save_machine_state();
    // Wiping the RAM makes sure that the pattern found below came from the loaded state.
    for (u32 address = ram_start; address < ram_start + ram_size; ++address) z80_write(address, 0);
    ASSERT_TRUE(load_machine_state(state));
    expect_ram_as_written();
}

}  // namespace
}  // namespace qova
