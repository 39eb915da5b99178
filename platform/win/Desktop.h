// The whole simulated window system: clock, screen, processes and threads, classes, windows,
// menus, hooks, input, clipboard and the scripted user. A test builds one with `win::Desktop d;`.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/win/Clock.h"
#include "platform/win/Constants.h"
#include "platform/win/Hooks.h"
#include "platform/win/Paint.h"
#include "platform/win/Types.h"
#include "platform/win/Window.h"

#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace win {

class ScriptedUser;

enum class MouseButton { Left, Right, Middle };

// How a modal loop ended.
enum class ModalResult { Done, Stalled, Quit };

struct ProcessInfo {
    ProcessId id = 0;
    std::string name;
    std::string programDir;
    VersionNumbers version;
    ThreadId thread = 0;
    bool alive = false;
    int exitCode = 0;
};

struct MenuItemInfo {
    UINT flags = 0; // MF_ values: MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED
    UINT_PTR id = 0;
    HMENU popup = 0;
    std::string text;
};

// The pop-up menu open now, or the last one shown, as it was when it opened; where a sub-menu
// of it was opened in its place, that sub-menu.
struct PopupRecord {
    HMENU menu = 0;
    HWND owner = 0;
    Point at;
    bool open = false;
    std::vector<MenuItemInfo> items;
};

using ClipboardData = std::variant<std::string, gfx::Bitmap>;

struct FileDialogAnswer {
    bool cancelled = false;
    std::string path;
};

