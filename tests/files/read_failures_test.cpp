// A file that is there but cannot be read is told, read as no file, and never saved over; one that reads
// whole, however short, is read.
#include "files/read_failures.h"

#include <gmock/gmock.h>

#include "files/disk.h"
#include "files/open.h"
#include "support/bound_by_permissions.h"
#include "support/failing_reads.h"
#include "support/posted_message.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Armed read faults and the record of failed reads belong to the process, not to a test, so the
// fixture clears both before the next test can meet them.
class ReadFailures : public testing::Test {
protected:
    // The body runs before the member directory is destroyed, so no armed fault is left by then.
    // It also runs when an ASSERT has ended the test early.
    ~ReadFailures() override {
        qova_fail_no_reads();
        forget_read_failures();
    }

    TempDirectory directory;
};

struct Unreadable {
    const char* name;
    ReadFault fault;
    // Compared letter for letter with why_not_readable, and built into both expected messages.
    const char* reason;
};

// Two of the files are refused by their permissions and two fail while being read. 4096 is half of
// the 8192 bytes that the test writes, so a good first half comes before that failure.
constexpr Unreadable unreadable_files[] = {
    {"WriteOnly", write_only, "Permission denied"},
    {"NoMode", without_mode, "Permission denied"},
    {"FailingAtTheStart", failing_from(0), "Input/output error"},
    {"FailingHalfWay", failing_from(4096), "Input/output error"},
};

TEST_F(ReadFailures, AFileThatCannotBeReadIsToldReadAsNoneAndKept) {
    // The paths that osd_fopen makes of "game", "1" and the kind: a state joins both names, a
    // memory card takes only the second, and the others only the first.
    const std::pair<FileKind, const char*> kinds[] = {
        {FileKind::nvram, "nvram/game.nv"},   {FileKind::hiscore, "hi/game.hi"},
        {FileKind::settings, "cfg/game.cfg"}, {FileKind::state, "sta/game-1.sta"},
        {FileKind::memory_card, "memcard/1"},
    };
    const std::string old(8192, 'o');
    for (const Unreadable& how : unreadable_files) {
        for (const auto& [kind, path] : kinds) {
            SCOPED_TRACE(std::string(how.name) + " " + path);
            write_file(path, old);
            // Both sit in optionals so that they can be ended by hand before the file is read
            // back.
            std::optional<FailingFile> failing(std::in_place, path, how.fault);
            std::optional<BoundByPermissions> bound(std::in_place);

            CaptureStderr();
            // The open itself must fail, even for the fault at 4096, so no caller is handed the
            // good half of a file.
            EXPECT_EQ(osd_fopen("game", "1", kind), nullptr);
            EXPECT_EQ(GetCapturedStderr(),
                      std::string("error: could not read ") + path + ": " + how.reason + "\n");
            EXPECT_EQ(why_not_readable(path), how.reason);

            CaptureStderr();
            // Whether this open gives a handle is left free. What counts is that the close returns
            // false and that the old bytes stay.
            FileHandle file = osd_fopen("game", "1", kind, FileMode::write);
            if (file) osd_file_write(*file, "new");
            EXPECT_FALSE(osd_file_close(std::move(file)));
            EXPECT_EQ(GetCapturedStderr(), std::string("error: could not save ") + path +
                                               ": it could not be read (" + how.reason +
                                               "), so it is kept as it was\n");
            // The player's message has the last part of the path alone: "Could not save game.nv",
            // or "Could not save 1" for the memory card.
            EXPECT_EQ(posted_message(), "Could not save " + fs::path(path).filename().string());
            bound.reset();
            failing.reset();
            EXPECT_TRUE(read_text_file(path) == old);
        }
    }
    // Ending the faults does not clear the record; that takes forget_read_failures.
    EXPECT_TRUE(any_read_failed());
}

TEST_F(ReadFailures, ReachedByAnotherNameTheFileIsStillKept) {
    write_file("shared/real.nv", "old");
    fs::create_directory("nvram");
    // A link's target is resolved from the link's own directory, so from nvram this leads to
    // shared/real.nv.
    fs::create_symlink("../shared/real.nv", "nvram/game.nv");
    qova_fail_reads("shared/real.nv", 1);
    EXPECT_EQ(osd_fopen("game", {}, FileKind::nvram), nullptr);
    // With the fault lifted, only the remembered failure can refuse the two replacements below. It
    // was met through the link, yet must hold for the real name and for a roundabout one.
    qova_fail_no_reads();

    EXPECT_EQ(replace_disk_file("shared/real.nv"), nullptr);
    EXPECT_EQ(replace_disk_file("./shared/../nvram/game.nv"), nullptr);
    EXPECT_EQ(read_text_file("shared/real.nv"), "old");

    // The next run reads it anew, and may then save it.
    forget_read_failures();
    EXPECT_NE(osd_fopen("game", {}, FileKind::nvram), nullptr);
    EXPECT_NE(replace_disk_file("nvram/game.nv"), nullptr);
}

// Nothing is left to keep once the player has taken the file away, but what the run holds is still not
// theirs.
TEST_F(ReadFailures, AFileRemovedAfterItCouldNotBeReadIsStillNotSaved) {
    write_file("nvram/game.nv", "old");
    qova_fail_reads("nvram/game.nv", 1);
    EXPECT_EQ(osd_fopen("game", {}, FileKind::nvram), nullptr);
    qova_fail_no_reads();
    fs::remove("nvram/game.nv");

    // The wording differs from that for a file still in place: nothing is kept as it was, so the
    // message speaks of this run and says "not saved".
    CaptureStderr();
    EXPECT_EQ(replace_disk_file("nvram/game.nv"), nullptr);
    EXPECT_EQ(GetCapturedStderr(),
              "error: could not save nvram/game.nv: it could not be read in this run "
              "(Input/output error), so it is not saved\n");
    EXPECT_FALSE(fs::exists("nvram/game.nv"));
}

TEST_F(ReadFailures, AShortFileThatReadsWithoutErrorIsRead) {
    write_file("nvram/game.nv", "short");
    const FileHandle file = osd_fopen("game", {}, FileKind::nvram);
    ASSERT_NE(file, nullptr);
    Bytes bytes(100);
    // Five bytes for a buffer of 100 is the end of the file, and the failure flag must stay clear
    // to tell it from a broken read.
    EXPECT_EQ(osd_file_read(*file, bytes), 5u);
    EXPECT_FALSE(osd_file_read_failed(*file));
}

TEST_F(ReadFailures, AStreamEndsAtTheFailureAndALineItCutIsNoLine) {
    write_file("text", "one\ntwo\nthree\n");
    // "two" starts at offset 4. A fault at 4 strikes before its first letter and one at 6 after
    // "tw"; either way the second line must be nullopt, not a piece of it.
    for (const long long from : {4, 6}) {
        qova_fail_reads("text", from);
        // Unlike osd_fopen, this open succeeds although a later byte cannot be read, so the
        // failure shows up while reading.
        const FileHandle file = open_disk_file("text");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(osd_file_gets(*file, 80), "one");
        EXPECT_EQ(osd_file_gets(*file, 80), std::nullopt);
        EXPECT_TRUE(osd_file_read_failed(*file));
        // The failure sticks: lines, single characters and blocks all give nothing from here on.
        EXPECT_EQ(osd_file_gets(*file, 80), std::nullopt);
        EXPECT_EQ(osd_file_getc(*file), std::nullopt);
        Bytes bytes(4);
        EXPECT_EQ(osd_file_read(*file, bytes), 0u);
        forget_read_failures();
    }
}

}  // namespace
}  // namespace qova
