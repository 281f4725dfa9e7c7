// A cartridge of arbitrary code, on each of the three boards. The input has four parts: the 68000's program
// and its data, and the Z80's program and its data.
//
// Random code seldom finds the hardware. The seeds' programs therefore start with a table of writes, where
// any change reaches a register.
#include <algorithm>

#include "base/bits.h"
#include "machine/regions.h"
#include "target.h"

namespace qova {
namespace {

// The room of a program, after which its data has as much again.
constexpr size_t m68000_room = 0x8000;
constexpr size_t z80_room = 0x4000;

constexpr size_t frames = 3;

// What poke_68000.S reads. The write is repeated `repeats` times.
struct Poke {
    u32 address;
    u16 value = 0;
    u16 step = 0;
    u8 repeats = 0;
};

constexpr u32 as_byte = 0x8000'0000;
constexpr u32 vram_address = 0x3c0000;
constexpr u32 vram_data = 0x3c0002;

// clang-format off
constexpr Poke pokes[] = {
    {0x3c0004, 1},                                              // the step through video RAM
    {vram_address, 0x0040}, {vram_data, 1, 0x0357, 255},        // four sprites' tiles
    {vram_address, 0x7020}, {vram_data, 1, 0x0111, 40},         // fix tiles
    {vram_address, 0x8001}, {vram_data, 0x0fff, 0xfed3, 15},    // sizes
    {vram_address, 0x8201}, {vram_data, 0xf820, 0x1d23, 15},    // rows and heights
    {vram_address, 0x8401}, {vram_data, 0xfc00, 0x0b80, 15},    // columns
    {0x3c0006, 0x00f0}, {0x3c0008}, {0x3c000a, 0x3000},         // a raster interrupt every 32 lines
    {0x400002, 0x7fff}, {0x3a000e}, {0x3a000a},                 // a colour, the palette bank, the fix ROM
    {0x2ffff0, 0, 1, 7},                                        // program banks
    {0x380050, 0, 0x0b, 63},                                    // the calendar
    {0x800000, 1}, {0x3a001c}, {0xd00000, 1}, {0x3a000c},       // the card and the backup RAM
    {as_byte | 0x320000, 1, 1, 3}, {as_byte | 0x300001},        // sound commands and the watchdog
};
// clang-format on

Bytes m68000_table() {
    Bytes table;
    for (const Poke& poke : pokes) {
        std::array<u8, 10> entry{};
        store_be(&entry[0], poke.address);
        store_be(&entry[4], poke.value);
        store_be(&entry[6], poke.step);
        entry.back() = poke.repeats;
        std::ranges::copy(entry, std::back_inserter(table));
    }
    return table;
}

// Random values for random registers of the YM2610, most of them the low ones, which start things.
Bytes z80_table(u32 seed) {
    constexpr size_t entry_size = 4;
    Bytes table = noise(400 * entry_size, seed);
    for (size_t at = 0; at < table.size(); at += entry_size) {
        if (table[at] & 1) table[at + 1] %= 0x30;
        table[at] = table[at] & 2 ? 0x06 : 0x04;
        table[at + 3] %= 32;
    }
    return table;
}

Bytes with_wild_code(const char* image, size_t size, u32 seed) {
    Bytes program = read_file(image);
    std::ranges::copy(noise(size, seed), std::back_inserter(program));
    return program;
}

std::vector<Bytes> cartridge_seeds() {
    std::vector<Bytes> seeds;
    for (u32 seed = 1; seed <= 4; ++seed) {
        seeds.push_back(join_parts({with_wild_code(POKE_68000_IMAGE, 0x440, seed), m68000_table(),
                                    with_wild_code(POKE_Z80_IMAGE, 0x200, seed), z80_table(seed)}));
    }
    return seeds;
}

// Takes a program and its data, and gives the ROM that holds them.
Bytes take_rom(Input& input, size_t room) {
    Bytes rom;
    for (const size_t end : {room, 2 * room}) {
        std::ranges::copy(take_part(input), std::back_inserter(rom));
        rom.resize(end);
    }
    return rom;
}

bool run_cartridge(Input input) {
    load_68000_rom(0, take_rom(input, m68000_room));
    std::ranges::copy(take_rom(input, z80_room), get_memory_region(REGION_CPU2).begin());
    play_frames(frames);
    return true;
}

constexpr FuzzTarget cartridge_on(const char* name, const MachineRecord& machine) {
    return {name, cartridge_seeds, run_cartridge,
            BoardSetup{.machine = &machine, .sound = true, .idle = false}};
}

}  // namespace

const FuzzTarget cartridge_target = cartridge_on("cartridge", neogeo_machine);
const FuzzTarget cartridge_raster_target = cartridge_on("cartridge_raster", neogeo_raster_machine);
const FuzzTarget cartridge_polled_target = cartridge_on("cartridge_polled", neogeo_raster_polled_machine);

}  // namespace qova
