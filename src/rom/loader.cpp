/*
 * Loads a ROM definition into memory regions. load_rom_regions goes region by region: it allocates
 * one, then fills it from files, with a constant byte or by copying, and each handler takes its
 * entries from the front of a shared view. One RomLoadState goes through the whole load and
 * carries the current region, file and spread along with the counts and messages. Faults in the
 * definition stop the load at once, whereas missing or doubtful files are gathered and shown at
 * the end. Byte order is put right only after the last region is filled.
 */
#include "rom/loader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "base/bits.h"
#include "base/text.h"
#include "cpu/cpuintrf.h"
#include "files/open.h"
#include "files/sets.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "rom/console.h"

namespace qova {
namespace {

struct RomLoadState {
    int warnings = 0;
    int errors = 0;
    std::string messages;
    bool made_from_files = false;  // a file without a checksum is then no cause for a warning

    std::span<u8> region;
    RomSpread spread;  // of the last entry that had its own
    FileHandle file;   // null while noise stands in for a missing one
    std::minstd_rand noise;

    // Adds a message without counting it: with nothing but notes, the game starts without asking
    // the player.
    void note(const std::string& line) { messages += line; }

    void warn(const std::string& line) {
        note(line);
        ++warnings;
    }

    // Does not stop the load. The rest is still read, so one run reports all the missing files,
    // and show_rom_load_results then refuses the game.
    void fail(const std::string& line) {
        note(line);
        ++errors;
    }
};

// Prints at once and gives false, so that a caller can return the result and end the load.
bool definition_error(const std::string& text) {
    std::printf("Error in RomModule definition: %s\n", text.c_str());
    return false;
}

// The sum is made in 64 bits, so 32-bit values cannot wrap round: 0xffffffff + 2 stays 0x100000001
// instead of becoming 1.
bool fits(std::span<const u8> region, u64 offset, u64 length) {
    return offset + length <= region.size();
}

bool next_is(RomModule entries, RomEntryKind kind) {
    return !entries.empty() && entries.front().kind == kind;
}

// Moves only the view, so the entry stays valid while the definition lives. The view must not be
// empty.
const RomEntry& take(RomModule& entries) {
    const RomEntry& entry = entries.front();
    entries = entries.subspan(1);
    return entry;
}

// Finding and checking a file

FileSearch<FileHandle> search_ancestry(std::string_view name) {
    FileSearch<FileHandle> search;
    for (const GameRecord* set = Machine->game_record; set; set = set->parent_set()) {
        if (search.merge(find_rom_in_set(set->short_name, name))) break;
    }
    return search;
}

FileSearch<FileHandle> open_rom_file(const RomEntry& rom) {
    osd_show_loading_message(rom.name);
    FileSearch<FileHandle> search = search_ancestry(rom_search_name(rom));
    // Only when the name is found nowhere in the ancestry is the checksum tried as a name, in
    // eight digits: 0x1a2b becomes "00001a2b".
    if (!search.found) search.merge(search_ancestry(string_printf("%08x", rom.crc)));
    return search;
}

// A damaged copy is no copy, nor is one that cannot be read, but the player should learn where it lies.
void report_missing(RomLoadState& state, const RomEntry& rom, const FileSearch<FileHandle>& search) {
    const bool required = rom_is_required(rom);
    const bool optional = rom.need == RomNeed::optional;
    const std::string notes =
        add_passed_copies(required || optional ? "" : "NO GOOD DUMP KNOWN", search.unreadable, search.damage);

    const char* fault = missing_verdict(search.unreadable);
    std::string line = (optional ? "OPTIONAL " : "") + string_printf("%-12s %s", rom.name.c_str(), fault);
    if (!notes.empty()) line += " (" + notes + ")";
    line += '\n';
    required ? state.fail(line) : state.warn(line);
}

// expected_length covers the first entry and its continuations, without reloads, which read the
// same bytes again. A mismatch only warns; the data is already in the region.
void verify_file(RomLoadState& state, const RomEntry& rom, size_t expected_length) {
    const char* name = rom.name.c_str();
    const size_t length = osd_file_size(*state.file);
    if (length != expected_length) {
        state.warn(string_printf("%-12s WRONG LENGTH (expected: %08zx found: %08zx)\n", name, expected_length,
                                 length));
    }
    const u32 crc = osd_file_crc(*state.file);
    if (crc == rom.crc) return;
    // A checksum of 0 in the definition means that none is known. One that is the complement of
    // the file's marks a known bad dump: a file with 12345678 against edcba987 in the definition.
    if (rom.crc == 0) {
        const std::string line = string_printf("%-12s NO GOOD DUMP KNOWN\n", name);
        state.made_from_files ? state.note(line) : state.warn(line);
    } else if (rom.crc == ~crc) {
        state.warn(string_printf("%-12s ROM NEEDS REDUMP\n", name));
    } else {
        state.warn(string_printf("%-12s WRONG CRC (expected: %08x found: %08x)\n", name, rom.crc, crc));
    }
}

// Filling a region

size_t read_source(RomLoadState& state, std::span<u8> buffer) {
    if (state.file) return osd_file_read(*state.file, buffer);
    for (u8& byte : buffer) byte = static_cast<u8>(state.noise());
    return buffer.size();
}

// A width of 4 and a shift of 4 give 0xf0; a width of 8 and no shift give 0xff.
u8 data_mask(const RomSpread& spread) {
    return static_cast<u8>(((1u << spread.bit_width) - 1) << spread.bit_shift);
}

// The general way: `source` starts with a whole group, and may end with part of one.
void store_groups(std::span<const u8> source, u8* destination, RomSpread spread) {
    const u8 mask = data_mask(spread);
    const size_t stride = spread.group_size + spread.skip;
    for (size_t group = 0; group * spread.group_size < source.size(); ++group) {
        const std::span rest = source.subspan(group * spread.group_size);
        for (size_t i = 0; i < std::min<size_t>(spread.group_size, rest.size()); ++i) {
            // With groups of 2, a skip of 2 and reverse set, the stride is 4, and source bytes 2
            // and 3 go to destination 5 and 4.
            u8& byte = destination[group * stride + (spread.reverse ? spread.group_size - 1 - i : i)];
            // Only the masked bits change, so two files can each supply half of the same bytes.
            byte = replace_bits<u8>(byte, static_cast<u8>(rest[i] << spread.bit_shift), mask);
        }
    }
}

void load_groups(RomLoadState& state, std::span<u8> destination, size_t length) {
    constexpr size_t scratch_size = 65536;
    const RomSpread spread = state.spread;
    // A whole number of groups, so that each step begins on a group's first byte, as store_groups
    // expects: groups of 3 give 65535 bytes.
    std::vector<u8> scratch(scratch_size - scratch_size % spread.group_size);
    for (size_t done = 0; done < length; done += scratch.size()) {
        const std::span step = std::span(scratch).first(std::min(scratch.size(), length - done));
        const size_t count = read_source(state, step);
        const size_t offset = done / spread.group_size * (spread.group_size + spread.skip);
        store_groups(step.first(count), &destination[offset], spread);
    }
}

bool read_rom_data(RomLoadState& state, const RomEntry& chunk, const std::string& name) {
    if (!chunk.inherit_spread) state.spread = chunk.spread;
    const RomSpread spread = state.spread;
    if (spread.group_size == 0 || chunk.length % spread.group_size != 0) {
        return definition_error(name + " length not an even multiple of group size");
    }
    // Zero must be ruled out before the extent is worked out, or the group count less one would
    // wrap round.
    if (chunk.length == 0) return definition_error(name + " has an invalid length");
    // Nothing is skipped after the last group: 4 bytes in groups of 1 with a skip of 1 need 4 + 3
    // = 7.
    const u64 extent = chunk.length + u64{chunk.length / spread.group_size - 1} * spread.skip;
    if (!fits(state.region, chunk.offset, extent)) {
        return definition_error(name + " out of memory region space");
    }

    // Samples and sprites are nearly all of a set's bytes, and each has a quicker way than the general one.
    const std::span destination = state.region.subspan(chunk.offset, extent);
    const bool whole_bytes = data_mask(spread) == 0xff;
    if (whole_bytes && spread.skip == 0 && !spread.reverse) {
        read_source(state, destination);
    } else if (whole_bytes && spread.group_size == 1 && state.file) {
        // With one-byte groups reverse changes nothing, so it needs no test. Noise has no file to
        // scatter from and takes the general way.
        osd_file_read_scatter(*state.file, destination, 1 + spread.skip);
    } else {
        load_groups(state, destination, chunk.length);
    }
    return true;
}

// Loads the first entry and its continuations from the start of the file, and gives their total length.
std::optional<size_t> load_chunks(RomLoadState& state, RomModule& entries, const std::string& name) {
    // This makes a reload read the same bytes again.
    if (state.file) osd_file_seek(*state.file, 0);
    size_t length = 0;
    do {
        const RomEntry& chunk = take(entries);
        if (!read_rom_data(state, chunk, name)) return std::nullopt;
        length += chunk.length;
    } while (next_is(entries, ROM_CONTINUE));
    return length;
}

bool load_rom_file(RomLoadState& state, RomModule& entries) {
    const RomEntry& rom = entries.front();
    FileSearch<FileHandle> search = open_rom_file(rom);
    state.file = std::move(search.found);
    if (!state.file) report_missing(state, rom, search);

    // Runs without a file too: the entries must still be taken, and noise fills their place.
    const std::optional<size_t> length = load_chunks(state, entries, rom.name);
    if (!length) return false;
    if (state.file) verify_file(state, rom, *length);
    while (next_is(entries, ROM_RELOAD)) {
        if (!load_chunks(state, entries, rom.name)) return false;
    }
    state.file.reset();
    return true;
}

bool fill_rom_data(std::span<u8> region, const RomEntry& fill) {
    if (!fits(region, fill.offset, fill.length)) return definition_error("FILL out of memory region space");
    if (fill.length == 0) return definition_error("FILL has an invalid length");
    std::ranges::fill(region.subspan(fill.offset, fill.length), fill.fill_value);
    return true;
}

// The source is read as it now stands, so its region must come earlier in the definition, or be
// this one with those bytes already in place. In that case the two stretches may overlap, hence
// memmove.
bool copy_rom_data(std::span<u8> region, const RomEntry& copy) {
    if (!fits(region, copy.offset, copy.length)) {
        return definition_error("COPY out of target memory region space");
    }
    if (copy.length == 0) return definition_error("COPY has an invalid length");
    const std::span source = get_memory_region(copy.region_type);
    if (source.empty()) return definition_error("COPY from an invalid region");
    if (!fits(source, copy.source_offset, copy.length)) {
        return definition_error("COPY out of source memory region space");
    }
    std::memmove(&region[copy.offset], &source[copy.source_offset], copy.length);
    return true;
}

// Each branch that succeeds takes at least one entry, which is what ends the loop in
// process_rom_entries. load_rom_file takes the continuations and reloads that follow a file, so
// one seen here has none before it.
bool process_rom_entry(RomLoadState& state, RomModule& entries) {
    switch (entries.front().kind) {
    case ROM_CONTINUE: return definition_error("ROM_CONTINUE not preceded by ROM_LOAD");
    case ROM_RELOAD: return definition_error("ROM_RELOAD not preceded by ROM_LOAD");
    case ROM_FILL: return fill_rom_data(state.region, take(entries));
    case ROM_COPY: return copy_rom_data(state.region, take(entries));
    default: return load_rom_file(state, entries);
    }
}

bool process_rom_entries(RomLoadState& state, RomModule entries) {
    while (!entries.empty()) {
        if (!process_rom_entry(state, entries)) return false;
    }
    return true;
}

// Whole regions

RomModule take_region_entries(RomModule& entries) {
    const RomModule own(entries.begin(), std::ranges::find(entries, ROM_REGION, &RomEntry::kind));
    entries = entries.subspan(own.size());
    return own;
}

bool open_region(RomLoadState& state, const RomEntry& header) {
    if (!alloc_memory_region(header.region_type, header.length, header.region_flags)) {
        std::printf("Error: unable to allocate memory for region %d\n", header.region_type);
        return false;
    }
    state.region = get_memory_region(header.region_type);
    if (header.region_flags & rom_region_erase) {
        std::ranges::fill(state.region, static_cast<u8>(bits(header.region_flags, 8, 8)));
    }
    return true;
}

// Brings the region's words into the host's byte order.
void region_post_process(int type, u32 flags) {
    size_t width = size_t{1} << (flags & rom_region_width_mask);
    bool big_endian = flags & rom_region_big_endian;
    // For a processor's region, the processor's own bus width and byte order replace those in the
    // flags; a CPU_DUMMY slot leaves the flags in force.
    if (const int cpu = type - REGION_CPU1; cpu >= 0 && cpu < max_cpus) {
        if (const u32 cpu_type = Machine->machine_record->cpu[cpu].type_index(); cpu_type != CPU_DUMMY) {
            width = cputype_databus_width(cpu_type) / 8;
            big_endian = cputype_endianess(cpu_type) == CPU_IS_BE;
        }
    }

    const std::span region = get_memory_region(type);
    if (flags & rom_region_invert) {
        for (u8& byte : region) byte ^= 0xff;
    }
    // True when the region's order differs from the host's. On a little-endian host, the
    // big-endian 16-bit word 12 34 becomes 34 12, while little-endian regions stay as they are.
    if (width > 1 && big_endian == host_is_little_endian) reverse_words(region, width);
}

bool show_rom_load_results(const RomLoadState& state) {
    osd_show_loading_message({});
    if (state.messages.empty()) return true;
    std::fputs(state.messages.c_str(), stdout);
    if (state.errors == 0) {
        std::puts("WARNING: the game might not run correctly.");
        return state.warnings == 0 || confirm_at_terminal();
    }
    std::puts("ERROR: required files are missing, the game cannot be run.");
    startup_error_reported = true;
    // The regions were allocated as the load went on, so a refused game has to give them back
    // here.
    for (int slot = 0; slot < max_memory_regions; ++slot) release_memory_region(slot);
    return false;
}

}  // namespace

bool readroms() {
    return load_rom_regions(game_rom_definition(*Machine->game_record));
}

bool load_rom_regions(const RomDefinition& definition) {
    RomLoadState state{.made_from_files = definition.made_from_files};
    for (const std::string& line : definition.errors) state.fail(line);
    for (const std::string& line : definition.warnings) state.warn(line);

    std::map<int, u32> flags_by_type;
    for (RomModule entries = definition.entries; !entries.empty();) {
        if (!next_is(entries, ROM_REGION)) {
            std::puts("Error: missing ROM_REGION header");
            return false;
        }
        const RomEntry& header = take(entries);
        const RomModule contents = take_region_entries(entries);
        // The contents are already taken, so the loop goes on with the next header. The region is
        // not allocated while sound is off.
        if (header.region_flags & rom_region_sound_only && Machine->sample_rate == 0) continue;
        if (!open_region(state, header) || !process_rom_entries(state, contents)) return false;
        // Only regions that were filled are listed. A type that occurs twice is processed once,
        // with its last flags.
        flags_by_type[header.region_type] = header.region_flags;
    }

    // Not sooner, since a copy takes its bytes as they were loaded.
    for (const auto& [type, flags] : flags_by_type) region_post_process(type, flags);
    return show_rom_load_results(state);
}

}  // namespace qova
