// Finding a game's story in the history files.
#include "tools/history.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"
#include "tools/test_games.h"

namespace qova {
namespace {

std::string history_from(std::string_view file, const GameRecord& game, size_t size = 1000) {
    write_file("history.dat", file);
    forget_history_indexes();
    return load_driver_history(game, size).value_or("(none)");
}

TEST(History, SectionIsReflowed) {
    const TempDirectory directory;
    const std::pair<std::string, std::string> cases[] = {
        {"$bio\n\nOne\ttwo\nthree.\n\nFour.\n\n$end\nmore", "\nOne two three. \nFour. \n"},
        {"$BIO\r\n\r\nOne\r\ntwo.\r\n\r\n\r\n$end", "\nOne two. \n\n"},
        {"$bio\rOne\r\rtwo", "One \ntwo "},
        {"$bio , a , b\n\n, $5 = 100%s", ", a, b \n, $5 = 100%s "},
        {"$bio " + std::string(300, 'w') + " \xe9t\xe9", std::string(255, 'w') + " \xe9t\xe9 "},
        {"\n$info=bolt\n$bio\nAnother's.", "(none)"},
    };
    for (const auto& [section, text] : cases) EXPECT_EQ(history_from("$info=ace\n" + section, ace), text);
}

TEST(History, GameWithoutAnEntryGetsItsNearestAncestors) {
    const TempDirectory directory;
    const char* file = "$info=bios,\n$bio\nSystem.\n\n$end\n$info=other,ACE,bolt,\n$bio\nAce.\n\n$end\n";
    EXPECT_EQ(history_from(file, acej), "Ace. \n");
    EXPECT_EQ(history_from(file, bolt), "System. \n");
}

TEST(History, NotesFollowTheStoryAndBothAreCutAtAWord) {
    const TempDirectory directory;
    const char* story = "$info=ace\n$bio\nLong ago";
    write_file("qovainfo.dat", "$info=ace\n$qova\nRuns well");
    EXPECT_EQ(history_from(story, ace), "Long ago Runs well ");
    EXPECT_EQ(history_from(story, ace, 19), "Long ago Runs ");
    EXPECT_EQ(history_from(story, ace, 5), "");
}

}  // namespace
}  // namespace qova
