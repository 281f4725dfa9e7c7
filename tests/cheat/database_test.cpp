// Reading and writing cheat files.
#include "base/text.h"
#include "cheat/cheat_fixture.h"
#include "cheat/engine.h"
#include "cheat/watches.h"
#include "files/directories.h"
#include "support/failing_reads.h"

namespace qova {
namespace {

using CheatFile = CheatTest;

// Feeds cheat files to the loader and compares the cheat_table that results, which table_text()
// writes as [name|description cpu,address,data,code ...] with address and data in hexadecimal.
// Each load builds the table anew from the files in path_options.cheat_file. Other tests append to
// those files, make reading fail part way, or switch cheats on and off to see what the engine
// touches.
std::string table_text() {
    std::string text;
    for (const CheatEntry& cheat : cheat_table) {
        text += "[" + cheat.name + "|" + cheat.description;
        for (const SubcheatEntry& subcheat : cheat.subcheats) {
            text += string_printf(" %d,%x,%x,%d", subcheat.place.cpu, subcheat.place.address, subcheat.data,
                                  subcheat.code.number);
        }
        text += "]";
    }
    return text;
}

TEST_F(CheatFile, ReadsWhatMakesSenseAndSkipsTheRest) {
    const std::string head = "nam1975:0:1:2:0:A\n";
    // Adding 500 to a code joins the line to the cheat before it, so 501 is a further subcheat
    // with code 1. If that cheat was rejected, its subcheats go with it and do not fall to an
    // earlier cheat; a line for another game in between does no harm.
    const std::string more = "nam1975:0:3:4:501:A\n";
    const struct {
        std::string lines;
        std::string table;
    } cases[] = {
        {"nam1975:0:fE:103:000:Lives:Player 1:lost\r\n", "[Lives|Player 1 0,fe,3,0]"},
        {"nam1975::1:12345678:3:20:Lives::x", "[Lives|x 1,5678,3,20]"},
        {";nam1975:0:1:2:0:A\nnam197:0:1:2:0:A\nnam1975x:0:1:2:0:A\nNAM1975:0:1:2:0:A\n", ""},
        {"nam1975:0:5:6:999:\n", "[| 0,0,0,999]"},
        {head + "other:0:1:2:0:B\n" + more, "[A| 0,1,2,0 0,3,4,1]"},
        {more, ""},
        {head + "nam1975:2:1:2:0:B\n" + more, "[A| 0,1,2,0]"},
        {head + "nam1975:0:1:2:0\n" + more, "[A| 0,1,2,0]"},
        {head + "nam1975:0:1\n" + more, "[A| 0,1,2,0]"},
        {head + "nam1975:9:1:2:500:A\n" + more, "[A| 0,1,2,0 0,3,4,1]"},
        {"nam1975:-1:1:2:0:A\nnam1975:-1:1:2:100:A\nnam1975:4294967296:1:2:0:A\nnam1975:", ""},
        {"nam1975:5:1:2:100:A\n", "[A| 5,0,2,100]"},
        {std::string(2047, ';') + head, ""},
    };
    // Values are cut to fit: data 103 becomes 3, and address 12345678 on CPU 1 becomes 5678. In
    // the last case 2047 semicolons and a good line form one long comment, whose tail must not be
    // read as a line of its own.
    for (const auto& [lines, table] : cases) {
        load(lines);
        EXPECT_EQ(table_text(), table) << lines;
    }
}

TEST_F(CheatFile, StopsAtTheTablesLimits) {
    std::string lines;
    for (int i = 0; i < 3001; ++i) lines += "nam1975:0:1:2:0:A\n";
    // These belong to cheat 3001, which found no room, so they must not be added to number 3000.
    for (int i = 0; i < 5; ++i) lines += "nam1975:0:1:2:500:A\n";
    load(lines);
    EXPECT_EQ(cheat_table.size(), 3000u);
    EXPECT_EQ(cheat_table.back().subcheats.size(), 1u);

    // The first line is 18 characters long with its line end, so these go right after it and give
    // the first cheat 91 subcheats, of which 80 are kept.
    for (int i = 0; i < 90; ++i) lines.insert(18, "nam1975:0:1:2:500:A\n");
    load(lines);
    EXPECT_EQ(cheat_table.front().subcheats.size(), 80u);
}

TEST_F(CheatFile, SavedCheatsReadBackTheSame) {
    // The "100%s" would be damaged if a name were ever used as a format string on its way to the
    // file.
    const std::string lines =
        "nam1975:0:0000FE:03:000:100%s:Two:\n"
        "nam1975:1:F800:63:560:100%s:Two:\n"
        "nam1975:0:100010:00:1498:100%s:Two:\n"
        "nam1975:0:000000:00:1499:100%s:Two:\n";
    write_file("theirs.dat", lines);
    write_file("mine.dat", "; no line end");
    // Empty entries are skipped, so mine.dat is the first file and the one that is appended to.
    path_options.cheat_file = ";mine.dat;;theirs.dat";
    cheat_files_load_all();
    ASSERT_EQ(cheat_table.size(), 1u);
    const std::string loaded = table_text();

    cheat_table[0].subcheats[1].data = 5;  // the player's choice is not the maximum
    cheat_append_to_file(cheat_table[0]);
    watch_add({0, ram});
    watch_save_to_file(watch_table[0]);
    // A line end is added before the first new line, or the cheat would become part of the
    // comment. The second subcheat is written with its maximum of 63, not the 5 chosen above.
    EXPECT_EQ(read_text_file("mine.dat"),
              "; no line end\n"
              "nam1975:0:0000FE:03:000:100%s:Two\nnam1975:1:F800:63:560:100%s:Two\n"
              "nam1975:0:100010:00:1498:100%s:Two\nnam1975:0:000000:00:1499:100%s:Two\n"
              "nam1975:0:100010:00:998:Watch - 100010 (0)\n");
    // The appended cheat is now read from mine.dat first, then the watch, then the original from
    // theirs.dat.
    cheat_files_load_all();
    EXPECT_EQ(table_text(), loaded + "[Watch - 100010 (0)| 0,100010,0,998]" + loaded);
}

TEST_F(CheatFile, ThatCannotBeReadWholeOffersNoCheatInTheRun) {
    const std::string mine = "nam1975:0:1:2:0:A\nnam1975:0:3:4:0:B\nnam1975:0:5:6:501:B\n";
    write_file("theirs.dat", "nam1975:0:7:8:0:C\n");
    path_options.cheat_file = "mine.dat;theirs.dat";
    // The fault comes just after a whole cheat, or in the subcheat that ends one.
    for (const size_t cut : {mine.find("nam1975:0:3"), mine.find("501")}) {
        SCOPED_TRACE(cut);
        write_file("mine.dat", mine);
        const FailingFile failing("mine.dat", failing_from(static_cast<long long>(cut)));
        cheat_files_load_all();
        EXPECT_EQ(table_text(), "[C| 0,7,8,0]");
        // The disk reads again later in the run, which does not make the file whole.
        qova_fail_no_reads();
        cheat_files_load_all();
        EXPECT_EQ(table_text(), "[C| 0,7,8,0]");
        cheat_append_to_file(cheat_table.front());
        // Appending is refused as well, so the file keeps its exact contents.
        EXPECT_EQ(read_text_file("mine.dat"), mine);
    }
}

// The sanitizers are the judge.
TEST_F(CheatFile, NoCodeReachesOutsideTheMachine) {
    std::string lines;
    for (int code = 0; code <= 1000; ++code) {
        // The places are edges of the address space and CPUs that do not exist; adding one to the
        // last CPU number would overflow an int.
        for (const char* place :
             {"0:FFFFFF", "0:100000", "0:D0FFFF", "0:400", "1:FFFF", "7:1", "2147483647:1"}) {
            if (code <= 125 || code >= 998) lines += string_printf("nam1975:%s:01:%03d:X\n", place, code);
        }
    }
    load(lines);
    // Switching on, running and switching off are separate steps because a code may access memory
    // in any of them.
    for (CheatEntry& cheat : cheat_table) cheat_switch(cheat, true);
    wait(3);
    for (CheatEntry& cheat : cheat_table) cheat_switch(cheat, false);
    // A peek beyond the end of a region gives 0.
    EXPECT_EQ(cheat_peek(CheatTarget::region, {0, 0xffffff}), 0);
}

}  // namespace
}  // namespace qova
