// An ini file that is there but cannot be read whole: it is told, and what it held up to the failure is read.
#include "files/ini_file.h"

#include <gmock/gmock.h>

#include "support/bound_by_permissions.h"
#include "support/failing_reads.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Registers three integer options bound to the fixture's own fields, so what the parser has read
// shows directly in them.
class IniFile : public testing::Test {
protected:
    IniFile() { EXPECT_TRUE(rc_register_option(registry, table)); }

    TempDirectory directory;
    // The fields are declared before the table, which refers to them. They start at -1, which is
    // none of the defaults, 0, 0 and 4.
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
    ReadFault fault;
    const char* reason;
    // An option whose line was not read whole keeps its default. Failing at byte 16 leaves "volume
    // -1", which is within the range but wrong, so it must be dropped. At byte 17 the number is
    // complete but its line end is missing, and it is dropped too.
    int skip, volume, size;  // as read
};

constexpr const char* eio = "Input/output error";
constexpr const char* eacces = "Permission denied";

// Bytes 0-6 are "skip 3\n", 7-17 "volume -10\n", 18-25 "size 16\n".
constexpr UnreadableIni unreadable_inis[] = {
    {"FailingAtTheStart", failing_from(0), eio, 0, 0, 4},
    {"FailingAfterALine", failing_from(7), eio, 3, 0, 4},
    {"FailingInALine", failing_from(16), eio, 3, 0, 4},
    {"FailingBeforeALineEnd", failing_from(17), eio, 3, 0, 4},
    {"FailingAfterTwoLines", failing_from(18), eio, 3, -10, 4},
    {"WriteOnly", write_only, eacces, 0, 0, 4},
    {"NoMode", without_mode, eacces, 0, 0, 4},
};

TEST_F(IniFile, ThatCannotBeReadIsToldAndItsCutLineIsNotRead) {
    for (const UnreadableIni& how : unreadable_inis) {
        SCOPED_TRACE(how.name);
        // All rounds share the same fields, so values read in the round before have to be reset.
        EXPECT_TRUE(rc_apply_defaults(table));
        write_file("a.ini", "skip 3\nvolume -10\nsize 16\n");
        const FailingFile failing("a.ini", how.fault);
        const BoundByPermissions bound;

        CaptureStderr();
        // The lines before the failure take effect, but the result is still false.
        EXPECT_FALSE(rc_parse_file(registry, "a.ini", ini_file_priority, OnBadLine::ignore));
        EXPECT_EQ(GetCapturedStderr(), std::string("error: could not read a.ini: ") + how.reason + "\n");
        EXPECT_EQ(skip, how.skip);
        EXPECT_EQ(volume, how.volume);
        EXPECT_EQ(size, how.size);
    }
}

}  // namespace
}  // namespace qova
