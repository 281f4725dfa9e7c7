// The front-end commands, on a small game list.
#include "tools/frontend.h"

#include <gmock/gmock.h>

#include <sstream>

#include "options/registry.h"
#include "support/zip_writer.h"
#include "tools/audit.h"
#include "tools/command.h"
#include "tools/test_games.h"

namespace qova {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Each test drives a whole command line through run(), which returns the report and leaves the
// exit status and the progress output of the latest call in the members. A test must look at those
// before it calls run() again.
class Frontend : public testing::Test {
protected:
    // The game name or pattern goes to the command by itself and is not among the parsed words. An
    // empty one stands for the whole list in most of the listings below.
    std::string run(std::vector<const char*> words, std::string_view game_name = {}) {
        // The options write through pointers to variables that outlive a call, and many tests call
        // run() more than once. Without the zeroing, the command chosen by one call would still be
        // set in the next.
        for (rc_entry& option : frontend_option_table()) {
            if (option.type == RC_SET_INT) *std::get<int*>(option.dest) = 0;
        }
        rc_struct registry;
        // The parser is given the words as argv would hold them, with the program's name in front
        // of the options.
        words.insert(words.begin(), "qova");
        EXPECT_TRUE(rc_register_option(registry, frontend_option_table()));
        EXPECT_TRUE(rc_parse_commadline(registry, words, command_line_priority));
        std::ostringstream out, progress;
        status = run_frontend_command(game_name, out, progress);
        progress_text = progress.str();
        return out.str();
    }

    TempDirectory directory;
    std::optional<int> status;
    std::string progress_text;
};

// The cases fix the rules: letter case is ignored, '*' ends the comparison with a match, '?' may
// also stand for a character past the end, an empty string matches anything, and nothing after the
// eighth character counts. So "12345678x" equals "12345678y", but "pac?" does not reach the end of
// "pacman".
TEST(Wildcards, CompareEightCharacters) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"pac*", "pacman", true}, {"pac?", "pacman", false}, {"KOF9?", "kof98", true},
        {"ab??", "ab", true},     {"a?c", "a", true},        {"ab", "abc", false},
        {"a*z", "abc", true},     {"", "abc", true},         {"12345678x", "12345678y", true},
    };
    for (const auto& [pattern, name, match] : cases) {
        EXPECT_EQ(wildcard_name_compare(pattern, name), match) << pattern;
        // The swapped call shows that a wildcard works on either side.
        EXPECT_EQ(wildcard_name_compare(name, pattern), match) << pattern;
    }
}

// -sortname only modifies a listing and is no command. With a game named, the status stays empty,
// which tells the caller to go on and run the game; with none, the help is a finished command with
// status 0.
TEST_F(Frontend, WithoutACommandANamedGameRunsAndElseTheHelpShows) {
    EXPECT_EQ(run({"-sortname"}, "ace"), "");
    EXPECT_EQ(status, std::nullopt);
    EXPECT_THAT(run({"-sortname"}), HasSubstr("Usage:  QOVA gamename [options]"));
    EXPECT_EQ(status, 0);
}

