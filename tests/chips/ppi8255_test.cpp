// The 8255 through its registers.
#include "chips/ppi8255.h"

#include <gmock/gmock.h>

#include "chips/probe.h"
#include "support/log_capture.h"

namespace qova {
namespace {

using testing::HasSubstr;

// Programs the 8255 by its control words and checks what its ports read and what they put into the
// shared trace. Calling start() sets up one chip whose input pins read 0x69 on all three ports,
// then drops the trace of the set-up. A test therefore begins with the ports as inputs and an
// empty trace.
void start() {
    constexpr ReadHandler8 pins = [](u32) -> u8 { return 0x69; };
    ppi8255_init(
        {1, {pins}, {pins}, {pins}, {probe_handler<'A'>}, {probe_handler<'B'>}, {probe_handler<'C'>}});
    take_trace();
}

TEST(Ppi8255, TheModeWordSetsTheDirectionOfEachPort) {
    const struct {
        u8 mode;
        const char* outputs;
        std::array<int, 3> reads;
    } cases[] = {
        {0x80, "A=0 B=0 C=0 A=12 B=12 C=12", {0x12, 0x12, 0x12}},
        {0x91, "A=ff B=0 C=f A=ff B=12 C=1f", {0x69, 0x12, 0x19}},
        {0x8a, "A=0 B=ff C=f0 A=12 B=ff C=f2", {0x12, 0x69, 0x62}},
        {0xa0, "A=ff B=ff C=ff", {0x69, 0x69, 0x69}},  // refused
    };
    for (const auto& [mode, outputs, reads] : cases) {
        start();
        ppi8255_register_write<0>(3, mode);
        for (u32 port = 0; port < 3; ++port) {
            ppi8255_write(0, port, 0x12);
            // Port C is split in halves: after 0x91 the upper half returns the written 1 and the
            // lower half the pins' 9, giving 0x19. The input half is driven as ones, hence C=1f.
            EXPECT_EQ(ppi8255_register_read<0>(port), reads[port]);
        }
        EXPECT_EQ(take_trace(), outputs);
    }
}

TEST(Ppi8255, SingleLinesOfPortCCanBeSetAndCleared) {
    start();
    for (const u8 word : {0x80, 0x07, 0x0f, 0x06}) ppi8255_write(0, 3, word);
    EXPECT_EQ(take_trace(), "A=0 B=0 C=0 C=8 C=88 C=80");
}

TEST(Ppi8255, WhatIsNotThereReadsAsOnesAndIsLogged) {
    start();
    LogCapture log;
    ppi8255_set_port_b_read(0, nullptr);
    // The AND is 0xff only if all four reads give 0xff.
    EXPECT_EQ(ppi8255_read(0, 1) & ppi8255_read(0, 3) & ppi8255_read(0, 4) & ppi8255_read(1, 0), 0xff);
    for (const char* line :
         {"Port B is being read but has no handler", "invalid 8255 register", "unmapped 8255 chip"}) {
        EXPECT_THAT(log.text(), HasSubstr(line));
    }
}

}  // namespace
}  // namespace qova
