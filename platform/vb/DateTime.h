// The runtime's dates: a double counting days since 30 Dec 1899, the time of day as the fraction.
#pragma once

#include "platform/vb/Variant.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Dates between 1 Jan 100 and 31 Dec 9999.
inline constexpr double MinDate = -657434.0;
inline constexpr double MaxDate = 2958465.99998842;

// Splits a date into its calendar parts, the time rounded to the nearest second.
DateParts SplitDate(double date);
// Joins calendar parts into a date; no normalisation, no range check.
double JoinDate(const DateParts& parts);

// DateSerial normalises months and days that run over (month 13 is January of the next year,
// day 0 the last day of the previous month); years 0-29 mean 2000-2029 and 30-99 mean 1930-1999.
// A result outside the date range is error 5.
Expected<double> DateSerial(int32_t year, int32_t month, int32_t day);
// TimeSerial: the time as a fraction of a day; hours past 24 run into the next days.
Expected<double> TimeSerial(int32_t hour, int32_t minute, int32_t second);

int Year(double date);
int Month(double date);
int Day(double date);
int Hour(double date);
int Minute(double date);
int Second(double date);
// 1 = Sunday ... 7 = Saturday by default; `firstDayOfWeek` 2 makes Monday 1.
int Weekday(double date, int firstDayOfWeek = 1);

// Where the current local time comes from. The runtime has no clock of its own: the window
// system passes its (virtual) clock in.
using TimeSource = std::function<DateParts()>;
double Now(const TimeSource& source);
double Today(const TimeSource& source);      // the runtime's Date: today at midnight
double TimeOfDay(const TimeSource& source);  // the runtime's Time: the fraction only
double Timer(const TimeSource& source);      // seconds since midnight

// Fixed US texts: "Short Date" M/d/yy, "Long Time" h:mm:ss AM/PM, and the general date that
// CStr gives (M/d/yy h:mm:ss AM/PM, the date alone at midnight, the time alone on day 0).
std::string ShortDateText(double date);
std::string LongTimeText(double date);
std::string GeneralDateText(double date);

// Reads a date as CDate reads text: "M/d/yy", "M/d/yyyy", "yyyy-M-d", "h:mm", "h:mm:ss",
// with an optional AM/PM, a date and a time separated by a blank. nullopt when it is not a date.
std::optional<double> ParseDateText(std::string_view text);

} // namespace vb