// Only the end of each report is compared, so headings and earlier rows may be left out of a case.
// Sorting by name uses the stored title, "The Ace (World)", and puts ace after bolt although it
// prints as "Ace, The (World)". The ROM sizes of -lrs include the inherited file: 4 + 8 + 8 = 20
// for ace. For -lwm a pair counts if it shares a CRC under two names, or a name with two CRCs.
TEST_F(Frontend, ListsPickAndLayOutTheirGames) {
    const std::tuple<std::vector<const char*>, const char*, const char*> cases[] = {
        {{"-list"},
         "a*",
         "games:\n\nace       acej      \n\nTotal ROM sets displayed:    2 - Total ROM sets supported:    "
         "3\n"},
        {{"-ll", "-sortname"},
         "",
         ":\nacej      \"Ace \"J\" \xe9\"\nbolt      \"Bolt\"\nace       \"Ace, The (World)\"\n"},
        {{"-ll", "-sortdriver", "-noclones"}, "", ":\nace       \"Ace, The\"\nbolt      \"Bolt\"\n"},
        {{"-listgames"}, "the*", "1985 Maker                                Ace, The (World)\n"},
        {{"-listclones"}, "ace", "Clone of:\nacej     ace     \n"},
        {{"-listsourcefile"}, "bolt", "bolt     src/drivers/test.c\n"},
        {{"-listdetails"},
         "bolt",
         "--\nbolt     test.c     68000    [Z80   ]                                                       "
         "2xAY-8910                                                   Bolt\n"},
        {{"-wrongorientation"}, "", "bolt 240x256\nace 240x256\n"},
        {{"-wrongfps"}, "", "ace 240x256 59.500000Hz\n"},
        {{"-lrs"}, "", "bolt    \t1985 \t4\nace     \t1985 \t20\n"},
        {{"-lps"}, "", "ace     \t1985 \t512\n"},
        {{"-listcrc"}, "", "00000000 j3           Ace \"J\" \xe9\n"},
        {{"-listdupcrc"}, "", "9ae0daaf a1           ace      <-> j1           acej    \n"},
        {{"-lwm"},
         "",
         "9ae0daaf a1           ace      <-> j1           acej    \n"
         "a2           aeef2a50 ace      <-> 11111111 acej    \n"},
        {{"-listroms"},
         "ACEJ",
         "a2                  8 bytes  11111111\nj3                  8 bytes  NO GOOD DUMP KNOWN\n"},
    };
    for (const auto& [words, pattern, ending] : cases) {
        EXPECT_THAT(run(words, pattern), EndsWith(ending)) << words[0];
        EXPECT_EQ(status, 0);
    }
    // Some of the cases sort their output. The shared list must still begin with bolt afterwards,
    // or later tests would see another order.
    EXPECT_EQ(game_list.front(), &bolt);
    EXPECT_THAT(run({"-listcpu"}), HasSubstr("1984\t0\t0\n1985\t0\t2\n"));
    // The columns follow the flags in the game records: GAME_NOT_WORKING gives No(1) for ace,
    // GAME_IMPERFECT_SOUND and GAME_NO_COCKTAIL give Partial and the last No for bolt, and
    // GAME_IMPERFECT_COLORS gives Close for acej.
    EXPECT_THAT(
        run({"-gamelist"}),
        HasSubstr("| Bolt                             |  Yes  |  Yes  |Partial|   No  | bolt     |\n"
                  "| Ace, The (World)                 | No(1) |  Yes  |  Yes  |  Yes  | ace      |\n"
                  "| Ace \"J\" \xe9                        |  Yes  | Close |   No  |  Yes  | acej     |\n"));
    // -listroms wants one exact name, so a pattern that fits two games is refused with status 1.
    EXPECT_EQ(run({"-listroms"}, "a*"), "Game \"a*\" not supported!\n");
    EXPECT_EQ(status, 1);
}

// acej is the last game of the list, and bios, which is not in the list, follows it as a resource,
// so the end of the report covers both.
TEST_F(Frontend, ListinfoDescribesACloneAndEndsWithTheBios) {
    // acej has no entry here, so the report must show the text of its parent ace.
    write_file("history.dat", "$info=ace\n$bio\nOne.\n\nTwo.");
    // The literal is raw: the backslashes before the quotes, the n and the xe9 are characters that
    // the report itself must contain. Offsets are in hex, so the ROM at 24 prints as 18. j1 merges
    // with a1 because their CRCs agree, while a2 has another CRC than its namesake in ace and gets
    // no merge. The screen is 256 by 240 because the game swaps the axes of a 240 by 256 area.
    EXPECT_THAT(run({"-listinfo"}), EndsWith(R"(game (
	name acej
	description "Ace \"J\" \xe9"
	manufacturer "Maker"
	history "One. \nTwo. "
	cloneof ace
	romof ace
	rom ( name bios.rom merge bios.rom size 4 crc dc0447d5 region user1 flags 0x5 offs 0 )
	rom ( name j1 merge a1 size 8 crc 9ae0daaf region gfx2 offs 0 )
	rom ( name a2 size 8 crc 11111111 region gfx2 offs 10 )
	rom ( name j3 size 8 crc 00000000 region gfx2 offs 18 )
	chip ( type cpu name 68000 clock 8000000 )
	chip ( type cpu flags audio name Z80 clock 3000000 )
	chip ( type audio name AY-8910 clock 1500000 )
	chip ( type audio name AY-8910 clock 1500000 )
	video ( screen raster orientation vertical x 256 y 240 aspectx 3 aspecty 4 freq 59.500000 )
	sound ( channels 1 )
	input ( players 2 control dial buttons 3 coins 2 tilt yes )
	dipswitch ( name "Lives" entry "3" entry "5" default "5" )
	driver ( status good color imperfect sound preliminary palettesize 512 blit dirty )
)

resource (
	name bios
	description "System"
	year 1984
	rom ( name bios.rom size 4 crc dc0447d5 region user1 flags 0x5 offs 0 )
)

)"));
}

