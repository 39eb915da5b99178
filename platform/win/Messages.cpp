// Messages: sending and posting, the per-thread queues, the pump, modal loops, timers and the
// idle wait that moves the virtual clock.
#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <algorithm>

namespace win {

// Looks the window up by handle, then runs the window's procedure on the window's own thread. If
// the window's thread is already current, it runs in place; otherwise RunOnThread runs it there.
// The result is 0 if the handle is unknown, the thread is dead, or a WM_CALLWNDPROC hook swallows
// the message.
LRESULT Desktop::SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    ThreadId thread = w->m_thread;
    if (!IsThreadAlive(thread))
        return 0;
    Message msg {hwnd, message, wParam, lParam, GetTickCount(), m_cursor};
    LRESULT result = 0;
    auto deliver = [&] {
        if (!m_hooks.empty()) {
            HookEvent e;
            e.kind = WH_CALLWNDPROC;
            e.hwnd = hwnd;
            e.message = message;
            e.wParam = wParam;
            e.lParam = lParam;
            e.pt = m_cursor;
            // A true return from the hooks means the message was consumed: the window procedure is
            // not called, and the result stays 0.
            if (RunHooks(WH_CALLWNDPROC, thread, e))
                return;
        }
        // The handle is looked up again inside the lambda because a hook, or a thread switch, may
        // have destroyed the window after the first lookup.
        if (Window* target = Find(hwnd))
            result = DeliverSent(*target, msg);
    };
    if (thread == m_currentThread)
        deliver();
    else
        RunOnThread(thread, deliver);
    return result;
}

// The dispatch depth is raised around the call so that CollectGarbage runs only once the outermost
// dispatch has unwound.
LRESULT Desktop::DeliverSent(Window& w, Message& msg)
{
    ++m_dispatchDepth;
    LRESULT result = w.Dispatch(msg);
    --m_dispatchDepth;
    CollectGarbage();
    return result;
}

bool Desktop::PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle posts to the current thread's own queue, where the message arrives with hwnd
    // 0.
    if (hwnd == 0)
        return PostThreadMessage(m_currentThread, message, wParam, lParam);
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // A posted message goes to the queue of the thread that owns the window, not the caller's. It
    // fails quietly, with no error code, when that thread is gone.
    ThreadState* t = FindThread(w->m_thread);
    if (!t || !t->alive)
        return false;
    QueuedMessage q;
    q.msg = {hwnd, message, wParam, lParam, GetTickCount(), m_cursor};
    t->queue.push_back(q);
    return true;
}

bool Desktop::PostThreadMessage(ThreadId thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadState* t = FindThread(thread);
    if (!t || !t->alive) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    QueuedMessage q;
    // Thread messages carry hwnd 0. A hwnd filter in Matches therefore never selects them; only an
    // unfiltered read does.
    q.msg = {0, message, wParam, lParam, GetTickCount(), m_cursor};
    t->queue.push_back(q);
    return true;
}

void Desktop::PostQuitMessage(int exitCode)
{
    // Only a flag and a code are recorded here. TakeMessage makes up WM_QUIT when the queue has
    // nothing else matching, so the quit comes after every message already queued.
    if (ThreadState* t = FindThread(m_currentThread)) {
        t->quitPosted = true;
        t->quitCode = exitCode;
    }
}

