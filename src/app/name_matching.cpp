/*
 * Ranks the games against mistyped text, using one left-to-right walk per name, and prints the
 * closest.
 */
#include "app/name_matching.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "base/text.h"
#include "machine/game_record.h"

namespace qova {

// "cat" against "coast" costs 2, for the skipped o and s. Against "category" it costs 0, as the
// walk ends once the typed text is used up.
int fuzzy_mismatch_count(std::string_view typed, std::string_view candidate) {
    int count = 0;
    bool matched = true;
    for (const char c : candidate) {
        if (typed.empty()) break;
        const bool matches = to_lower(c) == to_lower(typed.front());
        if (matches) typed.remove_prefix(1);
        if (matched && !matches) ++count;
        matched = matches;
    }
    return count + static_cast<int>(typed.size());
}

void print_approximate_matches(std::ostream& out, std::string_view typed) {
    constexpr size_t suggestions = 10;
    std::vector<const GameRecord*> games(game_list.begin(), game_list.end());
    // Stable, so games with equal scores keep their list order.
    std::ranges::stable_sort(games, {}, [&](const GameRecord* game) {
        return std::min(fuzzy_mismatch_count(typed, game->description),
                        fuzzy_mismatch_count(typed, game->short_name));
    });
    // Without the minimum, a shorter list would be padded with null pointers.
    games.resize(std::min(games.size(), suggestions));
    for (const GameRecord* game : games) {
        out << string_printf("%-10s%s\n", game->short_name, game->description);
    }
}

}  // namespace qova
