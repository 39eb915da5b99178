// The desktop: processes and threads, window classes, the window tree, positions, z-order,
// visibility, activation, enumeration and system information.
#include "platform/win/Desktop.h"

#include "platform/gfx/SystemColors.h"
#include "platform/win/Internal.h"
#include "platform/win/ScriptedUser.h"

#include <algorithm>
#include <cstdio>

namespace win {

namespace {

// The desktop that Current() returns on the calling OS thread; each OS thread keeps its own, so a
// Scope opened on one thread is not seen on another.
thread_local Desktop* t_current = nullptr;

// The extras of each living desktop, by its address; a desktop forgets its own as it goes.
std::map<const Desktop*, DesktopExtras>& Extras()
{
    // A function-local static, so the map exists on first use whatever the order of static
    // initialisation. Entries are keyed by address, so a desktop's entry must be erased before its
    // storage can hold another desktop.
    static std::map<const Desktop*, DesktopExtras> extras;
    return extras;
}

} // namespace

// Null until a Scope is open on this OS thread.
Desktop* Desktop::Current() { return t_current; }

// Scopes nest: each saves the previous current desktop and restores it when destroyed, so they
// must end in reverse order of creation, as stack objects do.
Desktop::Scope::Scope(Desktop& desktop) : m_previous(t_current) { t_current = &desktop; }
Desktop::Scope::~Scope() { t_current = m_previous; }

// The same save-and-restore pattern for the desktop's current simulated thread, which decides who
// owns new windows, whose last error is read and written, and which process GetCurrentProcessId
// reports.
Desktop::ThreadScope::ThreadScope(Desktop& desktop, ThreadId thread) : m_desktop(desktop), m_previous(desktop.m_currentThread)
{
    desktop.m_currentThread = thread;
}

Desktop::ThreadScope::~ThreadScope() { m_desktop.m_currentThread = m_previous; }

// Order matters: the system process and thread exist before the classes are registered and the
// desktop window is built, because RegisterClass's error path and the desktop window both need a
// current thread.
Desktop::Desktop()
{
    m_screen = std::make_shared<gfx::Bitmap>(ScreenWidth, ScreenHeight, m_desktopColor);
    m_systemProcess = CreateProcess("SYSTEM", "C:\\WINDOWS");
    m_systemThread = GetProcessThread(m_systemProcess);
    m_currentThread = m_systemThread;

    RegisterClass(WindowClass {"#32769", 0, m_desktopColor, {}});
    // Windows of class "#32768" are never chosen by ActivateNextAfterLoss as the next active
    // window.
    RegisterClass(WindowClass {"#32768", CS_SAVEBITS, gfx::SystemColor(gfx::COLOR_MENU), [] { return MakePopupMenuWindow(); }});
    RegisterClass(WindowClass {"Static", 0, gfx::SystemColor(gfx::COLOR_BTNFACE), [] { return MakeStaticWindow(); }});

    // The desktop window is the root of the top-level windows; it is painted by the composition.
    auto desktopWindow = std::make_unique<Window>();
    // The desktop window is built by hand rather than through CreateWindowEx, so it gets no
    // creation messages and is never put in m_topLevel.
    Window& d = *desktopWindow;
    d.m_desktop = this;
    // Handles only ever grow by two, so handles are not reused on this desktop and sorting them
    // gives creation order.
    d.m_hwnd = m_nextHandle;
    m_nextHandle += 2;
    // The lookup is not checked; it relies on the registration a few lines above.
    d.m_class = m_classes.find("#32769")->second;
    d.m_className = "#32769";
    d.m_style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    d.m_thread = m_systemThread;
    d.m_rect = {0, 0, ScreenWidth, ScreenHeight};
    // Nothing to repaint in its frame: NonClientInsets gives the desktop window no insets.
    d.m_ncDirty = false;
    m_desktopWindow = d.m_hwnd;
    // It is in m_windows so Find resolves its handle, but it is never a member of m_topLevel;
    // calls such as GetWindow(GW_CHILD) and EnumChildWindows map the desktop handle to m_topLevel
    // instead.
    m_windows.emplace(d.m_hwnd, std::move(desktopWindow));

    // Built once the desktop window exists, since it is given the whole desktop.
    m_user = std::make_unique<ScriptedUser>(*this);
    // The whole screen starts dirty so the first composition paints all of it.
    MarkScreenDirty({0, 0, ScreenWidth, ScreenHeight});
}

DesktopExtras& ExtrasOf(const Desktop& desktop)
{
    // operator[] makes default extras on first use, so this never fails; std::map keeps the
    // reference valid across other inserts until ForgetExtras erases the entry.
    return Extras()[&desktop];
}

void ForgetExtras(const Desktop& desktop) { Extras().erase(&desktop); }

Desktop::~Desktop()
{
    // Extras go first so no stale entry keyed by this address survives.
    ForgetExtras(*this);
    // Windows go without messages: their handlers must not run against a desktop being torn down.
    m_graveyard.clear();
    m_windows.clear();
}

// Time is simulated: sleeping only advances the clock and returns at once.
void Desktop::Sleep(uint32_t ms) { m_clock.Advance(ms); }

// ---- Processes and threads ----

ProcessId Desktop::CreateProcess(const std::string& name, const std::string& programDir, VersionNumbers version)
{
    // Each process gets exactly one thread, created with it; the process records the thread in
    // info.thread and the thread records its process, so each can be found from the other.
    ProcessState p;
    p.info.id = m_nextProcess;
    m_nextProcess += 0x10;
    p.info.name = name;
    p.info.programDir = programDir;
    p.info.version = version;
    p.info.alive = true;
    ThreadState t;
    t.id = m_nextThread;
    m_nextThread += 4;
    t.process = p.info.id;
    p.info.thread = t.id;
    m_threads.emplace(t.id, std::move(t));
    // The id is copied out because p is moved on the next line.
    ProcessId id = p.info.id;
    m_processes.emplace(id, std::move(p));
    return id;
}

std::optional<ProcessInfo> Desktop::GetProcessInfo(ProcessId pid) const
{
    auto it = m_processes.find(pid);
    if (it == m_processes.end())
        return std::nullopt;
    // A copy: later changes to the process, such as alive going false, are not seen through it.
    return it->second.info;
}

ThreadId Desktop::GetProcessThread(ProcessId pid) const
{
    auto it = m_processes.find(pid);
    // 0 stands for no thread; RunOnThread treats 0 as running on the caller.
    return it == m_processes.end() ? 0 : it->second.info.thread;
}

ProcessId Desktop::GetCurrentProcessId() const
{
    const ThreadState* t = FindThread(m_currentThread);
    // 0 when the current thread has no record.
    return t ? t->process : 0;
}

bool Desktop::IsProcessAlive(ProcessId pid) const
{
    auto it = m_processes.find(pid);
    return it != m_processes.end() && it->second.info.alive;
}

// Callbacks only accumulate; none is ever removed, and each runs on every later termination.
void Desktop::OnProcessEnded(std::function<void(ProcessId, int)> callback) { m_processEnded.push_back(std::move(callback)); }

// TerminateProcess refuses the system process, so this fails with ERROR_INVALID_PARAMETER when the
// current thread belongs to it.
void Desktop::ExitProcess(int exitCode) { TerminateProcess(GetCurrentProcessId(), exitCode); }

bool Desktop::TerminateProcess(ProcessId pid, int exitCode)
{
    auto it = m_processes.find(pid);
    // Fails for an unknown pid, a process already ended (so a second termination fails) and the
    // system process.
    if (it == m_processes.end() || !it->second.info.alive || pid == m_systemProcess) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    ProcessState& p = it->second;
    // Marked dead before its thread is torn down, so handlers running during window destruction
    // already see IsProcessAlive false.
    p.info.alive = false;
    p.info.exitCode = exitCode;
    EndThreadsOfProcess(p, exitCode);
    // Runs over a copy, so a callback that registers another one cannot invalidate the loop; a
    // callback added here first runs on the next termination.
    auto callbacks = m_processEnded;
    for (auto& callback : callbacks)
        callback(pid, exitCode);
    return true;
}

// Tears down everything the process's single thread owns, in order: windows, timers, hooks,
// subclassers, the thread record and the clipboard. The exit code is not used here.
void Desktop::EndThreadsOfProcess(ProcessState& p, int)
{
    ThreadId tid = p.info.thread;
    {
        // Destruction runs as the dying thread, so SetLastError calls and window ownership checks
        // made during it are attributed to that thread.
        ThreadScope scope(*this, tid);
        // Handles are collected first because DestroyWindow erases entries from m_windows, which
        // would break the iteration.
        std::vector<HWND> doomed;
        for (auto& [hwnd, w] : m_windows)
            if (w->m_thread == tid && !w->m_destroyed)
                doomed.push_back(hwnd);
        // Sorting by handle destroys in creation order, so a parent or owner usually goes before
        // the windows it takes down with it; the IsWindow check then skips those.
        std::sort(doomed.begin(), doomed.end());
        for (HWND hwnd : doomed)
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
    }
    std::erase_if(m_timers, [&](const Timer& t) { return t.thread == tid; });
    // Hooks owned by the thread or watching it are marked dead first and erased together on the
    // next line.
    for (auto& h : m_hooks)
        if (h->owner == tid || h->watched == tid)
            h->alive = false;
    std::erase_if(m_hooks, [&](const auto& h) { return !h->alive; });
    // An explicit iterator loop because erase returns the next element; each subclasser the thread
    // owns is first removed from every window it was attached to, so no window keeps its id.
    for (auto it = m_subclassers.begin(); it != m_subclassers.end();) {
        if (it->second->owner == tid) {
            for (HWND hwnd : it->second->windows)
                if (Window* w = Find(hwnd))
                    std::erase(w->m_subclassers, it->first);
            it = m_subclassers.erase(it);
        } else {
            ++it;
        }
    }
    // The record stays in m_threads so lookups still work, but marked dead with an empty queue;
    // RunOnThread then refuses calls into it.
    if (ThreadState* t = FindThread(tid)) {
        t->alive = false;
        t->queue.clear();
    }
    // A clipboard left open by the dying thread is closed so others can open it.
    if (m_clipboardOpen && m_clipboardThread == tid)
        m_clipboardOpen = false;
}

Desktop::ThreadState* Desktop::FindThread(ThreadId id)
{
    auto it = m_threads.find(id);
    return it == m_threads.end() ? nullptr : &it->second;
}

const Desktop::ThreadState* Desktop::FindThread(ThreadId id) const
{
    auto it = m_threads.find(id);
    return it == m_threads.end() ? nullptr : &it->second;
}

bool Desktop::IsThreadAlive(ThreadId thread) const
{
    const ThreadState* t = FindThread(thread);
    return t && t->alive;
}

// A cross-thread call is simulated synchronously: fn runs at once with m_currentThread switched to
// the target, and the caller's blocked count is raised meanwhile. For example, thread 8 calling
// thread 12: blocked of 8 goes from 0 to 1, fn runs as 12, then current is 8 again and blocked is
// 0.
void Desktop::RunOnThread(ThreadId thread, const std::function<void()>& fn)
{
    if (thread == m_currentThread || thread == 0) {
        fn();
        return;
    }
    ThreadState* target = FindThread(thread);
    if (!target || !target->alive) {
        // A dead or unknown target is reported and fn is skipped; the caller gets no value back.
        Diagnose("call to a thread that has ended");
        return;
    }
    ThreadId caller = m_currentThread;
    if (ThreadState* c = FindThread(caller))
        ++c->blocked;
    m_currentThread = thread;
    fn();
    m_currentThread = caller;
    if (ThreadState* c = FindThread(caller))
        --c->blocked;
}

// A positive blocked count means the thread is waiting inside RunOnThread.
bool Desktop::IsBlockedInOutgoingCall(ThreadId thread) const
{
    const ThreadState* t = FindThread(thread);
    return t && t->blocked > 0;
}

// modalDepth counts nested modal loops; unknown threads read 0.
int Desktop::ModalDepth(ThreadId thread) const
{
    const ThreadState* t = FindThread(thread);
    return t ? t->modalDepth : 0;
}

void Desktop::EnterModal(ThreadId thread)
{
    if (ThreadState* t = FindThread(thread))
        ++t->modalDepth;
}

// The depth never goes below zero; surplus LeaveModal calls are ignored.
void Desktop::LeaveModal(ThreadId thread)
{
    if (ThreadState* t = FindThread(thread); t && t->modalDepth > 0)
        --t->modalDepth;
}

// The last error is kept per simulated thread; with no record for the current thread, reads give 0
// and writes are dropped.
DWORD Desktop::GetLastError() const
{
    const ThreadState* t = FindThread(m_currentThread);
    return t ? t->lastError : 0;
}

void Desktop::SetLastError(DWORD error)
{
    if (ThreadState* t = FindThread(m_currentThread))
        t->lastError = error;
}

// Each diagnostic is both printed to stderr and kept in m_diagnostics for later inspection.
void Desktop::Diagnose(std::string text)
{
    std::fprintf(stderr, "win: %s\n", text.c_str());
    m_diagnostics.push_back(std::move(text));
}

// ---- Classes ----

bool Desktop::RegisterClass(WindowClass windowClass)
{
    // An empty name is refused with the same error as a duplicate. Names are map keys, so they
    // match exactly and case counts, unlike the class-name match in FindWindowEx.
    if (windowClass.name.empty() || m_classes.contains(windowClass.name)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return false;
    }
    // The name is copied before windowClass is moved into shared storage.
    std::string name = windowClass.name;
    // Classes are shared as const; each window holds the pointer in m_class, which is how
    // UnregisterClass spots classes still in use.
    m_classes.emplace(name, std::make_shared<const WindowClass>(std::move(windowClass)));
    return true;
}

bool Desktop::RegisterClass(const std::string& name, FunctionWindow::Proc proc, uint32_t style, std::optional<gfx::Color> background)
{
    // Each window of the class gets its own FunctionWindow holding a copy of proc.
    return RegisterClass(WindowClass {name, style, background, [proc] { return std::make_unique<FunctionWindow>(proc); }});
}

bool Desktop::UnregisterClass(const std::string& name)
{
    auto it = m_classes.find(name);
    if (it == m_classes.end()) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return false;
    }
    // A class used by any live window cannot be removed, and no error code is set in that case;
    // windows already in the graveyard no longer count.
    for (auto& [hwnd, w] : m_windows)
        if (w->m_class == it->second)
            return false;
    m_classes.erase(it);
    return true;
}

