/*
 * Looks up a set by walking game_list in order, so the first match wins.
 */
#include "machine/game_record.h"

#include "base/text.h"

namespace qova {

const GameRecord* find_game(std::string_view short_name) {
    for (const GameRecord* game : game_list) {
        if (equal_ignoring_case(game->short_name, short_name)) return game;
    }
    return nullptr;
}

}  // namespace qova
