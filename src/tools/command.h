// What every front-end command works with, and the patterns that pick games by name.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "machine/game_record.h"

namespace qova {

// The exit statuses of the commands.
constexpr int status_ok = 0;
constexpr int status_not_found = 1;
constexpr int status_bad_set = 2;

// Whether the two match in their first eight characters, in any case. In either, '?' stands for any one
// character and '*' for all the rest.
bool wildcard_name_compare(std::string_view pattern, std::string_view name);

struct Command {
    std::ostream& out;
    std::ostream& progress;
    std::vector<const GameRecord*> games;  // the whole list, in the order asked for
    std::string pattern = "*";             // the game name from the command line
    bool list_clones = true;

    bool matches(std::string_view name) const { return wildcard_name_compare(pattern, name); }
    bool shows(const GameRecord& game) const { return list_clones || !game.original_game(); }

    std::vector<const GameRecord*> matching_games() const;
    // The same without the clones that are to be hidden.
    std::vector<const GameRecord*> shown_games() const;

    void show_progress(size_t done, size_t total) const;
};

}  // namespace qova