bool Desktop::Matches(const Message& msg, HWND hwnd, UINT filterMin, UINT filterMax) const
{
    // A hwnd filter also accepts messages for that window's descendants. A filter range of 0 and 0
    // means every message number.
    if (hwnd && msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd))
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// Looks for the next message in a fixed order: the queue from front to back, then quit, then
// paint, then timers. With remove false, a queued message is only copied out, and no input or hook
// processing runs.
bool Desktop::TakeMessage(ThreadState& t, Message& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, bool allowQuit)
{
    // The index is not advanced after an erase. A message discarded by a hook leaves the next one
    // at the same index.
    for (size_t i = 0; i < t.queue.size();) {
        if (!Matches(t.queue[i].msg, hwnd, filterMin, filterMax)) {
            ++i;
            continue;
        }
        if (!remove) {
            msg = t.queue[i].msg;
            return true;
        }
        QueuedMessage q = t.queue[i];
        t.queue.erase(t.queue.begin() + static_cast<std::ptrdiff_t>(i));
        if ((q.kind == QueuedMessage::Mouse || q.kind == QueuedMessage::Key) && !OnInputTaken(t, q))
            continue; // a hook discarded it; look again from the same place
        if (q.kind == QueuedMessage::Key) {
            // Key messages replace the pending character translation. This way TranslateMessage
            // uses the character recorded with this exact keystroke, if one was recorded.
            m_keyTranslation.reset();
            if (q.translated)
                m_keyTranslation = KeyTranslation {q.msg.hwnd, q.msg.message, q.msg.wParam, q.translated};
        }
        // Deferred entries skip the WM_GETMESSAGE hook, because they are internal work rather than
        // application messages.
        if (!m_hooks.empty() && q.kind != QueuedMessage::Deferred) {
            HookEvent e;
            e.kind = WH_GETMESSAGE;
            e.hwnd = q.msg.hwnd;
            e.message = q.msg.message;
            e.wParam = q.msg.wParam;
            e.lParam = q.msg.lParam;
            e.pt = q.msg.pt;
            if (RunHooks(WH_GETMESSAGE, t.id, e))
                continue;
        }
        msg = q.msg;
        m_lastMessageTime = msg.time;
        return true;
    }
    // Quit is reported only to unfiltered reads, and only when allowQuit is set. A peek without
    // remove leaves quitPosted set, so the quit is still seen later.
    if (allowQuit && t.quitPosted && (filterMin == 0 && filterMax == 0)) {
        msg = {0, WM_QUIT, static_cast<WPARAM>(t.quitCode), 0, GetTickCount(), m_cursor};
        if (remove)
            t.quitPosted = false;
        return true;
    }
    // WM_PAINT is never removed here. It keeps coming until the window's update area is cleared,
    // which DispatchMessage does after dispatching it.
    if (TakePaint(t, msg, hwnd, filterMin, filterMax))
        return true;
    return TakeTimer(t, msg, hwnd, filterMin, filterMax, remove);
}

bool Desktop::TakeTimer(ThreadState& t, Message& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    if (m_timers.empty())
        return false;
    // Timers are considered only when the filter is empty or its range includes WM_TIMER.
    if (!(filterMin == 0 && filterMax == 0) && !(WM_TIMER >= filterMin && WM_TIMER <= filterMax))
        return false;
    uint64_t now = m_clock.Now();
    Timer* best = nullptr;
    for (Timer& timer : m_timers) {
        if (timer.thread != t.id || timer.due > now)
            continue;
        if (hwnd && timer.hwnd != hwnd && !IsChild(hwnd, timer.hwnd))
            continue;
        // Among the timers of this thread that are already due, the earliest due time wins. Ties
        // go to the timer created first (the lower order value).
        if (!best || timer.due < best->due || (timer.due == best->due && timer.order < best->order))
            best = &timer;
    }
    if (!best)
        return false;
    // lParam is set to 1 when the timer has a callback. DispatchMessage uses that flag to call the
    // callback instead of a window procedure. The message time is the current clock truncated to a
    // DWORD.
    msg = {best->hwnd, WM_TIMER, best->id, best->proc ? 1 : 0, static_cast<DWORD>(now), m_cursor};
    // Coalescing: however late the timer is, it gives one message, and its next turn counts
    // from now.
    if (remove)
        best->due = now + best->interval;
    m_lastMessageTime = msg.time;
    return true;
}

