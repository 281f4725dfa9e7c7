// The profiler's accounts, on a clock that the test moves.
#include "menus/profiler.h"

#include <gmock/gmock.h>

#include "support/bare_machine.h"
#include "support/fake_osd.h"
#include "support/log_capture.h"

namespace qova {
namespace {

using enum ProfilerSection;

// Feeds the profiler a made-up sequence of sections while moving the host's clock by hand. Time
// goes to the section entered last; leaving it hands the clock back to the one around it.
void spend(ProfilerSection section, int milliseconds) {
    profiler_enter_section(section);
    fake_osd.now += milliseconds * 1'000'000;
}

TEST(Profiler, ChargesTheInnermostSection) {
    const BareMachine machine;
    profiler_enable();
    EXPECT_THAT(profiler_report(), testing::IsEmpty());

    std::vector<std::string> report;
    for (int frame = 0; frame < 8; ++frame) {
        spend(cpu1, 1);
        spend(ProfilerSection::video, 6);
        spend(end, 1);
        // No section is open during these 100 ms, so they count for nothing. That leaves 16 ms a
        // frame, 2 of them for CPU 1. The second percentage leaves out the idle 8: 2 of 8 is 25%,
        // and 6 of 8 is 75%.
        spend(end, 100);
        spend(idle, 8);
        spend(end, 0);
        report = profiler_report();
    }
    EXPECT_THAT(report, testing::ElementsAre("CPU 1   13% 25%", "Video   37% 75%", "Idle    50%",
                                             "CPU switches   1"));
}

TEST(Profiler, LogsUnbalancedSections) {
    LogCapture log;
    profiler_enable();
    spend(end, 0);
    // Ten sections may be nested; the eleventh logs the overflow.
    for (int depth = 0; depth < 11; ++depth) spend(user1, 0);
    EXPECT_EQ(log.text(), "Profiler error: FILO buffer underflow\nProfiler error: FILO buffer overflow\n");
}

}  // namespace
}  // namespace qova
