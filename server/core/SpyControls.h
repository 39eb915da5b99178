// The three helper controls the server's forms place to follow the IDE's windows: a window hook,
// a subclasser and an enumeration callback, each a thin owner of the window system's own service.
#pragma once

#include "platform/win/Hooks.h"
#include "platform/win/Types.h"

#include <functional>
#include <set>
#include <vector>

namespace win {
class Desktop;
}

namespace server {

// A hook of one kind over a set of threads (the IDE's and the server's own). While enabled, each
// message of those threads reaches OnMessage before it is processed; returning true discards it.
class WinHook {
public:
    WinHook(win::Desktop& desktop, int kind);
    ~WinHook();
    WinHook(const WinHook&) = delete;
    WinHook& operator=(const WinHook&) = delete;

    // Which threads to watch; takes effect at the next enable (and at once when enabled).
    void SetThreads(std::vector<win::ThreadId> threads);
    void SetHookEnabled(bool enabled);
    bool HookEnabled() const { return !m_hooks.empty(); }
    int Kind() const { return m_kind; }

    std::function<bool(const win::HookEvent&)> OnMessage;

private:
    void Install();
    void Remove();

    win::Desktop& m_desktop;
    int m_kind = 0;
    std::vector<win::ThreadId> m_threads;
    std::vector<win::HHOOK> m_hooks;
};

// Watches one window or a list of windows. Each message of a watched window reaches OnMessage
// before the window's own procedure; the handler may set a result and suppress the default
// processing. PostEvent carries a value to OnPostEvent later, from the message loop.
class SubClass {
public:
    explicit SubClass(win::Desktop& desktop);
    ~SubClass();
    SubClass(const SubClass&) = delete;
    SubClass& operator=(const SubClass&) = delete;

    // Watches this one window instead of any others (0 watches none).
    bool SetHwnd(win::HWND hwnd);
    bool AddHwnd(win::HWND hwnd);
    bool RemoveHwnd(win::HWND hwnd);
    void RemoveAll();
    const std::vector<win::HWND>& Windows() const { return m_windows; }

    // Only these messages reach OnMessage; an empty set passes all of them.
    void SetMessages(std::set<win::UINT> messages) { m_messages = std::move(messages); }

    bool PostEvent(uint32_t value);

    std::function<void(win::Message& msg, win::LRESULT& result, bool& suppressDefault)> OnMessage;
    std::function<void(uint32_t value)> OnPostEvent;

private:
    win::Desktop& m_desktop;
    win::SubclasserId m_id = 0;
    std::vector<win::HWND> m_windows;
    std::set<win::UINT> m_messages;
};

// Enumerates a thread's top-level windows, raising OnEnumWindow for each; the handler's result
// says whether to go on.
class Callback {
public:
    explicit Callback(win::Desktop& desktop)
        : m_desktop(desktop)
    {
    }

    bool EnumThreadWindows(win::ThreadId thread);

    std::function<bool(win::HWND)> OnEnumWindow;

private:
    win::Desktop& m_desktop;
};

} // namespace server
