// Dialog windows, push buttons, static texts and the modal loop of the system's dialogs.
#include "platform/shell/Dialog.h"

#include "platform/gfx/SystemColors.h"
#include "platform/shell/DialogControls.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace shell {

using namespace win;

// Registers the dialog, button, static, edit and list classes, each only when no class of that
// name exists yet, so CreateDialogWindow can call this before every dialog. The first three paint
// on the button-face colour and the edit and list fields on the window colour.
void RegisterDialogClasses(Desktop& desktop)
{
    gfx::Color face = gfx::SystemColor(gfx::COLOR_BTNFACE);
    if (!desktop.GetClassInfo(DialogClassName))
        desktop.RegisterClass(WindowClass {DialogClassName, CS_SAVEBITS, face, [] { return std::make_unique<DialogWindow>(); }});
    if (!desktop.GetClassInfo(ButtonClassName))
        desktop.RegisterClass(WindowClass {ButtonClassName, 0, face, [] { return std::make_unique<PushButton>(); }});
    if (!desktop.GetClassInfo(StaticClassName))
        desktop.RegisterClass(WindowClass {StaticClassName, 0, face, [] { return std::make_unique<StaticText>(gfx::DT_LEFT); }});
    gfx::Color field = gfx::SystemColor(gfx::COLOR_WINDOW);
    if (!desktop.GetClassInfo(EditClassName))
        desktop.RegisterClass(WindowClass {EditClassName, 0, field, [] { return std::make_unique<EditField>(); }});
    if (!desktop.GetClassInfo(ListClassName))
        desktop.RegisterClass(WindowClass {ListClassName, CS_DBLCLKS, field, [] { return std::make_unique<ListField>(); }});
}

// ---- Push button ----

void PushButton::Click()
{
    Desktop& desk = Desk();
    HWND self = Handle();
    // A disabled button ignores every route to a click: mouse release, BM_CLICK and Space all end
    // here.
    if (!desk.IsWindowEnabled(self))
        return;
    // The parent gets the control ID in the low word, BN_CLICKED in the high word and this
    // button's handle as lParam, which DialogWindow::WndProc uses to send the command to OnButton.
    desk.SendMessage(desk.GetParent(self), WM_COMMAND, MAKEWPARAM(desk.GetDlgCtrlID(self), BN_CLICKED), static_cast<LPARAM>(self));
}

