// Runs the real program, as a player would from a shell.
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include "app/name_matching.h"
#include "base/text.h"
#include "files/disk.h"
#include "machine/game_record.h"
#include "support/failing_reads.h"
#include "support/process.h"
#include "support/temp_directory.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Runs the program in a shell with SDL's dummy drivers, so that no screen or sound device is
// needed. Each run replaces out and err, so a test that compares two runs copies the first.
class CommandLine : public testing::Test {
protected:
    // Gives the exit status, or -1 for a run that hung and was killed. `environment` comes just before the
    // program's name.
    int run(const std::string& arguments, const std::string& environment = {}) {
        // The environment is joined on without a space, so one that is not empty has to end in
        // one. The arguments reach the shell as they are, which lets a test pass an empty word or
        // a quoted name.
        const std::string command = "timeout -s KILL 20 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    environment + "'" QOVA_PROGRAM "' " + arguments;
        const int status = Process(command + " >out 2>err").finish().status;
        out = read_text_file("out");
        err = read_text_file("err");
        return status;
    }

    TempDirectory directory;
    std::string out;
    std::string err;
};

// Each fault ends the run with status 1 and two lines, the reason and then the parser's own. The
// case of two quotes is an empty word once the shell has read it, and 800 lacks the height that
// 800x600 has.
TEST_F(CommandLine, BadWordsEndWithAnError) {
    const std::pair<const char*, std::string> cases[] = {
        {"-frameskip", "error: -frameskip requires an argument\n"},
        {"mslug kof98", "error: duplicate gamename: kof98\n"},
        {"''", "error: no gamename given in \n"},
        {"-bpp 24", "error: invalid value for bpp: 24\n"},
        {"-dr 800", "error: invalid value for debugres: 800\n"},
    };
    for (const auto& [arguments, error] : cases) {
        EXPECT_EQ(run(arguments), 1);
        EXPECT_EQ(err, error + "error while parsing cmdline\n");
    }
}

// Shows the configuration with the options, saves it with the same ones, and then shows it with
// none, so that the file alone has to give the same text. The quoted path checks that a space
// survives the file.
TEST_F(CommandLine, CreatedConfigurationReadsBack) {
    const std::string options = "-rompath 'my roms' -gamma 1.5 -nosound -fs 3 -dr 800x600";
    ASSERT_EQ(run(options + " -showconfig"), 0);
    const std::string shown = out;
    ASSERT_EQ(run(options + " -createconfig"), 0);
    ASSERT_EQ(run("-showconfig"), 0);
    EXPECT_EQ(out, shown);
    EXPECT_EQ(err, "");

    run("-showconfig -rompath other");
    EXPECT_THAT(out, HasSubstr("\nrompath                 other\n"));
}

TEST_F(CommandLine, ConfigurationThatCannotBeWrittenIsAnError) {
    // A directory in the file's place stops root as well, which a file mode would not. It cannot
    // be read either, hence the first of the two errors.
    std::filesystem::create_directory("qova.ini");
    EXPECT_EQ(run("-createconfig"), 1);
    EXPECT_EQ(
        err,
        "error: qova.ini is not read: it is a directory\nerror: could not save qova.ini: Is a directory\n");
}

TEST_F(CommandLine, IniFilesAreReadFromTheOldestAncestorDownUntilOneSaysStop) {
    const std::string up_to_parent =
        "trying to parse qova.ini\ntrying to parse neogeo.ini\ntrying to parse neogeo.ini\n"
        "trying to parse garou.ini\n";
    // None of these files exists yet, so the output lists the names that are tried. The upper-case
    // game name leads to lower-case ones.
    run("-v GAROUO");
    EXPECT_THAT(err, StartsWith(up_to_parent + "trying to parse garouo.ini\n"));

    // readconfig 0 stops the files after its own: garou.ini is still tried, garouo.ini is not.
    write_file("garou.ini", "readconfig 0\nverbose 1\n");
    run("-v garouo");
    EXPECT_THAT(err, testing::AllOf(StartsWith(up_to_parent), testing::Not(HasSubstr("garouo.ini"))));
}