// Sends WM_NCPAINT straight away to windows whose frame is dirty. It returns a WM_PAINT only for a
// window whose client update area is still non-empty afterwards.
bool Desktop::TakePaint(ThreadState& t, Message& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!m_paintPending)
        return false;
    if (!(filterMin == 0 && filterMax == 0) && !(WM_PAINT >= filterMin && WM_PAINT <= filterMax))
        return false;
    bool anyLeft = false;
    HWND found = 0;
    // Parents before children, back to front, so a frame is painted before what lies on it.
    std::function<void(HWND)> visit = [&](HWND h) {
        if (found)
            return;
        Window* w = Find(h);
        if (!w || !(w->m_style & WS_VISIBLE))
            return;
        // anyLeft counts windows on every thread, including locked ones. m_paintPending is
        // therefore cleared only when no visible window anywhere still needs painting.
        bool needs = w->m_ncDirty || !w->m_update.IsEmpty();
        if (needs)
            anyLeft = true;
        // Only windows of the calling thread that are not update-locked and fall under the hwnd
        // filter are painted here. The others still keep the paint pending.
        if (needs && w->m_thread == t.id && !IsUpdateLocked(*w) && (!hwnd || hwnd == h || IsChild(hwnd, h))) {
            EnsureSurface(*w);
            if (w->m_ncDirty) {
                w->m_ncDirty = false;
                SendMessage(h, WM_NCPAINT, 1);
                MarkWindowDirty(*w);
            }
            // The window is looked up again because the WM_NCPAINT handler may have destroyed it.
            if ((w = Find(h)) && !w->m_update.IsEmpty()) {
                found = h;
                return;
            }
        }
        if ((w = Find(h))) {
            // The child list is copied because a painting message sent during the recursion may
            // add or remove children.
            std::vector<HWND> children = w->m_children;
            for (auto it = children.rbegin(); it != children.rend() && !found; ++it)
                visit(*it);
        }
    };
    std::vector<HWND> tops = m_topLevel;
    for (auto it = tops.rbegin(); it != tops.rend() && !found; ++it)
        visit(*it);
    if (!found) {
        if (!anyLeft)
            m_paintPending = false;
        return false;
    }
    msg = {found, WM_PAINT, 0, 0, GetTickCount(), m_cursor};
    return true;
}

// Returns 1 for a normal message and 0 for WM_QUIT. It returns -1 when the thread is dead, or when
// IdleStep finds that no message can ever arrive. The outermost call resets m_idleAdvanced, so the
// stall budget counts only idle time spent within this wait.
int Desktop::GetMessage(Message& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (m_pumpDepth == 0)
        m_idleAdvanced = 0;
    ++m_pumpDepth;
    int result = -1;
    ThreadId self = m_currentThread;
    for (;;) {
        ThreadState* t = FindThread(self);
        if (!t || !t->alive)
            break;
        if (TakeMessage(*t, msg, hwnd, filterMin, filterMax, true, true)) {
            result = msg.message == WM_QUIT ? 0 : 1;
            break;
        }
        // The screen is composed before each idle step, so a host sees the current picture while
        // the thread waits.
        Compose();
        if (!IdleStep(self)) {
            Diagnose("GetMessage: no message can arrive (every queue is empty and nothing is scheduled)");
            break;
        }
    }
    --m_pumpDepth;
    return result;
}

bool Desktop::PeekMessage(Message& msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    ThreadState* t = FindThread(m_currentThread);
    if (!t || !t->alive)
        return false;
    // Only the PM_REMOVE bit of the flags is used. Without it, the message stays queued, although
    // paint and timer state can still be acted on.
    if (TakeMessage(*t, msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0, true))
        return true;
    Compose();
    return false;
}

bool Desktop::TranslateMessage(const Message& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    // The high bit of a synchronous key state marks the key as down.
    bool shift = m_syncKeys[VK_SHIFT] & 0x80;
    bool ctrl = m_syncKeys[VK_CONTROL] & 0x80;
    char c = CharFromKey(static_cast<UINT>(msg.wParam), shift, ctrl);
    // A character recorded with the key message, for the same window, message and virtual key,
    // overrides the one computed from the key and the modifiers.
    if (m_keyTranslation && m_keyTranslation->hwnd == msg.hwnd && m_keyTranslation->message == msg.message
        && m_keyTranslation->vk == msg.wParam)
        c = m_keyTranslation->character;
    m_keyTranslation.reset();
    if (!c)
        return false;
    Window* w = Find(msg.hwnd);
    if (!w)
        return false;
    ThreadState* t = FindThread(w->m_thread);
    if (!t)
        return false;
    QueuedMessage q;
    q.msg = msg;
    q.msg.message = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    q.msg.wParam = static_cast<unsigned char>(c);
    // The character message goes to the front of the owning thread's queue, so it is the very next
    // message, ahead of anything already waiting.
    t->queue.push_front(q);
    return true;
}

