// The runtime's dates.
#include "platform/vb/DateTime.h"

#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vb {

namespace {

// 30 Dec 1899, the runtime's day 0, counted from 1 Jan 1970.
constexpr int64_t DayZeroFromUnix = -25569;

// Days since 1 Jan 1970 of a proleptic Gregorian date (the era arithmetic keeps it exact for
// every year of the date range).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the year before. Eras are 400-year blocks of 146097 days, and the shift for
    // negative years makes the division round down. Traced for 30 Dec 1899: era 4, year of era
    // 299, day of year 304, total -25569, equal to DayZeroFromUnix, so that date becomes day 0.
    year -= month <= 2 ? 1 : 0;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    // Day of the March-based year: month 12, day 30 gives (153*9+2)/5 = 275, plus 29, which is
    // 304.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil: -25569 gives back 30 December 1899.
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is not a leap year and 2000 is; month must be 1 to 12, since it indexes the table.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

int TwoDigitYear(int year)
{
    // 29 gives 2029, 30 gives 1930, and 100 or any other year outside 0..99 stays as it is.
    if (year >= 0 && year <= 29)
        return year + 2000;
    if (year >= 30 && year <= 99)
        return year + 1900;
    return year;
}

std::string TwoDigits(int value)
{
    char buffer[8];
    // Only the last two digits are kept: 1999 gives "99" and 5 gives "05".
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

std::string Hour12(int hour)
{
    // Midnight and noon both show as 12; hour 13 gives 1.
    int h = hour % 12;
    return std::to_string(h == 0 ? 12 : h);
}

} // namespace

DateParts SplitDate(double date)
{
    double whole = std::trunc(date);
    // The fraction's absolute value is taken so that the time of a negative date counts forward
    // from midnight, matching JoinDate.
    double fraction = std::fabs(date - whole);
    auto seconds = static_cast<int64_t>(RoundHalfEven(fraction * 86400.0));
    auto dayNumber = static_cast<int64_t>(whole);
    // Rounding to the nearest second can reach 86400, as for 0.9999999; that rolls over to 0:00:00
    // of the next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++dayNumber;
    }
    DateParts parts;
    CivilFromDays(dayNumber + DayZeroFromUnix, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

double JoinDate(const DateParts& parts)
{
    auto days = static_cast<double>(DaysFromCivil(parts.year, parts.month, parts.day) - DayZeroFromUnix);
    double time = (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / 86400.0;
    // Before day 0 the time still counts forward from midnight: -1.25 is 29 Dec 1899, 6:00.
    return days < 0 ? days - time : days + time;
}

Expected<double> DateSerial(int32_t year, int32_t month, int32_t day)
{
    int64_t y = TwoDigitYear(year);
    int64_t monthIndex = static_cast<int64_t>(month) - 1;
    // Months outside 1..12 carry into the year: month 13 is January of the next year, and month 0
    // gives monthIndex -1, so the year drops by one and the month is December.
    y += monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    monthIndex = ((monthIndex % 12) + 12) % 12;
    // One year past each end is let through here because the day offset can still bring the date
    // back in range; the exact bounds are checked on the finished date.
    if (y < 100 - 1 || y > 9999 + 1)
        return std::unexpected(MakeError(5));
    // The day is an offset from the 1st, so day 0 is the last day of the month before and day 32
    // of January is 1 February.
    double date = static_cast<double>(DaysFromCivil(y, monthIndex + 1, 1) - DayZeroFromUnix) + (static_cast<double>(day) - 1.0);
    if (date < MinDate || date > MaxDate)
        return std::unexpected(MakeError(5));
    return date;
}

Expected<double> TimeSerial(int32_t hour, int32_t minute, int32_t second)
{
    // Parts are not held to their usual ranges: TimeSerial(25, 0, 0) gives about 1.0417, 1:00 on
    // the next day, and a negative total gives a negative value; only the date range limits it, as
    // error 6 rather than 5.
    double seconds = hour * 3600.0 + minute * 60.0 + static_cast<double>(second);
    double date = seconds / 86400.0;
    if (date < MinDate || date > MaxDate)
        return std::unexpected(MakeError(6));
    return date;
}

int Year(double date) { return SplitDate(date).year; }
int Month(double date) { return SplitDate(date).month; }
int Day(double date) { return SplitDate(date).day; }
int Hour(double date) { return SplitDate(date).hour; }
int Minute(double date) { return SplitDate(date).minute; }
int Second(double date) { return SplitDate(date).second; }

int Weekday(double date, int firstDayOfWeek)
{
    DateParts parts = SplitDate(date);
    // The day number is rebuilt from the split parts, so a time rounded up into the next day also
    // moves the weekday.
    int64_t dayNumber = DaysFromCivil(parts.year, parts.month, parts.day) - DayZeroFromUnix;
    // Day 0 was a Saturday.
    int sundayBased = static_cast<int>(((dayNumber % 7) + 7 + 6) % 7); // 0 = Sunday
    // firstDayOfWeek 1 is Sunday, and anything outside 1..7 is taken as 1; a Saturday with 2,
    // Monday first, gives 6.
    int first = firstDayOfWeek >= 1 && firstDayOfWeek <= 7 ? firstDayOfWeek - 1 : 0;
    return (sundayBased - first + 7) % 7 + 1;
}

double Now(const TimeSource& source)
{
    return JoinDate(source());
}

double Today(const TimeSource& source)
{
    DateParts parts = source();
    parts.hour = parts.minute = parts.second = 0;
    return JoinDate(parts);
}

double TimeOfDay(const TimeSource& source)
{
    DateParts parts = source();
    return (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / 86400.0;
}

double Timer(const TimeSource& source)
{
    DateParts parts = source();
    // Seconds since midnight, taken from the source's whole seconds.
    return parts.hour * 3600.0 + parts.minute * 60.0 + parts.second;
}

std::string ShortDateText(double date)
{
    DateParts parts = SplitDate(date);
    // Month and day have no leading zeros and the year has two digits: day 0 reads "12/30/99".
    return std::to_string(parts.month) + "/" + std::to_string(parts.day) + "/" + TwoDigits(parts.year);
}

std::string LongTimeText(double date)
{
    DateParts parts = SplitDate(date);
    // 15:04:05 reads "3:04:05 PM", and midnight reads "12:00:00 AM".
    return Hour12(parts.hour) + ":" + TwoDigits(parts.minute) + ":" + TwoDigits(parts.second)
        + (parts.hour < 12 ? " AM" : " PM");
}

std::string GeneralDateText(double date)
{
    DateParts parts = SplitDate(date);
    // hasTime uses the rounded parts and hasDate the raw day number, so a time on day 0 shows only
    // the time and a midnight date only its date; 0 itself reads "12/30/99".
    bool hasTime = parts.hour != 0 || parts.minute != 0 || parts.second != 0;
    bool hasDate = std::trunc(date) != 0.0;
    if (!hasTime)
        return ShortDateText(date);
    if (!hasDate)
        return LongTimeText(date);
    return ShortDateText(date) + " " + LongTimeText(date);
}

std::optional<double> ParseDateText(std::string_view text)
{
    std::string upper = UCase(Trim(text));
    std::vector<std::string> words;
    // Runs of spaces leave empty words, which are dropped.
    for (const std::string& word : Split(upper, " "))
        if (!word.empty())
            words.push_back(word);
    if (words.empty())
        return std::nullopt;

    auto readNumbers = [](std::string_view word, char separator, std::vector<int>& numbers, std::vector<size_t>& widths) {
        for (const std::string& piece : Split(word, std::string_view(&separator, 1))) {
            // Each piece must be 1 to 4 digits, which also keeps stoi well clear of overflow; an
            // empty piece, as between two separators, fails.
            if (piece.empty() || piece.size() > 4)
                return false;
            for (char c : piece)
                if (c < '0' || c > '9')
                    return false;
            numbers.push_back(std::stoi(piece));
            widths.push_back(piece.size());
        }
        return true;
    };

    bool haveDate = false;
    bool haveTime = false;
    DateParts parts;
    for (size_t w = 0; w < words.size(); ++w) {
        std::string word = words[w];
        std::vector<int> numbers;
        std::vector<size_t> widths;
        if (word.find(':') != std::string::npos) {
            if (haveTime)
                return std::nullopt;
            std::string meridiem;
            // The meridiem may be joined to the time ("3:04PM") or be the next word ("3:04 PM"),
            // which is then used up.
            if (word.ends_with("AM") || word.ends_with("PM")) {
                meridiem = word.substr(word.size() - 2);
                word.resize(word.size() - 2);
            } else if (w + 1 < words.size() && (words[w + 1] == "AM" || words[w + 1] == "PM")) {
                meridiem = words[++w];
            }
            if (!readNumbers(word, ':', numbers, widths) || numbers.size() < 2 || numbers.size() > 3)
                return std::nullopt;
            int hour = numbers[0];
            if (!meridiem.empty()) {
                if (hour < 1 || hour > 12)
                    return std::nullopt;
                // 12 AM becomes 0, 12 PM stays 12, and 1 PM becomes 13.
                hour = hour % 12 + (meridiem == "PM" ? 12 : 0);
            }
            int second = numbers.size() == 3 ? numbers[2] : 0;
            if (hour > 23 || numbers[1] > 59 || second > 59)
                return std::nullopt;
            parts.hour = hour;
            parts.minute = numbers[1];
            parts.second = second;
            haveTime = true;
        } else {
            // Any word without a colon must be a date, split on "/" when present and on "-"
            // otherwise; a lone "AM" or a month name fails here.
            char separator = word.find('/') != std::string::npos ? '/' : '-';
            if (haveDate || !readNumbers(word, separator, numbers, widths) || numbers.size() != 3)
                return std::nullopt;
            int year = 0;
            int month = 0;
            int day = 0;
            // A four-digit first number means year-month-day; otherwise month/day/year, with a
            // one- or two-digit year passed through TwoDigitYear, so "1/2/03" is 2 January 2003.
            if (widths[0] == 4) {
                year = numbers[0];
                month = numbers[1];
                day = numbers[2];
            } else {
                month = numbers[0];
                day = numbers[1];
                year = widths[2] <= 2 ? TwoDigitYear(numbers[2]) : numbers[2];
            }
            if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
                return std::nullopt;
            parts.year = year;
            parts.month = month;
            parts.day = day;
            haveDate = true;
        }
    }
    // At most one date word and one time word get this far; a part the text left out keeps what
    // DateParts starts with.
    return JoinDate(parts);
}

} // namespace vb