const WindowClass* Desktop::GetClassInfo(const std::string& name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

// ---- Creation and destruction ----

HWND Desktop::CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& windowName, uint32_t style,
    int x, int y, int width, int height, HWND parent, uintptr_t menuOrId, void* createParam)
{
    // The window object comes from the class factory, or is a plain Window when the class has
    // none; the other overload then does the work.
    auto it = m_classes.find(className);
    if (it == m_classes.end()) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return 0;
    }
    std::unique_ptr<Window> object = it->second->factory ? it->second->factory() : std::make_unique<Window>();
    return CreateWindowEx(std::move(object), exStyle, className, windowName, style, x, y, width, height, parent, menuOrId, createParam);
}

// Creation validates the arguments, fills in the window, links it into m_windows and its sibling
// list, then sends WM_NCCREATE and WM_CREATE, and finally shows it if WS_VISIBLE was asked for.
// The window is linked before the messages so handlers can reach it by handle.
HWND Desktop::CreateWindowEx(std::unique_ptr<Window> object, uint32_t exStyle, const std::string& className,
    const std::string& windowName, uint32_t style, int x, int y, int width, int height, HWND parent, uintptr_t menuOrId,
    void* createParam)
{
    auto cls = m_classes.find(className);
    if (cls == m_classes.end() || !object) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return 0;
    }
    // Naming the desktop as parent is the same as no parent: the window becomes top-level.
    if (parent == m_desktopWindow)
        parent = 0;
    Window* parentWindow = parent ? Find(parent) : nullptr;
    if (parent && !parentWindow) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if ((style & WS_CHILD) && !parentWindow) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return 0;
    }
    // For a top-level window menuOrId is a menu handle and must name a live menu; for a child it
    // is the control id and is not checked.
    if (!(style & WS_CHILD) && menuOrId && !IsMenu(static_cast<HMENU>(menuOrId))) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return 0;
    }

    Window& w = *object;
    w.m_desktop = this;
    w.m_hwnd = m_nextHandle;
    m_nextHandle += 2;
    w.m_class = cls->second;
    w.m_className = cls->first;
    w.m_text = windowName;
    // The visible, minimised and maximised bits are stripped here and applied later through
    // ShowWindow, so the window shows only after WM_CREATE has succeeded and by the same path as
    // any later show.
    w.m_style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w.m_exStyle = exStyle;
    // The window belongs to whichever simulated thread is current at creation.
    w.m_thread = m_currentThread;
    if (style & WS_CHILD) {
        w.m_parent = parent;
        w.m_id = menuOrId;
    } else {
        // The owner is the top-level ancestor of the given parent, never a child: a parent that is
        // a button inside dialog D gives owner D.
        w.m_owner = parentWindow ? GetTopLevel(parent) : 0;
        w.m_menu = static_cast<HMENU>(menuOrId);
    }
    // Default positions cascade over ten slots by the number of top-level windows: with 13 of
    // them, slot 3 gives (96, 96); with 20, slot 0 gives (24, 24). Only x is tested; y is
    // overwritten whatever was passed.
    if (x == CW_USEDEFAULT) {
        int slot = static_cast<int>(m_topLevel.size() % 10);
        x = 24 + slot * 24;
        y = 24 + slot * 24;
    }
    // Only width is tested; a given height is replaced by 440 as well.
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 440;
    }
    // Negative sizes clamp to zero; the CREATESTRUCT below still carries the values as passed.
    w.m_rect = Rect::FromSize(x, y, std::max(0, width), std::max(0, height));
    w.m_restoreRect = w.m_rect;
    w.m_update = {};
    HWND hwnd = w.m_hwnd;
    m_windows.emplace(hwnd, std::move(object));
    // A top-level window instead goes to the top of the topmost band when WS_EX_TOPMOST is set,
    // otherwise to the top of the normal band.
    if (style & WS_CHILD)
        parentWindow->m_children.push_back(hwnd); // new children go to the bottom: z-order is creation order
    else
        InsertInZOrder(w, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);

    CREATESTRUCT cs;
    cs.lpCreateParams = createParam;
    cs.hMenu = w.m_menu;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = style;
    cs.dwExStyle = exStyle;
    // These pointers borrow the caller's strings and are only meant to be used during the two
    // sends below.
    cs.lpszName = windowName.c_str();
    cs.lpszClass = className.c_str();
    // WM_NCCREATE returning 0 or WM_CREATE returning -1 aborts creation: the half-built window
    // goes through DestroyWindow, so it still receives WM_DESTROY and WM_NCDESTROY, and 0 is
    // returned.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // A handler may have destroyed the window itself during WM_CREATE.
    if (!IsWindow(hwnd))
        return 0;
    if (style & WS_VISIBLE) {
        // A child is always shown without activation, whatever minimise or maximise bits were
        // asked for.
        int cmd = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
        if (style & WS_CHILD)
            cmd = SW_SHOWNA;
        ShowWindow(hwnd, cmd);
    }
    // Showing can run handlers that destroy the window, hence the final check.
    return IsWindow(hwnd) ? hwnd : 0;
}

