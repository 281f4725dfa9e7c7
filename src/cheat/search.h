// Finds the byte behind something the player can see, such as lives or a timer: takes a snapshot of a CPU's
// memory, and strikes out at each step the addresses that did not behave as the player says.
#pragma once

#include <bitset>
#include <span>
#include <vector>

#include "cheat/access.h"
#include "machine/address_map.h"

namespace qova {

constexpr size_t max_search_areas = 32;

// Which ranges of the write map are searched: RAM; also banks; also handlers with memory behind them; all
// but ROM; the whole address space.
enum class SearchSpeed { fast, medium, slow, very_slow, all_memory };

enum class SearchKind { lives, timers, energy, status, slow };

// How the byte compares with the step before. The last also lets it be one lower.
enum class EnergyTest { equal, less, greater, less_or_equal, greater_or_equal, not_equal, fuzzy_equal };

struct SearchSettings {
    int cpu = 0;
    SearchSpeed speed = SearchSpeed::medium;
    std::bitset<max_search_areas> area_selected;  // for each of search_areas()

    u8 lives = 0;
    bool exact_lives = false;  // otherwise one less matches too: many games do not count the life in play
    int timer_step = 0;
    EnergyTest energy_test = EnergyTest::equal;
    bool status_changed = false;  // keep the bits that changed in this step, or those that did not
    bool slow_changed = false;    // keep the bytes that differ from the start, or those that do not
};

inline SearchSettings search_settings;

struct SearchMatch {
    CpuAddress place;
    u8 start_value;
    u8 previous_value;
};

enum class SearchState { none, started, restored, continued };

// Forgets the search and goes back to the first CPU; the other settings stay.
void search_reset();

// The ranges of the chosen CPU's write map, and the selection among them that the speed stands for.
std::span<const MemoryWriteRange> search_areas();
void search_select_areas();

// Both give the number of matches. Only a search for lives can strike anything out at its start.
size_t search_start(SearchKind kind);
size_t search_continue(SearchKind kind);

SearchState search_state();

// The CPU whose memory the search under way has taken, whatever has been chosen since.
int searched_cpu();

// Undoes the last step, once.
void search_undo();

// The first `limit` matches, in the order of the write map.
std::vector<SearchMatch> search_matches(size_t limit);
void search_strike_out(const SearchMatch& match);

// Appends a cheat that holds the byte at the value it had when the search started.
void search_result_add_cheat(const SearchMatch& match);

}  // namespace qova
