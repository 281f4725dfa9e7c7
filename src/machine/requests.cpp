/*
 * Turns LED bits on and off, and prints a startup error only while none has been reported.
 */
#include "machine/requests.h"

#include <cstdio>
#include <utility>

namespace qova {

void led_state_set(int led, bool on) {
    const u32 mask = 1u << led;
    led_state = on ? led_state | mask : led_state & ~mask;
}

void report_startup_error(const char* line) {
    if (!std::exchange(startup_error_reported, true)) std::fputs(line, stdout);
}

}  // namespace qova
