// The calendar chip, seen only through its serial read-out.
#include "drivers/neogeo/calendar.h"

#include <gtest/gtest.h>

namespace qova {
namespace {

// Year, month, weekday, day, hours, minutes and seconds, from the top down.
u64 read_stream(CalendarChip& chip) {
    u64 stream = 0;
    // This takes the current date into the shift register. The 48 bits then come out lowest first,
    // and each must be read before control(2) moves on to the next.
    chip.control(4);
    for (int position = 0; position < 48; ++position) {
        chip.control(0);
        stream |= u64{chip.data_bit} << position;
        chip.control(2);
    }
    return stream;
}

// The default time is the last second of a day, so a case that names only a date rolls over into
// the next day.
std::tm date(int year, int month, int day, int weekday, int hours = 23, int minutes = 59, int seconds = 59) {
    return {.tm_sec = seconds,
            .tm_min = minutes,
            .tm_hour = hours,
            .tm_mday = day,
            .tm_mon = month - 1,
            .tm_year = year - 1900,
            .tm_wday = weekday};
}

TEST(Calendar, CarriesASecondThroughEveryField) {
    const struct {
        std::tm before;
        // Two digits each stand for year, day, hours, minutes and seconds, with one for the month
        // in hexadecimal and one for the weekday between year and day. So 0x26'a1'19 is Monday, 19
        // October 2026.
        u64 after;
    } cases[] = {
        {date(2026, 10, 19, 1, 8, 7, 9), 0x26'a1'19'08'07'10},
        {date(2026, 10, 19, 1, 9, 59, 59), 0x26'a1'19'10'00'00},
        {date(2026, 10, 19, 6), 0x26'a0'20'00'00'00},
        {date(2026, 4, 30, 4), 0x26'55'01'00'00'00},
        {date(2026, 8, 30, 0), 0x26'81'31'00'00'00},
        {date(2024, 2, 28, 3), 0x24'24'29'00'00'00},
        {date(2012, 2, 28, 2), 0x12'23'29'00'00'00},
        {date(2025, 2, 28, 5), 0x25'36'01'00'00'00},
        {date(2000, 2, 29, 2), 0x00'33'01'00'00'00},
        {date(1999, 12, 31, 5), 0x00'16'01'00'00'00},
    };
    for (const auto& [before, after] : cases) {
        CalendarChip chip;
        chip.set_date(before);
        const u64 start = read_stream(chip);
        // Sixty ticks make a second. After 59 the stream must still be the same, which also shows
        // that reading it does not disturb the clock.
        for (int frame = 1; frame < 60; ++frame) chip.tick();
        EXPECT_EQ(read_stream(chip), start);
        // The pulse changes with each tick, so it is up after an odd number and down after an even
        // one.
        EXPECT_TRUE(chip.pulse_bit);
        chip.tick();
        EXPECT_EQ(read_stream(chip), after) << std::hex << after;
        EXPECT_FALSE(chip.pulse_bit);
    }
}

TEST(Calendar, KeepsItsLastBitPastTheEndOfTheStream) {
    CalendarChip chip;
    // The last bit out is the top bit of the year's tens digit. The 9 of 99 is binary 1001 and
    // makes it a 1, which zeros shifted in behind it would not match.
    chip.set_date(date(1999, 1, 1, 5, 0, 0, 0));
    read_stream(chip);
    for (int shift = 0; shift < 300; ++shift) {
        chip.control(0);
        ASSERT_TRUE(chip.data_bit);
        chip.control(2);
    }
}

}  // namespace
}  // namespace qova
