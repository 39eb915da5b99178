// The desktop's clock: virtual milliseconds that Sleep, waits and the idle pump advance, or the
// host's real time when it asks for it.
#pragma once

#include <chrono>
#include <cstdint>

namespace win {

class Clock {
public:
    Clock();

    // Milliseconds since the desktop started.
    uint64_t Now() const;
    // Virtual time moves forward at once; real time really waits.
    void Advance(uint64_t ms);
    void AdvanceTo(uint64_t ms);

    void SetRealTime(bool realTime);
    bool IsRealTime() const { return m_realTime; }

    // The date and time at Now() as the language's Date: days since 30 Dec 1899 with the time of
    // day as the fraction. The epoch is the date and time at which the clock started.
    double NowAsDate() const;
    void SetEpoch(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    double Epoch() const { return m_epoch; }

    static double DateFromParts(int year, int month, int day, int hour, int minute, int second);

private:
    bool m_realTime = false;
    uint64_t m_virtualNow = 0;
    uint64_t m_realBase = 0; // the virtual time when real time was switched on
    std::chrono::steady_clock::time_point m_realStart;
    double m_epoch = 0;
};

} // namespace win
