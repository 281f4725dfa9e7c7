// The tick counter, and a wait that is punctual without keeping a core busy.
#include "host/clock.h"

#include <chrono>
#include <thread>

#include "osd/clock.h"

namespace qova {
namespace {

using namespace std::chrono_literals;
using Ticks = std::chrono::duration<i64, std::ratio<1, cycles_per_second>>;

// A long sleep lets the processor doze off and may end late, so it stops short of the due time. Naps
// cover most of the rest, and only the last moment is spun away.
constexpr Ticks sleep_margin = 1ms;
constexpr Ticks nap = 100us;
constexpr Ticks spin_margin = 200us;

class WallClock : public Clock {
public:
    i64 now() override { return cycle_counter(); }

    void wait_until(i64 due) override {
        for (Ticks left{due - now()}; left > Ticks::zero(); left = Ticks{due - now()}) {
            if (left > sleep_margin) {
                std::this_thread::sleep_for(left - sleep_margin);
            } else if (left > spin_margin) {
                std::this_thread::sleep_for(nap);
            }
        }
    }
};

}  // namespace

i64 cycle_counter() {
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Clock& wall_clock() {
    static WallClock clock;
    return clock;
}

}  // namespace qova
