// Hook, subclasser and enumeration callback over the window system.
#include "server/core/SpyControls.h"

#include "platform/win/Desktop.h"

#include <algorithm>

namespace server {

WinHook::WinHook(win::Desktop& desktop, int kind)
    : m_desktop(desktop)
    , m_kind(kind)
{
}

// The hooks' callbacks capture this object, so they are removed before it goes.
WinHook::~WinHook() { Remove(); }

void WinHook::SetThreads(std::vector<win::ThreadId> threads)
{
    m_threads = std::move(threads);
    // The hooks are reinstalled so the new thread list applies at once.
    if (HookEnabled()) {
        Remove();
        Install();
    }
}

void WinHook::SetHookEnabled(bool enabled)
{
    // Enabled means at least one hook was installed. If Install got none, the hook still reads as
    // disabled, and the next enable tries again.
    if (enabled == HookEnabled())
        return;
    if (enabled)
        Install();
    else
        Remove();
}

void WinHook::Install()
{
    std::vector<win::ThreadId> threads = m_threads;
    // With no threads set, a single hook is installed for thread 0.
    if (threads.empty())
        threads.push_back(0);
    for (win::ThreadId thread : threads) {
        win::HHOOK hook = m_desktop.SetWindowsHookEx(m_kind, [this](const win::HookEvent& event) {
            // OnMessage is looked up on each event, so it can be set or changed after installing.
            // With no handler, nothing is discarded.
            return OnMessage ? OnMessage(event) : false;
        }, thread);
        // A thread whose hook could not be set is skipped, and the others stay hooked.
        if (hook)
            m_hooks.push_back(hook);
    }
}

void WinHook::Remove()
{
    for (win::HHOOK hook : m_hooks)
        m_desktop.UnhookWindowsHookEx(hook);
    m_hooks.clear();
}

SubClass::SubClass(win::Desktop& desktop)
    : m_desktop(desktop)
{
    m_id = m_desktop.CreateSubclasser(
        [this](win::Message& msg, win::LRESULT& result, bool& suppressDefault) {
            // The filter runs before the handler. An empty message set passes every message.
            if (OnMessage && (m_messages.empty() || m_messages.contains(msg.message)))
                OnMessage(msg, result, suppressDefault);
        },
        [this](uint32_t value) {
            if (OnPostEvent)
                OnPostEvent(value);
        });
}

SubClass::~SubClass()
{
    if (m_id)
        m_desktop.DestroySubclasser(m_id);
}

bool SubClass::SetHwnd(win::HWND hwnd)
{
    RemoveAll();
    // Any previous windows are detached first. A window of 0 then succeeds and watches none.
    return hwnd == 0 || AddHwnd(hwnd);
}

bool SubClass::AddHwnd(win::HWND hwnd)
{
    // A window already in the list is not attached a second time, and counts as success.
    if (std::find(m_windows.begin(), m_windows.end(), hwnd) != m_windows.end())
        return true;
    if (!m_desktop.AttachSubclasser(m_id, hwnd))
        return false;
    m_windows.push_back(hwnd);
    return true;
}

bool SubClass::RemoveHwnd(win::HWND hwnd)
{
    auto it = std::find(m_windows.begin(), m_windows.end(), hwnd);
    if (it == m_windows.end())
        return false;
    // The window leaves the list even when the detach fails.
    m_windows.erase(it);
    return m_desktop.DetachSubclasser(m_id, hwnd);
}

void SubClass::RemoveAll()
{
    for (win::HWND hwnd : m_windows)
        m_desktop.DetachSubclasser(m_id, hwnd);
    m_windows.clear();
}

bool SubClass::PostEvent(uint32_t value) { return m_desktop.PostSubclasserEvent(m_id, value); }

bool Callback::EnumThreadWindows(win::ThreadId thread)
{
    // With no handler, enumeration stops after the first window.
    return m_desktop.EnumThreadWindows(thread, [this](win::HWND hwnd) { return OnEnumWindow ? OnEnumWindow(hwnd) : false; });
}

} // namespace server
