// Finding a game's story in the history files.
#include "tools/history.h"

#include <gtest/gtest.h>

#include "support/failing_reads.h"
#include "support/temp_directory.h"
#include "tools/test_games.h"

namespace qova {
namespace {

// The index of the files is kept between look-ups, so it has to be dropped after each rewrite, or
// the new text would be looked up at old places. "(none)" stands for no result, which differs from
// an empty text.
std::string history_from(std::string_view file, const GameRecord& game, size_t size = 1000) {
    write_file("history.dat", file);
    forget_history_indexes();
    return load_driver_history(game, size).value_or("(none)");
}

// Line ends and tabs inside a paragraph become blanks, each word is followed by one, and a blank
// line becomes a newline. CR, LF and CR LF all end a line. A '$' that starts no tag is plain text,
// and a word of 300 letters is cut to 255.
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
    // acej is not named in the file and takes the entry of its parent, whose name is matched
    // whatever its case.
    EXPECT_EQ(history_from(file, acej), "Ace. \n");
    EXPECT_EQ(history_from(file, bolt), "System. \n");
}

TEST(History, NotesFollowTheStoryAndBothAreCutAtAWord) {
    const TempDirectory directory;
    const char* story = "$info=ace\n$bio\nLong ago";
    write_file("qovainfo.dat", "$info=ace\n$qova\nRuns well");
    EXPECT_EQ(history_from(story, ace), "Long ago Runs well ");
    // The whole text has 19 characters and would need a size of 20 with its terminator, so "well "
    // is dropped as a whole.
    EXPECT_EQ(history_from(story, ace, 19), "Long ago Runs ");
    // "Long " does not fit either with its terminator; the result is then an empty text and not
    // "no history".
    EXPECT_EQ(history_from(story, ace, 5), "");
}

// Each file's entry for bolt is cut by the fault; ace's comes before it and reads whole.
TEST(History, FileThatCannotBeReadWholeGivesNoTextInTheRun) {
    const TempDirectory directory;
    const struct {
        const char* path;
        // Chooses between a fault met while the file is indexed and one met later, when the entry
        // is fetched through a finished index.
        bool indexed_first;  // the fault comes after a look-up that read the whole file
        std::string bolt;
        std::string ace;
    } cases[] = {
        {"history.dat", false, "Bolt's notes. \n", "Ace's notes. \n"},
        {"qovainfo.dat", false, "Bolt's story. \n", "Ace's story. \n"},
        {"history.dat", true, "Bolt's notes. \n", "Ace's notes. \n"},
    };
    for (const auto& [path, indexed_first, bolt_text, ace_text] : cases) {
        SCOPED_TRACE(std::string(path) + (indexed_first ? " after indexing" : ""));
        write_file("history.dat",
                   "$info=ace\n$bio\nAce's story.\n\n$end\n$info=bolt\n$bio\nBolt's story.\n\n$end\n");
        write_file("qovainfo.dat",
                   "$info=ace\n$qova\nAce's notes.\n\n$end\n$info=bolt\n$qova\nBolt's notes.\n\n$end\n");
        forget_history_indexes();
        if (indexed_first) {
            ASSERT_TRUE(load_driver_history(ace, 1000));
        }
        // Reads fail from two bytes into the text for bolt; the search is case-sensitive and so
        // passes over "$info=bolt".
        const FailingFile failing(path, failing_from(read_text_file(path).find("Bolt") + 2));
        EXPECT_EQ(load_driver_history(bolt, 1000), bolt_text);
        // The entry for ace lies before the fault, yet after the failed look-up the file must give
        // nothing for it either, while the other file still serves.
        EXPECT_EQ(load_driver_history(ace, 1000), ace_text);
    }
}

}  // namespace
}  // namespace qova