constexpr int TwipsPerPixelX = 15;
constexpr int TwipsPerPixelY = 15;
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int TaskbarHeight = 28;
constexpr uint32_t DoubleClickTime = 500;

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The desktop code reaches implicitly; set by a Scope for its lifetime.
    static Desktop* Current();
    class Scope {
    public:
        explicit Scope(Desktop& desktop);
        ~Scope();

    private:
        Desktop* m_previous;
    };

    // ---- Clock ----
    Clock& GetClock() { return m_clock; }
    uint32_t GetTickCount() const { return static_cast<uint32_t>(m_clock.Now()); }
    uint32_t timeGetTime() const { return static_cast<uint32_t>(m_clock.Now()); }
    double NowAsDate() const { return m_clock.NowAsDate(); }
    // Only moves time on: timers that came due are delivered the next time their thread pumps.
    void Sleep(uint32_t ms);

    // ---- Processes and threads ----
    ProcessId CreateProcess(const std::string& name, const std::string& programDir = "", VersionNumbers version = {});
    std::optional<ProcessInfo> GetProcessInfo(ProcessId pid) const;
    ThreadId GetProcessThread(ProcessId pid) const;
    ProcessId GetCurrentProcessId() const;
    ThreadId GetCurrentThreadId() const { return m_currentThread; }
    ThreadId SystemThread() const { return m_systemThread; }
    ProcessId SystemProcess() const { return m_systemProcess; }
    // Ends the current process: its windows, timers, hooks and subclassers go away.
    void ExitProcess(int exitCode);
    bool TerminateProcess(ProcessId pid, int exitCode);
    bool IsProcessAlive(ProcessId pid) const;
    void OnProcessEnded(std::function<void(ProcessId, int exitCode)> callback);

    // Switches "the current thread" for its lifetime, without blocking the previous one.
    class ThreadScope {
    public:
        ThreadScope(Desktop& desktop, ThreadId thread);
        ~ThreadScope();

    private:
        Desktop& m_desktop;
        ThreadId m_previous;
    };
    // Runs fn as thread `thread`, the caller's thread marked as blocked in an outgoing call until
    // it returns (it can still be re-entered by calls coming back to it).
    void RunOnThread(ThreadId thread, const std::function<void()>& fn);
    bool IsBlockedInOutgoingCall(ThreadId thread) const;
    int ModalDepth(ThreadId thread) const;
    void EnterModal(ThreadId thread);
    void LeaveModal(ThreadId thread);
    bool IsThreadAlive(ThreadId thread) const;

    // ---- Window classes ----
    bool RegisterClass(WindowClass windowClass);
    bool RegisterClass(const std::string& name, FunctionWindow::Proc proc, uint32_t style = 0,
        std::optional<gfx::Color> background = gfx::RGB(255, 255, 255));
    bool UnregisterClass(const std::string& name);
    const WindowClass* GetClassInfo(const std::string& name) const;

    // ---- Windows ----
    // `menuOrId` is the menu bar of a top-level window or the id of a child window.
    HWND CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& windowName, uint32_t style,
        int x, int y, int width, int height, HWND parent = 0, uintptr_t menuOrId = 0, void* createParam = nullptr);
    // The same with an object made by the caller (its class must still be registered).
    HWND CreateWindowEx(std::unique_ptr<Window> object, uint32_t exStyle, const std::string& className,
        const std::string& windowName, uint32_t style, int x, int y, int width, int height, HWND parent = 0,
        uintptr_t menuOrId = 0, void* createParam = nullptr);
    bool DestroyWindow(HWND hwnd);
    Window* GetWindowObject(HWND hwnd) const;
    template<class T> T* GetWindowAs(HWND hwnd) const { return dynamic_cast<T*>(GetWindowObject(hwnd)); }

    bool IsWindow(HWND hwnd) const { return GetWindowObject(hwnd) != nullptr; }
    bool IsWindowVisible(HWND hwnd) const; // the window and all its ancestors are visible
    bool IsWindowEnabled(HWND hwnd) const;
    bool EnableWindow(HWND hwnd, bool enable); // returns whether it was disabled before
    bool IsIconic(HWND hwnd) const;
    bool IsZoomed(HWND hwnd) const;
    bool IsChild(HWND parent, HWND hwnd) const;

    std::string GetWindowText(HWND hwnd, int maxCount = 65536);
    int GetWindowTextLength(HWND hwnd);
    bool SetWindowText(HWND hwnd, const std::string& text);
    std::string GetClassName(HWND hwnd, int maxCount = 256) const;
    ThreadId GetWindowThreadProcessId(HWND hwnd, ProcessId* pid = nullptr) const;

    HWND GetDesktopWindow() const { return m_desktopWindow; }
    HWND GetParent(HWND hwnd) const; // the owner for a pop-up window, as the system gives it
    HWND SetParent(HWND child, HWND newParent);
    HWND GetOwner(HWND hwnd) const;
    HWND GetTopLevel(HWND hwnd) const; // the window itself or its top-level ancestor
    HWND GetWindow(HWND hwnd, UINT cmd) const;
    HWND GetTopWindow(HWND parent) const;
    HWND GetDlgItem(HWND parent, int id) const;
    int GetDlgCtrlID(HWND hwnd) const;
    intptr_t GetWindowLong(HWND hwnd, int index) const;
    intptr_t SetWindowLong(HWND hwnd, int index, intptr_t value);
    bool SetProp(HWND hwnd, const std::string& name, intptr_t value);
    intptr_t GetProp(HWND hwnd, const std::string& name) const;
    intptr_t RemoveProp(HWND hwnd, const std::string& name);

    bool GetWindowRect(HWND hwnd, Rect& out) const;
    bool GetClientRect(HWND hwnd, Rect& out) const;
    Rect WindowRect(HWND hwnd) const; // empty for a stale handle
    bool ScreenToClient(HWND hwnd, Point& p) const;
    bool ClientToScreen(HWND hwnd, Point& p) const;
    bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint = true);
    bool ShowWindow(HWND hwnd, int cmd); // returns whether it was visible before
    bool BringWindowToTop(HWND hwnd);
    bool SetForegroundWindow(HWND hwnd);
    HWND GetForegroundWindow() const { return m_active; }
    HWND SetActiveWindow(HWND hwnd);
    HWND GetActiveWindow() const { return m_active; }
    bool IsTopmost(HWND hwnd) const;

    // Enumeration in z-order, top first; the callback returns false to stop.
    bool EnumWindows(const std::function<bool(HWND)>& callback) const;
    bool EnumThreadWindows(ThreadId thread, const std::function<bool(HWND)>& callback) const;
    bool EnumChildWindows(HWND parent, const std::function<bool(HWND)>& callback) const;
    // A null class or title matches any; the title is compared exactly, the class without case.
    HWND FindWindow(const char* className, const char* windowName) const;
    HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName) const;
    HWND WindowFromPoint(Point screen) const;
    HWND ChildWindowFromPoint(HWND parent, Point client) const;

    // ---- Painting and the screen ----
    bool InvalidateRect(HWND hwnd, const Rect* rect, bool erase); // hwnd 0: every window
    bool ValidateRect(HWND hwnd, const Rect* rect);
    bool UpdateWindow(HWND hwnd);
    bool RedrawWindow(HWND hwnd, const Rect* rect, UINT flags);
    bool GetUpdateRect(HWND hwnd, Rect& out) const;
    bool LockWindowUpdate(HWND hwnd); // 0 unlocks
    DC GetDC(HWND hwnd);              // client area; 0 is the whole screen
    DC GetWindowDC(HWND hwnd);        // the whole window including its frame
    // Paints every window that needs it and brings the screen up to date.
    void UpdateScreen();
    const gfx::Bitmap& Screen();
    // The parts of the screen that changed since the last call, as a few rectangles, so that a
    // host showing the screen copies only those; composes first. The first call has the whole
    // screen.
    std::vector<Rect> TakeScreenChanges();
    std::expected<void, std::string> SaveScreen(const std::string& path); // .png or .bmp
    void SetDesktopColor(gfx::Color color);
    bool ShowTaskbar() const { return m_showTaskbar; }
    void SetShowTaskbar(bool show);

    // ---- System information ----
    int GetSystemMetrics(int index) const;
    bool GetVersionEx(OSVERSIONINFO& info) const;
    void SetVersion(const OSVERSIONINFO& info) { m_version = info; }
    void SetVersionNT4();
    uint32_t GetDoubleClickTime() const { return DoubleClickTime; }
    DWORD GetLastError() const;
    void SetLastError(DWORD error);

    // ---- Messages and the pump ----
    LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostThreadMessage(ThreadId thread, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // 1 for a message, 0 for WM_QUIT, -1 when nothing can ever arrive (a stall: see Diagnostics).
    int GetMessage(Message& msg, HWND hwnd = 0, UINT filterMin = 0, UINT filterMax = 0);
    bool PeekMessage(Message& msg, HWND hwnd = 0, UINT filterMin = 0, UINT filterMax = 0, UINT remove = PM_REMOVE);
    bool TranslateMessage(const Message& msg);
    LRESULT DispatchMessage(const Message& msg);
    void PostQuitMessage(int exitCode);
    DWORD GetMessageTime() const { return m_lastMessageTime; }
    // Lets pending messages run on every thread not blocked in an outgoing call, delivers due
    // timers and runs due scripted actions; returns when nothing is left. Never moves the clock.
    void DoEvents();
    // Pumps the thread until done() holds. When idle, other threads run, scripted actions run
    // and the clock moves to the next timer or scheduled action; a stall ends the loop.
    ModalResult RunModalLoop(ThreadId thread, const std::function<bool()>& done);
    // Lets the system run for ms milliseconds of clock time: timers fire, scripted actions run.
    void RunFor(uint64_t ms);
    // Called in real-time mode when nothing is pending; returns false when it has nothing to
    // offer either (the wait is then a stall).
    void SetIdleHandler(std::function<bool()> handler) { m_idleHandler = std::move(handler); }
    // In real-time mode, how an idle wait for the next timer or scheduled action waits for the
    // clock to reach `until`, in place of sleeping: a host with input of its own (a window on a
    // real screen) waits on it there and returns sooner when some came.
    void SetIdleWait(std::function<void(uint64_t until)> wait) { m_idleWait = std::move(wait); }
    // One wait of an idle pump, for a host's own loop: lets pending messages and due actions run,
    // else moves the clock to the next timer or scheduled action, else asks the idle handler.
    // False when nothing can ever arrive.
    bool WaitIdle();
    // An idle wait that moves the clock further than this with no scripted action running counts
    // as a stall (virtual time only), so a test never hangs on a recurring timer.
    void SetStallLimit(uint64_t ms) { m_stallLimit = ms; }

    using TimerProc = std::function<void(HWND, UINT, UINT_PTR, DWORD)>;
    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TimerProc proc = {});
    bool KillTimer(HWND hwnd, UINT_PTR id);

    // ---- Hooks and subclassers ----
    // watchedThread 0 watches every thread. The procedure runs as the thread that set the hook.
    HHOOK SetWindowsHookEx(int kind, HookProc proc, ThreadId watchedThread = 0);
    bool UnhookWindowsHookEx(HHOOK hook);
    SubclasserId CreateSubclasser(SubclassProc proc, DeferredProc deferred = {});
    bool AttachSubclasser(SubclasserId id, HWND hwnd);
    bool DetachSubclasser(SubclasserId id, HWND hwnd);
    bool DestroySubclasser(SubclasserId id);
    // Queues the subclasser's deferred event on the thread that created it.
    bool PostSubclasserEvent(SubclasserId id, uint32_t value);

    // ---- Menus ----
    HMENU CreateMenu();
    HMENU CreatePopupMenu();
    bool DestroyMenu(HMENU menu);
    bool IsMenu(HMENU menu) const;
    bool AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const std::string& text = "");
    bool InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const std::string& text = "");
    bool ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const std::string& text = "");
    bool DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a pop-up it removes
    bool RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a pop-up it removes
    DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);  // previous state or 0xFFFFFFFF
    int EnableMenuItem(HMENU menu, UINT item, UINT flags);   // previous state or -1
    UINT GetMenuState(HMENU menu, UINT item, UINT flags) const; // 0xFFFFFFFF when not found
    std::string GetMenuString(HMENU menu, UINT item, UINT flags, int maxCount = 65536) const;
    int GetMenuItemCount(HMENU menu) const;
    UINT GetMenuItemID(HMENU menu, int position) const; // 0xFFFFFFFF for a pop-up or none
    HMENU GetSubMenu(HMENU menu, int position) const;
    bool SetMenu(HWND hwnd, HMENU menu);
    HMENU GetMenu(HWND hwnd) const;
    bool DrawMenuBar(HWND hwnd);
    // The screen rectangle of an entry of the window's menu bar; false for another menu or no
    // such entry.
    bool GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, Rect& rect) const;
    HMENU GetSystemMenu(HWND hwnd, bool revert);
    // Sends WM_INITMENUPOPUP to the owner, then waits for the scripted user to pick or dismiss.
    // The choice is posted to the owner as WM_COMMAND, or returned with TPM_RETURNCMD.
    UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
    bool EndMenu();
    const PopupRecord& LastPopup() const { return m_lastPopup; }
    bool IsPopupOpen() const { return m_lastPopup.open; }

    // ---- Input ----
    bool GetCursorPos(Point& p) const;
    Point CursorPos() const { return m_cursor; }
    bool SetCursorPos(int x, int y);
    bool ClipCursor(const Rect* rect); // nullptr frees the cursor
    bool GetClipCursor(Rect& out) const;
    HWND SetCapture(HWND hwnd);
    bool ReleaseCapture();
    HWND GetCapture() const { return m_capture; }
    HWND SetFocus(HWND hwnd);
    HWND GetFocus() const { return m_focus; }
    // Key state as of the input processed so far (high bit down, low bit toggled).
    int16_t GetKeyState(UINT vk) const;
    int16_t GetAsyncKeyState(UINT vk) const;
    // Keystrokes in the send-keys notation to the window with the focus; with wait, each is
    // processed before the next is sent.
    std::expected<void, std::string> SendKeys(std::string_view keys, bool wait = true);

    // The raw input a person makes; the scripted user is built on these. Each goes through the
    // hooks when its thread takes it from the queue. A key press's `translated` character, when
    // given, is the one its WM_CHAR carries (the keyboard layout's answer); else the key makes
    // the character of the usual layout. While a pop-up menu is open, keys go to the menu.
    void InjectMouseMove(Point screen);
    void InjectMouseButton(MouseButton button, bool down);
    void InjectKey(UINT vk, bool up, char translated = 0);

    // ---- Dropped files ----
    bool DragAcceptFiles(HWND hwnd, bool accept);
    // Posts WM_DROPFILES to the window under `screen` (or its nearest ancestor accepting files).
    bool DropFiles(Point screen, const std::vector<std::string>& files);
    uint32_t DragQueryFileCount(HDROP drop) const;
    std::string DragQueryFile(HDROP drop, uint32_t index) const;
    bool DragQueryPoint(HDROP drop, Point& client) const;
    void DragFinish(HDROP drop);

    // ---- Clipboard ----
    bool OpenClipboard(HWND owner);
    bool CloseClipboard();
    bool EmptyClipboard();
    bool SetClipboardData(UINT format, ClipboardData data);
    std::optional<ClipboardData> GetClipboardData(UINT format) const;
    bool IsClipboardFormatAvailable(UINT format) const;
    HWND GetClipboardOwner() const { return m_clipboardOwner; }
    // Open, empty, set and close in one step; false when another window holds it open.
    bool SetClipboardText(const std::string& text);
    std::optional<std::string> GetClipboardText() const;

    // ---- Sounds ----
    bool MessageBeep(UINT type);
    const std::vector<UINT>& Beeps() const { return m_beeps; }

    // ---- Scripted user and dialogs ----
    ScriptedUser& User() { return *m_user; }
    // Message boxes and file dialogs take the answers the scripted user queued.
    std::optional<int> TakeMessageBoxAnswer();
    std::optional<FileDialogAnswer> TakeFileDialogAnswer();
    void QueueMessageBoxAnswer(int buttonId) { m_messageBoxAnswers.push_back(buttonId); }
    void QueueFileDialogAnswer(FileDialogAnswer answer) { m_fileDialogAnswers.push_back(std::move(answer)); }
    // Actions of the scripted user: steps run one at a time whenever the system is idle; timed
    // actions once the clock reaches them; conditional ones once their condition holds.
    void EnqueueUserStep(std::function<void()> step);
    void ScheduleAt(uint64_t time, std::function<void()> action);
    void ScheduleWhen(std::function<bool()> condition, std::function<void()> action);
    bool HasPendingUserSteps() const { return !m_userSteps.empty(); }
    bool HasPendingScript() const;
    int PumpDepth() const { return m_pumpDepth; }
    // The scripted user's pick for the open pop-up: a path of entry texts, or a dismissal.
    void AnswerPopup(std::vector<std::string> path);
    void DismissPopup();

    // Problems found while running (stalls, scripted actions that could not be done).
    const std::vector<std::string>& Diagnostics() const { return m_diagnostics; }
    void Diagnose(std::string text);

