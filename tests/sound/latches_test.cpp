// The sound latches.
#include "sound/latches.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/saved_state.h"
#include "support/sound_machine.h"

namespace qova {
namespace {

// Long enough for a latch write under way to land.
constexpr double moment = 1e-6;

TEST(SoundLatches, AWriteLandsThroughATimerAndAnUnreadValueIsReported) {
    SoundMachine machine;
    ASSERT_TRUE(machine.start_sound());
    LogCapture log;

    sound_latch_write(0, 0x12);
    EXPECT_EQ(sound_latch_read(0), 0);
    machine.run_for(moment);
    EXPECT_EQ(sound_latch_read(0), 0x12);

    // Counts as reading latch 3, so that the first write below is not the one reported.
    sound_latch_read<3>(0);
    // Set mask bits keep the old value: 0x1234 changes the upper byte alone, giving 0x1200, and
    // 0x5678 then the lower, giving 0x1278. The writes land in order, so the second finds the
    // first unread.
    sound_latch_write16<3>(0, 0x1234, 0x00ff);
    sound_latch_write16<3>(0, 0x5678, 0xff00);
    machine.run_for(moment);
    EXPECT_EQ(sound_latch_read16<3>(0, 0), 0x1278);
    EXPECT_EQ(log.text(), "Warning: sound latch 3 written before being read. Previous: 1200, new: 1278\n");

    sound_latch_set_clear_value(0xff);
    // A clear takes effect at once, with no need to run the machine, and leaves the other latches
    // alone.
    sound_latch_clear<3>(0, 0);
    EXPECT_EQ(sound_latch_read<3>(0), 0xff);
    EXPECT_EQ(sound_latch_read(0), 0x12);
}

TEST(SoundLatches, AStateHoldsTheValuesAndAWriteThatIsOnItsWay) {
    Bytes state;
    {
        SoundMachine machine;
        ASSERT_TRUE(machine.start_sound());
        sound_latch_write(0, 0x12);
        machine.run_for(moment);
        // Not run on after this, so the state is saved with the write still pending. The second
        // machine must deliver it once it runs.
        sound_latch_write<2>(0, 0x34);
        state = save_machine_state();
    }
    SoundMachine machine;
    ASSERT_TRUE(machine.start_sound());
    ASSERT_TRUE(load_machine_state(state));
    machine.run_for(moment);
    EXPECT_EQ(sound_latch_read(0), 0x12);
    EXPECT_EQ(sound_latch_read<2>(0), 0x34);
}

}  // namespace
}  // namespace qova
