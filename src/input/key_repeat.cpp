// The timing of auto-repeat.
#include "input/key_repeat.h"

#include "machine/machine.h"

namespace qova {
namespace {

// Answers a press at once and then repeats it while the input stays down, with a longer wait
// before the first repeat than between later ones.
constexpr int first_delay_factor = 3;
constexpr double speed_units_per_second = 60;

}  // namespace

bool KeyRepeater::poll(bool down, bool& reported, int speed) {
    if (newly_pressed(down, reported)) {
        delay_factor_ = first_delay_factor;
        polls_ = 0;
        return true;
    }
    if (!down) return false;

    const double frame_rate = Machine->machine_record->frames_per_second;
    // With speed 8 at 60 frames a second, the first repeat comes on the 25th poll after the press,
    // then one on every 9th.
    if (++polls_ <= speed * delay_factor_ * frame_rate / speed_units_per_second) return false;
    delay_factor_ = 1;
    polls_ = 0;
    return true;
}

}  // namespace qova
