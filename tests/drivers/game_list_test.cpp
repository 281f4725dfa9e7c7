// The list of sets.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drivers/neogeo/neogeo.h"

namespace qova {
namespace {

TEST(GameList, HasEachSetOnceAndEveryCloneUnderAnOriginal) {
    std::map<std::string, const GameRecord*> sets;
    int clones = 0;
    for (const GameRecord* game : game_list) {
        SCOPED_TRACE(game->short_name);
        EXPECT_LE(std::string(game->short_name).size(), 8u);
        // Inserting a name that is already there fails, which is how a duplicate shows.
        EXPECT_TRUE(sets.emplace(game->short_name, game).second);
        EXPECT_TRUE(is_neogeo_game(*game));
        // An original hangs directly under the BIOS record, so a set with any other parent counts
        // as a clone.
        clones += game->clone_of != &neogeo_bios_record;
    }
    EXPECT_EQ(sets.size(), 141u);
    EXPECT_EQ(clones, 12);
    EXPECT_EQ(sets.at("garoup")->clone_of, sets.at("garou"));
    EXPECT_EQ(neogeo_bios_record.clone_of, &game_list_root);
    // The BIOS has a record of its own but is no set in the list.
    EXPECT_FALSE(sets.contains("neogeo") || sets.contains("s1945p") || sets.contains("nitd"));
}

}  // namespace
}  // namespace qova
