// A window class for tests that records the messages its windows receive.
#pragma once

#include "platform/win/Desktop.h"

#include <algorithm>
#include <string>
#include <vector>

namespace win::test {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    ThreadId thread;
};

// Registers "Recorder" (double-click aware) whose windows append what they see to `log`.
inline void RegisterRecorder(Desktop& d, std::vector<Seen>& log, const char* name = "Recorder")
{
    d.RegisterClass(
        name,
        [&log](Window& self, Message& msg) -> LRESULT {
            log.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam, self.Desk().GetCurrentThreadId()});
            return self.DefWindowProc(msg);
        },
        CS_DBLCLKS);
}

inline std::vector<UINT> MessagesOf(const std::vector<Seen>& log, HWND hwnd, std::vector<UINT> interesting)
{
    std::vector<UINT> out;
    for (const Seen& s : log)
        if (s.hwnd == hwnd && std::find(interesting.begin(), interesting.end(), s.message) != interesting.end())
            out.push_back(s.message);
    return out;
}

inline int Count(const std::vector<Seen>& log, HWND hwnd, UINT message)
{
    int n = 0;
    for (const Seen& s : log)
        n += s.hwnd == hwnd && s.message == message;
    return n;
}

} // namespace win::test
