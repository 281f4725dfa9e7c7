// The main of every test program. The emulator runs one game in a process and keeps its options, requests and
// bookkeeping in globals, so each test gets them back as a new process has them.
#include <gmock/gmock.h>

#include "base/message.h"
#include "cheat/search.h"
#include "files/directories.h"
#include "files/open.h"
#include "input/coins.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "options/run_options.h"
#include "support/fake_osd.h"
#include "tools/history.h"
#include "video/snapshot.h"
#include "video/vector/vector_display.h"

namespace qova {
namespace {

class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        *Machine = {};
        fake_osd = {};

        run_options = {};
        path_options = {};
        set_rom_path("roms");
        set_sample_path("samples");
        set_game_path_directory({});
        search_settings = {};
        vecdisp_set_intensity(vector_intensity_);
        vecdisp_set_gamma(vector_gamma_);

        quit_requested = false;
        full_refresh_pending = false;
        cheat_used = false;
        snapshot_number = 0;
        take_posted_message();

        coin_records_restore({}, 0);
        coin_lockout = {};
        forget_history_indexes();
    }

    const float vector_intensity_ = vecdisp_get_intensity();
    const float vector_gamma_ = vecdisp_get_gamma();
};

}  // namespace
}  // namespace qova

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new qova::FreshStart);
    return RUN_ALL_TESTS();
}