LRESULT Desktop::DispatchMessage(const Message& msg)
{
    // A deferred entry posted as a thread message is rebuilt into a queued entry and run directly.
    // No window is involved.
    if (msg.message == WM_TWK_DEFERRED && msg.hwnd == 0) {
        QueuedMessage q;
        q.msg = msg;
        DeliverDeferred(q);
        return 0;
    }
    // A timer message with a non-zero lParam goes to the matching timer's callback. If no such
    // timer remains (for example, it was killed after the message was taken), nothing runs. The
    // callback is copied first because it may kill its own timer.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        for (const Timer& timer : m_timers)
            if (timer.hwnd == msg.hwnd && timer.id == msg.wParam && timer.proc) {
                TimerProc proc = timer.proc;
                proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
                return 0;
            }
        return 0;
    }
    Window* w = Find(msg.hwnd);
    if (!w)
        return 0;
    Message m = msg;
    LRESULT result = 0;
    {
        // ThreadScope makes the window's thread current for the length of the procedure call.
        ThreadScope scope(*this, w->m_thread);
        ++m_dispatchDepth;
        result = w->Dispatch(m);
        --m_dispatchDepth;
    }
    // The window is looked up again after dispatch, because the procedure may have destroyed it.
    if (msg.message == WM_PAINT)
        if (Window* again = Find(msg.hwnd)) {
            // A window procedure that did not begin painting must not get WM_PAINT forever.
            again->m_update = {};
            again->m_erase = false;
            MarkWindowDirty(*again);
        }
    CollectGarbage();
    return result;
}

// Pumps one message for another thread, with that thread made current. allowQuit is false, so a
// pending quit stays for that thread's own loop.
bool Desktop::PumpOne(ThreadId thread)
{
    ThreadState* t = FindThread(thread);
    if (!t || !t->alive)
        return false;
    ThreadScope scope(*this, thread);
    Message msg;
    if (!TakeMessage(*t, msg, 0, 0, 0, true, false))
        return false;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return true;
}

bool Desktop::PumpThreadUntilEmpty(ThreadId thread)
{
    bool any = false;
    // The guard caps a thread that keeps posting to itself at one million messages per call.
    for (int guard = 0; guard < 1000000 && PumpOne(thread); ++guard)
        any = true;
    return any;
}