// ace is complete although bios.rom lies with its parent and the data of a2 is stored under
// another name, where the CRC still finds it. Only ace counts as found, since bolt and acej have
// no files of their own on disk.
TEST_F(Frontend, VerifyFindsFilesThroughTheAncestry) {
    write_file("roms/bios/bios.rom", "bios");
    write_zip("roms/ace.zip", {{"a1", bytes_of("12345678")}, {"renamed", bytes_of("abcdefgh")}});
    EXPECT_EQ(run({"-verifyroms"}), "1 romsets found, 1 were OK.\n");
    EXPECT_EQ(run({"-vset"}), "romset ace is good\n1 romsets found, 1 were OK.\n");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(rom_set_missing(ace));
    EXPECT_TRUE(rom_set_missing(acej));
}

// One file per kind of fault: bios.rom is absent, j1 has 7 bytes for 8, a2 has the wrong CRC, and
// j3 has a recorded CRC of 0, so no content could prove it good. The verdict names the parent in
// brackets.
TEST_F(Frontend, VerifyReportsEachFaultyFile) {
    write_file("roms/acej/j1", "1234567");
    write_file("roms/acej/a2", "abcdefgh");
    write_file("roms/acej/j3", "whatever");
    const std::string verdict = "romset acej [ace] is bad\n1 romsets found, 0 were OK.\n";
    EXPECT_EQ(run({"-verifyroms"}, "acej"),
              "acej    : bios.rom           4 bytes dc0447d5 NOT FOUND\n"
              "acej    : j1                 8 bytes 9ae0daaf INCORRECT LENGTH:        7\n"
              "acej    : a2                 8 bytes 11111111 INCORRECT CHECKSUM: aeef2a50\n"
              "acej    : j3                 8 bytes NO GOOD DUMP KNOWN\n" +
                  verdict);
    // A bad set gives 2, which keeps it apart from the 1 for a set that is not found or not
    // supported.
    EXPECT_EQ(status, 2);
    // -verifysets gives the same verdict without the lines for single files.
    EXPECT_EQ(run({"-verifysets"}, "acej"), verdict);
}

// The directory of the archive claims the expected CRC for a1, so the mismatch shows only once the
// data is read and summed. The report then gives both values.
TEST_F(Frontend, VerifyChecksTheDataOfAnArchive) {
    write_file("roms/bios/bios.rom", "bios");
    write_zip("roms/ace.zip", {{"a1", bytes_of("12345679")}, {"a2", bytes_of("abcdefgh")}});
    record_zip_crc("roms/ace.zip", "a1", 0x9ae0daaf);  // the CRC of "12345678", which a1 should be
    EXPECT_EQ(run({"-verifyroms"}, "ace"),
              "ace     : a1                 8 bytes 9ae0daaf NOT FOUND (BAD CRC IN roms/ace.zip, archive: "
              "9ae0daaf data: ede7ea39)\n"
              "romset ace is bad\n1 romsets found, 0 were OK.\n");
}

// The counter shares the terminal with the report, which must not run on from it.
TEST_F(Frontend, ProgressEndsItsLine) {
    write_file("roms/bios/bios.rom", "bios");
    run({"-verifyroms"});
    // The carriage return takes the counter back to the start of its line, and the newline after
    // the last 100% moves off it.
    EXPECT_THAT(progress_text, EndsWith("100%\r\n"));
}

