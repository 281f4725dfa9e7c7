// The sets of qova-demo, which take the place of the emulator's own list.
#include <algorithm>
#include <string>
#include <vector>

#include "drivers/neogeo/neogeo.h"
#include "machine/regions.h"

namespace qova {
namespace {

struct BuiltFile {
    std::string_view name;
    u32 length;
    u32 crc;
};

constexpr BuiltFile built_files[] = {
#include "checksums.inc"
};

// Takes the length and checksum from built_files, so an entry here needs just its name and offset.
// The name must be in that table: the result of the search is dereferenced without a test.
RomEntry built(const std::string& name, u32 offset, RomSpread spread = {}) {
    const BuiltFile& file = *std::ranges::find(built_files, name, &BuiltFile::name);
    return rom_load(name, offset, file.length, file.crc, spread);
}

// `program` is the region cpu1 with its files.
std::vector<RomEntry> cartridge(const std::string& set, std::vector<RomEntry> program) {
    // Files named after the set belong to one cartridge, those that begin with "ng-" or "neo-geo"
    // to both. For "demo" the first entry is demo_s1.rom at 0, with ng-sfix.rom behind it at
    // 0x20000. A file goes to the region opened last before it, so the order matters. The c1 and
    // c2 files start at 0 and 1 because they are interleaved.
    const RomEntry rest[] = {
        rom_region(REGION_GFX1, 0x40000),
        built(set + "_s1.rom", 0),
        built("ng-sfix.rom", 0x20000),

        rom_region(REGION_USER1, 0x20000, rom_region_16bit | rom_region_big_endian),
        built("neo-geo.rom", 0, rom_word_swapped),

        rom_region(REGION_CPU2, 0x40000),
        built("ng-sm1.rom", 0),
        built(set + "_m1.rom", 0),

        rom_region(REGION_GFX3, 0x10000),
        built("ng-lo.rom", 0),

        rom_region(REGION_SOUND1, 0x80000, rom_region_sound_only),
        built(set + "_v1.rom", 0),

        rom_region(REGION_GFX2, 0x100000),
        built(set + "_c1.rom", 0, rom_interleaved),
        built(set + "_c2.rom", 1, rom_interleaved),
    };
    program.insert(program.end(), std::begin(rest), std::end(rest));
    return program;
}

const std::vector<RomEntry> demo_roms =
    cartridge("demo", {rom_region(REGION_CPU1, 0x300000), built("demo_p1.rom", 0, rom_word_swapped),
                       built("demo_p2.rom", 0x100000, rom_word_swapped)});

const std::vector<RomEntry> stress_roms =
    cartridge("stress", {rom_region(REGION_CPU1, 0x100000), built("stress_p1.rom", 0, rom_word_swapped)});

// The same cartridge on the board with raster interrupts.
GameRecord raster_clone(const GameRecord& parent, const char* name, const char* description) {
    // The copy keeps the parent's ROM list and its other fields. The parent's address is kept too,
    // so it must be an object that lasts, as the constants below do, and not a temporary.
    GameRecord record = parent;
    record.clone_of = &parent;
    record.short_name = name;
    record.description = description;
    record.machine = &neogeo_raster_machine;
    return record;
}

// These records are built in the order they stand in: the ROM lists have to come before them, and
// each parent before its clone.
const GameRecord demo =
    neogeo_game_record("demo", "2026", "Qova", "Twilight Flight", neogeo_machine, demo_roms);
const GameRecord demorast = raster_clone(demo, "demorast", "Twilight Flight (raster effects)");
const GameRecord stress =
    neogeo_game_record("stress", "2026", "Qova", "Stress scene", neogeo_machine, stress_roms);
const GameRecord stressr = raster_clone(stress, "stressr", "Stress scene (raster effects)");

constexpr const GameRecord* demo_sets[] = {&demo, &demorast, &stress, &stressr};

}  // namespace

const std::span<const GameRecord* const> game_list = demo_sets;

}  // namespace qova