// Picks at most one scripted action per call, in this order. First comes the earliest due timed
// action, with ties broken by scheduling order. Next comes the first scheduled condition that now
// holds, in insertion order. Last comes the oldest user step. The action runs on the system
// thread.
bool Desktop::RunScriptStep()
{
    uint64_t now = m_clock.Now();
    std::function<void()> action;
    auto due = m_scheduled.end();
    for (auto it = m_scheduled.begin(); it != m_scheduled.end(); ++it)
        if (!it->condition && it->time <= now && (due == m_scheduled.end() || it->time < due->time || (it->time == due->time && it->order < due->order)))
            due = it;
    if (due != m_scheduled.end()) {
        action = std::move(due->action);
        m_scheduled.erase(due);
    } else {
        for (size_t i = 0; i < m_scheduled.size(); ++i) {
            if (!m_scheduled[i].condition)
                continue;
            // The condition is copied, and the index is checked again after the call, because
            // evaluating the condition may add to or remove from m_scheduled.
            auto condition = m_scheduled[i].condition;
            if (condition()) {
                if (i < m_scheduled.size()) {
                    action = std::move(m_scheduled[i].action);
                    m_scheduled.erase(m_scheduled.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            }
        }
    }
    if (!action && !m_userSteps.empty()) {
        action = std::move(m_userSteps.front());
        m_userSteps.pop_front();
    }
    if (!action)
        return false;
    // Running an action counts as progress, so the stall budget for idle clock advances starts
    // again from zero.
    m_idleAdvanced = 0;
    ++m_pumpDepth;
    {
        ThreadScope scope(*this, m_systemThread);
        action();
    }
    --m_pumpDepth;
    return true;
}

// Returns the earliest future moment when a timer or a timed script action comes due. Only timers
// of the waiting thread, or of live threads that are not blocked, count. Condition actions have no
// time, so they never set a wake time.
std::optional<uint64_t> Desktop::NextWakeTime(ThreadId waiting) const
{
    uint64_t now = m_clock.Now();
    std::optional<uint64_t> next;
    // In real time a timer can come due between the look at the queue and this one: it is
    // picked up after the shortest wait.
    bool realTime = m_clock.IsRealTime();
    auto consider = [&](uint64_t t) {
        // A timer that is already due in real time is treated as due 1 ms from now. For example,
        // with now at 5000, a timer due at 4990 makes the wake time 5001.
        if (realTime && t <= now)
            t = now + 1;
        if (t > now && (!next || t < *next))
            next = t;
    };
    for (const Timer& timer : m_timers) {
        const ThreadState* t = FindThread(timer.thread);
        if (t && t->alive && (timer.thread == waiting || t->blocked == 0))
            consider(timer.due);
    }
    for (const Scheduled& s : m_scheduled)
        if (!s.condition)
            consider(s.time);
    return next;
}

// Makes one piece of progress for a waiting loop and reports whether anything happened. It tries
// these in turn: other live, unblocked threads' queues, then type-ahead keys, then a script step,
// then moving the clock to the next wake time. In real time, an idle handler comes last.
bool Desktop::IdleStep(ThreadId waiting)
{
    std::vector<ThreadId> ids;
    ids.reserve(m_threads.size());
    for (auto& [id, t] : m_threads)
        if (id != waiting && t.alive && t.blocked == 0)
            ids.push_back(id);
    for (ThreadId id : ids)
        if (PumpThreadUntilEmpty(id))
            return true;
    // Keys sent ahead go to the loop that waits now (a menu a key opened takes the next key).
    if (std::deque<std::pair<UINT, bool>>& typeAhead = ExtrasOf(*this).typeAhead; !typeAhead.empty()) {
        auto [vk, up] = typeAhead.front();
        typeAhead.pop_front();
        InjectKey(vk, up);
        return true;
    }
    if (RunScriptStep())
        return true;
    if (auto next = NextWakeTime(waiting)) {
        uint64_t step = *next - m_clock.Now();
        if (!m_clock.IsRealTime()) {
            // On a virtual clock, the total advanced since the last progress is limited by
            // m_stallLimit. For example, with a limit of 60000, 59000 already advanced and a step
            // of 2000, the wait is refused and the caller stops.
            if (m_idleAdvanced + step > m_stallLimit) {
                Diagnose("idle wait passed the stall limit with no scripted action to run");
                return false;
            }
            m_idleAdvanced += step;
        }
        WaitUntil(*next);
        return true;
    }
    if (m_clock.IsRealTime() && m_idleHandler)
        return m_idleHandler();
    return false;
}

void Desktop::WaitUntil(uint64_t time)
{
    // In real time with a wait callback, the callback is asked to sleep, but only if the time is
    // still ahead. Otherwise, the clock is advanced to the time directly.
    if (m_clock.IsRealTime() && m_idleWait) {
        if (m_clock.Now() < time)
            m_idleWait(time);
        return;
    }
    m_clock.AdvanceTo(time);
}

bool Desktop::WaitIdle()
{
    ++m_pumpDepth;
    // One idle step with 0 passed as the waiting thread. The screen is composed afterwards, so a
    // host sees its effect.
    bool alive = IdleStep(0);
    --m_pumpDepth;
    Compose();
    return alive;
}

// Runs every live, unblocked thread's queue and then script steps, over and over, until a whole
// round makes no progress. It never advances the clock.
void Desktop::DoEvents()
{
    ++m_pumpDepth;
    for (int guard = 0; guard < 1000000; ++guard) {
        bool progress = false;
        std::vector<ThreadId> ids;
        ids.reserve(m_threads.size());
        for (auto& [id, t] : m_threads)
            if (t.alive && t.blocked == 0)
                ids.push_back(id);
        for (ThreadId id : ids)
            if (PumpThreadUntilEmpty(id))
                progress = true;
        if (!progress)
            progress = RunScriptStep();
        if (!progress)
            break;
    }
    --m_pumpDepth;
    Compose();
}

// Pumps the given thread until done() returns true. The result is Done when done() holds, Quit
// when a quit is pending, and Stalled when the thread dies or nothing can end the loop. The quit
// flag is left set, so an outer GetMessage still receives WM_QUIT.
ModalResult Desktop::RunModalLoop(ThreadId thread, const std::function<bool()>& done)
{
    if (!IsThreadAlive(thread))
        return ModalResult::Stalled;
    if (m_pumpDepth == 0)
        m_idleAdvanced = 0;
    ThreadScope scope(*this, thread);
    EnterModal(thread);
    ++m_pumpDepth;
    ModalResult result = ModalResult::Done;
    while (!done()) {
        if (PumpOne(thread))
            continue;
        ThreadState* t = FindThread(thread);
        if (!t || !t->alive) {
            result = ModalResult::Stalled;
            break;
        }
        if (t->quitPosted) {
            result = ModalResult::Quit;
            break;
        }
        Compose();
        // done() is checked again after composing, so that an ending condition that depends on the
        // picture is seen before the clock moves on.
        if (done())
            break;
        if (!IdleStep(thread)) {
            Diagnose("modal loop stalled: nothing left that could end it");
            result = ModalResult::Stalled;
            break;
        }
    }
    --m_pumpDepth;
    LeaveModal(thread);
    return result;
}

void Desktop::RunFor(uint64_t ms)
{
    // Runs everything due over ms of clock time. Each round drains all work, then waits for the
    // next wake time, or for the target if that is earlier. For example, from 1000 with ms 500 and
    // a timer due at 1200, it waits to 1200, then to 1500.
    uint64_t target = m_clock.Now() + ms;
    ++m_pumpDepth;
    // In real time the idle wait may come back before the time it was given, with input to run.
    for (;;) {
        DoEvents();
        if (m_clock.Now() >= target)
            break;
        std::optional<uint64_t> next = NextWakeTime(0);
        WaitUntil(next && *next <= target ? *next : target);
    }
    --m_pumpDepth;
    // The stall budget is reset afterwards, so a later wait does not inherit the time RunFor
    // advanced.
    m_idleAdvanced = 0;
}

// ---- Timers ----

UINT_PTR Desktop::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TimerProc proc)
{
    // A non-null handle must name a live window. The timer then belongs to that window's thread; a
    // thread timer belongs to the caller's thread.
    Window* w = nullptr;
    if (hwnd && !(w = Find(hwnd))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // An interval of 0 is raised to 1 ms, so a timer always lies in the future.
    uint32_t interval = std::max<UINT>(elapseMs, 1);
    ThreadId thread = w ? w->m_thread : m_currentThread;
    // A thread timer keeps its id only if a thread timer with that non-zero id already exists. In
    // every other case it gets a fresh id from m_nextTimerId.
    if (!hwnd) {
        bool exists = std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hwnd == 0 && t.id == id && id != 0; });
        if (!exists)
            id = m_nextTimerId++;
    }
    // Setting an existing timer again restarts its countdown from now and replaces its callback.
    // Its creation order and its thread stay the same.
    for (Timer& t : m_timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = m_clock.Now() + interval;
            t.proc = std::move(proc);
            // A window timer returns its id, or 1 when the id is 0. A thread timer returns the id
            // it was given, or the newly made one.
            return hwnd ? (id ? id : 1) : id;
        }
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.interval = interval;
    t.due = m_clock.Now() + interval;
    t.thread = thread;
    t.proc = std::move(proc);
    t.order = m_timerOrder++;
    m_timers.push_back(std::move(t));
    return hwnd ? (id ? id : 1) : id;
}

