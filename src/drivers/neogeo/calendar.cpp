// The calendar chip's counters and its serial read-out.
#include "drivers/neogeo/calendar.h"

#include "base/bits.h"

namespace qova {
namespace {

constexpr int ticks_per_second = 60;
constexpr int stream_length = 48;

constexpr u8 command_read_bit = 0;
constexpr u8 command_shift = 2;
constexpr u8 command_rewind = 4;

u8 to_bcd(int value) {
    return static_cast<u8>(value / 10 * 16 + value % 10);
}

int from_bcd(u8 value) {
    return (value >> 4) * 10 + (value & 0x0f);
}

// Counts a BCD field on, and says whether it went past `last` and started again at `first`.
bool count_bcd(u8& field, u8 first, u8 last) {
    if (field >= last) {
        field = first;
        return true;
    }
    field = to_bcd(from_bcd(field) + 1);
    return false;
}

}  // namespace

void CalendarChip::set_date(const std::tm& time) {
    seconds = to_bcd(time.tm_sec);
    minutes = to_bcd(time.tm_min);
    hours = to_bcd(time.tm_hour);
    day = to_bcd(time.tm_mday);
    month = static_cast<u8>(time.tm_mon + 1);
    year = to_bcd(time.tm_year % 100);
    weekday = static_cast<u8>(time.tm_wday);
}

void CalendarChip::tick() {
    pulse_bit = !pulse_bit;
    if (++frame_counter < ticks_per_second) return;
    frame_counter = 0;
    if (count_bcd(seconds, 0, 0x59) && count_bcd(minutes, 0, 0x59) && count_bcd(hours, 0, 0x23)) next_day();
}

void CalendarChip::next_day() {
    weekday = (weekday + 1) % 7;
    if (count_bcd(day, 1, last_day_of_month())) next_month();
}

void CalendarChip::next_month() {
    if (month++ < 12) return;
    month = 1;
    count_bcd(year, 0, 0x99);
}

u8 CalendarChip::last_day_of_month() const {
    if (month == 2) return from_bcd(year) % 4 == 0 ? 0x29 : 0x28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 0x30 : 0x31;
}

void CalendarChip::control(u8 command) {
    const bool in_stream = shift_position < stream_length;
    if (command == command_read_bit && in_stream) data_bit = bit(time_stream(), shift_position);
    if (command == command_shift && in_stream) ++shift_position;
    if (command == command_rewind) shift_position = 0;
}

// The bits in the order they are shifted out, lowest first.
u64 CalendarChip::time_stream() const {
    const u64 weekday_and_month = (weekday & 0x0f) | (month & 0x0f) << 4;
    return seconds | minutes << 8 | hours << 16 | u64{day} << 24 | weekday_and_month << 32 | u64{year} << 40;
}

}  // namespace qova
