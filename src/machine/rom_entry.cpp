/*
 * Collects the files of a ROM definition in one pass, each with the region entry before it.
 */
#include "machine/rom_entry.h"

#include <algorithm>

namespace qova {

std::vector<RomFile> romdef_files(RomModule definition) {
    std::vector<RomFile> files;
    RomEntry region;
    bool in_file = false;  // a continuation after a reload adds nothing to the file's length
    for (const RomEntry& entry : definition) {
        if (entry.kind == ROM_REGION) region = entry;
        if (entry.kind == ROM_LOAD) files.push_back({region, entry});
        // A load of 0x8000, a continuation of 0x8000 and a reload of 0x10000 give a length of
        // 0x10000.
        if (entry.kind != ROM_CONTINUE) in_file = entry.kind == ROM_LOAD;
        if (in_file) files.back().length += entry.length;
    }
    return files;
}

size_t count_rom_files(RomModule definition) {
    return std::ranges::count(definition, ROM_LOAD, &RomEntry::kind);
}

}  // namespace qova