// The window is hidden and marked dirty, then its owned windows go, then its own tree, then a
// successor is activated, then dead objects are freed if no dispatch is running. A second call
// while destruction is under way returns true at once, which ends loops where a handler destroys
// its own window again.
bool Desktop::DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || hwnd == m_desktopWindow) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (w->m_destroying)
        return true;
    w->m_destroying = true;
    // Read before anything changes, since destroying owned windows can move activation.
    bool wasActive = m_active == hwnd;
    if (w->m_style & WS_VISIBLE) {
        MarkWindowDirty(*w);
        w->m_style &= ~WS_VISIBLE;
    }
    // Owned windows go first, as the system destroys them with their owner.
    std::vector<HWND> owned;
    // Collected first, because each DestroyWindow edits m_topLevel.
    for (HWND top : m_topLevel)
        if (Window* o = Find(top); o && o->m_owner == hwnd)
            owned.push_back(top);
    // Recursive, so a chain of ownership is destroyed from the farthest owned window back.
    for (HWND o : owned)
        DestroyWindow(o);
    // A handler in an owned window may already have destroyed this one.
    if (IsWindow(hwnd))
        DestroyTree(*w);
    if (wasActive) {
        m_active = 0;
        ActivateNextAfterLoss(hwnd);
    }
    CollectGarbage();
    return true;
}

// Depth-first: WM_DESTROY reaches a parent before its children and WM_NCDESTROY after them. The
// object then moves to m_graveyard instead of being freed, since it may still be in use further up
// the call stack, while Find already treats it as gone.
void Desktop::DestroyTree(Window& w)
{
    HWND hwnd = w.m_hwnd;
    w.m_destroying = true;
    // Capture, focus and lock are cleared before WM_DESTROY so handlers never see them pointing at
    // a dying window.
    if (m_capture == hwnd)
        m_capture = 0;
    if (m_focus == hwnd)
        m_focus = 0;
    if (m_locked == hwnd)
        m_locked = 0;
    SendMessage(hwnd, WM_DESTROY);
    // A copy, since each child's teardown removes it from this list.
    std::vector<HWND> children = w.m_children;
    for (HWND child : children)
        if (Window* c = Find(child))
            DestroyTree(*c);
    SendMessage(hwnd, WM_NCDESTROY);
    RemoveWindowTimers(hwnd);
    // Each subclasser forgets this handle, so its window list holds no dead handles.
    for (SubclasserId id : w.m_subclassers)
        if (auto it = m_subclassers.find(id); it != m_subclassers.end())
            std::erase(it->second->windows, hwnd);
    // Only a top-level window owns a menu handle; for a child the creation argument was stored as
    // its id instead.
    if (w.m_menu && !(w.m_style & WS_CHILD))
        DestroyMenu(w.m_menu);
    if (w.m_sysMenu)
        DestroyMenu(w.m_sysMenu);
    if (m_clipboardOpener == hwnd)
        m_clipboardOpener = 0;
    // Checked again because a WM_DESTROY or WM_NCDESTROY handler may have given focus or
    // activation back to this window.
    if (m_focus == hwnd)
        m_focus = 0;
    if (m_active == hwnd)
        m_active = 0;
    RemoveFromSiblings(w);
    w.m_destroyed = true;
    auto it = m_windows.find(hwnd);
    // m_windows drops the handle at once, but the object lives on in the graveyard until
    // CollectGarbage runs with no dispatch in progress.
    m_graveyard.push_back(std::move(it->second));
    m_windows.erase(it);
}

void Desktop::CollectGarbage()
{
    // While a dispatch is running, dead windows stay in the graveyard, because a handler further
    // up the stack may still use the object.
    if (m_dispatchDepth == 0)
        m_graveyard.clear();
}

Window* Desktop::Find(HWND hwnd) const
{
    // Unknown handles and windows marked destroyed both give null, which is how every public call
    // treats a dying window as gone.
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end() || it->second->m_destroyed)
        return nullptr;
    return it->second.get();
}

Window* Desktop::GetWindowObject(HWND hwnd) const { return Find(hwnd); }

// ---- Tree and z-order ----

