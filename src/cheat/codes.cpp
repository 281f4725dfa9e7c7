/*
 * Gives each code number its action, delay, target, flags and change from one constant table. One
 * lookup finds the entry for a number, the other walks to a neighbouring number and goes round at
 * the ends. The walk searches by halves and reads the table's ends directly, so the table must
 * stay sorted by number and may not be empty. Entries are returned by value, so a caller may hold
 * one without a tie to the table.
 */
#include "cheat/codes.h"

#include <algorithm>
#include <iterator>

namespace qova {
namespace {

using enum CheatAction;
using enum CheatTarget;
using enum CheatCode::Flag;

// `once` ends the writing after the first write, while `one_shot` changes how the menus and the
// activation key treat the cheat. Code 103 has `once` alone: it writes a single time but is still
// shown as On or Off.
constexpr int single = once | one_shot;

// Number, action, delay in seconds, target, flags, change.
constexpr CheatCode cheat_code_list[] = {
    {0, write, 0, bus},
    {1, write, 0, bus, single},
    {2, write, 1, bus},
    {3, write, 2, bus},
    {4, write, 5, bus},
    {5, write_late, 1, bus},
    {6, write_late, 2, bus},
    {7, write_late, 5, bus},
    {8, write_unless, 0, bus, 0, -1},
    {9, write_unless, 0, bus, 0, 0},
    {10, write_unless, 0, bus, 0, 1},
    {11, write_unless, 0, bus, 0, 2},
    {15, write_late, 1, bus, single | no_watch},
    {16, write_late, 2, bus, single | no_watch},
    {17, write_late, 5, bus, single | no_watch},
    {20, set_bits, 0, bus},
    {21, set_bits, 0, bus, single},
    {22, set_bits, 1, bus},
    {23, set_bits, 2, bus},
    {24, set_bits, 5, bus},
    {40, clear_bits, 0, bus},
    {41, clear_bits, 0, bus, single},
    {42, clear_bits, 1, bus},
    {43, clear_bits, 2, bus},
    {44, clear_bits, 5, bus},

    // The player chooses the value.
    {60, write_on_change, 0, bus, single | user_value},
    {61, write_on_change, 0, bus, single | user_value},
    {62, write_on_change, 0, bus, single | user_value | from_one},
    {63, write_on_change, 0, bus, single | user_value | bcd},
    {64, write_on_change, 0, bus, single | user_value | bcd},
    {65, write_on_change, 0, bus, single | user_value | bcd | from_one},
    {70, write, 0, bus, single | user_value},
    {71, write, 0, bus, single | user_value},
    {72, write, 0, bus, single | user_value | from_one},
    {73, write, 0, bus, single | user_value | bcd},
    {74, write, 0, bus, single | user_value | bcd},
    {75, write, 0, bus, single | user_value | bcd | from_one},
    {80, write_on_change, 0, bus, user_value},
    {81, write_on_change, 0, bus, user_value | shown_plus_one},
    {82, write_on_change, 0, bus, user_value | from_one},
    {83, write_on_change, 0, bus, user_value | bcd},
    {84, write_on_change, 0, bus, user_value | bcd | shown_plus_one},
    {85, write_on_change, 0, bus, user_value | bcd | from_one},
    {90, write, 0, bus, user_value},
    {91, write, 0, bus, user_value | shown_plus_one},
    {92, write, 0, bus, user_value | from_one},
    {93, write, 0, bus, user_value | bcd},
    {94, write, 0, bus, user_value | bcd | shown_plus_one},
    {95, write, 0, bus, user_value | bcd | from_one},

    // Images are addressed by their offset in the host's memory, whatever the CPU's byte order.
    {100, write, 0, region},
    {101, write, 0, region, single},
    {102, write, 0, region},
    {103, write, 0, region, once},
    {110, write, 0, map_block},
    {111, write, 0, map_block, single},
    {112, write, 0, map_block},
    {113, write, 0, map_block, single},
    {120, write, 0, eeprom, single},
    {121, set_bits, 0, eeprom, single},
    {122, clear_bits, 0, eeprom, single},

    {watch_code, none, 0, bus, makes_watch},
    {label_code, none, 0, bus, label},
};

// The binary searches in `next_cheat_code` rely on this order, so an entry put in the wrong place
// stops the build.
static_assert(std::ranges::is_sorted(cheat_code_list, {}, &CheatCode::number));

constexpr const CheatCode* first_code = std::begin(cheat_code_list);
// Points at the last entry itself, so it can be read, and anything beyond it means "not found".
constexpr const CheatCode* last_code = std::end(cheat_code_list) - 1;

}  // namespace

CheatCode cheat_code(int number) {
    const CheatCode* code = std::ranges::find(cheat_code_list, number, &CheatCode::number);
    // A failed search returns the table's end, one past `last_code`. The number is kept even then:
    // 12 gives a code 12 whose action is `none`.
    return code <= last_code ? *code : CheatCode{number};
}

int next_cheat_code(int number, int step) {
    if (step > 0) {
        // Catching the end first means that the search below always finds an entry to read.
        if (number >= last_code->number) return first_code->number;
        return std::ranges::upper_bound(cheat_code_list, number, {}, &CheatCode::number)->number;
    }
    if (number <= first_code->number) return last_code->number;
    // The entry before the first one that is not below `number`: both 15 and 13 lead to 11.
    return std::prev(std::ranges::lower_bound(cheat_code_list, number, {}, &CheatCode::number))->number;
}

}  // namespace qova
