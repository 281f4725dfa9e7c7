// The report that a crashing process leaves.
#include "app/crash_report.h"

#include <gtest/gtest.h>

#include <csignal>

#include "support/temp_directory.h"

namespace qova {
namespace {

// The sanitizers would stop these before the processor does.
[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] void write_to(std::uintptr_t where) {
    // Reading the address back from a volatile hides the constant from the optimiser, and the
    // volatile store below may not be dropped, so the write really happens.
    const volatile std::uintptr_t address = where;
    *reinterpret_cast<volatile char*>(address) = 0;
}

// The volatile read and the write after the call keep the compiler from turning the recursion into
// a loop, so each level takes more stack until none is left.
[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] void recurse(volatile bool& for_ever) {
    volatile bool again = for_ever;
    if (again) recurse(again);
    for_ever = again;
}

// Runs in the child process of EXPECT_EXIT, so neither the installed handlers nor the fatal signal
// touch the other tests.
void crash(void (*fault)()) {
    install_crash_report("no such file");
    fault();
}

TEST(CrashReport, NamesTheFaultAndLetsTheSignalEndTheProcess) {
    EXPECT_EXIT(
        crash([] { write_to(0x10); }), testing::KilledBySignal(SIGSEGV),
        "-\nException at EIP=[0-9A-F]+: ACCESS VIOLATION\nWhile attempting to [a-z]+ memory at 00000010\n");
    EXPECT_EXIT(crash(std::abort), testing::KilledBySignal(SIGABRT), "NONCONTINUABLE EXCEPTION\n");
    EXPECT_EXIT(crash([] {
                    volatile bool for_ever = true;
                    recurse(for_ever);
                }),
                testing::KilledBySignal(SIGSEGV), "STACK OVERFLOW\n");
}

TEST(CrashReport, FindsTheNearestSymbolInTheMapFile) {
    const TempDirectory directory;
    // The lookups below read "qova.map", so the name made here must replace everything from the
    // first dot of the file name on.
    write_file(map_file_name("./qova.new.exe"),
               "                0x0000000100002000                qova::second(int, int)\n"
               "                0x0000000100002000                same_place\n"
               "                0x0000000100001000                first\n"
               "                0x0000000100002100       0x40 a_section.o\n"
               "                 0x0000000100002200               indented_too_far\n");
    EXPECT_STREQ(map_symbol_lookup("qova.map", 0x100001fff), " (first+0x0fff)");
    // The first of two names at one address wins. The lines at 0x100002100 and 0x100002200 are
    // nearer, but have the wrong layout for a symbol.
    EXPECT_STREQ(map_symbol_lookup("qova.map", 0x100002345), " (qova::second+0x0345)");
    // This lies 0x10001 past the last symbol, which is too far to name it; 0x10 below lies before
    // them all.
    EXPECT_STREQ(map_symbol_lookup("qova.map", 0x100012001), "");
    EXPECT_STREQ(map_symbol_lookup("qova.map", 0x10), "");
}

}  // namespace
}  // namespace qova
