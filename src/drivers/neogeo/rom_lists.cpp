// Names, lengths and checksums of the board's ROMs and of one cartridge's, and the record of the BIOS set.
#include "drivers/neogeo/rom_lists.h"

#include "drivers/neogeo/neogeo.h"
#include "machine/regions.h"

namespace qova {
namespace {

// The entries up to board_fix are shared by the lists further down. They have to stay above them,
// since objects in one source file that need initializing at run time get it in order of
// definition.
const RomEntry bios_region = rom_region(REGION_USER1, 0x20000, rom_region_16bit | rom_region_big_endian);
const RomEntry sound_program_region = rom_region(REGION_CPU2, 0x40000);
// One byte for each of the 256 lines in a strip's upper half, at each of 256 vertical shrinks: 256
// * 256 = 0x10000. neogeo_vh_start fails if the region is shorter.
const RomEntry zoom_region = rom_region(REGION_GFX3, 0x10000);
const RomEntry fix_region = rom_region(REGION_GFX1, 0x40000);

const RomEntry standard_bios = rom_load("neo-geo.rom", 0, 0x20000, 0x9036d879, rom_word_swapped);
const RomEntry trackball_bios = rom_load("im_bios.rom", 0, 0x20000, 0x853e6b96, rom_word_swapped);
const RomEntry board_sound_program = rom_load("ng-sm1.rom", 0, 0x20000, 0x97cf998b);
const RomEntry zoom_rom = rom_load("ng-lo.rom", 0, 0x10000, 0xe09e253c);
// Starts halfway into fix_region, because fix_scene expects the cartridge's fix ROM in front of
// the board's.
const RomEntry board_fix = rom_load("ng-sfix.rom", 0x20000, 0x20000, 0x354029fc);

// Each region entry comes directly before the ROM that goes into it; only the BIOS varies.
BoardRoms board_roms_with(const RomEntry& bios) {
    return {bios_region, bios,     sound_program_region, board_sound_program,
            zoom_region, zoom_rom, fix_region,           board_fix};
}

}  // namespace

const BoardRoms neogeo_board_roms = board_roms_with(standard_bios);
const BoardRoms irrmaze_board_roms = board_roms_with(trackball_bios);

// The declared 25 must match the number of entries, or this does not compile. nam_m1.rom and the
// board's sound program both start at offset 0 and overlap, so keep their order. Each pair of
// sprite ROMs alternates byte by byte, from an even and the next odd offset: two of 0x80000 fill
// 0x100000, and three pairs the whole 0x300000. As REGION_SOUND2 is not empty,
// neogeo_sound_link_init takes the Delta-T samples from there.
const std::array<RomEntry, 25> nam1975_roms = std::to_array({
    rom_region(REGION_CPU1, 0x100000),
    rom_load("nam_p1.rom", 0, 0x80000, 0xcc9fc951, rom_word_swapped),

    fix_region,
    rom_load("nam_s1.rom", 0, 0x10000, 0x8ded55a5),
    board_fix,

    bios_region,
    standard_bios,

    sound_program_region,
    board_sound_program,
    rom_load("nam_m1.rom", 0, 0x10000, 0xcd088502),

    zoom_region,
    zoom_rom,

    rom_region(REGION_SOUND1, 0x80000, rom_region_sound_only),
    rom_load("nam_v11.rom", 0, 0x80000, 0xa7c3d5e5),

    rom_region(REGION_SOUND2, 0x180000, rom_region_sound_only),
    rom_load("nam_v21.rom", 0x000000, 0x80000, 0x55e670b3),
    rom_load("nam_v22.rom", 0x080000, 0x80000, 0xab0d8368),
    rom_load("nam_v23.rom", 0x100000, 0x80000, 0xdf468e28),

    rom_region(REGION_GFX2, 0x300000),
    rom_load("nam_c1.rom", 0x000000, 0x80000, 0x32ea98e1, rom_interleaved),
    rom_load("nam_c2.rom", 0x000001, 0x80000, 0xcbc4064c, rom_interleaved),
    rom_load("nam_c3.rom", 0x100000, 0x80000, 0x0151054c, rom_interleaved),
    rom_load("nam_c4.rom", 0x100001, 0x80000, 0x0a32570d, rom_interleaved),
    rom_load("nam_c5.rom", 0x200000, 0x80000, 0x90b74cc2, rom_interleaved),
    rom_load("nam_c6.rom", 0x200001, 0x80000, 0xe62bed58, rom_interleaved),
});

const GameRecord neogeo_bios_record = [] {
    GameRecord record =
        neogeo_game_record("neogeo", "1990", "SNK", "Neo-Geo", neogeo_machine, neogeo_board_roms);
    record.clone_of = &game_list_root;
    // Replaces whatever flags neogeo_game_record set, rather than adding to them.
    record.flags = NOT_A_DRIVER;
    return record;
}();

}  // namespace qova
