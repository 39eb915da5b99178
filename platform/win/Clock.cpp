// The desktop's virtual clock.
#include "platform/win/Clock.h"

#include <thread>

namespace win {

// Counts the desktop's milliseconds in one of two ways: a virtual counter that Advance bumps at
// once, or steady-clock time elapsed since real time was switched on, added to the virtual reading
// at that moment. SetRealTime hands the reading across in both directions, so Now does not jump at
// a switch. Dates are the epoch set here plus Now in days.
Clock::Clock()
{
    SetEpoch(1996, 5, 1, 9, 0, 0);
}

uint64_t Clock::Now() const
{
    if (!m_realTime)
        return m_virtualNow;
    auto elapsed = std::chrono::steady_clock::now() - m_realStart;
    return m_realBase + static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Clock::Advance(uint64_t ms)
{
    if (m_realTime) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    m_virtualNow += ms;
}

void Clock::AdvanceTo(uint64_t ms)
{
    uint64_t now = Now();
    if (ms > now)
        Advance(ms - now);
}

void Clock::SetRealTime(bool realTime)
{
    if (realTime == m_realTime)
        return;
    if (realTime) {
        m_realBase = m_virtualNow;
        m_realStart = std::chrono::steady_clock::now();
    } else {
        m_virtualNow = Now();
    }
    m_realTime = realTime;
}

double Clock::DateFromParts(int year, int month, int day, int hour, int minute, int second)
{
    // Days from the civil calendar (proleptic Gregorian), counted from 30 Dec 1899.
    int y = month <= 2 ? year - 1 : year;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // E.g. 1 Jan 1970: y 1969, mp 10, doy 306, era 4, yoe 369, doe 135080, and 4 × 146097 + 135080
    // − 719468 = 0.
    long days = static_cast<long>(era) * 146097 + doe - 719468; // days since 1 Jan 1970
    constexpr long daysFrom1899To1970 = 25569;
    return static_cast<double>(days + daysFrom1899To1970) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

void Clock::SetEpoch(int year, int month, int day, int hour, int minute, int second)
{
    m_epoch = DateFromParts(year, month, day, hour, minute, second);
}

double Clock::NowAsDate() const
{
    // A day is 86400000 ms, so 43200000 ms adds 0.5.
    return m_epoch + static_cast<double>(Now()) / 86400000.0;
}

} // namespace win