TEST_F(Frontend, SetWithNoFileOfItsOwnIsNotFound) {
    write_file("roms/bios/bios.rom", "bios");
    // A directory for the set and a complete parent are not enough: with nothing but an unrelated
    // readme in it, a set is absent and not bad.
    for (const char* set : {"ace", "acej", "bolt"}) {
        write_file(std::string("roms/") + set + "/readme", "text");
    }
    // Names are padded to eight columns, and an empty pattern is reported as "*". A name that fits
    // no game is "not supported", which differs from a known game without files.
    EXPECT_EQ(run({"-vset"}), "romset \"       *\" not found!\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(run({"-vset"}, "none"), "romset \"    none\" not supported!\n");
    EXPECT_EQ(run({"-verifysamples"}, "ace"), "sampleset \"     ace\" not supported!\n");
}

// bolt is laid out by the position of its files, so its verdict stops at "best available" even
// when all chips are there. Without b.c2 the same set is bad.
TEST_F(Frontend, CartridgeIsAtBestUncheckedAndBadWithAChipMissing) {
    write_file("roms/bios/bios.rom", "bios");
    const Bytes chip(0x10000, 1);
    for (const char* name : {"b.p1", "b.m1", "b.v1", "b.c1"}) {
        write_file(std::string("roms/bolt/") + name, chip);
    }
    EXPECT_THAT(run({"-verifyroms"}), HasSubstr("romset bolt is bad\n"));
    write_file("roms/bolt/b.c2", chip);
    EXPECT_THAT(run({"-verifyroms"}), HasSubstr("romset bolt is best available\n"));
}

// Both files of ace are right, and bios.rom exists too, but directly under roms and not in
// roms/bios. That must leave the set one file short.
TEST_F(Frontend, LooseFilesBesideTheSetsDoNotCount) {
    write_file("roms/bios.rom", "bios");
    write_file("roms/ace/a1", "12345678");
    write_file("roms/ace/a2", "abcdefgh");
    EXPECT_THAT(run({"-verifyroms"}, "ace"), HasSubstr("romset ace is bad\n"));
}

// Matching goes by CRC alone, so "known" is listed under both a1 and j1. The 18 bytes of "notes"
// are no power of two and are not looked up. Subdirectories are not entered, hence no line for
// "deeper".
TEST_F(Frontend, IdentifiesFilesAndArchivesInADirectory) {
    write_file("dump/known", "12345678");
    write_file("dump/notes", "not a power of two");
    write_file("dump/ones", "\xff\xff\xff\xff");  // its CRC is ffffffff, the complement of "no dump known"
    write_file("dump/sub/deeper", "12345678");
    // The recorded CRC would make this a1; the expected answer a2 shows that the data itself is
    // summed.
    write_zip("dump/y.zip", {{"damaged", bytes_of("abcdefgh")}});
    record_zip_crc("dump/y.zip", "damaged", 0x9ae0daaf);  // that of "12345678"
    // The upper-case extension must still mark an archive, and the member is reported without its
    // folder.
    write_zip("dump/z.ZIP", {{"folder/member", bytes_of("abcdefgh")}});
    EXPECT_EQ(run({"-romident"}, "dump"),
              "known        = a1            The Ace (World)\n"
              "             = j1            Ace \"J\" \xe9\n"
              "notes        NOT A ROM\n"
              "ones         NO MATCH\n"
              "damaged      = a2            The Ace (World)\n"
              "member       = a2            The Ace (World)\n");

    // For a directory the verdict sums up its files, so a mix gives PARTKNOWN. A path that cannot
    // be opened prints the system's message first and then counts as an ERROR.
    const std::pair<const char*, const char*> verdicts[] = {
        {"dump", "PARTKNOWN dump\n"},
        {"dump/known", "KNOWN     dump/known\n"},
        {"dump/ones", "UNKNOWN   dump/ones\n"},
        {"dump/notes", "ERROR     dump/notes\n"},
        {"absent", "absent: No such file or directory\nERROR     absent\n"},
    };
    for (const auto& [path, verdict] : verdicts) EXPECT_EQ(run({"-isknown"}, path), verdict);
}

}  // namespace
}  // namespace qova