std::vector<HWND>& Desktop::SiblingList(Window& w)
{
    // A window whose parent no longer resolves falls back to the top-level list.
    if (w.m_parent)
        if (Window* p = Find(w.m_parent))
            return p->m_children;
    return m_topLevel;
}

const std::vector<HWND>* Desktop::SiblingListOf(const Window& w) const
{
    // Unlike SiblingList, this gives null for the desktop window and for a child whose parent is
    // gone.
    if (w.m_hwnd == m_desktopWindow)
        return nullptr;
    if (w.m_parent) {
        Window* p = Find(w.m_parent);
        return p ? &p->m_children : nullptr;
    }
    return &m_topLevel;
}

void Desktop::RemoveFromSiblings(Window& w)
{
    std::erase(SiblingList(w), w.m_hwnd);
}

// Moves w within its sibling list, whose front is the top of the z-order. Among top-level windows,
// topmost ones form a band ahead of the normal ones: HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST go
// to the start of the window's band, HWND_BOTTOM to its end, and a sibling handle means just below
// that sibling, clamped into the band. Children have no bands.
void Desktop::InsertInZOrder(Window& w, HWND insertAfter)
{
    std::vector<HWND>& list = SiblingList(w);
    // Removed first, so the band bounds below do not count the window itself.
    std::erase(list, w.m_hwnd);
    bool topLevel = &list == &m_topLevel;
    // TOPMOST and NOTOPMOST change the style before the band is worked out, so the same call moves
    // the window between bands; only top-level windows are affected.
    if (topLevel && insertAfter == HWND_TOPMOST)
        w.m_exStyle |= WS_EX_TOPMOST;
    else if (topLevel && insertAfter == HWND_NOTOPMOST)
        w.m_exStyle &= ~WS_EX_TOPMOST;
    bool topmost = topLevel && (w.m_exStyle & WS_EX_TOPMOST);
    auto isTopmost = [&](HWND h) {
        Window* o = Find(h);
        return o && (o->m_exStyle & WS_EX_TOPMOST);
    };
    // The first position of the window's band (topmost windows lead the top-level list).
    auto bandStart = [&] {
        // For a topmost window, or among children, the band starts at the front; a normal window's
        // band starts at the first non-topmost entry, so [T1, T2, N1] gives index 2.
        if (!topLevel || topmost)
            return list.begin();
        return std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); });
    };
    // A topmost window's band ends at the first normal entry: [T1, T2, N1] gives index 2. Every
    // other band ends at the end of the list.
    auto bandEnd = [&] {
        if (!topLevel || !topmost)
            return list.end();
        return std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); });
    };
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(bandStart(), w.m_hwnd);
        if (topLevel) {
            // Owned windows stay above their owner.
            std::vector<HWND> owned;
            for (HWND h : list)
                if (Window* o = Find(h); o && o->m_owner == w.m_hwnd && h != w.m_hwnd)
                    owned.push_back(h);
            for (auto it = owned.rbegin(); it != owned.rend(); ++it)
                if (Window* o = Find(*it))
                    InsertInZOrder(*o, HWND_TOP);
        }
    } else if (insertAfter == HWND_BOTTOM) {
        list.insert(bandEnd(), w.m_hwnd);
    } else {
        // A sibling not found in this list is treated like HWND_TOP.
        auto pos = std::find(list.begin(), list.end(), insertAfter);
        if (pos == list.end()) {
            list.insert(bandStart(), w.m_hwnd);
            return;
        }
        // Below the named sibling means just after it, since the front of the list is the top.
        auto at = pos + 1;
        // A normal window cannot go above a topmost one, nor a topmost below a normal one.
        if (topLevel) {
            auto lo = bandStart();
            auto hi = bandEnd();
            // Example: a normal window asked to go after T1 in [T1, T2, N1] gets at = 1, below lo
            // = 2, so it lands at 2, below every topmost window.
            if (at < lo)
                at = lo;
            if (at > hi)
                at = hi;
        }
        list.insert(at, w.m_hwnd);
    }
}

// Walks parents up to the root; ownership is not followed, and a parent that no longer resolves
// stops the walk at the last window found.
HWND Desktop::GetTopLevel(HWND hwnd) const
{
    Window* w = Find(hwnd);
    while (w && w->m_parent) {
        Window* p = Find(w->m_parent);
        if (!p)
            break;
        w = p;
    }
    return w ? w->m_hwnd : 0;
}

// A strict descendant test: a window is not its own child, and owned windows do not count.
bool Desktop::IsChild(HWND parent, HWND hwnd) const
{
    Window* w = Find(hwnd);
    while (w && w->m_parent) {
        if (w->m_parent == parent)
            return true;
        w = Find(w->m_parent);
    }
    return false;
}

// The parent for a child, the owner only for a popup, and 0 for any other top-level window.
HWND Desktop::GetParent(HWND hwnd) const
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (w->m_parent)
        return w->m_parent;
    if (w->m_style & WS_POPUP)
        return w->m_owner;
    return 0;
}

HWND Desktop::GetOwner(HWND hwnd) const
{
    Window* w = Find(hwnd);
    return w ? w->m_owner : 0;
}

// Refuses moving a window under itself or one of its own descendants, which would make a cycle.
// Returns the previous parent, with the desktop standing for none.
HWND Desktop::SetParent(HWND child, HWND newParent)
{
    Window* w = Find(child);
    if (newParent == m_desktopWindow)
        newParent = 0;
    Window* p = newParent ? Find(newParent) : nullptr;
    if (!w || child == m_desktopWindow || (newParent && !p) || newParent == child || (newParent && IsChild(child, newParent))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HWND old = w->m_parent ? w->m_parent : m_desktopWindow;
    // The old place is marked dirty before the move and the new one after, so both screen areas
    // repaint.
    bool visible = w->m_style & WS_VISIBLE;
    if (visible)
        MarkWindowDirty(*w);
    RemoveFromSiblings(*w);
    w->m_parent = newParent;
    // Under a new parent the window goes to the front of its children, the top of their z-order,
    // unlike creation, which appends; the style and owner are left as they were.
    if (p)
        p->m_children.insert(p->m_children.begin(), child);
    else
        InsertInZOrder(*w, HWND_TOP);
    if (visible) {
        MarkWindowDirty(*w);
        InvalidateWindow(*w, nullptr, true, true);
    }
    return old;
}

// GW_CHILD of the desktop gives the front of m_topLevel. Sibling commands use SiblingListOf, so
// they give 0 for the desktop itself; GW_HWNDNEXT is the window below and GW_HWNDPREV the one
// above.
HWND Desktop::GetWindow(HWND hwnd, UINT cmd) const
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (cmd == GW_CHILD) {
        const std::vector<HWND>& children = hwnd == m_desktopWindow ? m_topLevel : w->m_children;
        return children.empty() ? 0 : children.front();
    }
    if (cmd == GW_OWNER)
        return w->m_owner;
    const std::vector<HWND>* list = SiblingListOf(*w);
    if (!list || list->empty())
        return 0;
    auto pos = std::find(list->begin(), list->end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list->front();
    case GW_HWNDLAST:
        return list->back();
    case GW_HWNDNEXT:
        return pos == list->end() || pos + 1 == list->end() ? 0 : *(pos + 1);
    case GW_HWNDPREV:
        return pos == list->begin() || pos == list->end() ? 0 : *(pos - 1);
    default:
        return 0;
    }
}

HWND Desktop::GetTopWindow(HWND parent) const { return GetWindow(parent ? parent : m_desktopWindow, GW_CHILD); }

// Only direct children are searched, first match in z-order; stored ids are truncated to int
// before comparing.
HWND Desktop::GetDlgItem(HWND parent, int id) const
{
    Window* p = Find(parent);
    if (!p)
        return 0;
    for (HWND child : p->m_children)
        if (Window* c = Find(child); c && static_cast<int>(c->m_id) == id)
            return child;
    return 0;
}