// Reading one would never end, or would wait on a writer for good.
TEST_F(CommandLine, IniFileThatIsNotARegularFileIsNotRead) {
    // This run ends with status 1 for want of ROMs. Its output is the measure for the runs below,
    // as a refused file must change nothing else.
    ASSERT_EQ(run("nam1975"), 1);
    const std::string without_ini = out;
    const std::pair<void (*)(const char*), std::string> cases[] = {
        {[](const char* path) { std::filesystem::create_symlink("/dev/zero", path); }, "a device"},
        {[](const char* path) { ASSERT_EQ(mkfifo(path, 0600), 0); }, "a named pipe"},
        {[](const char* path) { std::filesystem::create_directory(path); }, "a directory"},
    };
    for (const auto& [make, what] : cases) {
        for (const char* path : {"qova.ini", "nam1975.ini"}) make(path);
        EXPECT_EQ(run("nam1975"), 1) << what;
        EXPECT_EQ(out, without_ini);
        EXPECT_EQ(err, "error: qova.ini is not read: it is " + what +
                           "\nerror: nam1975.ini is not read: it is " + what + "\n");
        for (const char* path : {"qova.ini", "nam1975.ini"}) std::filesystem::remove(path);
    }
}

// The lines before the failure hold, the line that it cut does not, and the file is not saved over.
TEST_F(CommandLine, IniFileThatCannotBeReadIsToldAndKept) {
    const std::string ini = "gamma 1.5\nvolume -10\nsamplerate 22050\n";
    write_file("qova.ini", ini);
    // The first line has 10 bytes, and nine more leave "volume -1", which would pass for a whole
    // setting. A volume of 0 in the output shows that the cut line was dropped.
    const std::string cut_after_minus_one = failing_read_environment("qova.ini", 19);
    const std::string told = "error: could not read qova.ini: Input/output error\n";

    EXPECT_EQ(run("-showconfig", cut_after_minus_one), 1);
    EXPECT_EQ(err, told);
    EXPECT_THAT(out, HasSubstr("\ngamma                   1.500000\n"));
    EXPECT_THAT(out, HasSubstr("\nvolume                  0\n"));
    EXPECT_THAT(out, HasSubstr("\nsamplerate              44100\n"));

    // Saving now would lose the settings that could not be read, so the program has to refuse and
    // leave each byte of the file in place.
    EXPECT_EQ(run("-createconfig", cut_after_minus_one), 1);
    EXPECT_EQ(err, told +
                       "error: could not save qova.ini: it could not be read (Input/output error), so it is "
                       "kept as it was\n");
    EXPECT_EQ(read_text_file("qova.ini"), ini);
}

TEST_F(CommandLine, GameNamedByAPathIsLookedForThere) {
    // Five bytes are too few for this ROM, so WRONG LENGTH instead of NOT FOUND shows that the
    // file was found. A directory serves for the zip that the command line names.
    write_file("elsewhere/nam1975/nam_p1.rom", "short");
    EXPECT_EQ(run("elsewhere/nam1975.zip"), 1);
    EXPECT_THAT(out, HasSubstr("nam_p1.rom   WRONG LENGTH"));
    EXPECT_THAT(out, EndsWith("NOT FOUND\nERROR: required files are missing, the game cannot be run.\n"));
}

TEST_F(CommandLine, MistypedNameGetsTenSuggestions) {
    EXPECT_EQ(run("nam75"), 1);
    const std::vector lines = split(err, "\n");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "\"nam75\" approximately matches the following");
    EXPECT_THAT(std::string(lines[2]), StartsWith("nam1975   "));

    // Letters between the matches count, as the two x do, and so does a missing one, as c in "ab".
    // Case and what follows the last match do not.
    const std::pair<const char*, int> counts[] = {{"abc", 0}, {"axbxc", 2}, {"ab", 1}, {"ABCDEF", 0}};
    for (const auto& [candidate, count] : counts) EXPECT_EQ(fuzzy_mismatch_count("abc", candidate), count);
}

// A 32-byte header and one frame.
std::string input_log_of(std::string_view game) {
    // The zeros after the name end it and fill up the header; the frame is 40 more of them.
    std::string log(32 + 40, '\0');
    log.replace(0, game.size(), game);
    return log;
}

