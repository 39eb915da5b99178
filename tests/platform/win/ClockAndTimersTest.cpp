// The virtual clock and window timers.
#include "platform/win/Desktop.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace win {
namespace {

TEST(Clock, StartsAtTheEpochAndMovesOnlyWhenTold)
{
    Desktop d;
    // The desktop's clock starts at 1996-05-01 09:00. Dates count days from 1899-12-30, which is
    // 0.0. Worked example: 1900-01-01 12:00 is two whole days plus half a day, so 2.5.
    EXPECT_DOUBLE_EQ(d.NowAsDate(), Clock::DateFromParts(1996, 5, 1, 9, 0, 0));
    EXPECT_DOUBLE_EQ(Clock::DateFromParts(1899, 12, 30, 0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Clock::DateFromParts(1900, 1, 1, 12, 0, 0), 2.5);
    EXPECT_EQ(d.GetTickCount(), 0u);
    d.Sleep(1500);
    EXPECT_EQ(d.GetTickCount(), 1500u);
    // 1500 ms is 1.5 s, and a day has 86400 s, so the date moves by 1.5 / 86400.
    EXPECT_NEAR(d.NowAsDate() - Clock::DateFromParts(1996, 5, 1, 9, 0, 0), 1.5 / 86400.0, 1e-9);
}

TEST(Timers, ComeDueDuringSleepAndAreDeliveredByTheNextPumpOncePerTimer)
{
    Desktop d;
    std::vector<test::Seen> log;
    test::RegisterRecorder(d, log);
    HWND w = d.CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10);
    d.SetTimer(w, 1, 100);
    // Timer 2 falls due at 30 ms and timer 1 at 100 ms. That due order is why 2 is expected before
    // 1 below.
    d.SetTimer(w, 2, 30);
    log.clear();
    d.Sleep(1000);
    EXPECT_EQ(test::Count(log, w, WM_TIMER), 0) << "Sleep only moves the clock";
    d.DoEvents();
    // Each timer is late many times over but gives one message: the earlier due first.
    std::vector<WPARAM> ids;
    for (const test::Seen& s : log)
        if (s.message == WM_TIMER)
            ids.push_back(s.wParam);
    EXPECT_EQ(ids, (std::vector<WPARAM> {2, 1}));
    // The clock has not moved since the first pump, so a second pump finds nothing due.
    d.DoEvents();
    EXPECT_EQ(test::Count(log, w, WM_TIMER), 2) << "nothing is due again until the interval has passed";
}

TEST(Timers, OneMillisecondTimerFiresOnEveryTickOfRunFor)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    int ticks = 0;
    d.SetTimer(w, 9, 1, [&](HWND, UINT, UINT_PTR id, DWORD) {
        EXPECT_EQ(id, 9u);
        ++ticks;
    });
    // RunFor is expected to step the clock one millisecond at a time and to fire a due 1 ms timer
    // on every step, giving exactly 50 calls in 50 ms.
    d.RunFor(50);
    EXPECT_EQ(ticks, 50);
    EXPECT_TRUE(d.KillTimer(w, 9));
    d.RunFor(50);
    EXPECT_EQ(ticks, 50);
    // The timer is already gone, so a second kill reports failure.
    EXPECT_FALSE(d.KillTimer(w, 9));
}

TEST(Timers, DieWithTheirWindow)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    int ticks = 0;
    d.SetTimer(w, 1, 10, [&](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
    // Destroying the window must also remove its timer; otherwise the 10 ms callback would run ten
    // times in the 100 ms below.
    d.DestroyWindow(w);
    d.RunFor(100);
    EXPECT_EQ(ticks, 0);
}

} // namespace
} // namespace win

namespace win {
namespace {

TEST(Clock, InRealTimeAnIdleWaitReallyWaitsAndTheIdleHandlerIsAsked)
{
    Desktop d;
    d.GetClock().SetRealTime(true);
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    // Taken before the timer is set, so a slow machine between the two cannot shorten the wait.
    auto start = std::chrono::steady_clock::now();
    d.SetTimer(w, 1, 5);
    Message msg;
    ASSERT_EQ(d.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    // The check allows 3 ms rather than the full 5 ms, as a margin for coarse real-time clocks.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
    d.KillTimer(w, 1);
    int asked = 0;
    // The handler is called again while no message is waiting. On its second call it posts
    // WM_USER, which lets the next GetMessage return.
    d.SetIdleHandler([&] {
        if (++asked == 2)
            d.PostMessage(w, WM_USER);
        return asked <= 2;
    });
    ASSERT_EQ(d.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_USER);
}

} // namespace
} // namespace win

namespace win {
namespace {

TEST(Clock, InRealTimeTheHostsIdleWaitTakesThePlaceOfSleepingAndMayEndEarly)
{
    Desktop d;
    d.GetClock().SetRealTime(true);
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    std::vector<uint64_t> waitedFor;
    // The host's wait gets the deadline it may sleep until. On the first call it posts a message
    // and comes back at once, like input arriving early.
    d.SetIdleWait([&](uint64_t until) {
        waitedFor.push_back(until);
        if (waitedFor.size() == 1) {
            d.PostMessage(w, WM_USER); // input came in: back at once
            return;
        }
        // Later calls busy-wait in 1 ms sleeps until the real-time clock reaches the deadline.
        while (d.GetClock().Now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    uint64_t set = d.GetClock().Now();
    d.SetTimer(w, 1, 30);
    Message msg;
    ASSERT_EQ(d.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_USER) << "what came during the wait comes first";
    ASSERT_EQ(d.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    ASSERT_EQ(waitedFor.size(), 2u);
    EXPECT_GE(waitedFor[0], set + 30) << "the wait is for the timer";
    // An early return does not move the deadline: the second wait is for the same timer.
    EXPECT_EQ(waitedFor[1], waitedFor[0]);

    // RunFor lasts its time however often the wait comes back early.
    d.KillTimer(w, 1);
    int waits = 0;
    // Each wait sleeps only 1 ms. RunFor(20) must therefore call it repeatedly until the full 20
    // ms have passed.
    d.SetIdleWait([&](uint64_t) {
        ++waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    uint64_t start = d.GetClock().Now();
    d.RunFor(20);
    EXPECT_GE(d.GetClock().Now(), start + 20);
    EXPECT_GT(waits, 1);
}

} // namespace
} // namespace win