int Desktop::GetDlgCtrlID(HWND hwnd) const
{
    Window* w = Find(hwnd);
    // Only a window with a parent reports its id; top-level windows give 0.
    return w && w->m_parent ? static_cast<int>(w->m_id) : 0;
}

// ---- State ----

bool Desktop::IsWindowVisible(HWND hwnd) const
{
    Window* w = Find(hwnd);
    while (w) {
        if (!(w->m_style & WS_VISIBLE))
            return false;
        if (!w->m_parent)
            return true;
        w = Find(w->m_parent);
    }
    return false;
}

bool Desktop::IsWindowEnabled(HWND hwnd) const
{
    Window* w = Find(hwnd);
    return w && !(w->m_style & WS_DISABLED);
}

// Returns whether the window was disabled before. A call that changes nothing returns early and
// sends no WM_ENABLE.
bool Desktop::EnableWindow(HWND hwnd, bool enable)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    bool wasDisabled = w->m_style & WS_DISABLED;
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable) {
        w->m_style &= ~WS_DISABLED;
    } else {
        w->m_style |= WS_DISABLED;
        // Disabling takes focus from the window or anything inside it and releases its capture,
        // both before WM_ENABLE is sent.
        if (m_focus == hwnd || IsChild(hwnd, m_focus))
            ChangeFocus(0);
        if (m_capture == hwnd)
            ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0);
    // Looked up again because the WM_ENABLE handler may destroy the window.
    if (Window* again = Find(hwnd)) {
        again->m_ncDirty = true;
        InvalidateWindow(*again, nullptr, true, false);
    }
    return wasDisabled;
}

bool Desktop::IsIconic(HWND hwnd) const
{
    Window* w = Find(hwnd);
    return w && (w->m_style & WS_MINIMIZE);
}

bool Desktop::IsZoomed(HWND hwnd) const
{
    Window* w = Find(hwnd);
    return w && (w->m_style & WS_MAXIMIZE);
}

bool Desktop::IsTopmost(HWND hwnd) const
{
    Window* w = Find(hwnd);
    return w && (w->m_exStyle & WS_EX_TOPMOST);
}

// The text is asked for through WM_GETTEXT rather than read from m_text, so handlers can supply
// it. The reply count is clamped to 0..maxCount-1: maxCount 5 with a reply of 9 keeps 4
// characters. A live window with maxCount of 0 or less gives an empty string and sets no error.
std::string Desktop::GetWindowText(HWND hwnd, int maxCount)
{
    if (!Find(hwnd) || maxCount <= 0) {
        if (!Find(hwnd))
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return {};
    }
    std::string buffer(static_cast<size_t>(maxCount), '\0');
    LRESULT n = SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<size_t>(std::clamp<LRESULT>(n, 0, maxCount - 1)));
    return buffer;
}

int Desktop::GetWindowTextLength(HWND hwnd)
{
    if (!Find(hwnd))
        return 0;
    // The WM_GETTEXTLENGTH reply is returned as is, not checked against m_text.
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH));
}

bool Desktop::SetWindowText(HWND hwnd, const std::string& text)
{
    if (!Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // Success is whatever nonzero value the WM_SETTEXT handler returns.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string Desktop::GetClassName(HWND hwnd, int maxCount) const
{
    Window* w = Find(hwnd);
    if (!w || maxCount <= 0)
        return {};
    // Cut as if a terminator needed the last byte: maxCount 4 on "Static" gives "Sta".
    return w->m_className.substr(0, static_cast<size_t>(maxCount - 1));
}

// The thread is returned and the process written through pid; a window whose thread record is gone
// gives pid 0.
ThreadId Desktop::GetWindowThreadProcessId(HWND hwnd, ProcessId* pid) const
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (pid) {
        const ThreadState* t = FindThread(w->m_thread);
        *pid = t ? t->process : 0;
    }
    return w->m_thread;
}

// GWL_STYLE is sign-extended through int32_t, so a style with its top bit set reads back negative,
// as a 32-bit value would; the extended style is not. GWL_HWNDPARENT gives the parent of a child
// and the owner of anything else.
intptr_t Desktop::GetWindowLong(HWND hwnd, int index) const
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<intptr_t>(static_cast<int32_t>(w->m_style));
    case GWL_EXSTYLE:
        return static_cast<intptr_t>(w->m_exStyle);
    case GWL_ID:
        return static_cast<intptr_t>(w->m_id);
    case GWL_USERDATA:
        return w->m_userData;
    case GWL_HWNDPARENT:
        return static_cast<intptr_t>(w->m_parent ? w->m_parent : w->m_owner);
    default:
        return 0;
    }
}

// The old value is read through GetWindowLong so it comes back in the same form. An unknown index
// sets ERROR_INVALID_PARAMETER and returns 0.
intptr_t Desktop::SetWindowLong(HWND hwnd, int index, intptr_t value)
{
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    intptr_t old = GetWindowLong(hwnd, index);
    switch (index) {
    // A new style takes effect without ShowWindow: toggling WS_VISIBLE here only repaints the
    // area, and focus, capture and activation are not updated.
    case GWL_STYLE: {
        bool wasVisible = w->m_style & WS_VISIBLE;
        w->m_style = static_cast<uint32_t>(value);
        if (wasVisible != bool(w->m_style & WS_VISIBLE))
            MarkWindowDirty(*w);
        w->m_ncDirty = true;
        InvalidateWindow(*w, nullptr, true, false);
        break;
    }
    case GWL_EXSTYLE:
        w->m_exStyle = static_cast<uint32_t>(value);
        w->m_ncDirty = true;
        InvalidateWindow(*w, nullptr, true, false);
        break;
    case GWL_ID:
        w->m_id = static_cast<uintptr_t>(value);
        break;
    case GWL_USERDATA:
        w->m_userData = value;
        break;
    case GWL_HWNDPARENT:
        // Only a top-level window takes a new owner this way; for a child nothing changes, though
        // the old value is still returned.
        if (!w->m_parent)
            w->m_owner = static_cast<HWND>(value);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return old;
}

bool Desktop::SetProp(HWND hwnd, const std::string& name, intptr_t value)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    // A property is replaced when set again; a stored 0 reads the same as a missing property.
    w->m_props[name] = value;
    return true;
}

intptr_t Desktop::GetProp(HWND hwnd, const std::string& name) const
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    auto it = w->m_props.find(name);
    return it == w->m_props.end() ? 0 : it->second;
}

intptr_t Desktop::RemoveProp(HWND hwnd, const std::string& name)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    auto it = w->m_props.find(name);
    if (it == w->m_props.end())
        return 0;
    intptr_t value = it->second;
    w->m_props.erase(it);
    return value;
}

// ---- Geometry ----