void PushButton::Paint()
{
    Desktop& desk = Desk();
    PaintContext pc(*this);
    gfx::Painter& p = pc.Painter();
    Rect client;
    desk.GetClientRect(Handle(), client);
    Rect face = client;
    p.FillRect(client, gfx::SystemColor(gfx::COLOR_BTNFACE));
    // A default button gets a one-pixel frame, and its face shrinks one pixel inside that frame so
    // the edge and focus rectangle sit within it.
    if (m_default) {
        p.SetPen({gfx::SystemColor(gfx::COLOR_WINDOWFRAME)});
        p.SetBrush(std::nullopt);
        p.Rectangle(client);
        face = client.Inflate(-1, -1);
    }
    // While pressed, a flat shadow outline replaces the raised edge and the text moves one pixel
    // right and down.
    if (m_pressed) {
        p.SetPen({gfx::SystemColor(gfx::COLOR_BTNSHADOW)});
        p.SetBrush(std::nullopt);
        p.Rectangle(face);
    } else {
        p.DrawEdge(face, gfx::Edge::Raised);
    }
    Rect textRect = face;
    if (m_pressed)
        textRect = textRect.Offset(1, 1);
    p.SetBkMode(gfx::BkMode::Transparent);
    bool enabled = desk.IsWindowEnabled(Handle());
    // Disabled text is drawn twice: a highlight copy one pixel lower right, then gray text on top.
    if (!enabled) {
        Rect shadow = textRect.Offset(1, 1);
        p.SetTextColor(gfx::SystemColor(gfx::COLOR_BTNHIGHLIGHT));
        p.DrawText(shadow, Text(), gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
    }
    p.SetTextColor(gfx::SystemColor(enabled ? gfx::COLOR_BTNTEXT : gfx::COLOR_GRAYTEXT));
    p.DrawText(textRect, Text(), gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
    if (desk.GetFocus() == Handle())
        p.FocusRect(face.Inflate(-4, -4));
}

LRESULT PushButton::WndProc(Message& msg)
{
    Desktop& desk = Desk();
    HWND self = Handle();
    switch (msg.message) {
    case WM_PAINT:
        Paint();
        return 0;
    // Reporting the background as erased leaves all filling to Paint, which covers the whole
    // client rectangle itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        desk.InvalidateRect(self, nullptr, false);
        return 0;
    // Taking capture makes the moves and the release reach this button even outside it; a double
    // click presses like a single one.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        desk.SetFocus(self);
        desk.SetCapture(self);
        m_tracking = true;
        m_pressed = true;
        desk.InvalidateRect(self, nullptr, false);
        return 0;
    case WM_MOUSEMOVE:
        // While tracking, the pressed look follows whether the pointer is inside the client area,
        // repainting only when that changes.
        if (m_tracking) {
            Rect client;
            desk.GetClientRect(self, client);
            bool inside = client.Contains(LParamToPoint(msg.lParam));
            if (inside != m_pressed) {
                m_pressed = inside;
                desk.InvalidateRect(self, nullptr, false);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        // A click fires only when the release happens inside the button. State and capture are
        // cleared before Click, so the dialog's command handler sees an idle button.
        if (m_tracking) {
            bool click = m_pressed;
            m_tracking = false;
            m_pressed = false;
            desk.ReleaseCapture();
            desk.InvalidateRect(self, nullptr, false);
            if (click)
                Click();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture to another window mid-press cancels without a click; a change that names
        // this button itself is ignored.
        if (m_tracking && static_cast<HWND>(msg.lParam) != self) {
            m_tracking = false;
            m_pressed = false;
            desk.InvalidateRect(self, nullptr, false);
        }
        return 0;
    // This is what DialogWindow::PressButton posts.
    case BM_CLICK:
        Click();
        return 0;
    case WM_KEYDOWN:
        if (msg.wParam == VK_SPACE) {
            Click();
            return 0;
        }
        // Navigation keys go to the dialog, which handles Return, Escape, Tab and the arrows; any
        // other key is swallowed here.
        if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE || msg.wParam == VK_TAB || msg.wParam == VK_LEFT
            || msg.wParam == VK_RIGHT || msg.wParam == VK_UP || msg.wParam == VK_DOWN)
            return desk.SendMessage(desk.GetParent(self), WM_KEYDOWN, msg.wParam, msg.lParam);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(msg);
        desk.InvalidateRect(self, nullptr, false);
        return r;
    }
    default:
        return DefWindowProc(msg);
    }
}

// ---- Static text ----

LRESULT StaticText::WndProc(Message& msg)
{
    switch (msg.message) {
    case WM_PAINT: {
        PaintContext pc(*this);
        gfx::Painter& p = pc.Painter();
        Rect client;
        Desk().GetClientRect(Handle(), client);
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(gfx::SystemColor(gfx::COLOR_BTNTEXT));
        p.DrawText(client, Text(), m_drawFlags);
        return 0;
    }
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(msg);
        // The text is painted transparently, so the old text must be erased before the new one is
        // drawn.
        Desk().InvalidateRect(Handle(), nullptr, true);
        return r;
    }
    case WM_NCHITTEST:
        // Mouse input passes through the label to whatever lies beneath it.
        return HTTRANSPARENT;
    default:
        return DefWindowProc(msg);
    }
}

// ---- Dialog window ----

HWND DialogWindow::AddButton(const std::string& text, int id, gfx::Rect r, bool isDefault)
{
    Desktop& desk = Desk();
    auto button = std::make_unique<PushButton>();
    button->SetDefault(isDefault);
    HWND h = desk.CreateWindowEx(std::move(button), 0, ButtonClassName, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left, r.top,
        r.Width(), r.Height(), Handle(), static_cast<uintptr_t>(id));
    // Only a created button is recorded: its ID for HasButton, its handle for the tab order and,
    // if default, its ID as m_defaultId, where a later default replaces an earlier one.
    if (h) {
        m_buttonIds.push_back(id);
        m_tabOrder.push_back(h);
        if (isDefault)
            m_defaultId = id;
    }
    return h;
}

HWND DialogWindow::AddText(const std::string& text, gfx::Rect r, uint32_t drawFlags, int id)
{
    // Static texts join neither the button list nor the tab order, so focus skips them.
    return Desk().CreateWindowEx(std::make_unique<StaticText>(drawFlags), 0, StaticClassName, text, WS_CHILD | WS_VISIBLE,
        r.left, r.top, r.Width(), r.Height(), Handle(), static_cast<uintptr_t>(id));
}

bool DialogWindow::HasButton(int id) const { return std::ranges::find(m_buttonIds, id) != m_buttonIds.end(); }

void DialogWindow::PressButton(int id)
{
    HWND button = Desk().GetDlgItem(Handle(), id);
    // With no control of that ID, the dialog ends at once with the ID as its result.
    if (!button) {
        EndDialog(id);
        return;
    }
    // The click is posted, not sent, so it runs on a later pass of the message loop;
    // m_pressPending stops the modal loop from answering again or pressing another button
    // meanwhile, and WM_COMMAND clears it.
    m_pressPending = true;
    Desk().PostMessage(button, BM_CLICK);
}

void DialogWindow::MoveFocus(int step)
{
    Desktop& desk = Desk();
    // Destroyed handles are dropped first, so the count and indexes below cover live windows only.
    std::erase_if(m_tabOrder, [&](HWND h) { return !desk.IsWindow(h); });
    if (m_tabOrder.empty())
        return;
    int count = static_cast<int>(m_tabOrder.size());
    HWND focus = desk.GetFocus();
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (m_tabOrder[i] == focus)
            current = i;
    // Each entry is tried at most once, skipping disabled or hidden ones. Adding count*n keeps the
    // sum non-negative: with count 3, current 0 and step -1, n=1 gives (0-1+3)%3 = 2. With focus
    // outside the order, current counts as 0, so a forward step first tries index 1.
    for (int n = 1; n <= count; ++n) {
        int next = ((current < 0 ? 0 : current) + step * n + count * n) % count;
        HWND h = m_tabOrder[next];
        if (desk.IsWindowEnabled(h) && desk.IsWindowVisible(h)) {
            desk.SetFocus(h);
            return;
        }
    }
}

// Zero when there is no default button; RunModalDialog then focuses the dialog itself.
HWND DialogWindow::InitialFocus() { return m_defaultId ? Desk().GetDlgItem(Handle(), m_defaultId) : 0; }

LRESULT DialogWindow::WndProc(Message& msg)
{
    Desktop& desk = Desk();
    switch (msg.message) {
    case WM_PAINT: {
        PaintContext pc(*this);
        Rect client;
        desk.GetClientRect(Handle(), client);
        PaintDialog(pc.Painter(), client);
        return 0;
    }
    case WM_COMMAND: {
        int id = LOWORD(msg.wParam);
        // A BN_CLICKED from a recorded button, or one with no control handle, counts as a button
        // press; every other notification goes to OnField with its ID and code.
        if (HIWORD(msg.wParam) == BN_CLICKED && (HasButton(id) || msg.lParam == 0)) {
            m_pressPending = false;
            OnButton(id);
        } else {
            OnField(id, HIWORD(msg.wParam));
        }
        return 0;
    }
    case WM_CLOSE:
        // The close box, like Escape, acts as the cancel button and is ignored when m_cancelId is
        // zero.
        if (m_cancelId)
            OnButton(m_cancelId);
        return 0;
    case WM_KEYDOWN:
        switch (msg.wParam) {
        case VK_RETURN: {
            // The focused push button, else the default one.
            HWND focus = desk.GetFocus();
            // The focused window counts only if it is a child of this dialog and one of its
            // buttons; an ID of zero, meaning no default, does nothing.
            int id = (focus && desk.GetParent(focus) == Handle() && HasButton(desk.GetDlgCtrlID(focus)))
                ? desk.GetDlgCtrlID(focus)
                : m_defaultId;
            if (id)
                OnButton(id);
            return 0;
        }
        case VK_ESCAPE:
            if (m_cancelId)
                OnButton(m_cancelId);
            return 0;
        case VK_TAB:
            // The high bit of the Shift state reverses the Tab direction.
            MoveFocus((desk.GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1);
            return 0;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(1);
            return 0;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(-1);
            return 0;
        default:
            return 0;
        }
    default:
        return DefWindowProc(msg);
    }
}

HWND CreateDialogWindow(Desktop& desktop, std::unique_ptr<DialogWindow> dialog, const std::string& caption, gfx::Size clientSize,
    HWND owner, uint32_t exStyle)
{
    RegisterDialogClasses(desktop);
    uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The window is first made with the client size as its outer size; the frame and caption
    // difference measured next is added back below.
    HWND h = desktop.CreateWindowEx(std::move(dialog), exStyle | WS_EX_DLGMODALFRAME, DialogClassName, caption, style, 0, 0,
        clientSize.width, clientSize.height, owner);
    if (!h)
        return 0;
    // Grow the window by its frame and caption so that the client area gets the size asked for.
    Rect window = desktop.WindowRect(h);
    Rect client;
    desktop.GetClientRect(h, client);
    int width = clientSize.width + (window.Width() - client.Width());
    int height = clientSize.height + (window.Height() - client.Height());

    // The dialog centres on the owner's top-level window when that is visible and not minimised,
    // else on the screen less the taskbar. In an area of 640 by 450 with no owner, a 300 by 200
    // window lands at x 170, y 125.
    Rect area {0, 0, ScreenWidth, ScreenHeight - (desktop.ShowTaskbar() ? TaskbarHeight : 0)};
    Rect around = area;
    HWND ownerTop = owner ? desktop.GetTopLevel(owner) : 0;
    if (ownerTop && desktop.IsWindowVisible(ownerTop) && !desktop.IsIconic(ownerTop))
        around = desktop.WindowRect(ownerTop);
    int x = around.left + (around.Width() - width) / 2;
    int y = around.top + (around.Height() - height) / 2;
    // The max keeps the clamp's upper bound at or above its lower one, so a window larger than the
    // area is put at the area's top-left corner.
    x = std::clamp(x, area.left, std::max(area.left, area.right - width));
    y = std::clamp(y, area.top, std::max(area.top, area.bottom - height));
    desktop.SetWindowPos(h, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return h;
}

std::vector<HWND> WindowsToDisable(Desktop& desktop, HWND owner, bool allOfThread)
{
    std::vector<HWND> windows;
    // With an owner only its top-level window is disabled; without one and with allOfThread, each
    // visible, enabled window enumerated for the current thread is; otherwise nothing.
    if (HWND top = owner ? desktop.GetTopLevel(owner) : 0) {
        windows.push_back(top);
    } else if (allOfThread) {
        desktop.EnumThreadWindows(desktop.GetCurrentThreadId(), [&](HWND h) {
            if (desktop.IsWindowVisible(h) && desktop.IsWindowEnabled(h))
                windows.push_back(h);
            return true;
        });
    }
    return windows;
}

int RunModalDialog(Desktop& desktop, HWND dialog, const std::vector<HWND>& disable, const ModalAnswering& answering)
{
    DialogWindow* d = desktop.GetWindowAs<DialogWindow>(dialog);
    if (!d)
        return 0;
    std::vector<HWND> disabled;
    // Only windows whose EnableWindow call returns false are recorded, so a window already
    // disabled is not re-enabled afterwards.
    for (HWND h : disable)
        if (h != dialog && !desktop.EnableWindow(h, false))
            disabled.push_back(h);

    desktop.ShowWindow(dialog, SW_SHOW);
    HWND focus = d->InitialFocus();
    desktop.SetFocus(focus ? focus : dialog);

    Shell& shell = Shell::Of(desktop);
    // The loop ends once the dialog is gone or has a result. With no press pending, a queued
    // answer is tried first and, if taken, the loop keeps running so it can act. The unanswered
    // button is pressed only when no script remains, the shell's policy is TakeDefault and the
    // queue holds no message.
    auto done = [&] {
        DialogWindow* w = desktop.GetWindowAs<DialogWindow>(dialog);
        if (!w || w->Result())
            return true;
        if (!w->PressPending()) {
            if (answering.takeAnswer && answering.takeAnswer(*w))
                return false;
            // Scripted actions still to come, or input they left in the queue, may answer; with
            // neither left nobody will.
            Message pending;
            if (!desktop.HasPendingScript() && shell.GetWhenUnanswered() == WhenUnanswered::TakeDefault
                && !desktop.PeekMessage(pending, 0, 0, 0, PM_NOREMOVE))
                w->PressButton(answering.unanswered(*w));
        }
        return false;
    };
    desktop.RunModalLoop(desktop.GetCurrentThreadId(), done);

    int result = 0;
    // After the loop: the stored result if any, else the unanswered choice, else the default ID
    // when a press was still pending; 0 if the dialog is already gone.
    if (DialogWindow* w = desktop.GetWindowAs<DialogWindow>(dialog)) {
        if (w->Result())
            result = *w->Result();
        else if (!w->PressPending())
            result = answering.unanswered(*w); // the loop could not go on: a stall or WM_QUIT
        else
            result = w->DefaultId();
    }
    // Enable the owner before the dialog goes, so that activation returns to it.
    for (HWND h : disabled)
        desktop.EnableWindow(h, true);
    if (desktop.IsWindow(dialog))
        desktop.DestroyWindow(dialog);
    return result;
}

// Draws a field that looks like an edit box: window colour, sunken edge, and one vertically
// centred line inset 4 pixels across and 2 down, with DT_NOPREFIX keeping "&" literal.
void DrawField(gfx::Painter& p, gfx::Rect r, const std::string& text)
{
    p.FillRect(r, gfx::SystemColor(gfx::COLOR_WINDOW));
    p.DrawEdge(r, gfx::Edge::Sunken);
    Rect inner = r.Inflate(-4, -2);
    p.SetBkMode(gfx::BkMode::Transparent);
    p.SetTextColor(gfx::SystemColor(gfx::COLOR_WINDOWTEXT));
    p.DrawText(inner, text, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
}

} // namespace shell
