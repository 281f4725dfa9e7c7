// The option registry: command lines, ini files and what it prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "options/printing.h"
#include "options/registry.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class Options : public testing::Test {
protected:
    // Registration also stores each default, converted from its text, so a test body starts with
    // skip at 0 and size at 4.
    Options() { EXPECT_TRUE(rc_register_option(registry, table)); }

    // Both give what was printed, which is nothing exactly when all went well.
    std::string parse_words(std::vector<const char*> words) {
        // The parser gets the words as main() would, with the program's name in front.
        words.insert(words.begin(), "program");
        CaptureStderr();
        const bool parsed = rc_parse_commadline(registry, words, command_line_priority);
        const std::string errors = GetCapturedStderr();
        EXPECT_EQ(parsed, errors.empty());
        return errors;
    }

    // The parser's own result is dropped here; callers judge by the text on stderr and by the
    // values stored.
    std::string parse_ini(const std::string& text, OnBadLine on_bad_line = OnBadLine::stop) {
        std::istringstream stream(text);
        CaptureStderr();
        rc_parse_stream(registry, stream, "a.ini", ini_file_priority, on_bad_line);
        return GetCapturedStderr();
    }

    std::string dump() {
        std::ostringstream text;
        EXPECT_TRUE(rc_dump(registry, text, "title"));
        return text.str();
    }

    bool flip = false;
    // These starting values differ from the defaults in the table, so a default that was not
    // stored would show. The table holds references to the fields, which therefore have to be
    // declared before it.
    int skip = -1, offset = -1, size = -1, mode = 0;
    float gamma = 0;
    std::string path, record;
    StdioFile output;

    // The group row is only a heading. It has a name but cannot be given as an option, which the
    // "-Paths" case below relies on.
    rc_entry linked[2] = {rc_group("Paths"), rc_string({"path", "p"}, path, "roms", "where to look")};
    rc_entry table[9] = {
        rc_bool({"flip", "f"}, flip, "1", "turn the picture over"),
        rc_int({"skip"}, skip, "0", {}).range(0, 12),
        rc_int({"offset"}, offset, "0", {}),
        rc_int({"size"}, size, "4", {}).on_change(rc_verify_power_of_2),
        rc_float({"gamma"}, gamma, "1.0", {}).range(0.5, 2),
        rc_set_int({"list"}, mode, 3, {}),
        rc_file({"output"}, output, OptionFileMode::write, {}),
        rc_link(linked),
        rc_string({"record"}, record, {}, {}),
    };
    // Declared last, the registry is destroyed first, while the tables and the variables it was
    // given still exist.
    rc_struct registry;
};

// "-nof" negates by the short name, and two dashes do as well as one. Numbers follow C notation:
// 0x0c is 12 and -010 is octal, so -8. An option that takes an argument takes the next word even
// if it starts with a dash, so "-p -x" sets the path to "-x". "-list" takes none and stores its
// fixed 3. The word left over, "game", lands in registry.words.
TEST_F(Options, CommandLineTakesEveryForm) {
    const TempDirectory directory;
    EXPECT_EQ(parse_words(
                  {"-nof", "game", "--skip", "0x0c", "-offset", "-010", "-list", "-p", "-x", "-output", "o"}),
              "");
    EXPECT_FALSE(flip);
    EXPECT_EQ(skip, 12);
    EXPECT_EQ(offset, -8);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(path, "-x");
    EXPECT_EQ(gamma, 1.0f);
    EXPECT_TRUE(output && std::filesystem::exists("o"));
    EXPECT_EQ(registry.words, std::vector<std::string>{"game"});
}

// The "no" prefix is for switches, so "-noskip" is unknown. 4294967297 is 2^32 + 1 and would
// become 1 if cut to 32 bits. A nan compares false with both limits, so a plain "below or above"
// test would let it through the range 0.5 to 2.
TEST_F(Options, BadWordsAreRefusedAndStoreNothing) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"-nofoo"}, "error: unknown option -nofoo\n"},
        {{"-noskip"}, "error: unknown option -noskip\n"},
        {{"-Paths"}, "error: unknown option -Paths\n"},
        {{"-"}, "error: unknown option -\n"},
        {{"-skip"}, "error: -skip requires an argument\n"},
        {{"-skip", "13"}, "error invalid value for skip: 13\n"},
        {{"-skip", "12x"}, "error invalid value for skip: 12x\n"},
        {{"-offset", "4294967297"}, "error invalid value for offset: 4294967297\n"},
        {{"-gamma", "nan"}, "error invalid value for gamma: nan\n"},
        {{"-size", "6"}, "error invalid value for size: 6\n"},
        {{"-output", "/no/such/file"}, "error: couldn't open file: /no/such/file\n"},
    };
    // The cases share one registry, so a value that slipped in during an early case would still be
    // there for the checks after the loop.
    for (const auto& [words, error] : cases) EXPECT_EQ(parse_words(words), error);
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(gamma, 1.0f);
}