TEST_F(CommandLine, InputLogNamesItsGameAndOutlivesARunThatNeverStarts) {
    write_file("inp/run.inp", input_log_of("nam1975"));
    // The header's nam1975 takes the place of mslug. Its ROMs are missing, so the run stops before
    // play, and no again.inp may have been created by then.
    EXPECT_EQ(run("-playback run -record again -sortname mslug"), 1);
    EXPECT_THAT(out, StartsWith("Playing back previously recorded game nam1975 ("));
    EXPECT_THAT(out, HasSubstr("nam_p1.rom   NOT FOUND"));
    EXPECT_EQ(read_text_file("inp/run.inp"), input_log_of("nam1975"));
    EXPECT_THAT(list_directory("inp"), ElementsAre("run.inp"));

    // Without a header, the log is for the game on the command line.
    write_file("inp/run.inp", std::string(40, '\xff'));
    EXPECT_EQ(run("-playback run -list"), 0);
}

TEST_F(CommandLine, InputLogThatCannotBePlayedIsAnErrorWithItsReason) {
    // Two lengths are one byte short of playable: 71 is the header and 39 of the frame's 40 bytes,
    // and 39 is the same without a header. The last name fills all 32 bytes with no zero to end
    // it, and its line feed is printed as a question mark. Unlike a name on the command line, one
    // in a header has to match in case.
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is empty"},
        {"mslug", "it holds no whole frame"},
        {input_log_of("mslug").substr(0, 71), "it holds no whole frame"},
        {std::string(40, '\xff').substr(0, 39), "it holds no whole frame"},
        {input_log_of("nogame"), "its header names nogame, which is no game of the list"},
        {input_log_of("NAM1975"), "its header names NAM1975, which is no game of the list"},
        {std::string(31, 'x') + '\n' + std::string(40, 'x'),
         "its header names " + std::string(31, 'x') + "?, which is no game of the list"},
    };
    for (const auto& [log, reason] : cases) {
        write_file("inp/run.inp", log);
        EXPECT_EQ(run("-playback run -list"), 1) << log;
        EXPECT_EQ(err, "failed to open run for playback\ninp/run.inp: " + reason + '\n');
        EXPECT_EQ(out, "");
    }

    std::filesystem::remove("inp/run.inp");
    EXPECT_EQ(run("-playback run"), 1);
    EXPECT_EQ(err, "failed to open run for playback\ninp/run.inp: there is no such file\n");
    std::filesystem::create_directory("inp/run.inp");
    // The extension may be given or left off: both words lead to inp/run.inp, and the first line
    // of the error repeats the word as typed.
    EXPECT_EQ(run("-playback run.inp"), 1);
    EXPECT_EQ(err, "failed to open run.inp for playback\ninp/run.inp: it is a directory\n");
    std::filesystem::remove("inp/run.inp");
    ASSERT_EQ(mkfifo("inp/run.inp", 0600), 0);
    EXPECT_EQ(run("-playback run"), 1);
    EXPECT_EQ(err, "failed to open run for playback\ninp/run.inp: it is a named pipe\n");
}

// The fault leaves of the header nothing (as if there were none), part of the game's name, or all of it.
TEST_F(CommandLine, InputLogWhoseHeaderCannotBeReadIsRefused) {
    const std::string log = input_log_of("nam1975");
    write_file("inp/run.inp", log);
    // A fault at 5 leaves "nam19", and one at 31 leaves the whole name in a header one byte short.
    // Neither may be used, so the message is about the read and not about the name.
    for (const int from : {0, 5, 31}) {
        EXPECT_EQ(run("-playback run -list", failing_read_environment("inp/run.inp", from)), 1) << from;
        EXPECT_EQ(err,
                  "error: could not read inp/run.inp: Input/output error\n"
                  "failed to open run for playback\ninp/run.inp: Input/output error\n");
        EXPECT_EQ(out, "");
        EXPECT_EQ(read_text_file("inp/run.inp"), log);
    }
}

