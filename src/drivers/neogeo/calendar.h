// The calendar clock chip. The BIOS reads the date from it one bit at a time; nothing can set it.
#pragma once

#include <ctime>

#include "base/types.h"

namespace qova {

struct CalendarChip {
    // The date is in BCD, but for the month (1-12) and the weekday (0 is Sunday).
    u8 seconds = 0;
    u8 minutes = 0;
    u8 hours = 0;
    u8 day = 0x09;
    u8 month = 9;
    u8 year = 0x73;
    u8 weekday = 1;

    u8 frame_counter = 0;
    bool pulse_bit = false;
    bool data_bit = false;
    u8 shift_position = 0;

    void set_date(const std::tm& time);

    // Called 60 times a second.
    void tick();

    void control(u8 command);

private:
    void next_day();
    void next_month();
    u8 last_day_of_month() const;
    u64 time_stream() const;
};

}  // namespace qova
