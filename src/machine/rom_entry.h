// A game's ROM definition: its memory regions and, after each, the files that fill it.
//
//     const RomEntry roms[] = {
//         rom_region(REGION_GFX1, 0x100000),
//         rom_load("even.rom", 0, 0x80000, 0x32ea98e1, rom_interleaved),
//         rom_load("odd.rom", 1, 0x80000, 0xcbc4064c, rom_interleaved),
//     };
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/types.h"
#include "files/path.h"

namespace qova {

// The flags of a region. Its width and byte order say how its words are brought into host order;
// a CPU's region takes both from that CPU.
constexpr u32 rom_region_width_mask = 0x03;  // the width in bytes is 1 << these bits
constexpr u32 rom_region_16bit = 0x01;
constexpr u32 rom_region_32bit = 0x02;
constexpr u32 rom_region_64bit = 0x03;
constexpr u32 rom_region_big_endian = 0x04;
constexpr u32 rom_region_invert = 0x08;      // every byte is inverted after loading
constexpr u32 rom_region_dispose = 0x10;     // freed once the machine has started
constexpr u32 rom_region_sound_only = 0x20;  // left out while sound is off
constexpr u32 rom_region_erase = 0x80;       // starts out as the byte in bits 8-15, not as zeros

constexpr u32 rom_region_erased_with(u8 value) {
    return rom_region_erase | u32{value} << 8;
}

// How the bytes of a file are spread over its region.
struct RomSpread {
    u8 group_size = 1;     // bytes that stay together,
    u8 skip = 0;           // and bytes left untouched after each such group
    bool reverse = false;  // each group is stored backwards
    u8 bit_width = 8;      // the bits of each destination byte that the file supplies,
    u8 bit_shift = 0;      // and the lowest of them
};

constexpr RomSpread rom_word_swapped = {.group_size = 2, .reverse = true};
constexpr RomSpread rom_interleaved = {.skip = 1};

// What it means when a file is not found.
enum class RomNeed : u8 {
    if_known,  // an error, unless no good dump of it is known
    optional,  // a warning
    always,    // an error
};

enum RomEntryKind : u8 { ROM_REGION, ROM_LOAD, ROM_CONTINUE, ROM_RELOAD, ROM_FILL, ROM_COPY };

// Entries are made by the functions below.
struct RomEntry {
    RomEntryKind kind = ROM_REGION;
    u32 offset = 0;  // in the region
    u32 length = 0;

    int region_type = 0;  // a region's own type; for a copy, that of its source
    u32 region_flags = 0;

    std::string name = {};
    u32 crc = 0;  // 0 when no good dump is known; a bad dump's is inverted
    RomNeed need = RomNeed::if_known;
    bool top_level_only = false;  // a file of this name in one of an archive's folders is another file
    RomSpread spread = {};
    bool inherit_spread = false;  // take the spread of the last entry that had its own

    u8 fill_value = 0;
    u32 source_offset = 0;
};

using RomModule = std::span<const RomEntry>;

inline RomEntry rom_region(int type, u32 length, u32 flags = 0) {
    return {.kind = ROM_REGION, .length = length, .region_type = type, .region_flags = flags};
}

// Loads the first `length` bytes of a file. The CRC is that of the whole file.
inline RomEntry rom_load(std::string name, u32 offset, u32 length, u32 crc, RomSpread spread = {},
                         RomNeed need = RomNeed::if_known) {
    return {.kind = ROM_LOAD,
            .offset = offset,
            .length = length,
            .name = std::move(name),
            .crc = crc,
            .need = need,
            .spread = spread};
}

// Loads the next bytes of the same file, spread in the same way or as given.
inline RomEntry rom_continue(u32 offset, u32 length) {
    return {.kind = ROM_CONTINUE, .offset = offset, .length = length, .inherit_spread = true};
}

inline RomEntry rom_continue(u32 offset, u32 length, RomSpread spread) {
    return {.kind = ROM_CONTINUE, .offset = offset, .length = length, .spread = spread};
}

// Loads the same file again from its start, spread in the same way or as given.
inline RomEntry rom_reload(u32 offset, u32 length) {
    return {.kind = ROM_RELOAD, .offset = offset, .length = length, .inherit_spread = true};
}

inline RomEntry rom_reload(u32 offset, u32 length, RomSpread spread) {
    return {.kind = ROM_RELOAD, .offset = offset, .length = length, .spread = spread};
}

inline RomEntry rom_fill(u32 offset, u32 length, u8 value) {
    return {.kind = ROM_FILL, .offset = offset, .length = length, .fill_value = value};
}

inline RomEntry rom_copy(int source_type, u32 source_offset, u32 offset, u32 length) {
    return {.kind = ROM_COPY,
            .offset = offset,
            .length = length,
            .region_type = source_type,
            .source_offset = source_offset};
}

// Whether the game cannot run without this file.
inline bool rom_is_required(const RomEntry& file) {
    return file.need == RomNeed::always || (file.need == RomNeed::if_known && file.crc != 0);
}

// The name to ask the file layer for.
inline std::string rom_search_name(const RomEntry& file) {
    return file.top_level_only ? top_level_name(file.name) : file.name;
}

// A file of a definition, as the audit and the listings see it.
struct RomFile {
    RomEntry region;
    RomEntry entry;
    u32 length = 0;  // with the entry's continuations
};

// Every file of the definition, in its order.
std::vector<RomFile> romdef_files(RomModule definition);
size_t count_rom_files(RomModule definition);

}  // namespace qova
