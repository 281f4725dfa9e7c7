/*
 * Narrows a CPU's memory down to the bytes that behave as the search settings demand. A start
 * copies the chosen ranges into regions with every bit a candidate; each further step saves the
 * last one as a backup, reads the memory again and clears the bits that fail the test. Matches are
 * the addresses with a bit left. All of it works on one shared search, whose state decides whether
 * a step can be undone, while the choices come from search_settings. Areas are selected for the
 * CPU in the settings, so they must be selected again whenever that CPU changes.
 */
#include "cheat/search.h"

#include <algorithm>

#include "base/text.h"
#include "cheat/table.h"
#include "cpu/cpuintrf.h"
#include "drivers/neogeo/board.h"
#include "drivers/neogeo/neogeo.h"
#include "machine/machine.h"

namespace qova {
namespace {

// A search keeps five bytes for each address, so a larger range is left out.
constexpr u64 max_region_size = u64{1} << 26;

constexpr u8 all_bits = 0xff;

struct Step {
    std::vector<u8> values;
    std::vector<u8> match_flags;  // the bits that are still candidates; 0 for an address that is out
};

// The four vectors in use all have the same length, and index i stands for address first + i in
// each of them. The backup is empty until the search is continued.
struct SearchRegion {
    u32 first;
    std::vector<u8> start_values;
    Step last;
    Step backup;
};

// The CPU is kept apart from the one in the settings, which the player may change while this
// search goes on.
struct Search {
    SearchState state = SearchState::none;
    int cpu = 0;
    std::vector<SearchRegion> regions;
} search;

// Judges a range by its write handler, for the CPU chosen in the settings. Each speed but the
// first two accepts whatever can be written, with slow leaving out ranges that have neither a
// handler nor memory of their own.
bool suits_speed(const MemoryWriteRange& range) {
    const StaticHandler handler = static_handler_of(range.handler);
    const bool writable = handler != HANDLER_ROM && handler != HANDLER_NOP;
    // The work RAM of each of the board's CPUs lies behind a bank.
    const int cpu = search_settings.cpu;
    const bool neogeo_work_ram = is_neogeo_game(*Machine->game_record) &&
                                 ((cpu == neogeo_main_cpu && handler == bank(work_ram_bank)) ||
                                  (cpu == neogeo_sound_cpu && handler == bank(z80_ram_bank)));
    switch (search_settings.speed) {
    case SearchSpeed::fast: return handler == HANDLER_RAM || neogeo_work_ram;
    case SearchSpeed::medium: return handler == HANDLER_RAM || is_bank(handler);
    case SearchSpeed::slow: return writable && (handler != HANDLER_NONE || range.base);
    case SearchSpeed::very_slow: return writable;
    case SearchSpeed::all_memory: break;
    }
    return true;
}

void add_region(u32 first, u32 last) {
    // Needs 64 bits: the range from 0 to ffffffff has 2^32 bytes, which would come out as 0 in 32
    // bits and slip past the limit.
    const u64 size = u64{last} - first + 1;
    if (size > max_region_size) return;
    std::vector<u8> values(size);
    cheat_read_block({search.cpu, first}, values);
    // The snapshot serves both as the start and as the previous step, so the first continued step
    // compares with the start.
    search.regions.push_back({first, values, {values, std::vector<u8>(size, all_bits)}, {}});
}

void search_regions_alloc() {
    search.regions.clear();
    if (search_settings.speed == SearchSpeed::all_memory) {
        add_region(0, cpunum_address_mask(search.cpu));
        return;
    }
    const std::span<const MemoryWriteRange> areas = search_areas();
    for (size_t i = 0; i < areas.size(); ++i) {
        // The selection has no addresses of its own; bit i belongs to entry i of search_areas(),
        // which must therefore still be the list for the same CPU.
        if (search_settings.area_selected[i]) add_region(areas[i].start, areas[i].end);
    }
}

bool passes_energy_test(u8 now, u8 previous) {
    switch (search_settings.energy_test) {
    case EnergyTest::equal: return now == previous;
    case EnergyTest::less: return now < previous;
    case EnergyTest::greater: return now > previous;
    case EnergyTest::less_or_equal: return now <= previous;
    case EnergyTest::greater_or_equal: return now >= previous;
    case EnergyTest::not_equal: return now != previous;
    case EnergyTest::fuzzy_equal: break;
    }
    // The sum is an int and doesn't wrap, so 4 after 5 passes but 255 after 0 does not.
    return now == previous || now + 1 == previous;
}

// The bits of an address that pass a step. Only a status search tells one bit from another.
u8 surviving_bits(SearchKind kind, u8 now, u8 previous, u8 start) {
    const SearchSettings& wanted = search_settings;
    const auto all_if = [](bool passes) -> u8 { return passes ? all_bits : 0; };
    switch (kind) {
    case SearchKind::lives:
        // With 3 lives both 3 and 2 pass, or 3 alone if exact. The cast makes one less than 0 into
        // 255, as the byte itself would be.
        return all_if(now == wanted.lives ||
                      (!wanted.exact_lives && now == static_cast<u8>(wanted.lives - 1)));
    // The difference is an int from -255 to 255. A timer going from 0 to 255 counts as +255, not
    // as -1.
    case SearchKind::timers: return all_if(now - previous == wanted.timer_step);
    case SearchKind::energy: return all_if(passes_energy_test(now, previous));
    case SearchKind::slow: return all_if((now != start) == wanted.slow_changed);
    case SearchKind::status: break;
    }
    // From 05 to 04 only bit 0 changes: a search for changed bits keeps 01, one for unchanged bits
    // keeps fe.
    return wanted.status_changed ? now ^ previous : ~(now ^ previous);
}

void narrow(SearchRegion& region, SearchKind kind, const std::vector<u8>& now) {
    for (size_t i = 0; i < now.size(); ++i) {
        // Bits are only ever cleared here, so an address that is out stays out until an undo.
        region.last.match_flags[i] &=
            surviving_bits(kind, now[i], region.last.values[i], region.start_values[i]);
    }
    // Comes after the loop, which still needs the old values. Addresses that are out are updated
    // too.
    region.last.values = now;
}

size_t count_matches() {
    size_t count = 0;
    for (const SearchRegion& region : search.regions) {
        count += region.last.match_flags.size() - std::ranges::count(region.last.match_flags, 0);
    }
    return count;
}

}  // namespace

void search_reset() {
    search = {};
    // The CPU must be set first, because the selection is made from its write map.
    search_settings.cpu = 0;
    search_select_areas();
}

std::span<const MemoryWriteRange> search_areas() {
    const auto& map = Machine->machine_record->cpu[search_settings.cpu].memory_write;
    // Cut to the number of bits in area_selected, so that an index into this list is valid there
    // too.
    return map.first(std::min(map.size(), max_search_areas));
}

void search_select_areas() {
    const std::span<const MemoryWriteRange> areas = search_areas();
    for (size_t i = 0; i < areas.size(); ++i) search_settings.area_selected[i] = suits_speed(areas[i]);
}

size_t search_start(SearchKind kind) {
    // Must precede the allocation, which reads memory through search.cpu.
    search.cpu = search_settings.cpu;
    search_regions_alloc();
    if (kind == SearchKind::lives) {
        // Lives are compared with a known number, so the snapshot alone is enough; the other kinds
        // need an earlier value to compare with.
        for (SearchRegion& region : search.regions) narrow(region, kind, region.start_values);
    }
    search.state = SearchState::started;
    return count_matches();
}

size_t search_continue(SearchKind kind) {
    for (SearchRegion& region : search.regions) {
        // Must be saved before narrow changes it. It replaces the older backup, which is why only
        // one step can be undone.
        region.backup = region.last;
        std::vector<u8> now(region.start_values.size());
        cheat_read_block({search.cpu, region.first}, now);
        narrow(region, kind, now);
    }
    search.state = SearchState::continued;
    return count_matches();
}

SearchState search_state() {
    return search.state;
}

int searched_cpu() {
    return search.regions.empty() ? search_settings.cpu : search.cpu;
}

void search_undo() {
    // The backup is moved out below, so a second undo would restore emptied vectors; the state
    // prevents that.
    if (search.state != SearchState::continued) return;
    for (SearchRegion& region : search.regions) region.last = std::move(region.backup);
    search.state = SearchState::restored;
}

std::vector<SearchMatch> search_matches(size_t limit) {
    std::vector<SearchMatch> matches;
    for (const SearchRegion& region : search.regions) {
        for (u32 i = 0; i < region.start_values.size() && matches.size() < limit; ++i) {
            if (region.last.match_flags[i] == 0) continue;
            matches.push_back(
                {{search.cpu, region.first + i}, region.start_values[i], region.last.values[i]});
        }
    }
    return matches;
}

void search_strike_out(const SearchMatch& match) {
    for (SearchRegion& region : search.regions) {
        // An address below the region wraps round to a huge offset, so one comparison checks both
        // ends. For a region at 100, address ff gives ffffffff. The backup isn't touched, so an
        // undo can bring the address back.
        const u32 offset = match.place.address - region.first;
        if (offset < region.last.match_flags.size()) region.last.match_flags[offset] = 0;
    }
}

void search_result_add_cheat(const SearchMatch& match) {
    const std::string name =
        address_text(match.place) + string_printf(" (%d) = %.2X", match.place.cpu, match.start_value);
    cheat_add_hold(name, match.place, match.start_value);
}

}  // namespace qova