TEST_F(Options, IniTextNeverOverridesTheCommandLine) {
    EXPECT_EQ(parse_words({"-skip", "1", "-size", "8"}), "");
    // The file's priority is lower than the command line's, so skip and size keep 1 and 8 without
    // an error. Between two lines of equal priority the later one wins, which leaves offset at 4.
    EXPECT_EQ(parse_ini("skip 2\nsize 16\noffset 3\noffset 4\n"), "");
    EXPECT_EQ(skip, 1);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(rc_get_priority(registry, "size"), command_line_priority);
}

TEST_F(Options, IniValuesMayBeQuotedAndCommented) {
    // A backslash has no special meaning inside quotes, and one kind of quote may hold the other.
    // A # starts a comment at the start of a line or after a blank; within a word, as in c#d, it
    // belongs to the value. Tabs separate as blanks do, and a carriage return before the line feed
    // is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"path \"C:\\my roms\"", "C:\\my roms"},
        {"\tpath\t'a \"b\"' # why\r\n", "a \"b\""},
        {"# path no\r\n\r\np c#d #e f\r\n", "c#d"},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parse_ini(text), "");
        EXPECT_EQ(path, value);
    }
}

TEST_F(Options, BadIniLinesAreReportedByNumber) {
    const std::string text = "foo 1\n\npath \r\npath a b\nskip 5\n";
    EXPECT_EQ(parse_ini(text), "error: unknown option foo, on line 1 of file: a.ini\n");
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(parse_ini(text, OnBadLine::ignore),
              "error: unknown option foo, on line 1 of file: a.ini\n   ignoring line\n"
              "error: path requires an argument, on line 3 of file: a.ini\n   ignoring line\n"
              "error: trailing garbage: \"b\" on line: 4 of file: a.ini\n   ignoring line\n");
    EXPECT_EQ(skip, 5);
}

// However long a line runs, it is read in pieces of 511 characters, and each piece counts as a line.
TEST_F(Options, LongIniLineIsReadInPieces) {
    const std::string filled_piece = "offset 3" + std::string(503, ' ');
    EXPECT_EQ(parse_ini(filled_piece + "size 16\nfoo\n"),
              "error: unknown option foo, on line 3 of file: a.ini\n");
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(size, 16);
}

TEST_F(Options, AStringWithAZeroByteIsRefused) {
    // The length is given because a plain literal would end at the zero byte: 10 characters of
    // "path saves", the zero and the x make 12. The message shows the value only up to the zero.
    EXPECT_EQ(parse_ini(std::string("path saves\0x", 12)), "error invalid value for path: saves\n");
    EXPECT_EQ(path, "roms");
}

TEST_F(Options, DumpIsIniText) {
    // Rows that perform an action or open a file, here list and output, are left out. A string
    // without a value is written as a comment, so that reading the dump back does not set it to
    // "<NULL>".
    EXPECT_EQ(dump(),
              "### title ###\n"
              "flip                    1\n"
              "skip                    0\n"
              "offset                  0\n"
              "size                    4\n"
              "gamma                   1.000000\n"
              "\n### Paths ###\n"
              "path                    roms\n"
              "# record                <NULL> (not set)\n\n");
}

TEST_F(Options, AwkwardStringsReadBackOrAreRefused) {
    // Written, the option's name fills 24 characters of a line.
    const std::string values[] = {"my roms", "", "'quoted'", "say \"so\"", "#1", std::string(487, 'x')};
    for (const std::string& value : values) {
        path = value;
        const std::string text = dump();
        // Another value is put in first, so the comparison can succeed only if parse_ini() really
        // stored the string.
        path = "other";
        EXPECT_EQ(parse_ini(text), "");
        EXPECT_EQ(path, value);
    }
    // A string with both kinds of quote cannot be enclosed in either, and a line break would turn
    // "skip 3" into an option line of its own.
    const std::string refused[] = {"both ' and \"", "two\nskip 3", std::string(488, 'x')};
    for (const std::string& value : refused) {
        path = value;
        std::ostringstream text;
        EXPECT_FALSE(rc_dump(registry, text, {}));
    }
}

TEST_F(Options, HelpAndManPageNameEveryForm) {
    // The layout depends on COLUMNS, which the shell that runs the tests may have set.
    unsetenv("COLUMNS");
    std::ostringstream help, man;
    rc_help_table(std::span(table).first(2), help);
    EXPECT_EQ(help.str(),
              "-[no]flip / -[no]f             turn the picture over                           \n"
              "-skip <int>                    no help available                               \n");
    rc_man_table(linked, man);
    EXPECT_EQ(man.str(), ".It \\fB*** Paths ***\\fR\n.It Fl path , p Ar string\nwhere to look\n");
}

