// Hooks and subclassers: the chains that see messages before the windows do.
#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <algorithm>

namespace win {

HHOOK Desktop::SetWindowsHookEx(int kind, HookProc proc, ThreadId watchedThread)
{
    // A hook with no procedure, or one bound to a thread that no longer exists, is refused. A
    // watchedThread of 0 means the hook sees events from every thread.
    if (!proc || (watchedThread && !IsThreadAlive(watchedThread))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto hook = std::make_shared<Hook>();
    // Handles count up from 0x00020000, so the first hook gets 0x00020000 and the second
    // 0x00020001. The counter only rises, so it does not hand out a removed hook's handle again.
    hook->handle = 0x00020000 + m_nextHook++;
    hook->kind = kind;
    hook->watched = watchedThread;
    // The setting thread owns the hook. RunHooks runs the procedure in that thread's context and
    // skips the hook once that thread has exited.
    hook->owner = m_currentThread;
    hook->proc = std::move(proc);
    // New hooks go at the back, and RunHooks walks from the back, so the newest hook sees events
    // first.
    m_hooks.push_back(hook);
    return hook->handle;
}

bool Desktop::UnhookWindowsHookEx(HHOOK handle)
{
    // Clearing alive before erasing marks the Hook as removed for anyone still holding a
    // shared_ptr to it.
    for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it)
        if ((*it)->handle == handle) {
            (*it)->alive = false;
            m_hooks.erase(it);
            return true;
        }
    // An unknown handle, or one already unhooked, fails here.
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return false;
}

bool Desktop::RunHooks(int kind, ThreadId thread, const HookEvent& event)
{
    // The newest hook runs first; a hook removed by an earlier one in the chain is skipped.
    for (size_t i = m_hooks.size(); i-- > 0;) {
        // A procedure earlier in the chain can unhook entries and shrink m_hooks. For example,
        // with three hooks, if index 2 removes two of them, index 1 is past the end and is
        // skipped, and index 0 is still visited.
        if (i >= m_hooks.size())
            continue;
        // The local copy keeps the Hook object alive through its own procedure, even if that
        // procedure unhooks itself.
        std::shared_ptr<Hook> hook = m_hooks[i];
        if (!hook->alive || hook->kind != kind || (hook->watched && hook->watched != thread))
            continue;
        // Hooks of exited threads are passed over but stay listed until unhooked.
        if (!IsThreadAlive(hook->owner))
            continue;
        bool discard = false;
        if (hook->owner == m_currentThread)
            discard = hook->proc(event);
        else
            RunOnThread(hook->owner, [&] { discard = hook->proc(event); });
        // The first hook that answers true ends the walk, so older hooks never see the event.
        if (discard)
            return true;
    }
    return false;
}

SubclasserId Desktop::CreateSubclasser(SubclassProc proc, DeferredProc deferred)
{
    auto s = std::make_shared<Subclasser>();
    s->id = m_nextSubclasser++;
    s->owner = m_currentThread;
    s->proc = std::move(proc);
    s->deferred = std::move(deferred);
    m_subclassers.emplace(s->id, s);
    return s->id;
}

bool Desktop::AttachSubclasser(SubclasserId id, HWND hwnd)
{
    auto it = m_subclassers.find(id);
    Window* w = Find(hwnd);
    if (it == m_subclassers.end() || !w)
        return false;
    // Attaching an id twice changes nothing and still succeeds, so each window lists an id at most
    // once.
    if (std::find(w->m_subclassers.begin(), w->m_subclassers.end(), id) != w->m_subclassers.end())
        return true;
    w->m_subclassers.push_back(id);
    // The window's list and the subclasser's windows list are kept in step. DestroySubclasser
    // relies on the second one to find every window to detach from.
    it->second->windows.push_back(hwnd);
    return true;
}

bool Desktop::DetachSubclasser(SubclasserId id, HWND hwnd)
{
    auto it = m_subclassers.find(id);
    if (it == m_subclassers.end())
        return false;
    // hwnd leaves the subclasser's list even when the window is already gone. The result only says
    // whether the window's own list held the id.
    std::erase(it->second->windows, hwnd);
    if (Window* w = Find(hwnd)) {
        auto before = w->m_subclassers.size();
        std::erase(w->m_subclassers, id);
        return before != w->m_subclassers.size();
    }
    return false;
}

bool Desktop::DestroySubclasser(SubclasserId id)
{
    auto it = m_subclassers.find(id);
    if (it == m_subclassers.end())
        return false;
    for (HWND hwnd : it->second->windows)
        if (Window* w = Find(hwnd))
            std::erase(w->m_subclassers, id);
    // The record is erased after the windows are cleaned. Later id lookups then fail:
    // PostSubclasserEvent returns false and pending deferred events are dropped.
    m_subclassers.erase(it);
    return true;
}

bool Desktop::PostSubclasserEvent(SubclasserId id, uint32_t value)
{
    auto it = m_subclassers.find(id);
    if (it == m_subclassers.end())
        return false;
    // Deferred events go to the queue of the thread that created the subclasser, not to any
    // window's thread.
    ThreadState* t = FindThread(it->second->owner);
    if (!t || !t->alive)
        return false;
    QueuedMessage q;
    q.kind = QueuedMessage::Deferred;
    // The event carries no window. The id travels in wParam and the value in lParam, which
    // DeliverDeferred reads back.
    q.msg = {0, WM_TWK_DEFERRED, static_cast<WPARAM>(id), static_cast<LPARAM>(value), GetTickCount(), m_cursor};
    t->queue.push_back(q);
    return true;
}

void Desktop::DeliverDeferred(const QueuedMessage& q)
{
    auto it = m_subclassers.find(static_cast<SubclasserId>(q.msg.wParam));
    // A subclasser destroyed between posting and delivery, or one created without a deferred
    // callback, silently drops the event.
    if (it == m_subclassers.end() || !it->second->deferred)
        return;
    std::shared_ptr<Subclasser> s = it->second;
    RunOnThread(s->owner, [&] { s->deferred(static_cast<uint32_t>(q.msg.lParam)); });
}

bool Desktop::RunSubclassers(Window& w, Message& msg, LRESULT& result)
{
    HWND hwnd = w.m_hwnd;
    // The last attached sees the message first.
    for (size_t i = w.m_subclassers.size(); i-- > 0;) {
        // Each step looks the window up again, because a subclasser may destroy it or detach
        // others. A vanished window returns true, meaning the message is answered. A list shrunk
        // below i returns false, so the window procedure still runs.
        Window* again = Find(hwnd);
        if (!again || i >= again->m_subclassers.size())
            return again == nullptr;
        auto it = m_subclassers.find(again->m_subclassers[i]);
        // Ids whose subclasser record is gone are skipped.
        if (it == m_subclassers.end())
            continue;
        std::shared_ptr<Subclasser> s = it->second;
        bool suppress = false;
        if (s->owner == m_currentThread)
            s->proc(msg, result, suppress);
        else
            RunOnThread(s->owner, [&] { s->proc(msg, result, suppress); });
        if (suppress)
            return true;
    }
    // Once the whole chain has run, the result is true only if some subclasser destroyed the
    // window.
    return !Find(hwnd);
}

} // namespace win