Rect Desktop::NonClientInsets(const Window& w) const
{
    if (w.m_hwnd == m_desktopWindow || (w.m_style & WS_MINIMIZE))
        return {};
    int border = 0;
    if (w.m_style & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME);
    else if ((w.m_style & WS_DLGFRAME) || (w.m_exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.m_style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    Rect insets {border, border, border, border};
    if ((w.m_style & WS_CAPTION) == WS_CAPTION)
        insets.top += (w.m_exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
    if (!(w.m_style & WS_CHILD) && w.m_menu)
        insets.top += MenuBarHeight(w);
    if (w.m_exStyle & WS_EX_CLIENTEDGE) {
        insets.left += 2;
        insets.top += 2;
        insets.right += 2;
        insets.bottom += 2;
    } else if (w.m_exStyle & WS_EX_STATICEDGE) {
        insets.left += 1;
        insets.top += 1;
        insets.right += 1;
        insets.bottom += 1;
    }
    return insets;
}

// The client area in the window's own coordinates; it shrinks to zero, never negative, when the
// frame is bigger than the window.
Rect Desktop::ClientRectInWindow(const Window& w) const
{
    Rect in = NonClientInsets(w);
    int width = std::max(0, w.m_rect.Width() - in.left - in.right);
    int height = std::max(0, w.m_rect.Height() - in.top - in.bottom);
    return Rect::FromSize(in.left, in.top, width, height);
}

// Child rects are stored relative to the parent's client origin and top-level rects in screen
// coordinates; ClientOrigin recurses up the parents to convert.
Rect Desktop::ScreenRectOf(const Window& w) const
{
    if (w.m_parent)
        if (Window* p = Find(w.m_parent)) {
            Point o = ClientOrigin(*p);
            return w.m_rect.Offset(o.x, o.y);
        }
    return w.m_rect;
}

Point Desktop::ClientOrigin(const Window& w) const
{
    Rect screen = ScreenRectOf(w);
    Rect in = NonClientInsets(w);
    return {screen.left + in.left, screen.top + in.top};
}

bool Desktop::GetWindowRect(HWND hwnd, Rect& out) const
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    out = ScreenRectOf(*w);
    return true;
}

// An unknown handle gives a default Rect, which cannot be told apart from a real one.
Rect Desktop::WindowRect(HWND hwnd) const
{
    Rect r;
    GetWindowRect(hwnd, r);
    return r;
}

bool Desktop::GetClientRect(HWND hwnd, Rect& out) const
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    Rect c = ClientRectInWindow(*w);
    out = {0, 0, c.Width(), c.Height()};
    return true;
}

bool Desktop::ScreenToClient(HWND hwnd, Point& p) const
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    Point o = ClientOrigin(*w);
    p = {p.x - o.x, p.y - o.y};
    return true;
}

bool Desktop::ClientToScreen(HWND hwnd, Point& p) const
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    Point o = ClientOrigin(*w);
    p = {p.x + o.x, p.y + o.y};
    return true;
}

// The maximised size overhangs the screen by one frame on each side so the frame sits off-screen:
// with a 4-pixel frame the position is (-4, -4) and the size ScreenWidth + 8 by the screen height
// less any taskbar, plus 8. The frame is the left inset, so a client or static edge counts too.
// The WM_GETMINMAXINFO handler may change any value before it is returned.
MINMAXINFO Desktop::GetMinMaxInfo(Window& w)
{
    MINMAXINFO info;
    Rect in = NonClientInsets(w);
    int frame = in.left;
    info.ptMaxSize = {ScreenWidth + 2 * frame, ScreenHeight - (m_showTaskbar ? TaskbarHeight : 0) + 2 * frame};
    info.ptMaxPosition = {-frame, -frame};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessage(w.m_hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// ---- Position, size, z-order and visibility ----

bool Desktop::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w || hwnd == m_desktopWindow) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // SWP_NOMOVE and SWP_NOSIZE are resolved into the current values first, so the
    // WM_WINDOWPOSCHANGING handler sees full numbers and the values it leaves are the ones
    // applied.
    WINDOWPOS pos {hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = w->m_rect.left;
        pos.y = w->m_rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->m_rect.Width();
        pos.cy = w->m_rect.Height();
    }
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // The handler may destroy the window; then false is returned and WM_WINDOWPOSCHANGED is not
    // sent.
    w = Find(hwnd);
    if (!w)
        return false;
    ApplyWindowPos(*w, pos);
    // Only visible, enabled top-level windows are activated, and the handler's flags decide;
    // ApplyWindowPos may add SWP_NOMOVE or SWP_NOSIZE but never SWP_NOACTIVATE.
    if (!(pos.flags & SWP_NOACTIVATE) && !w->m_parent && (w->m_style & WS_VISIBLE) && !(w->m_style & WS_DISABLED))
        ActivateWindow(hwnd, WA_ACTIVE);
    if (Find(hwnd))
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return true;
}

// A move or size that changes nothing is reported by adding SWP_NOMOVE or SWP_NOSIZE to pos, so
// WM_WINDOWPOSCHANGED sees only what really changed. The rect is in parent client coordinates for
// children.
void Desktop::ApplyWindowPos(Window& w, WINDOWPOS& pos)
{
    // Taken before any change so the area the window leaves can be repainted.
    Rect oldScreen = ScreenRectOf(w);
    bool wasVisible = w.m_style & WS_VISIBLE;
    Rect newRect = Rect::FromSize(pos.x, pos.y, std::max(0, pos.cx), std::max(0, pos.cy));
    if (newRect.left == w.m_rect.left && newRect.top == w.m_rect.top)
        pos.flags |= SWP_NOMOVE;
    if (newRect.Width() == w.m_rect.Width() && newRect.Height() == w.m_rect.Height())
        pos.flags |= SWP_NOSIZE;
    // Z-order is changed before the rect; InsertInZOrder does not use the rect.
    if (!(pos.flags & SWP_NOZORDER))
        InsertInZOrder(w, pos.hwndInsertAfter);
    bool resized = !(pos.flags & SWP_NOSIZE);
    w.m_rect = newRect;
    if (pos.flags & SWP_SHOWWINDOW)
        w.m_style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW)
        w.m_style &= ~WS_VISIBLE;
    if (resized || (pos.flags & SWP_FRAMECHANGED)) {
        w.m_ncDirty = true;
        InvalidateWindow(w, nullptr, true, resized);
    }
    if (wasVisible)
        MarkScreenDirty(oldScreen);
    if (w.m_style & WS_VISIBLE) {
        MarkWindowDirty(w);
        if (!wasVisible)
            InvalidateWindow(w, nullptr, true, true);
    } else if (wasVisible) {
        // Hiding here passes activation on unless SWP_NOACTIVATE is given, and always takes focus
        // out of the window and its descendants.
        if (m_active == w.m_hwnd && !(pos.flags & SWP_NOACTIVATE))
            ActivateNextAfterLoss(w.m_hwnd);
        if (m_focus == w.m_hwnd || IsChild(w.m_hwnd, m_focus))
            ChangeFocus(0);
    }
}

