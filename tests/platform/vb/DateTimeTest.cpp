// Dates: serial numbers, their parts, the clock seam.
#include "platform/vb/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Serial 0 is 30 Dec 1899, each day adds 1, and earlier days are negative. 1 Jan 1900 is therefore
// 2. The range runs from -657434 (1 Jan 100) to 2958465 (31 Dec 9999), and each serial must also
// split back into its year, month and day.
TEST(DateTime, SerialNumbersAndTheirParts)
{
    struct Case {
        int year, month, day;
        double serial;
    };
    const Case cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1996, 1, 1, 35065}, {2000, 2, 29, 36585},
        {1899, 12, 29, -1}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*vb::DateSerial(c.year, c.month, c.day), c.serial) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(vb::Year(c.serial), c.year);
        EXPECT_EQ(vb::Month(c.serial), c.month);
        EXPECT_EQ(vb::Day(c.serial), c.day);
    }
}

TEST(DateTime, DateSerialRunsOverLikeTheRuntime)
{
    // Month 13 rolls into January of the next year, day 0 gives the last day of the previous month
    // (29 Feb in 1996), and month 0 gives December of the previous year.
    EXPECT_EQ(*vb::DateSerial(1996, 13, 1), *vb::DateSerial(1997, 1, 1));
    EXPECT_EQ(*vb::DateSerial(1996, 3, 0), *vb::DateSerial(1996, 2, 29));
    EXPECT_EQ(*vb::DateSerial(1996, 0, 1), *vb::DateSerial(1995, 12, 1));
    // Two-digit years map to 1996 for 96 and to 2005 for 5. Year 10000 is past the range and gives
    // error 5.
    EXPECT_EQ(*vb::DateSerial(96, 1, 1), *vb::DateSerial(1996, 1, 1));
    EXPECT_EQ(*vb::DateSerial(5, 1, 1), *vb::DateSerial(2005, 1, 1));
    EXPECT_EQ(vb::DateSerial(10000, 1, 1).error().number, 5);
}

TEST(DateTime, TimeOfDayAndWeekday)
{
    // 35174 is 19 Apr 1996, and the time fraction is added to it.
    double noonish = 35174.0 + *vb::TimeSerial(13, 4, 5);
    EXPECT_EQ(vb::Hour(noonish), 13);
    EXPECT_EQ(vb::Minute(noonish), 4);
    EXPECT_EQ(vb::Second(noonish), 5);
    // Hours past 23 are not an error: 25 hours is more than one day.
    EXPECT_DOUBLE_EQ(*vb::TimeSerial(25, 0, 0), 25.0 / 24.0);
    // Before day 0 the fraction still counts forward from midnight.
    EXPECT_EQ(vb::Hour(-1.25), 6);
    // The integer part of -1.25 is day -1, 29 Dec 1899, and the 0.25 fraction reads as 6:00.
    EXPECT_EQ(vb::Day(-1.25), 29);
    // A time a hair below midnight rounds to the next day.
    EXPECT_EQ(vb::Day(35174.0 + 0.9999999), 20);

    EXPECT_EQ(vb::Weekday(0), 7); // 30 Dec 1899, a Saturday
    EXPECT_EQ(vb::Weekday(35174), 6); // 19 Apr 1996, a Friday
    // A first-day argument of 2 makes Monday day 1, so Friday becomes 5.
    EXPECT_EQ(vb::Weekday(35174, 2), 5);
}

TEST(DateTime, NowComesFromTheGivenSource)
{
    // The clock is fixed at 18:30:15 on 19 Apr 1996, which is 66615 seconds after midnight. Now is
    // 35174 + 66615/86400, Today drops the fraction, and Timer gives the seconds.
    vb::TimeSource clock = [] { return vb::DateParts {1996, 4, 19, 18, 30, 15}; };
    EXPECT_DOUBLE_EQ(vb::Now(clock), 35174.0 + (18 * 3600 + 30 * 60 + 15) / 86400.0);
    EXPECT_EQ(vb::Today(clock), 35174.0);
    EXPECT_EQ(vb::Timer(clock), 18 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(vb::LongTimeText(vb::TimeOfDay(clock)), "6:30:15 PM");
}

TEST(DateTime, ParsesUsDateTexts)
{
    struct Case {
        const char* text;
        double date; // -1e9 when the text is not a date
    };
    // Accepted forms are m/d/yy, m/d/yyyy, yyyy-mm-dd, a time alone (only the fraction, so 12:00
    // PM is 0.5) and a date followed by a time. Rejected are 30 Feb, hour 13 with PM, words, and a
    // date with no year.
    const Case cases[] = {
        {"4/19/96", 35174}, {"4/19/1996", 35174}, {"1996-04-19", 35174}, {"12:00 PM", 0.5}, {"6:00:00 pm", 0.75},
        {"4/19/96 6:00PM", 35174.75}, {"0:30", 1.0 / 48}, {"2/30/96", -1e9}, {"13:00 PM", -1e9}, {"hello", -1e9},
        {"4/19", -1e9},
    };
    for (const Case& c : cases) {
        auto date = vb::ParseDateText(c.text);
        if (c.date == -1e9) {
            EXPECT_FALSE(date) << c.text;
        } else {
            ASSERT_TRUE(date) << c.text;
            EXPECT_DOUBLE_EQ(*date, c.date) << c.text;
        }
    }
}

} // namespace
