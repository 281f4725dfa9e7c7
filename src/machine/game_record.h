// The static description of a game set, and the list of all that the program runs.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"
#include "files/path.h"
#include "machine/machine_record.h"
#include "machine/port_definition.h"
#include "machine/rom_entry.h"

namespace qova {

// A game's flags; bits 0-2 are its orientation.
constexpr u32 GAME_NOT_WORKING = 0x0008;
constexpr u32 GAME_UNEMULATED_PROTECTION = 0x0010;
constexpr u32 GAME_WRONG_COLORS = 0x0020;
constexpr u32 GAME_IMPERFECT_COLORS = 0x0040;
constexpr u32 GAME_IMPERFECT_GRAPHICS = 0x0080;
constexpr u32 GAME_NO_COCKTAIL = 0x0100;
constexpr u32 GAME_NO_SOUND = 0x0200;
constexpr u32 GAME_IMPERFECT_SOUND = 0x0400;
constexpr u32 NOT_A_DRIVER = 0x4000;  // a BIOS set, or the root

// How the cartridge's ROMs are known.
enum class CartridgeLayout {
    recorded,       // the record lists them
    by_position,    // from the chip positions that the set's files are named after
    split_sprites,  // the same, but each sprite ROM's second megabyte lies 4 MB above its first
};

struct GameRecord {
    const char* source_file = "";
    const GameRecord* clone_of = nullptr;  // the original game, the BIOS set or the root
    const char* short_name = "";           // the base of every file name of the game
    const char* description = "";
    const char* year = "";
    const char* manufacturer = "";
    const MachineRecord* machine = nullptr;
    std::span<const PortDefinition> port_definitions = {};

    void (*driver_init)() = nullptr;  // once, when the ROMs are loaded and memory is mapped
    RomModule rom_list = {};

    u32 flags = 0;
    CartridgeLayout cartridge = CartridgeLayout::recorded;

    // The next set up the ancestry; null where only the root is left.
    constexpr const GameRecord* parent_set() const {
        return clone_of && *clone_of->short_name ? clone_of : nullptr;
    }

    // The game that this one is a clone of; null when its parent is a BIOS set or the root.
    constexpr const GameRecord* original_game() const {
        return clone_of && !(clone_of->flags & NOT_A_DRIVER) ? clone_of : nullptr;
    }

    // Whether the two are versions of one game.
    constexpr bool is_variant_of(const GameRecord& other) const {
        const GameRecord* original = other.original_game() ? other.original_game() : &other;
        return this == original || clone_of == original;
    }

    constexpr bool works() const { return !(flags & (GAME_NOT_WORKING | GAME_UNEMULATED_PROTECTION)); }

    // The source file without its folders.
    constexpr std::string_view driver_file_name() const { return path_basename(source_file); }
};

// The ancestor of every set.
inline constexpr GameRecord game_list_root = {.source_file = "src/driver.c", .flags = NOT_A_DRIVER};

// The playable sets. Defined in drivers/, unless the program brings a list of its own.
extern const std::span<const GameRecord* const> game_list;

// The listed game with this short name, in any case; or null.
const GameRecord* find_game(std::string_view short_name);

}  // namespace qova
