// What the window system costs on its hot paths: a mouse move through the hooks and a subclasser,
// a cross-thread SendMessage, and repainting a full screen of windows.
#include "platform/win/Desktop.h"

#include <benchmark/benchmark.h>

namespace {

using namespace win;

// The toolbar's case: every mouse move over the IDE passes three mouse hooks and a subclasser.
void BM_MouseMoveThroughThreeHooksAndASubclasser(benchmark::State& state)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "Project1 - Microsoft Visual Basic [design]", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600);
    ThreadId server = d.GetProcessThread(d.CreateProcess("TARNWICK"));
    // Captured by reference by every hook and the subclasser and read once after the loop, so
    // their work stays observable.
    int seen = 0;
    {
        Desktop::ThreadScope scope(d, server);
        // Three identical mouse hooks, installed while the server process's thread is current;
        // each adds the event's hit-test value and returns false.
        for (int i = 0; i < 3; ++i)
            d.SetWindowsHookEx(WH_MOUSE, [&](const HookEvent& e) {
                seen += e.hitTest;
                return false;
            });
        SubclasserId sub = d.CreateSubclasser([&](Message& msg, LRESULT&, bool&) { seen += msg.message == WM_MOUSEMOVE; });
        d.AttachSubclasser(sub, w);
    }
    // Runs pending events once before timing, so work left over from creating the window and
    // installing the hooks is not counted.
    d.DoEvents();
    int x = 100;
    Message msg;
    for (auto _ : state) {
        // Alternates between 100 and 101 so each injected move goes to a different point from the
        // one before.
        x = x == 100 ? 101 : 100;
        d.InjectMouseMove({x, 300});
        // At most one message is taken from the queue and dispatched per injected move.
        if (d.PeekMessage(msg))
            d.DispatchMessage(msg);
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_MouseMoveThroughThreeHooksAndASubclasser);

void BM_CrossThreadSendMessage(benchmark::State& state)
{
    Desktop d;
    // The window is created on the IDE process's thread and the calls are made from the server's,
    // so each SendMessage crosses threads.
    ThreadId ide = d.GetProcessThread(d.CreateProcess("VB32"));
    ThreadId server = d.GetProcessThread(d.CreateProcess("TARNWICK"));
    HWND w = 0;
    d.RegisterClass("Answer", [](Window& self, Message& msg) -> LRESULT {
        // WM_USER answers wParam + 1, so n rises by one per call and each call depends on the
        // answer to the one before.
        return msg.message == WM_USER ? static_cast<LRESULT>(msg.wParam) + 1 : self.DefWindowProc(msg);
    });
    {
        Desktop::ThreadScope scope(d, ide);
        w = d.CreateWindowEx(0, "Answer", "", WS_POPUP, 0, 0, 10, 10);
    }
    Desktop::ThreadScope scope(d, server);
    WPARAM n = 0;
    for (auto _ : state)
        n = static_cast<WPARAM>(d.SendMessage(w, WM_USER, n));
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_CrossThreadSendMessage);

void BM_FullScreenRepaintWithFiftyWindows(benchmark::State& state)
{
    Desktop d;
    HMENU bar = d.CreateMenu();
    d.AppendMenu(bar, MF_POPUP, d.CreatePopupMenu(), "&File");
    d.AppendMenu(bar, MF_POPUP, d.CreatePopupMenu(), "&Edit");
    // The main window spans ScreenWidth by 100 with a two-item menu bar; the 49 forms below are
    // spread by modular offsets, form 1 at (37, 123), form 2 at (74, 146).
    d.CreateWindowEx(0, "Static", "Project1 - Microsoft Visual Basic [design]", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, ScreenWidth, 100, 0, bar);
    for (int i = 1; i < 50; ++i)
        d.CreateWindowEx(0, "Static", "Form" + std::to_string(i), WS_OVERLAPPEDWINDOW | WS_VISIBLE, (i * 37) % 700, 100 + (i * 23) % 400, 320, 240);
    // Painting once before the loop keeps the first paint out of the timed repaints.
    d.UpdateScreen();
    for (auto _ : state) {
        // Handle 0 and no rectangle mark everything for repainting, so each iteration redraws all
        // fifty windows and the menu bar.
        d.InvalidateRect(0, nullptr, true);
        d.UpdateScreen();
    }
    // Reading one pixel after the loop keeps the painted screen in use.
    benchmark::DoNotOptimize(d.Screen().GetPixel(5, 5));
}
BENCHMARK(BM_FullScreenRepaintWithFiftyWindows)->Unit(benchmark::kMillisecond);

} // namespace