private:
    friend class Window;
    friend class DC;
    friend class PaintContext;
    friend class ScriptedUser;
    friend class PopupMenuWindow;

    struct QueuedMessage {
        Message msg;
        enum Kind : uint8_t { Posted, Mouse, Key, Deferred } kind = Posted;
        int hitTest = HTNOWHERE;
        SubclasserId subclasser = 0;
        uint32_t deferredValue = 0;
        char translated = 0; // a key press's character, when the keyboard gave one
    };
    struct ThreadState {
        ThreadId id = 0;
        ProcessId process = 0;
        bool alive = true;
        std::deque<QueuedMessage> queue;
        int blocked = 0;
        int modalDepth = 0;
        bool quitPosted = false;
        int quitCode = 0;
        DWORD lastError = 0;
    };
    struct ProcessState {
        ProcessInfo info;
    };
    struct Timer {
        HWND hwnd = 0;
        UINT_PTR id = 0;
        uint32_t interval = 0;
        uint64_t due = 0;
        ThreadId thread = 0;
        TimerProc proc;
        uint64_t order = 0;
    };
    struct Hook {
        HHOOK handle = 0;
        int kind = 0;
        ThreadId watched = 0;
        ThreadId owner = 0;
        HookProc proc;
        bool alive = true;
    };
    struct Subclasser {
        SubclasserId id = 0;
        ThreadId owner = 0;
        SubclassProc proc;
        DeferredProc deferred;
        std::vector<HWND> windows;
    };
    struct Menu {
        HMENU handle = 0;
        bool popup = false;
        std::vector<MenuItemInfo> items;
    };
    struct Drop {
        std::vector<std::string> files;
        Point point;
    };
    struct Scheduled {
        uint64_t time = 0;
        uint64_t order = 0;
        std::function<bool()> condition;
        std::function<void()> action;
    };

    // Windows (Desktop.cpp)
    Window* Find(HWND hwnd) const;
    ThreadState* FindThread(ThreadId id);
    const ThreadState* FindThread(ThreadId id) const;
    std::vector<HWND>& SiblingList(Window& w);
    const std::vector<HWND>* SiblingListOf(const Window& w) const;
    void RemoveFromSiblings(Window& w);
    void InsertInZOrder(Window& w, HWND insertAfter);
    Point ClientOrigin(const Window& w) const; // client area's top-left on the screen
    Rect ScreenRectOf(const Window& w) const;
    Rect NonClientInsets(const Window& w) const;
    Rect ClientRectInWindow(const Window& w) const; // the client area in window coordinates
    void DestroyTree(Window& w);
    void ApplyWindowPos(Window& w, WINDOWPOS& pos);
    void SetVisible(Window& w, bool visible);
    void ActivateWindow(HWND hwnd, UINT how);
    void ActivateNextAfterLoss(HWND lost);
    MINMAXINFO GetMinMaxInfo(Window& w);
    HWND HitWindow(Point screen, bool skipDisabled) const;
    HWND HitChild(const Window& parent, Point screen, bool skipDisabled) const;
    bool EnumChildrenOf(const Window& parent, const std::function<bool(HWND)>& callback, bool& stopped) const;

    // Messages (Messages.cpp)
    LRESULT DeliverSent(Window& w, Message& msg);
    bool TakeMessage(ThreadState& t, Message& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, bool allowQuit);
    bool PumpOne(ThreadId thread);
    bool PumpThreadUntilEmpty(ThreadId thread);
    bool IdleStep(ThreadId waiting);
    // Lets the clock reach `time`: virtual time jumps there; real time waits, through the idle
    // wait when the host gave one (which may return sooner).
    void WaitUntil(uint64_t time);
    bool RunScriptStep();
    bool Matches(const Message& msg, HWND hwnd, UINT filterMin, UINT filterMax) const;
    bool TakeTimer(ThreadState& t, Message& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
    bool TakePaint(ThreadState& t, Message& msg, HWND hwnd, UINT filterMin, UINT filterMax);
    std::optional<uint64_t> NextWakeTime(ThreadId waiting) const;
    void EndThreadsOfProcess(ProcessState& p, int exitCode);
    void RemoveWindowTimers(HWND hwnd);
    void CollectGarbage();

    // Hooks (Hooks.cpp)
    bool RunHooks(int kind, ThreadId thread, const HookEvent& event);
    bool RunSubclassers(Window& w, Message& msg, LRESULT& result);
    void DeliverDeferred(const QueuedMessage& q);

    // Input (Input.cpp)
    void PostMouseMessage(UINT clientMessage, UINT ncMessage, MouseButton button, bool isDown);
    bool OnInputTaken(ThreadState& t, QueuedMessage& q);
    void UpdateSyncKeyState(const Message& msg);
    WPARAM MouseKeyFlags() const;
    void ChangeFocus(HWND hwnd);

    // Painting (Paint.cpp)
    void MarkScreenDirty(Rect screenRect);
    void NoteScreenChanged(Rect screenRect);
    void MarkWindowDirty(const Window& w);
    void InvalidateWindow(Window& w, const Rect* clientRect, bool erase, bool children);
    void EnsureSurface(Window& w);
    void Compose();
    void ComposeArea(Rect clip);
    void ComposeWindow(gfx::Painter& painter, const Window& w, Point origin, Rect clip);
    void DrawTaskbar(gfx::Painter& painter);
    bool IsUpdateLocked(const Window& w) const;
    void PaintWindowNow(Window& w);

    // Menus (Menus.cpp)
    Menu* FindMenu(HMENU menu);
    const Menu* FindMenu(HMENU menu) const;
    MenuItemInfo* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, int* position = nullptr);
    const MenuItemInfo* FindItem(HMENU menu, UINT item, UINT flags) const;
    HMENU NewMenu(bool popup);
    void FillSystemMenu(HMENU menu, const Window& w);
    int MenuBarHeight(const Window& w) const;
    std::vector<Rect> MenuBarItemRects(const Window& w) const; // window coordinates
    void DrawMenuBarInto(gfx::Painter& painter, const Window& w, Rect bar);
    UINT TrackPopupInternal(HMENU menu, UINT flags, int x, int y, HWND owner, int index, bool systemMenu);
    // The open pop-up under the mouse and the keyboard (PopupMenuWindow): which entry is lit, a
    // sub-menu opened in its place, the pick, the dismissal.
    int PopupItemAt(Point client) const;
    void SetPopupHot(int index);
    void MovePopupHot(int step);
    void ActOnPopupItem(int index);
    void OpenPopupLevel(int index);
    bool ClosePopupLevel();
    void FitPopupWindow();
    bool ResolveMenuPath(HMENU menu, HWND owner, const std::vector<std::string>& path, bool systemMenu, UINT& command);
    void PickFromMenuBar(HWND hwnd, const std::vector<std::string>& path);
    void PickFromSystemMenu(HWND hwnd, const std::vector<std::string>& path);
    void UpdateSystemMenuStates(HWND hwnd, HMENU menu);

    Clock m_clock;
    std::shared_ptr<gfx::Bitmap> m_screen;
    gfx::Color m_desktopColor = gfx::RGB(0, 128, 128);
    bool m_showTaskbar = true;
    std::vector<Rect> m_screenDirty; // what the next composition paints, a few rectangles
    std::vector<Rect> m_screenChanges {{0, 0, ScreenWidth, ScreenHeight}}; // composed since last taken
    bool m_composing = false;
    bool m_paintPending = false;

    uint32_t m_nextHandle = 0x00010010;
    uint32_t m_nextProcess = 0x0000FFF1;
    uint32_t m_nextThread = 0x00000101;
    std::unordered_map<HWND, std::unique_ptr<Window>> m_windows;
    std::vector<std::unique_ptr<Window>> m_graveyard;
    std::vector<HWND> m_topLevel; // z-order, top first; topmost windows lead
    HWND m_desktopWindow = 0;
    std::map<std::string, std::shared_ptr<const WindowClass>, CaseInsensitiveLess> m_classes;

    std::map<ProcessId, ProcessState> m_processes;
    std::map<ThreadId, ThreadState> m_threads;
    ProcessId m_systemProcess = 0;
    ThreadId m_systemThread = 0;
    ThreadId m_currentThread = 0;
    std::vector<std::function<void(ProcessId, int)>> m_processEnded;

    std::vector<Timer> m_timers;
    uint64_t m_timerOrder = 0;
    UINT_PTR m_nextTimerId = 0x7FF0;
    std::vector<std::shared_ptr<Hook>> m_hooks; // in install order; the newest runs first
    std::map<SubclasserId, std::shared_ptr<Subclasser>> m_subclassers;
    uint32_t m_nextHook = 1;
    uint32_t m_nextSubclasser = 1;
    int m_dispatchDepth = 0;
    int m_pumpDepth = 0;
    DWORD m_lastMessageTime = 0;
    std::function<bool()> m_idleHandler;
    std::function<void(uint64_t)> m_idleWait;
    uint64_t m_stallLimit = 3600000;
    uint64_t m_idleAdvanced = 0;

    std::map<HMENU, Menu> m_menus;
    PopupRecord m_lastPopup;
    std::optional<std::vector<std::string>> m_popupAnswer;
    bool m_popupDismissed = false;
    HWND m_popupWindow = 0;
    // The level of the open pop-up that shows: the path of entry texts that led to it from the
    // pop-up's own menu, its entries and the one lit (-1 for none); the levels above it.
    struct PopupLevel {
        std::vector<std::string> path;
        HMENU menu = 0;
        std::vector<MenuItemInfo> items;
        int hot = -1;
    };
    PopupLevel m_popupLevel;
    std::vector<PopupLevel> m_popupParents;
    bool m_popupSystemMenu = false;

    Point m_cursor {ScreenWidth / 2, ScreenHeight / 2};
    std::optional<Rect> m_clip;
    HWND m_capture = 0;
    HWND m_focus = 0;
    HWND m_active = 0;
    HWND m_locked = 0;
    uint8_t m_asyncKeys[256] = {};
    uint8_t m_syncKeys[256] = {};
    bool m_altUsed = false; // a key went down while Alt was held
    UINT m_lastClickMessage = 0;
    HWND m_lastClickWindow = 0;
    uint64_t m_lastClickTime = 0;
    Point m_lastClickPoint;
    // The character the keyboard gave for the key press last taken from a queue, for
    // TranslateMessage.
    struct KeyTranslation {
        HWND hwnd = 0;
        UINT message = 0;
        WPARAM vk = 0;
        char character = 0;
    };
    std::optional<KeyTranslation> m_keyTranslation;

    std::map<HDROP, Drop> m_drops;
    uint32_t m_nextDrop = 0x1000;

    bool m_clipboardOpen = false;
    ThreadId m_clipboardThread = 0;
    HWND m_clipboardOpener = 0;
    HWND m_clipboardOwner = 0;
    std::map<UINT, ClipboardData> m_clipboard;

    std::vector<UINT> m_beeps;
    OSVERSIONINFO m_version;

    std::unique_ptr<ScriptedUser> m_user;
    std::deque<std::function<void()>> m_userSteps;
    std::vector<Scheduled> m_scheduled;
    uint64_t m_scheduleOrder = 0;
    std::deque<int> m_messageBoxAnswers;
    std::deque<FileDialogAnswer> m_fileDialogAnswers;
    std::vector<std::string> m_diagnostics;
};

// Internal message that carries a subclasser's deferred event through the queue.
constexpr UINT WM_TWK_DEFERRED = 0x7F01;

} // namespace win
