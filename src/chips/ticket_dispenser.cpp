// Counts the tickets for the bookkeeping screen, and shows each on an LED.
#include "chips/ticket_dispenser.h"

#include <algorithm>
#include <utility>

#include "cpu/timer.h"
#include "input/coins.h"
#include "machine/requests.h"

namespace qova {
namespace {

// Simulates the dispenser with one periodic timer that exists while the motor is on. Writes start
// or stop it, each tick flips the sensor, and reads report the sensor in the polarity given to
// ticket_dispenser_init(), which has to run first to set the interval.
constexpr u8 active_bit = 0x80;
constexpr int ticket_led = 2;

struct TicketDispenser {
    int interval_msec = 0;
    bool motor_active_high = false;
    bool status_active_high = false;

    bool ticket_passing = false;
    Timer* dispenser_timer = nullptr;  // while the motor runs
};

TicketDispenser dispenser;

// Two ticks make one ticket, counted as it reaches the sensor. At 100 ms, tickets count at 0.1 s,
// 0.3 s, 0.5 s.
void ticket_dispenser_tick(int) {
    dispenser.ticket_passing = !dispenser.ticket_passing;
    led_state_set(ticket_led, dispenser.ticket_passing);
    if (dispenser.ticket_passing) ++dispensed_tickets;
}

void start_motor() {
    // Repeated motor-on writes must not restart the timer, or the sensor would never change under
    // frequent writes.
    if (dispenser.dispenser_timer) return;
    dispenser.ticket_passing = false;
    dispenser.dispenser_timer = timer_add_periodic(dispenser.interval_msec * 0.001, 0, ticket_dispenser_tick);
}

void stop_motor() {
    if (!dispenser.dispenser_timer) return;
    timer_release(std::exchange(dispenser.dispenser_timer, nullptr));
    led_state_set(ticket_led, false);
}

}  // namespace

void ticket_dispenser_init(int interval_msec, bool motor_active_high, bool status_active_high) {
    // Has to precede the assignment, which would drop the pointer to a timer still ticking.
    stop_motor();
    // At least 1 ms, so that the timer's period is not zero.
    dispenser = {std::max(interval_msec, 1), motor_active_high, status_active_high};
    dispensed_tickets = 0;
}

u8 ticket_dispenser_read(u32 /*offset*/) {
    return dispenser.ticket_passing == dispenser.status_active_high ? active_bit : 0;
}

void ticket_dispenser_write(u32 /*offset*/, u8 data) {
    if (((data & active_bit) != 0) == dispenser.motor_active_high) {
        start_motor();
    } else {
        stop_motor();
    }
}

}  // namespace qova
