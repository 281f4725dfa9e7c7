// The demo's set as a player may have it on disk: a file of it that is there but cannot be read is told for
// what it is, with the system's reason, by the loader and by the audit alike.
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/prctl.h>

#include "support/failing_reads.h"
#include "support/process.h"
#include "support/temp_directory.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the demo through the shell in the current directory and gives back its exit status with the
// two streams kept apart. The files out and err are written anew by each run, so an outcome has to
// be read before the next one starts. The environment text goes in front of env without a
// separator, so one that is not empty must end in a space. A program that hangs is killed after 20
// seconds.
Outcome run(const std::string& arguments, const std::string& environment = "") {
    const std::string command = "timeout -s KILL 20 " + environment +
                                "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" QOVA_DEMO
                                "' -rompath roms -window " +
                                arguments + " </dev/null >out 2>err";
    const int status = Process(command).finish().status;
    return {status, read_text_file("out"), read_text_file("err")};
}

// The old folder goes first: an archive left by the case before would still be found, and fs::copy
// without an overwrite option fails on files that exist.
void copy_demo_sets() {
    fs::remove_all("roms");
    fs::copy(QOVA_DEMO_ROMS, "roms", fs::copy_options::recursive);
}

// Reads the loose files, so it has to run before a mode is taken away. The folder is then removed,
// which leaves the archive as the only source of the set.
void zip_the_demo_set() {
    std::vector<ZipMember> members;
    for (const fs::directory_entry& entry : fs::directory_iterator("roms/demo")) {
        members.push_back({entry.path().filename(), read_file(entry.path())});
    }
    fs::remove_all("roms/demo");
    write_zip("roms/demo.zip", members);
}

TEST(RomSet, FileThatCannotBeReadIsToldWithTheSystemsReason) {
    const TempDirectory directory;
    // From here on, what root starts is bound by the modes of files like anyone else.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    // This capability alone would still let root read a file of any mode, so dropping the other
    // one is not enough.
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH);
    write_file("probe", "");
    fs::permissions("probe", fs::perms::none);
    if (Process("cat probe").finish().status == 0) GTEST_SKIP() << "permissions stop nothing here";

    // Without a mode the file already fails to open. With owner_read it opens, and reading breaks
    // off at 4096, well inside the 1048576 bytes of demo_p1.rom.
    const struct {
        const char* name;
        bool zipped;
        fs::perms mode;
        long long failing_from;  // -1: every read succeeds
        const char* reason;
    } cases[] = {
        {"LooseWithoutMode", false, fs::perms::none, -1, "Permission denied"},
        {"LooseFailingPartWay", false, fs::perms::owner_read, 4096, "Input/output error"},
        {"ZippedWithoutMode", true, fs::perms::none, -1, "Permission denied"},
        {"ZippedFailingPartWay", true, fs::perms::owner_read, 4096, "Input/output error"},
    };
    for (const auto& [name, zipped, mode, failing_from, reason] : cases) {
        SCOPED_TRACE(name);
        copy_demo_sets();
        if (zipped) zip_the_demo_set();
        const std::string path = zipped ? "roms/demo.zip" : "roms/demo/demo_p1.rom";
        // Set only after the copying and zipping, which need to read the files themselves.
        fs::permissions(path, mode);
        const std::string environment = failing_from >= 0 ? failing_read_environment(path, failing_from) : "";
        const std::string why = path + ": " + reason;

        const Outcome loaded = run("demo", environment);
        EXPECT_EQ(loaded.status, 1);
        EXPECT_THAT(loaded.out, HasSubstr("\rdemo_p1.rom  CANNOT BE READ (" + why + ")\n"));
        EXPECT_THAT(loaded.out, EndsWith("\nERROR: required files are missing, the game cannot be run.\n"));
        // A file that is there must not be told as a missing one.
        EXPECT_THAT(loaded.out, Not(HasSubstr("NOT FOUND")));
        if (zipped) {
            EXPECT_THAT(loaded.out,
                        HasSubstr("Error in zipfile roms/demo.zip\n" + std::string(reason) + '\n'));
        }
        // The whole of stderr is compared, so the failure is reported once and nothing else is.
        EXPECT_EQ(loaded.err, "error: could not read " + why + '\n');

        const Outcome verified = run("-verifyroms demo", environment);
        EXPECT_EQ(verified.status, 2);
        EXPECT_THAT(verified.out, HasSubstr("demo    : demo_p1.rom  1048576 bytes 3b0de106 CANNOT BE READ (" +
                                            why + ")\n"));
        EXPECT_THAT(verified.out, HasSubstr("romset demo is bad\n"));
        EXPECT_THAT(verified.out, Not(HasSubstr("NOT FOUND")));
        EXPECT_THAT(verified.err, HasSubstr("error: could not read " + why + '\n'));
    }
}

}  // namespace
}  // namespace qova
