// Ties the calendar chip to the 68000's bus, the host's clock and the save states.
#include "drivers/neogeo/clock.h"

#include "drivers/neogeo/board.h"
#include "drivers/neogeo/calendar.h"
#include "state/registry.h"

namespace qova {
namespace {

CalendarChip neogeo_clock;

}  // namespace

void neogeo_clock_init() {
    neogeo_clock = {};
    state_save_register_uint8(neogeo_state, 0, "clock seconds", neogeo_clock.seconds);
    state_save_register_uint8(neogeo_state, 0, "clock minutes", neogeo_clock.minutes);
    state_save_register_uint8(neogeo_state, 0, "clock hours", neogeo_clock.hours);
    state_save_register_uint8(neogeo_state, 0, "clock day", neogeo_clock.day);
    state_save_register_uint8(neogeo_state, 0, "clock month", neogeo_clock.month);
    state_save_register_uint8(neogeo_state, 0, "clock year", neogeo_clock.year);
    state_save_register_uint8(neogeo_state, 0, "clock weekday", neogeo_clock.weekday);
    state_save_register_uint8(neogeo_state, 0, "clock frames", neogeo_clock.frame_counter);
    state_save_register_bool(neogeo_state, 0, "clock pulse", neogeo_clock.pulse_bit);
    state_save_register_bool(neogeo_state, 0, "clock data", neogeo_clock.data_bit);
    state_save_register_uint8(neogeo_state, 0, "clock shift", neogeo_clock.shift_position);
}

void neogeo_clock_load() {
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) neogeo_clock.set_date(*local);
}

void neogeo_clock_tick() {
    neogeo_clock.tick();
}

void neogeo_clock_write(u32 /*offset*/, u16 data, u16 /*mem_mask*/) {
    neogeo_clock.control(data & 0xff);
}

bool neogeo_clock_pulse_bit() {
    return neogeo_clock.pulse_bit;
}

bool neogeo_clock_data_bit() {
    return neogeo_clock.data_bit;
}

}  // namespace qova
