// What a YM2610 needs from the machine around it.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int opn_timer_a = 0;
constexpr int opn_timer_b = 1;

class OpnbHost {
public:
    // The chip's output is about to change: whatever is due must be rendered first.
    virtual void refresh_stream() = 0;

    // Asks for one call of `opnb_timer_expired`, or withdraws the request.
    virtual void start_timer(int timer, double seconds) = 0;
    virtual void stop_timer(int timer) = 0;

    virtual void set_irq(bool asserted) = 0;

    // The SSG part is an AY-3-8910 with outputs of its own. Offset 0 is its address, 1 its data.
    virtual void ssg_reset(int clock) = 0;
    virtual void ssg_write(int offset, u8 data) = 0;
    virtual u8 ssg_read() = 0;

protected:
    ~OpnbHost() = default;
};

}  // namespace qova