bool Desktop::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint)
{
    // MoveWindow never changes z-order or activation.
    return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Only toggles the visible bit and its consequences, sending nothing itself; hiding drops focus
// inside the window and clears capture directly rather than through ReleaseCapture.
void Desktop::SetVisible(Window& w, bool visible)
{
    if (bool(w.m_style & WS_VISIBLE) == visible)
        return;
    MarkWindowDirty(w);
    if (visible) {
        w.m_style |= WS_VISIBLE;
        w.m_ncDirty = true;
        InvalidateWindow(w, nullptr, true, true);
        MarkWindowDirty(w);
    } else {
        w.m_style &= ~WS_VISIBLE;
        if (m_focus == w.m_hwnd || IsChild(w.m_hwnd, m_focus))
            ChangeFocus(0);
        if (m_capture == w.m_hwnd)
            m_capture = 0;
    }
}

// Returns whether the window was visible before the call, not success; an unknown command sets
// ERROR_INVALID_PARAMETER and still returns that. After each send, w is looked up again because
// handlers may destroy the window, and a null w ends the command.
bool Desktop::ShowWindow(HWND hwnd, int cmd)
{
    Window* w = Find(hwnd);
    if (!w || hwnd == m_desktopWindow) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    bool wasVisible = w->m_style & WS_VISIBLE;
    bool topLevel = !w->m_parent;
    // WM_SHOWWINDOW is sent before the bit is set, so the handler still sees the window hidden.
    auto showIfHidden = [&] {
        if (!(w->m_style & WS_VISIBLE)) {
            SendMessage(hwnd, WM_SHOWWINDOW, 1);
            if ((w = Find(hwnd)))
                SetVisible(*w, true);
        }
    };
    // Leaves minimised or maximised state by moving back to m_restoreRect, then shows again those
    // owned windows that minimising hid and that are still alive and hidden.
    auto restore = [&] {
        if (w->m_style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            // The bits are cleared before SetWindowPos so NonClientInsets already gives the normal
            // frame during the move.
            w->m_style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            w->m_ncDirty = true;
            Rect r = w->m_restoreRect;
            SetWindowPos(hwnd, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            w = Find(hwnd);
        }
        // The owned windows the minimising hid come back with their owner.
        std::map<HWND, std::vector<HWND>>& hiddenWithOwner = ExtrasOf(*this).hiddenWithOwner;
        if (auto hidden = hiddenWithOwner.find(hwnd); hidden != hiddenWithOwner.end()) {
            std::vector<HWND> owned = std::move(hidden->second);
            hiddenWithOwner.erase(hidden);
            for (HWND h : owned)
                if (Window* o = Find(h); o && !(o->m_style & WS_VISIBLE)) {
                    SendMessage(h, WM_SHOWWINDOW, 1, SW_PARENTOPENING);
                    if ((o = Find(h)))
                        SetVisible(*o, true);
                }
            w = Find(hwnd);
        }
    };
    // Minimising hides every visible window the window owns, directly or through another owned
    // window, and keeps them for its restoring.
    auto hideOwnedWindows = [&] {
        // A breadth-first walk over ownership: owners grows as it is scanned, so windows owned
        // through other owned windows are found, and the find check keeps any window from being
        // visited twice. Only visible ones are hidden and recorded, appended to any earlier record
        // for this owner.
        std::vector<HWND> owners {hwnd};
        std::vector<HWND> hidden;
        for (size_t i = 0; i < owners.size(); ++i)
            for (HWND h : std::vector<HWND>(m_topLevel))
                if (Window* o = Find(h); o && o->m_owner == owners[i] && std::ranges::find(owners, h) == owners.end()) {
                    owners.push_back(h);
                    if (o->m_style & WS_VISIBLE)
                        hidden.push_back(h);
                }
        for (HWND h : hidden) {
            SendMessage(h, WM_SHOWWINDOW, 0, SW_PARENTCLOSING);
            if (Window* o = Find(h))
                SetVisible(*o, false);
        }
        std::vector<HWND>& record = ExtrasOf(*this).hiddenWithOwner[hwnd];
        record.insert(record.end(), hidden.begin(), hidden.end());
    };
    switch (cmd) {
    case SW_HIDE:
        if (wasVisible) {
            // Nothing is sent when the window is already hidden; hiding the active window passes
            // activation on.
            SendMessage(hwnd, WM_SHOWWINDOW, 0);
            if ((w = Find(hwnd))) {
                SetVisible(*w, false);
                if (m_active == hwnd)
                    ActivateNextAfterLoss(hwnd);
            }
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    // SW_SHOWNOACTIVATE restores and shows without activating; the other three also activate
    // top-level windows.
    case SW_SHOWNOACTIVATE:
        restore();
        if (!w)
            break;
        showIfHidden();
        if (w && topLevel && cmd != SW_SHOWNOACTIVATE)
            ActivateWindow(hwnd, WA_ACTIVE);
        break;
    case SW_SHOW:
    case SW_SHOWNA:
        showIfHidden();
        if (w && topLevel && cmd == SW_SHOW)
            ActivateWindow(hwnd, WA_ACTIVE);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // Owned windows hide first. The restore rect is kept as it was when the window is
        // maximised, so restoring returns to the rect from before maximising; the window then
        // moves to (-32000, -32000) at the minimised size, 160 by 24 here.
        if (!(w->m_style & WS_MINIMIZE)) {
            if (topLevel)
                hideOwnedWindows();
            if (!(w = Find(hwnd)))
                break;
            if (!(w->m_style & WS_MAXIMIZE))
                w->m_restoreRect = w->m_rect;
            w->m_style = (w->m_style & ~WS_MAXIMIZE) | WS_MINIMIZE;
            if (m_focus == hwnd || IsChild(hwnd, m_focus))
                ChangeFocus(0);
            SetWindowPos(hwnd, 0, -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED),
                SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            w = Find(hwnd);
        }
        if (!w)
            break;
        showIfHidden();
        // SW_SHOWMINIMIZED activates the minimised window; the other two minimise commands pass
        // activation on if it was active.
        if (w && topLevel && cmd != SW_SHOWMINIMIZED && m_active == hwnd)
            ActivateNextAfterLoss(hwnd);
        else if (w && topLevel && cmd == SW_SHOWMINIMIZED)
            ActivateWindow(hwnd, WA_ACTIVE);
        break;
    case SW_SHOWMAXIMIZED:
        if (!(w->m_style & WS_MAXIMIZE)) {
            // A minimised window keeps the restore rect from before minimising, so restoring after
            // maximising returns there.
            if (!(w->m_style & WS_MINIMIZE))
                w->m_restoreRect = w->m_rect;
            w->m_style = (w->m_style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            MINMAXINFO info = GetMinMaxInfo(*w);
            SetWindowPos(hwnd, 0, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y,
                SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            w = Find(hwnd);
        }
        if (!w)
            break;
        showIfHidden();
        if (w && topLevel)
            ActivateWindow(hwnd, WA_ACTIVE);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        break;
    }
    return wasVisible;
}

bool Desktop::BringWindowToTop(HWND hwnd)
{
    // SWP_NOACTIVATE is not passed, so a visible, enabled top-level window is activated as well as
    // raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool Desktop::SetForegroundWindow(HWND hwnd)
{
    // Activates the top-level ancestor of the given window; nothing limits which window may come
    // forward.
    HWND top = GetTopLevel(hwnd);
    if (!top)
        return false;
    ActivateWindow(top, WA_ACTIVE);
    return true;
}

// Returns the previously active window; passing 0 deactivates everything, and an unknown handle
// returns 0 and changes nothing.
HWND Desktop::SetActiveWindow(HWND hwnd)
{
    HWND old = m_active;
    if (hwnd && !Find(hwnd))
        return 0;
    ActivateWindow(hwnd, WA_ACTIVE);
    return old;
}

// Activation belongs to top-level windows, so a child stands for its top-level ancestor.
// Activating the active window only raises it. Otherwise m_active is set first, so handlers see
// the new value; the old window gets WM_NCACTIVATE 0 and WM_ACTIVATE with WA_INACTIVE, then the
// new one is raised and gets WM_NCACTIVATE 1 and WM_ACTIVATE with how.
void Desktop::ActivateWindow(HWND hwnd, UINT how)
{
    HWND top = hwnd ? GetTopLevel(hwnd) : 0;
    if (top == m_desktopWindow)
        top = 0;
    if (top == m_active) {
        if (Window* w = Find(top))
            InsertInZOrder(*w, HWND_TOP), MarkWindowDirty(*w);
        return;
    }
    HWND old = m_active;
    m_active = top;
    if (Window* o = Find(old)) {
        o->m_ncDirty = true;
        MarkWindowDirty(*o);
        SendMessage(old, WM_NCACTIVATE, 0);
        // The high word of wParam is 1 when the window is minimised; lParam names the other
        // window.
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), static_cast<LPARAM>(top));
    }
    if (m_active != top)
        return; // a handler activated something else meanwhile
    if (Window* w = Find(top)) {
        InsertInZOrder(*w, HWND_TOP);
        w->m_ncDirty = true;
        MarkWindowDirty(*w);
        SendMessage(top, WM_NCACTIVATE, 1);
        SendMessage(top, WM_ACTIVATE, MAKEWPARAM(static_cast<int>(how), IsIconic(top) ? 1 : 0), static_cast<LPARAM>(old));
    } else if (!top && m_focus) {
        ChangeFocus(0);
    }
}

// The successor is the lost window's owner if that is visible, enabled and not minimised;
// otherwise the highest top-level window that is visible, enabled, not minimised, not a tool
// window and not of class "#32768". Nothing happens unless lost is still active or nothing is,
// since otherwise activation has already moved.
void Desktop::ActivateNextAfterLoss(HWND lost)
{
    Window* l = Find(lost);
    HWND next = 0;
    if (l && l->m_owner && IsWindowVisible(l->m_owner) && IsWindowEnabled(l->m_owner) && !IsIconic(l->m_owner))
        next = l->m_owner;
    if (!next)
        for (HWND h : m_topLevel) {
            Window* c = Find(h);
            if (h != lost && c && (c->m_style & WS_VISIBLE) && !(c->m_style & (WS_DISABLED | WS_MINIMIZE))
                && !(c->m_exStyle & WS_EX_TOOLWINDOW) && c->m_className != "#32768") {
                next = h;
                break;
            }
        }
    if (m_active == lost || m_active == 0) {
        // With no successor, the lost window is deactivated directly, with no window named in
        // WM_ACTIVATE, and focus is dropped.
        if (m_active == lost && !next) {
            m_active = 0;
            if (l) {
                SendMessage(lost, WM_NCACTIVATE, 0);
                SendMessage(lost, WM_ACTIVATE, WA_INACTIVE, 0);
            }
            ChangeFocus(0);
            return;
        }
        if (next)
            ActivateWindow(next, WA_ACTIVE);
    }
}

// ---- Enumeration and searching ----

bool Desktop::EnumWindows(const std::function<bool(HWND)>& callback) const
{
    // A snapshot, so callbacks may create or destroy windows: destroyed ones are skipped and new
    // ones are not visited. false means a callback stopped the walk.
    std::vector<HWND> snapshot = m_topLevel;
    for (HWND h : snapshot)
        if (Find(h) && !callback(h))
            return false;
    return true;
}

bool Desktop::EnumThreadWindows(ThreadId thread, const std::function<bool(HWND)>& callback) const
{
    // Only top-level windows of the thread are visited, not their children.
    std::vector<HWND> snapshot = m_topLevel;
    for (HWND h : snapshot) {
        Window* w = Find(h);
        if (w && w->m_thread == thread && !callback(h))
            return false;
    }
    return true;
}

// Pre-order depth-first: each child, then its descendants, before the next sibling; stopped is
// shared, so a stop deep down ends every level.
bool Desktop::EnumChildrenOf(const Window& parent, const std::function<bool(HWND)>& callback, bool& stopped) const
{
    std::vector<HWND> snapshot = parent.m_children;
    for (HWND h : snapshot) {
        if (stopped)
            return false;
        Window* c = Find(h);
        if (!c)
            continue;
        if (!callback(h)) {
            stopped = true;
            return false;
        }
        EnumChildrenOf(*c, callback, stopped);
    }
    return !stopped;
}

bool Desktop::EnumChildWindows(HWND parent, const std::function<bool(HWND)>& callback) const
{
    Window* p = Find(parent);
    if (!p)
        return false;
    bool stopped = false;
    // For the desktop only top-level windows are visited, not their descendants.
    if (parent == m_desktopWindow)
        return EnumWindows(callback);
    return EnumChildrenOf(*p, callback, stopped);
}

// The search starts just after childAfter, which must be in the list or the result is 0. Class
// names match without regard to case and titles exactly; a null for either matches anything. Only
// direct children, or top-level windows, are searched.
HWND Desktop::FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName) const
{
    const std::vector<HWND>* list = &m_topLevel;
    if (parent && parent != m_desktopWindow) {
        Window* p = Find(parent);
        if (!p)
            return 0;
        list = &p->m_children;
    }
    auto it = list->begin();
    if (childAfter) {
        it = std::find(list->begin(), list->end(), childAfter);
        if (it == list->end())
            return 0;
        ++it;
    }
    for (; it != list->end(); ++it) {
        Window* w = Find(*it);
        if (!w)
            continue;
        if (className && !EqualsNoCase(w->m_className, className))
            continue;
        if (windowName && w->m_text != windowName)
            continue;
        return *it;
    }
    return 0;
}

HWND Desktop::FindWindow(const char* className, const char* windowName) const
{
    return FindWindowEx(0, 0, className, windowName);
}

HWND Desktop::HitChild(const Window& parent, Point screen, bool skipDisabled) const
{
    // Children are tested in z-order from the top; the first visible child containing the point
    // wins, and the search goes into it for a deeper hit. Skipped disabled children let the point
    // fall to a sibling below, or to the parent.
    for (HWND h : parent.m_children) {
        Window* c = Find(h);
        if (!c || !(c->m_style & WS_VISIBLE))
            continue;
        if (!ScreenRectOf(*c).Contains(screen))
            continue;
        if (skipDisabled && (c->m_style & WS_DISABLED))
            continue;
        if (HWND deeper = HitChild(*c, screen, skipDisabled))
            return deeper;
        return h;
    }
    return 0;
}

HWND Desktop::HitWindow(Point screen, bool skipDisabled) const
{
    // Minimised windows are skipped, but a disabled top-level window can still be hit. A point in
    // a frame or caption gives the window itself, since children are searched only when the point
    // is inside the client area; a miss everywhere gives the desktop window.
    for (HWND h : m_topLevel) {
        Window* w = Find(h);
        if (!w || !(w->m_style & WS_VISIBLE) || (w->m_style & WS_MINIMIZE))
            continue;
        if (!w->m_rect.Contains(screen))
            continue;
        // Only the client area holds children.
        Rect client = ClientRectInWindow(*w).Offset(w->m_rect.left, w->m_rect.top);
        if (client.Contains(screen))
            if (HWND child = HitChild(*w, screen, skipDisabled))
                return child;
        return h;
    }
    return m_desktopWindow;
}

HWND Desktop::WindowFromPoint(Point screen) const { return HitWindow(screen, true); }

// Takes client coordinates and tests only immediate children, whatever their visibility or state.
// A point outside the client area gives 0, except for the desktop; a point over no child gives the
// parent itself.
HWND Desktop::ChildWindowFromPoint(HWND parent, Point client) const
{
    Window* p = Find(parent);
    if (!p)
        return 0;
    Point o = ClientOrigin(*p);
    Point screen {client.x + o.x, client.y + o.y};
    Rect clientRect;
    GetClientRect(parent, clientRect);
    if (!clientRect.Contains(client) && parent != m_desktopWindow)
        return 0;
    const std::vector<HWND>& list = parent == m_desktopWindow ? m_topLevel : p->m_children;
    for (HWND h : list) {
        Window* c = Find(h);
        if (c && ScreenRectOf(*c).Contains(screen))
            return h;
    }
    return parent;
}

// ---- System information ----

int Desktop::GetSystemMetrics(int index) const
{
    // Metrics are fixed numbers; only a few depend on the screen size and on whether the taskbar
    // is shown, and an unknown index gives 0.
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return ScreenWidth;
    case SM_CYSCREEN:
        return ScreenHeight;
    case SM_CYFULLSCREEN:
        // With the taskbar shown this is ScreenHeight - 18 - TaskbarHeight; without it,
        // ScreenHeight - 18.
        return ScreenHeight - 18 - (m_showTaskbar ? TaskbarHeight : 0);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 18;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 2;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return 16;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return 15;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXMAXTRACK:
        return ScreenWidth + 12;
    case SM_CYMAXTRACK:
        return ScreenHeight + 12;
    case SM_CXMAXIMIZED:
        return ScreenWidth + 8;
    case SM_CYMAXIMIZED:
        return ScreenHeight - (m_showTaskbar ? TaskbarHeight : 0) + 8;
    default:
        return 0;
    }
}

bool Desktop::GetVersionEx(OSVERSIONINFO& info) const
{
    // Copies the whole stored structure and always succeeds.
    info = m_version;
    return true;
}

void Desktop::SetVersionNT4()
{
    // Only these fields change; the rest of m_version stays as it was.
    m_version.dwMajorVersion = 4;
    m_version.dwMinorVersion = 0;
    m_version.dwBuildNumber = 1381;
    m_version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    m_version.szCSDVersion = "Service Pack 3";
}

bool Desktop::MessageBeep(UINT type)
{
    // No sound is made: beep types are recorded in order in m_beeps for later inspection, and the
    // call always succeeds.
    m_beeps.push_back(type);
    return true;
}

} // namespace win