TEST_F(Options, AHelpLineNamesAtMost511Characters) {
    // The columns must be wide enough that the 511 character limit cuts the name, and not the
    // wrapping.
    setenv("COLUMNS", "2000", true);
    const std::string name(600, 'n');
    rc_entry long_name[] = {rc_int({name}, skip, {}, "far away")};
    std::ostringstream help;
    rc_help_table(long_name, help);
    const std::string line = help.str();
    ASSERT_TRUE(line.starts_with("-n"));
    // The dash and 510 n's make 511 characters, so the first other character is at index 511: the
    // blank before the help text.
    EXPECT_EQ(line.find_first_not_of('n', 1), 511u);
    EXPECT_EQ(line[511], ' ');
    EXPECT_NE(line.find("far away"), std::string::npos);
}

TEST(TwoColumns, StdoutVersionPrintsTheSameRows) {
    setenv("COLUMNS", "20", true);
    std::ostringstream expected;
    print_two_columns(expected, "ab cd ef", "0123456789abcdef");
    testing::internal::CaptureStdout();
    print_two_columns_stdout("ab cd ef", "0123456789abcdef");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected.str());
}

TEST_F(Options, RowsGiveTheirNameAndPriority) {
    EXPECT_EQ(rc_entry_get_name(table[0]), "flip");
    EXPECT_EQ(rc_entry_get_name(linked[0]), "Paths");
    EXPECT_EQ(parse_words({"-skip", "1"}), "");
    EXPECT_EQ(rc_entry_get_priority(table[1]), command_line_priority);
    EXPECT_EQ(rc_entry_get_priority(table[2]), default_priority);
}

TEST_F(Options, FreeingTheRegistryEmptiesValuesAndForgetsTables) {
    const TempDirectory directory;
    EXPECT_EQ(parse_words({"game", "-output", "o", "-record", "r.inp"}), "");
    // Freeing closes the file, empties the strings, and drops the words and the tables. The
    // caller's table itself stays usable: registering it again stores the defaults once more.
    rc_free(registry);
    EXPECT_FALSE(output);
    EXPECT_EQ(path, "");
    EXPECT_EQ(record, "");
    EXPECT_EQ(rc_get_option(registry, "skip"), nullptr);
    EXPECT_TRUE(rc_get_arguments(registry).empty());
    EXPECT_TRUE(rc_register_option(registry, table));
    EXPECT_EQ(path, "roms");
}

TEST(ProcessorTime, CountsMicrosecondsOfTheProcessorClock) {
    constexpr std::clock_t ten_milliseconds = CLOCKS_PER_SEC / 100;
    // Processor time has to be used up, not slept through, to move this clock. Near zero, a result
    // in the wrong unit could still fit between the two readings.
    while (std::clock() < ten_milliseconds) {
    }
    const auto microseconds = [](std::clock_t ticks) {
        // The ticks are widened before the multiplication, which could overflow a narrower
        // clock_t.
        return static_cast<long long>(ticks) * 1'000'000 / CLOCKS_PER_SEC;
    };
    const std::clock_t before = std::clock();
    const long long time = rc_processor_time_us();
    const std::clock_t after = std::clock();
    EXPECT_GE(time, microseconds(before));
    EXPECT_LE(time, microseconds(after));
}

TEST_F(Options, UnregisteredTableIsNoLongerFound) {
    EXPECT_TRUE(rc_unregister_option(registry, table));
    // "path" belongs to the linked table, which was reached only through the rc_link row and so
    // goes with it.
    EXPECT_EQ(rc_get_option(registry, "path"), nullptr);
    EXPECT_FALSE(rc_unregister_option(registry, table));
}

TEST(TwoColumns, BreakAtBlanksAndCutLongWords) {
    setenv("COLUMNS", "20", true);
    std::ostringstream out;
    // A row is 19 characters at 20 columns: 6 and a blank for the left text, 11 and a blank for
    // the right. "ab cd ef" has 8 characters and breaks at its last blank, and the line feed puts
    // g on a row of its own. The 30 characters on the right have no blank and are cut into 11, 11
    // and 8.
    print_two_columns(out, "ab cd ef\ng", "0123456789abcdefghijklmnopqrst");
    EXPECT_EQ(out.str(),
              "ab cd  0123456789a \n"
              "ef     bcdefghijkl \n"
              "g      mnopqrst    \n");
}

}  // namespace
}  // namespace qova