// A log in the input directory's archive plays only when its member reads whole. The refusal then names the
// archive with the fault that stopped it, as the line before it does, and does not call the log missing.
TEST_F(CommandLine, ZippedInputLogThatCannotBeReadIsRefusedWithTheArchivesReason) {
    // From here on, what root starts is bound by the modes of files like anyone else.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    // Either capability alone lets root read a file against its mode, so both have to go.
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH);
    const std::string archive = "inp/run.zip";
    write_zip(archive, {{"run.inp", bytes_of(input_log_of("nam1975"))}});
    const Bytes packed = read_file(archive);
    // The archive has to play while it is whole, or the refusals below could have another cause.
    ASSERT_EQ(run("-playback run -list"), 0) << err;
    const std::pair<ReadFault, std::string> cases[] = {
        {failing_from(40), "Input/output error"},
        {without_mode, "Permission denied"},
    };
    bool skipped_mode = false;
    for (const auto& [fault, reason] : cases) {
        SCOPED_TRACE(reason);
        std::filesystem::permissions(archive, fault.mode);
        const bool fails = fault.failing_from >= 0;
        // The mode is tried on cat first. Where cat can still read the archive the program could
        // too, so that case is passed over; a failing read needs no such trial.
        if (fails || Process("cat " + archive).finish().status != 0) {
            const std::string environment =
                fails ? failing_read_environment(archive, fault.failing_from) : "";
            EXPECT_EQ(run("-playback run -list", environment), 1);
            const std::string why = archive + ": " + reason + '\n';
            EXPECT_EQ(err, "error: could not read " + why + "failed to open run for playback\n" + why);
            EXPECT_THAT(out, Not(HasSubstr("Playing back")));
        } else {
            skipped_mode = true;
        }
        // The comparison reads the archive itself, so the mode has to be restored first.
        std::filesystem::permissions(archive, ReadFault().mode);
        EXPECT_EQ(read_file(archive), packed);
    }
    // The skip comes last, so that the failing read has been checked by then.
    if (skipped_mode) GTEST_SKIP() << "permissions stop nothing here: only the failing read was tried";
}

// The prompt before a playback would otherwise stop a background job, or wait on a script that never answers.
TEST_F(CommandLine, PlaybackPromptLeavesTheInputOfAScriptAlone) {
    write_file("inp/run.inp", input_log_of("nam1975"));
    write_file("answers", "y\n");
    // What the program leaves of its input is there for the next command of the script.
    write_file("play", "{ env SDL_VIDEODRIVER=dummy '" QOVA_PROGRAM
                       "' -playback run -list >out; cat >left; } <answers");
    // This is the status of cat, the last command of the group, so the playback itself is checked
    // by its output. The two share one input: had the program taken the answer, cat would have
    // found nothing to copy.
    ASSERT_EQ(Process("sh play").finish().status, 0);
    EXPECT_THAT(read_text_file("out"), StartsWith("Playing back previously recorded game nam1975 ("));
    EXPECT_EQ(read_text_file("left"), "y\n");
}

TEST_F(CommandLine, LogOptionStartsANewLog) {
    // Without -log an old log stays as it was; with it the file is emptied even when the run logs
    // nothing.
    write_file("error.log", "old");
    run("-list");
    EXPECT_EQ(read_text_file("error.log"), "old");
    run("-list -log");
    EXPECT_EQ(read_text_file("error.log"), "");
}

TEST_F(CommandLine, ListingsCoverTheWholeGameList) {
    EXPECT_EQ(run("-list"), 0);
    EXPECT_THAT(out, EndsWith("\nTotal ROM sets supported:  141\n"));

    EXPECT_EQ(run("-listinfo"), 0);
    const std::vector lines = split(out, "\n");
    EXPECT_EQ(std::ranges::count(lines, "game ("), 141);
    EXPECT_EQ(std::ranges::count(lines, "resource ("), 1);
    // Only the text up to the first closing bracket is searched, so the ROM has to be in the first
    // entry.
    EXPECT_THAT(out.substr(0, out.find("\n)\n")),
                HasSubstr("rom ( name neo-geo.rom merge neo-geo.rom size 131072 crc 9036d879 region user1 "
                          "flags 0x5 offs 0 )"));
}

TEST_F(CommandLine, VerifyEndsWithItsResult) {
    // A directory without files must not count as a set. The error prints the pattern
    // right-aligned in eight columns.
    for (const GameRecord* game : game_list) {
        std::filesystem::create_directories(std::string("roms/") + game->short_name);
    }
    EXPECT_EQ(run("-vset"), 1);
    EXPECT_EQ(out, "romset \"       *\" not found!\n");

    // A file of the right name with the wrong content makes a set that exists but is bad: status
    // 2, where finding none gave 1.
    write_file("roms/nam1975/nam_p1.rom", Bytes(0x80000));
    EXPECT_EQ(run("-verifyroms nam1975"), 2);
    EXPECT_THAT(out, HasSubstr("INCORRECT CHECKSUM: 75660aac"));
}

}  // namespace
}  // namespace qova
