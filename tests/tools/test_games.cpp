/*
 * Builds the small family of games that the front-end and history tests list, verify and look up.
 * The games share one board and one set of ports, and their ROM lists overlap, so that merging,
 * duplicates and look-ups through parents have something to find. A parent is stored as a pointer,
 * and a search climbs these from a clone to the system set above. The ROM lists copy entries from
 * the system's list, which must therefore be defined before them.
 */
#include "tools/test_games.h"

#include "machine/regions.h"
#include "sound/ay8910/psg.h"

namespace qova {
namespace {

constexpr u32 crc_of_bios = 0xdc0447d5;
constexpr u32 crc_of_12345678 = 0x9ae0daaf;
constexpr u32 crc_of_abcdefgh = 0xaeef2a50;

const PsgConfig two_chips = {.num = 2, .clock = 1500000};

// The area's limits are inclusive, so the screen is 240 wide and 256 high before a game's
// orientation applies.
const MachineRecord upright_board = {
    .cpu = {{{CPU_M68000, 8000000}, {CPU_Z80 | CPUFLAG_AUDIO, 3000000}}},
    .frames_per_second = 59.5,
    .visible_area = {0, 239, 0, 255},
    .color_count = 512,
    .video_attributes = VIDEO_DIRTY_TRACKING,
    .sound = {{{SOUND_AY8910, &two_chips}}},
};

// The reports count by the highest number that occurs: one BUTTON3 makes three buttons, one
// PLAYER2 two players. The switch defaults to 0x10, which is the setting "5".
constexpr PortDefinition ports[] = {
    port_start(),
    port_bit(0x01, active_low, IPT_JOYSTICK_UP | IPF_4WAY),
    port_bit(0x02, active_low, IPT_BUTTON3 | IPF_PLAYER2),
    port_bit(0x04, active_low, IPT_COIN2),
    port_bit(0x08, active_low, IPT_TILT),
    port_dip_switch(0x10, 0x10, "Lives"),
    port_dip_setting(0x00, "3"),
    port_dip_setting(0x10, "5"),
    port_start(),
    port_bit(0xff, 0, IPT_DIAL),
    port_analog_range(0, 0, {.sensitivity = 50, .delta = 15}),
};

const RomEntry bios_region = rom_region(REGION_USER1, 4, rom_region_16bit | rom_region_big_endian);
const RomEntry bios_roms[] = {bios_region, rom_load("bios.rom", 0, 4, crc_of_bios)};
// a1 is loaded in two pieces of four bytes, but it is one file: its size is 8 and its CRC covers
// both pieces.
const RomEntry ace_roms[] = {
    bios_region,
    bios_roms[1],
    rom_region(REGION_GFX2, 32, rom_region_dispose),
    rom_load("a1", 0, 4, crc_of_12345678),
    rom_continue(4, 4),
    rom_load("a2", 16, 8, crc_of_abcdefgh),
};
// Differs from ace in three ways: j1 is the data of a1 under a new name, a2 keeps its name with
// another CRC, and the CRC 0 of j3 means that no good dump is known.
const RomEntry acej_roms[] = {
    bios_region,
    bios_roms[1],
    rom_region(REGION_GFX2, 32),
    rom_load("j1", 0, 8, crc_of_12345678),
    rom_load("a2", 16, 8, 0x11111111),
    rom_load("j3", 24, 8, 0),
};

// Left out of the game list, so it is reached only as a parent.
const GameRecord bios = {.clone_of = &game_list_root,
                         .short_name = "bios",
                         .description = "System",
                         .year = "1984",
                         .rom_list = bios_roms,
                         .flags = NOT_A_DRIVER};

// Keeps the address of the parent, which must therefore be an object that lives as long as the
// game.
GameRecord make_game(const GameRecord& parent, const char* name, const char* title, const char* year,
                     RomModule roms, u32 flags, CartridgeLayout cartridge = CartridgeLayout::recorded) {
    return {.source_file = "src/drivers/test.c",
            .clone_of = &parent,
            .short_name = name,
            .description = title,
            .year = year,
            .manufacturer = "Maker",
            .machine = &upright_board,
            .port_definitions = ports,
            .rom_list = roms,
            .flags = flags,
            .cartridge = cartridge};
}

// In order neither by name nor by title, so a listing that sorts can be told from one that does
// not.
const GameRecord* const games[] = {&bolt, &ace, &acej};

}  // namespace

const GameRecord ace = make_game(bios, "ace", "The Ace (World)", "1985", ace_roms, GAME_NOT_WORKING);
const GameRecord acej = make_game(ace, "acej", "Ace \"J\" \xe9", "198?", acej_roms,
                                  ORIENT_SWAP_XY | GAME_IMPERFECT_COLORS | GAME_NO_SOUND);
const GameRecord bolt = make_game(bios, "bolt", "Bolt", "1985", bios_roms,
                                  GAME_IMPERFECT_SOUND | GAME_NO_COCKTAIL, CartridgeLayout::by_position);

const std::span<const GameRecord* const> game_list = games;

}  // namespace qova
