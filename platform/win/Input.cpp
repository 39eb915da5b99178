// Input: the cursor and its clipping, mouse capture, focus, key state, and the routing of mouse
// and keyboard input to the window under the cursor or with the focus.
#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <algorithm>
#include <cstdlib>

namespace win {

bool IsMouseMessage(UINT m)
{
    // Client-area and non-client mouse messages lie in two separate ranges, and both count.
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

bool IsInputMessage(UINT m) { return IsMouseMessage(m) || IsKeyMessage(m); }

bool Desktop::GetCursorPos(Point& p) const
{
    p = m_cursor;
    return true;
}

bool Desktop::SetCursorPos(int x, int y)
{
    // The move goes through InjectMouseMove, so the point is clamped to the clip rectangle and a
    // move message is posted as for real movement.
    InjectMouseMove({x, y});
    return true;
}

bool Desktop::ClipCursor(const Rect* rect)
{
    // A null rectangle removes clipping, and the cursor ranges over the whole screen again.
    if (!rect) {
        m_clip.reset();
        return true;
    }
    Rect r = rect->Intersect({0, 0, ScreenWidth, ScreenHeight});
    // A rectangle lying wholly off screen collapses to one pixel at its top-left corner clamped
    // onto the screen. For example, {-50,-50,-10,-10} becomes the 1x1 rectangle at (0,0).
    if (r.IsEmpty())
        r = Rect::FromSize(std::clamp(rect->left, 0, ScreenWidth - 1), std::clamp(rect->top, 0, ScreenHeight - 1), 1, 1);
    m_clip = r;
    // Rect right and bottom are exclusive, so the cursor is held at right-1 and bottom-1. A cursor
    // found outside is moved in with a posted move.
    Point clamped {std::clamp(m_cursor.x, r.left, r.right - 1), std::clamp(m_cursor.y, r.top, r.bottom - 1)};
    if (!(clamped == m_cursor))
        InjectMouseMove(clamped);
    return true;
}

bool Desktop::GetClipCursor(Rect& out) const
{
    out = m_clip.value_or(Rect {0, 0, ScreenWidth, ScreenHeight});
    return true;
}

HWND Desktop::SetCapture(HWND hwnd)
{
    HWND old = m_capture;
    // A handle that Find does not resolve leaves capture unchanged and just reports the current
    // holder.
    if (!Find(hwnd))
        return old;
    // m_capture is set before WM_CAPTURECHANGED goes out, and lParam names the new holder.
    // Re-capturing the same window sends nothing.
    m_capture = hwnd;
    if (old && old != hwnd && Find(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
    return old;
}

bool Desktop::ReleaseCapture()
{
    HWND old = m_capture;
    m_capture = 0;
    if (old && Find(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND Desktop::SetFocus(HWND hwnd)
{
    HWND old = m_focus;
    // SetFocus(0) drops focus without activating any window.
    if (hwnd == 0) {
        ChangeFocus(0);
        return old;
    }
    if (!Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HWND top = GetTopLevel(hwnd);
    // Focusing a child of an inactive top-level window activates that top-level window first, then
    // moves focus.
    if (top != m_active)
        ActivateWindow(top, WA_ACTIVE);
    ChangeFocus(hwnd);
    return old;
}

void Desktop::ChangeFocus(HWND hwnd)
{
    HWND old = m_focus;
    if (old == hwnd)
        return;
    // m_focus changes before WM_KILLFOCUS is sent. If that handler moves focus elsewhere, the
    // m_focus check below keeps WM_SETFOCUS from going to hwnd.
    m_focus = hwnd;
    if (old && Find(old))
        SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd));
    if (hwnd && m_focus == hwnd && Find(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old));
}

int16_t Desktop::GetKeyState(UINT vk) const
{
    // The 0x80 bit of an entry means down, and the 1 bit means toggled. An entry of 0x81 therefore
    // gives 0x8001.
    uint8_t s = m_syncKeys[vk & 0xFF];
    return static_cast<int16_t>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

int16_t Desktop::GetAsyncKeyState(UINT vk) const
{
    // Only the down bit is reported here, never the toggle.
    uint8_t s = m_asyncKeys[vk & 0xFF];
    return static_cast<int16_t>((s & 0x80) ? 0x8000 : 0);
}

WPARAM Desktop::MouseKeyFlags() const
{
    WPARAM flags = 0;
    // The flags come from the async table, so they describe the moment the message is built.
    if (m_asyncKeys[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (m_asyncKeys[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    if (m_asyncKeys[VK_MBUTTON] & 0x80)
        flags |= MK_MBUTTON;
    if (m_asyncKeys[VK_SHIFT] & 0x80)
        flags |= MK_SHIFT;
    if (m_asyncKeys[VK_CONTROL] & 0x80)
        flags |= MK_CONTROL;
    return flags;
}

void Desktop::InjectMouseMove(Point screen)
{
    Rect bounds = m_clip.value_or(Rect {0, 0, ScreenWidth, ScreenHeight});
    // The point is clamped to the clip rectangle, or to the screen when there is none, before the
    // move is posted.
    m_cursor = {std::clamp(screen.x, bounds.left, bounds.right - 1), std::clamp(screen.y, bounds.top, bounds.bottom - 1)};
    PostMouseMessage(WM_MOUSEMOVE, WM_NCMOUSEMOVE, MouseButton::Left, false);
}

void Desktop::InjectMouseButton(MouseButton button, bool down)
{
    UINT vk = button == MouseButton::Left ? VK_LBUTTON : button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
    // The async button state changes before posting, so MouseKeyFlags includes a pressed button
    // and leaves out a released one.
    if (down)
        m_asyncKeys[vk] |= 0x80;
    else
        m_asyncKeys[vk] &= ~0x80;
    UINT client = 0;
    UINT nc = 0;
    switch (button) {
    case MouseButton::Left:
        client = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        nc = down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP;
        break;
    case MouseButton::Right:
        client = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        nc = down ? WM_NCRBUTTONDOWN : WM_NCRBUTTONUP;
        break;
    case MouseButton::Middle:
        client = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        nc = down ? WM_NCMBUTTONDOWN : WM_NCMBUTTONUP;
        break;
    }
    PostMouseMessage(client, nc, button, down);
}


void Desktop::PostMouseMessage(UINT clientMessage, UINT ncMessage, MouseButton, bool isDown)
{
    HWND target = 0;
    int hit = HTCLIENT;
    // While capture is held, every mouse message goes to the capturing window as HTCLIENT, in
    // client coordinates. No WM_NCHITTEST is sent.
    if (m_capture && Find(m_capture)) {
        target = m_capture;
    } else if (m_showTaskbar && m_cursor.y >= ScreenHeight - TaskbarHeight && HitWindow(m_cursor, false) == m_desktopWindow) {
        // A press on the taskbar where no window reaches over it is the taskbar's own. A left
        // press on a button restores a minimised window, minimises the active one and activates
        // any other, through the window's own WM_SYSCOMMAND as the system menu's entries do.
        // FIXME: the taskbar is drawn over the ordinary windows, but a window reaching into it
        // still takes the presses there, as programs and their tests expect.
        if (isDown && clientMessage == WM_LBUTTONDOWN)
            for (const auto& [h, button] : TaskbarButtons(*this)) {
                if (!button.Contains(m_cursor))
                    continue;
                if (IsIconic(h))
                    PostMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
                else if (h == m_active)
                    PostMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                else
                    SetForegroundWindow(h);
                break;
            }
        return;
    } else {
        // HTTRANSPARENT passes the hit test up to the parent, for at most 32 levels. After that,
        // the last window tried and its answer are used.
        target = HitWindow(m_cursor, true);
        for (int depth = 0; depth < 32 && target; ++depth) {
            hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, PointToLParam(m_cursor)));
            if (hit != HTTRANSPARENT)
                break;
            HWND parent = Find(target) ? Find(target)->m_parent : 0;
            if (!parent)
                break;
            target = parent;
        }
    }
    Window* w = Find(target);
    if (!w)
        return;
    UINT message = hit == HTCLIENT ? clientMessage : ncMessage;
    uint64_t now = m_clock.Now();
    // Only presses on enabled windows take part in double-click tracking.
    if (isDown && !(w->m_style & WS_DISABLED)) {
        // Each axis allows half the double-click size. If SM_CXDOUBLECLK returned 4, a press 2
        // pixels away would still count.
        bool sameSpot = std::abs(m_cursor.x - m_lastClickPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
            && std::abs(m_cursor.y - m_lastClickPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        bool second = m_lastClickMessage == message && m_lastClickWindow == target && now - m_lastClickTime <= DoubleClickTime && sameSpot;
        // Non-client presses can always become double-clicks. Client presses can only if the
        // window class has CS_DBLCLKS.
        bool classWants = hit != HTCLIENT || (w->m_class && (w->m_class->style & CS_DBLCLKS));
        if (second && classWants) {
            message += 2; // the double-click message follows the button-up message
            // Clearing the last message makes a third quick press start a new pair rather than a
            // second double-click.
            m_lastClickMessage = 0;
        } else {
            // A press that is not the second of a pair becomes the first of a possible pair.
            m_lastClickMessage = message;
            m_lastClickWindow = target;
            m_lastClickTime = now;
            m_lastClickPoint = m_cursor;
        }
    }
    Message msg;
    msg.hwnd = target;
    msg.message = message;
    msg.time = static_cast<DWORD>(now);
    msg.pt = m_cursor;
    // Client messages carry key flags and client coordinates. Non-client ones carry the hit-test
    // code and screen coordinates.
    if (hit == HTCLIENT) {
        Point client = m_cursor;
        ScreenToClient(target, client);
        msg.wParam = MouseKeyFlags();
        msg.lParam = PointToLParam(client);
    } else {
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = PointToLParam(m_cursor);
    }
    ThreadState* t = FindThread(w->m_thread);
    if (!t || !t->alive)
        return;
    QueuedMessage q;
    q.msg = msg;
    q.kind = QueuedMessage::Mouse;
    // The hit-test code is kept with the message for WH_MOUSE hooks.
    q.hitTest = hit;
    t->queue.push_back(q);
}

void Desktop::InjectKey(UINT vk, bool up, char translated)
{
    vk &= 0xFF;
    // The key's previous state sets the repeat bit 30 on key-down.
    bool wasDown = m_asyncKeys[vk] & 0x80;
    if (up)
        m_asyncKeys[vk] &= ~0x80;
    else
        m_asyncKeys[vk] |= 0x80;
    // An open pop-up menu has the keyboard, as the menu loop has it.
    HWND target = m_focus && Find(m_focus) ? m_focus : m_active;
    if (m_popupWindow && Find(m_popupWindow))
        target = m_popupWindow;
    else if (HWND barKeys = ExtrasOf(*this).barKeysWindow; barKeys && Find(barKeys))
        target = barKeys;
    Window* w = Find(target);
    if (!w)
        return;
    // These are read after this key's own update, so pressing Alt itself counts as Alt held.
    bool alt = m_asyncKeys[VK_MENU] & 0x80;
    bool ctrl = m_asyncKeys[VK_CONTROL] & 0x80;
    // Alt without Ctrl, F10, and Alt itself produce system keys. Ctrl+Alt combinations produce
    // plain keys.
    bool sys = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU);
    // Alt released after a combination comes as a plain key-up, alone as a system key-up.
    if (vk == VK_MENU && up)
        sys = !ctrl && !m_altUsed;
    // Consider Alt down, Tab down, Alt up. Alt down clears m_altUsed and Tab sets it, so Alt's
    // release comes as WM_KEYUP. Alt pressed and released alone gives WM_SYSKEYUP.
    if (vk == VK_MENU && !up)
        m_altUsed = false;
    else if (!up && alt)
        m_altUsed = true;
    UINT message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    // The lParam keeps the repeat count of 1 in the low word. Bit 29 is set while Alt is held and
    // on Alt's own release, bit 30 holds the previous key state, and bit 31 is set on key-up.
    uint32_t lParam = 1;
    if (alt || (vk == VK_MENU && up))
        lParam |= 1u << 29;
    if (up)
        lParam |= (1u << 30) | (1u << 31);
    else if (wasDown)
        lParam |= 1u << 30;
    ThreadState* t = FindThread(w->m_thread);
    if (!t || !t->alive)
        return;
    QueuedMessage q;
    q.kind = QueuedMessage::Key;
    q.msg = {target, message, vk, static_cast<LPARAM>(lParam), GetTickCount(), m_cursor};
    // A translated character rides only on key-down.
    q.translated = up ? 0 : translated;
    t->queue.push_back(q);
}

void Desktop::UpdateSyncKeyState(const Message& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The toggle flips only on a fresh press, not on auto-repeat. For example, 0x00 becomes
        // 0x81, a repeat leaves 0x81, and the release leaves 0x01.
        if (!(m_syncKeys[msg.wParam & 0xFF] & 0x80))
            m_syncKeys[msg.wParam & 0xFF] ^= 1;
        m_syncKeys[msg.wParam & 0xFF] |= 0x80;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        m_syncKeys[msg.wParam & 0xFF] &= ~0x80;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        m_syncKeys[VK_LBUTTON] |= 0x80;
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        m_syncKeys[VK_LBUTTON] &= ~0x80;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        m_syncKeys[VK_RBUTTON] |= 0x80;
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        m_syncKeys[VK_RBUTTON] &= ~0x80;
        break;
    default:
        break;
    }
}

bool Desktop::OnInputTaken(ThreadState& t, QueuedMessage& q)
{
    // Synchronous key state changes before the hooks run, so a message a hook discards still
    // affects GetKeyState.
    UpdateSyncKeyState(q.msg);
    if (!m_hooks.empty()) {
        HookEvent e;
        e.hwnd = q.msg.hwnd;
        e.message = q.msg.message;
        e.wParam = q.msg.wParam;
        e.lParam = q.msg.lParam;
        e.pt = q.msg.pt;
        if (q.kind == QueuedMessage::Mouse) {
            e.kind = WH_MOUSE;
            e.hitTest = q.hitTest;
            if (RunHooks(WH_MOUSE, t.id, e))
                return false;
        } else {
            e.kind = WH_KEYBOARD;
            e.vk = static_cast<UINT>(q.msg.wParam);
            e.keyUp = q.msg.message == WM_KEYUP || q.msg.message == WM_SYSKEYUP;
            // The repeat count is the low word of the key message's lParam.
            e.repeat = LOWORD(static_cast<uintptr_t>(q.msg.lParam));
            if (RunHooks(WH_KEYBOARD, t.id, e))
                return false;
        }
    }
    if (q.kind == QueuedMessage::Mouse) {
        UINT m = q.msg.message;
        bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_NCLBUTTONDOWN
            || m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN;
        if (down) {
            HWND top = GetTopLevel(q.msg.hwnd);
            Window* tw = Find(top);
            // A press activates its top-level window unless that window is already active, is the
            // desktop, is disabled, or has the class name "#32768".
            if (tw && top != m_active && top != m_desktopWindow && !(tw->m_style & WS_DISABLED) && tw->m_className != "#32768")
                ActivateWindow(top, WA_CLICKACTIVE);
        }
    }
    // The result reports whether the message's window survived the hooks and the activation.
    return Find(q.msg.hwnd) != nullptr;
}

// ---- Dropped files ----

bool Desktop::DragAcceptFiles(HWND hwnd, bool accept)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    if (accept)
        w->m_exStyle |= WS_EX_ACCEPTFILES;
    else
        w->m_exStyle &= ~WS_EX_ACCEPTFILES;
    return true;
}

bool Desktop::DropFiles(Point screen, const std::vector<std::string>& files)
{
    HWND target = HitWindow(screen, true);
    Window* w = Find(target);
    // The search climbs from the window under the point through its parents until one has
    // WS_EX_ACCEPTFILES.
    while (w && !(w->m_exStyle & WS_EX_ACCEPTFILES))
        w = w->m_parent ? Find(w->m_parent) : nullptr;
    if (!w)
        return false;
    HDROP drop = m_nextDrop++;
    Point client = screen;
    // The stored point is in the client coordinates of the accepting window, which may be an
    // ancestor of the window hit.
    ScreenToClient(w->m_hwnd, client);
    // The file list stays in m_drops under the new handle until DragFinish erases it.
    m_drops[drop] = Drop {files, client};
    return PostMessage(w->m_hwnd, WM_DROPFILES, drop, 0);
}

uint32_t Desktop::DragQueryFileCount(HDROP drop) const
{
    auto it = m_drops.find(drop);
    // An unknown handle reports zero files.
    return it == m_drops.end() ? 0 : static_cast<uint32_t>(it->second.files.size());
}

std::string Desktop::DragQueryFile(HDROP drop, uint32_t index) const
{
    auto it = m_drops.find(drop);
    // An unknown handle or an index past the end yields an empty string.
    if (it == m_drops.end() || index >= it->second.files.size())
        return {};
    return it->second.files[index];
}

bool Desktop::DragQueryPoint(HDROP drop, Point& client) const
{
    auto it = m_drops.find(drop);
    if (it == m_drops.end())
        return false;
    client = it->second.point;
    return true;
}

void Desktop::DragFinish(HDROP drop) { m_drops.erase(drop); }

} // namespace win
