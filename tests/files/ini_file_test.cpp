// An ini file that is there but cannot be read whole: it is told, and what it held up to the failure is read.
#include "files/ini_file.h"

#include <gmock/gmock.h>

#include "files/read_failures.h"
#include "support/bound_by_permissions.h"
#include "support/failing_reads.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class IniFile : public testing::Test {
protected:
    IniFile() { EXPECT_TRUE(rc_register_option(registry, table)); }

    ~IniFile() override {
        qova_fail_no_reads();
        forget_read_failures();
    }

    TempDirectory directory;
    int skip = -1, volume = -1, size = -1;
    rc_entry table[3] = {
        rc_int({"skip"}, skip, "0", {}),
        rc_int({"volume"}, volume, "0", {}).range(-32, 0),
        rc_int({"size"}, size, "4", {}),
    };
    rc_struct registry;
};

struct UnreadableIni {
    const char* name;
    fs::perms mode;
    long long failing_from;  // -1: every read succeeds
    const char* reason;
    int skip, volume, size;  // as read
};

constexpr fs::perms read_write = fs::perms::owner_read | fs::perms::owner_write;
constexpr const char* eio = "Input/output error";
constexpr const char* eacces = "Permission denied";

// Bytes 0-6 are "skip 3\n", 7-17 "volume -10\n", 18-25 "size 16\n".
constexpr UnreadableIni unreadable_inis[] = {
    {"FailingAtTheStart", read_write, 0, eio, 0, 0, 4},
    {"FailingAfterALine", read_write, 7, eio, 3, 0, 4},
    {"FailingInALine", read_write, 16, eio, 3, 0, 4},
    {"FailingBeforeALineEnd", read_write, 17, eio, 3, 0, 4},
    {"FailingAfterTwoLines", read_write, 18, eio, 3, -10, 4},
    {"WriteOnly", fs::perms::owner_write, -1, eacces, 0, 0, 4},
    {"NoMode", fs::perms::none, -1, eacces, 0, 0, 4},
};

TEST_F(IniFile, ThatCannotBeReadIsToldAndItsCutLineIsNotRead) {
    for (const UnreadableIni& how : unreadable_inis) {
        SCOPED_TRACE(how.name);
        EXPECT_TRUE(rc_apply_defaults(table));
        write_file("a.ini", "skip 3\nvolume -10\nsize 16\n");
        fs::permissions("a.ini", how.mode);
        if (how.failing_from >= 0) qova_fail_reads("a.ini", how.failing_from);
        const BoundByPermissions bound;

        CaptureStderr();
        EXPECT_FALSE(rc_parse_file(registry, "a.ini", ini_file_priority, OnBadLine::ignore));
        EXPECT_EQ(GetCapturedStderr(), std::string("error: could not read a.ini: ") + how.reason + "\n");
        EXPECT_EQ(skip, how.skip);
        EXPECT_EQ(volume, how.volume);
        EXPECT_EQ(size, how.size);

        qova_fail_no_reads();
        fs::permissions("a.ini", fs::perms::owner_all);
        forget_read_failures();
    }
}

}  // namespace
}  // namespace qova
