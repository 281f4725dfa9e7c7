/*
 * Reading or writing through any of the handlers reloads a frame counter; the per-frame call runs
 * it down and requests a machine reset when it reaches zero. Offset, data and mask are ignored, so
 * the access alone counts.
 */
#include "cpu/watchdog.h"

#include "base/log.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr i32 not_armed = -1;
constexpr double watchdog_seconds = 3;

// The frames left until the reset.
i32 watchdog_counter = not_armed;

void feed_watchdog() {
    if (watchdog_counter == not_armed) error_log_printf("watchdog armed\n");
    // At 60 frames per second this gives 180; a fraction of a frame is dropped.
    watchdog_counter = static_cast<i32>(Machine->machine_record->frames_per_second * watchdog_seconds);
}

}  // namespace

u8 watchdog_reset_read8(u32) {
    feed_watchdog();
    return 0xff;
}

u16 watchdog_reset_read16(u32, u16) {
    feed_watchdog();
    return 0xffff;
}

u32 watchdog_reset_read32(u32, u32) {
    feed_watchdog();
    return 0xffffffff;
}

void watchdog_reset_write8(u32, u8) {
    feed_watchdog();
}

void watchdog_reset_write16(u32, u16, u16) {
    feed_watchdog();
}

void watchdog_reset_write32(u32, u32, u32) {
    feed_watchdog();
}

void watchdog_register_state() {
    state_save_register_int32("cpu", 0, "watchdog count", watchdog_counter);
}

void watchdog_disarm() {
    watchdog_counter = not_armed;
}

void watchdog_count_frame() {
    // Neither -1 nor 0 counts down, so an expired counter requests one reset and then rests until
    // the next touch.
    if (watchdog_counter > 0 && --watchdog_counter == 0) {
        error_log_printf("reset caused by the watchdog\n");
        request_machine_reset();
    }
}

}  // namespace qova