bool Desktop::KillTimer(HWND hwnd, UINT_PTR id)
{
    auto before = m_timers.size();
    std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // True only if a timer with exactly this handle and id existed.
    return m_timers.size() != before;
}

void Desktop::RemoveWindowTimers(HWND hwnd)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

// ---- Scripted actions ----

void Desktop::EnqueueUserStep(std::function<void()> step) { m_userSteps.push_back(std::move(step)); }

void Desktop::ScheduleAt(uint64_t time, std::function<void()> action)
{
    // The running order number breaks ties between actions due at the same time, in favour of the
    // earlier one.
    m_scheduled.push_back(Scheduled {time, m_scheduleOrder++, {}, std::move(action)});
}

void Desktop::ScheduleWhen(std::function<bool()> condition, std::function<void()> action)
{
    // Condition actions store time 0. RunScriptStep and NextWakeTime ignore that time, because the
    // condition is set.
    m_scheduled.push_back(Scheduled {0, m_scheduleOrder++, std::move(condition), std::move(action)});
}

// True while any user step or scheduled action, timed or conditional, is still waiting.
bool Desktop::HasPendingScript() const { return !m_userSteps.empty() || !m_scheduled.empty(); }

std::optional<int> Desktop::TakeMessageBoxAnswer()
{
    // Answers are handed out first-in, first-out. An empty queue yields nullopt.
    if (m_messageBoxAnswers.empty())
        return std::nullopt;
    int answer = m_messageBoxAnswers.front();
    m_messageBoxAnswers.pop_front();
    return answer;
}

std::optional<FileDialogAnswer> Desktop::TakeFileDialogAnswer()
{
    // The answer is moved out of the queue before it is removed, like the message box answers.
    if (m_fileDialogAnswers.empty())
        return std::nullopt;
    FileDialogAnswer answer = std::move(m_fileDialogAnswers.front());
    m_fileDialogAnswers.pop_front();
    return answer;
}

} // namespace win
