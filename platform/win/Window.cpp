// The window's dispatch point and the system's default window procedure: the Windows 95 frame,
// hit-testing, system commands, and moving and sizing with the mouse.
#include "platform/win/Window.h"

#include "platform/gfx/OutlineText.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win {

// Provides the string helpers for names and menu labels, the window's message entry point and the
// default behaviour every window falls back on. Dispatch gives a CBT hook the chance to veto
// system commands and subclassers the chance to take a message before the window procedure runs.
// DefWindowProc routes non-client messages to hit-testing, frame painting and system commands.
// Mouse presses on the frame turn into WM_SYSCOMMAND messages, and those run modal loops that pump
// the desktop's queue until the button is released. CaptionOf's layout is shared by hit-testing
// and painting, so both agree on where the caption buttons are. A static text class that only
// overrides painting closes the file.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    // Each byte goes through unsigned char before tolower so bytes above 127 are valid arguments;
    // "abc" sorts before "ABD" because 'c' < 'd' once both are lowered.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Different lengths fail at once, then bytes are compared lowered, so "Ok" equals "OK" and "Ok"
// never equals "Okay".
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Text after the first tab (the accelerator column) is dropped, a single '&' vanishes and "&&"
// becomes one '&'; "&Save\tCtrl+S" gives "Save" and "A&&B" gives "A&B", while a trailing lone '&'
// is dropped.
std::string StripMnemonic(std::string_view text)
{
    std::string out;
    size_t tab = text.find('\t');
    if (tab != std::string_view::npos)
        text = text.substr(0, tab);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // The doubled ampersand writes one '&' and skips its partner, so the partner is not
            // read as a new mnemonic marker.
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

namespace {

// Pieces a window lacks stay as empty rectangles, and callers test IsEmpty rather than the style
// bits; tool marks WS_EX_TOOLWINDOW.
struct CaptionLayout {
    Rect caption; // window coordinates
    Rect sysIcon;
    Rect close;
    Rect maximize;
    Rect minimize;
    bool tool = false;
};

} // namespace

// The order matters: the CBT hook sees system commands first, subclassers next, and only then are
// destroyed windows and disabled input filtered before WndProc runs.
LRESULT Window::Dispatch(Message& msg)
{
    Desktop& d = *m_desktop;
    if (msg.message == WM_SYSCOMMAND && !d.m_hooks.empty()) {
        HookEvent e;
        e.kind = WH_CBT;
        e.code = HCBT_SYSCOMMAND;
        e.hwnd = m_hwnd;
        e.message = msg.message;
        e.wParam = msg.wParam;
        e.lParam = msg.lParam;
        e.pt = msg.pt;
        // A true result means a hook rejected the command, so the window never sees it.
        if (d.RunHooks(WH_CBT, m_thread, e))
            return 0;
    }
    LRESULT result = 0;
    // A true result means a subclasser handled the message and wrote its answer into result.
    if (!m_subclassers.empty() && d.RunSubclassers(*this, msg, result))
        return result;
    if (m_destroyed)
        return 0;
    // A disabled window still receives non-input messages such as painting and sizing.
    if ((m_style & WS_DISABLED) && IsInputMessage(msg.message))
        return 0;
    return WndProc(msg);
}

// The caption's pieces in window coordinates: the caption bar, the system-menu icon and the
// three buttons at its right end.
static CaptionLayout CaptionOf(const Desktop& d, const Window& w, const Rect& windowRect, const Rect& insetsWithoutMenu)
{
    (void)insetsWithoutMenu;
    CaptionLayout l;
    l.tool = w.ExStyle() & WS_EX_TOOLWINDOW;
    // The border width is picked with thick frame first, then dialog frame, then a one-pixel
    // border; OnNcHitTest and OnNcPaint repeat this choice and must stay in step with it.
    int border = 0;
    if (w.Style() & WS_THICKFRAME)
        border = d.GetSystemMetrics(SM_CXFRAME);
    else if ((w.Style() & WS_DLGFRAME) || (w.ExStyle() & WS_EX_DLGMODALFRAME))
        border = d.GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.Style() & WS_BORDER)
        border = 1;
    // Every bit of the WS_CAPTION mask must be set; otherwise all the rectangles stay empty.
    if ((w.Style() & WS_CAPTION) != WS_CAPTION)
        return l;
    int height = l.tool ? d.GetSystemMetrics(SM_CYSMCAPTION) : d.GetSystemMetrics(SM_CYCAPTION);
    // Worked example: border 4, caption height 18, width 200 give caption {4,4,196,21}, buttons 14
    // high and 16 wide, close {178,6,194,20}, maximize {160,6,176,20} and minimize {144,6,160,20}.
    l.caption = {border, border, windowRect.Width() - border, border + height - 1};
    int buttonH = height - 4;
    int buttonW = l.tool ? buttonH : buttonH + 2;
    int right = l.caption.right - 2;
    if (w.Style() & WS_SYSMENU) {
        l.close = {right - buttonW, l.caption.top + 2, right, l.caption.top + 2 + buttonH};
        right = l.close.left - 2;
        // Minimize and maximize come as an adjacent pair whenever either box style is set, and
        // tool windows only ever get the close button.
        if (!l.tool && (w.Style() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
            l.maximize = {right - buttonW, l.close.top, right, l.close.bottom};
            l.minimize = {l.maximize.left - buttonW, l.close.top, l.maximize.left, l.close.bottom};
        }
        // The icon square is 16 by 16, one pixel in from the caption's top-left corner.
        if (!l.tool)
            l.sysIcon = {l.caption.left + 1, l.caption.top + 1, l.caption.left + 17, l.caption.top + 17};
    }
    return l;
}

// Tests run outside, minimized, client, frame edge, caption, menu bar, and anything left over is
// HTBORDER; a minimized window answers HTCAPTION everywhere so the whole icon drags.
LRESULT Window::OnNcHitTest(Point screen)
{
    Desktop& d = *m_desktop;
    Rect wr = d.ScreenRectOf(*this);
    if (!wr.Contains(screen))
        return HTNOWHERE;
    int x = screen.x - wr.left;
    int y = screen.y - wr.top;
    int width = wr.Width();
    int height = wr.Height();
    if (m_style & WS_MINIMIZE)
        return HTCAPTION;
    Rect client = d.ClientRectInWindow(*this);
    if (client.Contains({x, y}))
        return HTCLIENT;
    Rect insets = d.NonClientInsets(*this);
    int border = 0;
    if (m_style & WS_THICKFRAME)
        border = d.GetSystemMetrics(SM_CXFRAME);
    else if ((m_style & WS_DLGFRAME) || (m_exStyle & WS_EX_DLGMODALFRAME))
        border = d.GetSystemMetrics(SM_CXDLGFRAME);
    else if (m_style & WS_BORDER)
        border = 1;
    // Worked example: border 4 with SM_CXSIZE 18 gives corner 22, so x=10, y=2 lies on the top
    // edge with left true and yields HTTOPLEFT; the corner zones run along the sides for easier
    // diagonal sizing.
    bool onEdge = x < border || y < border || x >= width - border || y >= height - border;
    if (onEdge) {
        // Frames that cannot be sized, and maximized windows, report plain border, so
        // OnNcButtonDown never starts a size loop for them.
        if (!(m_style & WS_THICKFRAME) || (m_style & WS_MAXIMIZE))
            return HTBORDER;
        int corner = d.GetSystemMetrics(SM_CXSIZE) + border;
        bool left = x < corner;
        bool right = x >= width - corner;
        bool top = y < corner;
        bool bottom = y >= height - corner;
        if (y < border)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (y >= height - border)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (x < border)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    CaptionLayout l = CaptionOf(d, *this, wr, insets);
    // The bound includes the face-coloured row under the caption that OnNcPaint draws, so that row
    // also drags the window.
    if (!l.caption.IsEmpty() && y < l.caption.bottom + 1) {
        if (l.close.Contains({x, y}))
            return HTCLOSE;
        if (l.maximize.Contains({x, y}))
            return HTMAXBUTTON;
        if (l.minimize.Contains({x, y}))
            return HTMINBUTTON;
        if (l.sysIcon.Contains({x, y}))
            return HTSYSMENU;
        return HTCAPTION;
    }
    // The menu bar fills the gap between the caption and the client top, except for the two-pixel
    // client edge counted in insets.top.
    if (!(m_style & WS_CHILD) && m_menu && y < insets.top - ((m_exStyle & WS_EX_CLIENTEDGE) ? 2 : 0))
        return HTMENU;
    return HTBORDER;
}

namespace {

// Kind 0 draws close, 1 draws maximize or restore, and any other value draws minimize, each glyph
// centred on the rectangle's midpoint.
void DrawCaptionButton(gfx::Painter& p, Rect r, int kind, bool maximized)
{
    using namespace gfx;
    p.FillRect(r, SystemColor(COLOR_BTNFACE));
    p.DrawEdge(r, Edge::Raised);
    p.SetPen(Pen {SystemColor(COLOR_BTNTEXT), 1, PenStyle::Solid});
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    switch (kind) {
    case 0: // close: a bold cross
        // Seven pairs of 2-by-1 blocks along both diagonals form a two-pixel-wide cross.
        for (int i = -3; i <= 3; ++i) {
            p.FillRect(Rect::FromSize(cx + i - 1, cy + i - 1, 2, 1), SystemColor(COLOR_BTNTEXT));
            p.FillRect(Rect::FromSize(cx - i - 1, cy + i - 1, 2, 1), SystemColor(COLOR_BTNTEXT));
        }
        break;
    case 1: // maximise or restore
        // The restore glyph draws the back box, blanks the front box's area with face colour to
        // hide the overlap, then draws the front box with its thick top bar.
        if (maximized) {
            p.FillRect(Rect::FromSize(cx - 2, cy - 4, 6, 2), SystemColor(COLOR_BTNTEXT));
            p.SetBrush(std::nullopt);
            p.Rectangle(Rect::FromSize(cx - 2, cy - 4, 6, 5));
            p.FillRect(Rect::FromSize(cx - 4, cy - 1, 6, 5), SystemColor(COLOR_BTNFACE));
            p.FillRect(Rect::FromSize(cx - 4, cy - 1, 6, 2), SystemColor(COLOR_BTNTEXT));
            p.Rectangle(Rect::FromSize(cx - 4, cy - 1, 6, 5));
        } else {
            p.SetBrush(std::nullopt);
            p.Rectangle(Rect::FromSize(cx - 4, cy - 4, 9, 8));
            p.FillRect(Rect::FromSize(cx - 4, cy - 4, 9, 2), SystemColor(COLOR_BTNTEXT));
        }
        break;
    default: // minimise: a bar at the bottom
        p.FillRect(Rect::FromSize(cx - 4, cy + 2, 6, 2), SystemColor(COLOR_BTNTEXT));
        break;
    }
}

void DrawWindowIcon(gfx::Painter& p, Rect r)
{
    using namespace gfx;
    // The icon shrinks by one pixel on the sides and two on top and bottom, then gets a white
    // body, a black outline and a navy title strip three pixels tall.
    Rect icon = r.Inflate(-1, -2);
    p.FillRect(icon, RGB(255, 255, 255));
    p.SetPen(Pen {RGB(0, 0, 0), 1, PenStyle::Solid});
    p.SetBrush(std::nullopt);
    p.Rectangle(icon);
    p.FillRect({icon.left + 1, icon.top + 1, icon.right - 1, icon.top + 4}, RGB(0, 0, 128));
}

} // namespace

void Window::OnNcPaint()
{
    using namespace gfx;
    Desktop& d = *m_desktop;
    // The surface must exist before a painter can be bound to it; all drawing here uses window
    // coordinates.
    d.EnsureSurface(*this);
    Painter p(*m_surface);
    Rect r {0, 0, m_rect.Width(), m_rect.Height()};
    Rect client = d.ClientRectInWindow(*this);
    Color face = SystemColor(COLOR_BTNFACE);
    if (m_style & WS_MINIMIZE) {
        p.FillRect(r, face);
        p.DrawEdge(r, Edge::Raised);
        return;
    }
    // Dialog-modal windows count as framed even without a frame style bit, and get the dialog
    // frame width.
    bool framed = (m_style & (WS_THICKFRAME | WS_DLGFRAME)) || (m_exStyle & WS_EX_DLGMODALFRAME);
    int border = 0;
    if (m_style & WS_THICKFRAME)
        border = d.GetSystemMetrics(SM_CXFRAME);
    else if (framed)
        border = d.GetSystemMetrics(SM_CXDLGFRAME);
    else if (m_style & WS_BORDER)
        border = 1;
    if (framed) {
        // The frame is face colour between the caption and the raised outer edges.
        p.FillRect({0, 0, r.right, border + 1}, face);
        p.FillRect({0, 0, border + 1, r.bottom}, face);
        p.FillRect({r.right - border - 1, 0, r.right, r.bottom}, face);
        p.FillRect({0, r.bottom - border - 1, r.right, r.bottom}, face);
        p.DrawEdge(r, Edge::Raised);
    } else if (border == 1) {
        p.SetPen(Pen {SystemColor(COLOR_WINDOWFRAME), 1, PenStyle::Solid});
        p.SetBrush(std::nullopt);
        p.Rectangle(r);
    }
    CaptionLayout l = CaptionOf(d, *this, m_rect, {});
    if (!l.caption.IsEmpty()) {
        // A top-level window is active when its top-level ancestor is the active window; a
        // captioned child counts as active when it or one of its descendants has focus.
        bool active = d.m_active == d.GetTopLevel(m_hwnd) && !(m_style & WS_CHILD);
        if (m_style & WS_CHILD)
            active = d.m_focus && (d.m_focus == m_hwnd || d.IsChild(m_hwnd, d.m_focus));
        p.FillRect(l.caption, SystemColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        // The row directly under the caption is painted face colour and belongs to the caption for
        // hit-testing.
        p.FillRect({l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1}, face);
        int textLeft = l.caption.left + 3;
        if (!l.sysIcon.IsEmpty()) {
            DrawWindowIcon(p, l.sysIcon);
            textLeft = l.sysIcon.right + 3;
        }
        int textRight = l.caption.right - 2;
        // Caption text stops two pixels before the leftmost button so it never runs under the
        // buttons.
        if (!l.minimize.IsEmpty())
            textRight = l.minimize.left - 2;
        else if (!l.close.IsEmpty())
            textRight = l.close.left - 2;
        FontSpec font;
        font.bold = true;
        p.SetFont(font);
        p.SetBkMode(BkMode::Transparent);
        p.SetTextColor(SystemColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        Rect textRect {textLeft, l.caption.top, textRight, l.caption.bottom};
        // A caption of a form from another code page comes decoded, and needs the outline fonts.
        if (!textRect.IsEmpty() && gfx::IsUtf8Text(m_text))
            gfx::DrawOutlineText(p, textRect, m_text, gfx::Utf8Charset, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                SystemColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        else if (!textRect.IsEmpty())
            p.DrawText(textRect, m_text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (!l.close.IsEmpty())
            DrawCaptionButton(p, l.close, 0, false);
        if (!l.maximize.IsEmpty())
            DrawCaptionButton(p, l.maximize, 1, m_style & WS_MAXIMIZE);
        if (!l.minimize.IsEmpty())
            DrawCaptionButton(p, l.minimize, 2, false);
    }
    if (!(m_style & WS_CHILD) && m_menu) {
        // The menu bar sits under the caption, or at the border when there is no caption; child
        // windows never draw one.
        int top = l.caption.IsEmpty() ? border : l.caption.bottom + 1;
        Rect bar {border, top, r.right - border, top + d.MenuBarHeight(*this)};
        d.DrawMenuBarInto(p, *this, bar);
    }
    // Client edges are drawn just outside the client rectangle: two pixels sunken or a one-pixel
    // static edge.
    if (m_exStyle & WS_EX_CLIENTEDGE)
        p.DrawEdge(client.Inflate(2, 2), Edge::Sunken);
    else if (m_exStyle & WS_EX_STATICEDGE)
        p.DrawEdge(client.Inflate(1, 1), Edge::SunkenOuter);
}

LRESULT Window::OnSysCommand(Message& msg)
{
    Desktop& d = *m_desktop;
    // The low four bits are masked off before matching, because SC_SIZE carries the grabbed edge
    // in them.
    UINT command = static_cast<UINT>(msg.wParam) & 0xFFF0;
    switch (command) {
    case SC_CLOSE:
        // Classes with CS_NOCLOSE ignore SC_CLOSE, so no WM_CLOSE is sent.
        if (!(m_class && (m_class->style & CS_NOCLOSE)))
            d.SendMessage(m_hwnd, WM_CLOSE);
        break;
    case SC_MINIMIZE:
        d.ShowWindow(m_hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        d.ShowWindow(m_hwnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        d.ShowWindow(m_hwnd, SW_RESTORE);
        break;
    case SC_MOVE:
        RunMoveSizeLoop(HTCAPTION);
        break;
    case SC_SIZE: {
        // Edges 1 to 8 map to hit codes starting at HTLEFT, mirroring how OnNcButtonDown encodes
        // hit - HTLEFT + 1; any other value sizes from the bottom-right corner.
        int edge = static_cast<int>(msg.wParam & 0xF);
        RunMoveSizeLoop(edge >= 1 && edge <= 8 ? HTLEFT + edge - 1 : HTBOTTOMRIGHT);
        break;
    }
    case SC_KEYMENU:
        // The low byte of lParam is the mnemonic character, 0 when F10 or a lone Alt sent it; a
        // false return beeps.
        if (!TrackMenuBar(d, m_hwnd, static_cast<char>(msg.lParam)))
            d.MessageBeep(0);
        break;
    default:
        break;
    }
    return 0;
}

// Runs a modal loop with the mouse captured: the window follows the cursor until the button is
// released, Escape is pressed, a quit arrives or the window is destroyed. Maximized and minimized
// windows return at once.
void Window::RunMoveSizeLoop(int hit)
{
    Desktop& d = *m_desktop;
    HWND hwnd = m_hwnd;
    if (m_style & (WS_MAXIMIZE | WS_MINIMIZE))
        return;
    Rect start = m_rect;
    Point anchor = d.m_cursor;
    MINMAXINFO limits = d.GetMinMaxInfo(*this);
    d.SetCapture(hwnd);
    d.EnterModal(m_thread);
    d.SendMessage(hwnd, WM_ENTERSIZEMOVE);
    for (;;) {
        Message m;
        int got = d.GetMessage(m);
        if (got <= 0) {
            // A zero result means WM_QUIT was taken from the queue, so it is posted again for the
            // outer message loop to see.
            if (got == 0)
                d.PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        // Messages dispatched inside the loop may destroy the window, so the saved handle is
        // checked on every pass.
        if (!d.IsWindow(hwnd))
            break;
        if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
            // Deltas are taken from the starting anchor rather than from the last move, so Escape
            // can return exactly to start.
            int dx = m.pt.x - anchor.x;
            int dy = m.pt.y - anchor.y;
            Rect r = start;
            if (hit == HTCAPTION) {
                r = start.Offset(dx, dy);
            } else {
                // The moving edge is clamped while the opposite edge stays fixed; with start.right
                // 300, min width 100 and max width 800, left stays within [-500, 200].
                if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
                    r.left = std::clamp(start.left + dx, start.right - limits.ptMaxTrackSize.x, start.right - limits.ptMinTrackSize.x);
                if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
                    r.right = std::clamp(start.right + dx, start.left + limits.ptMinTrackSize.x, start.left + limits.ptMaxTrackSize.x);
                if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
                    r.top = std::clamp(start.top + dy, start.bottom - limits.ptMaxTrackSize.y, start.bottom - limits.ptMinTrackSize.y);
                if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
                    r.bottom = std::clamp(start.bottom + dy, start.top + limits.ptMinTrackSize.y, start.top + limits.ptMaxTrackSize.y);
            }
            d.SetWindowPos(hwnd, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        // Releasing the button ends the loop, other mouse input is swallowed, and everything else
        // is dispatched so the application keeps painting.
        if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP)
            break;
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            d.SetWindowPos(hwnd, 0, start.left, start.top, start.Width(), start.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        if (IsMouseMessage(m.message))
            continue;
        d.TranslateMessage(m);
        d.DispatchMessage(m);
    }
    // Capture is released only if it still belongs to this window, since a dispatched message may
    // have moved it.
    if (d.m_capture == hwnd)
        d.ReleaseCapture();
    d.LeaveModal(m_thread);
    if (d.IsWindow(hwnd))
        d.SendMessage(hwnd, WM_EXITSIZEMOVE);
}

// wParam holds the hit code that WM_NCHITTEST produced for the press, and each region is turned
// into a system command or a menu.
void Window::OnNcButtonDown(Message& msg)
{
    Desktop& d = *m_desktop;
    HWND hwnd = m_hwnd;
    int hit = static_cast<int>(msg.wParam);
    switch (hit) {
    case HTCAPTION:
        // A maximized window cannot be dragged by its caption.
        if (!(m_style & WS_MAXIMIZE))
            d.SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, msg.lParam);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        if (m_style & WS_THICKFRAME)
            d.SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + 1), msg.lParam);
        break;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON: {
        // The button acts when the mouse is released over it.
        d.SetCapture(hwnd);
        Point released = d.m_cursor;
        for (;;) {
            Message m;
            if (d.GetMessage(m) <= 0)
                break;
            if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) {
                released = m.pt;
                break;
            }
            if (IsMouseMessage(m.message))
                continue;
            d.TranslateMessage(m);
            d.DispatchMessage(m);
        }
        if (d.m_capture == hwnd)
            d.ReleaseCapture();
        if (!d.IsWindow(hwnd) || OnNcHitTest(released) != hit)
            break;
        // The maximize button restores a maximized window and maximizes any other window.
        UINT command = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : (m_style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
        d.SendMessage(hwnd, WM_SYSCOMMAND, command, PointToLParam(released));
        break;
    }
    case HTSYSMENU: {
        Rect wr = d.ScreenRectOf(*this);
        HMENU sys = d.GetSystemMenu(hwnd, false);
        d.UpdateSystemMenuStates(hwnd, sys);
        // The system menu opens at a fixed offset of 4, 22 from the window's screen top-left
        // corner.
        d.TrackPopupInternal(sys, 0, wr.left + 4, wr.top + 22, hwnd, 0, true);
        break;
    }
    case HTMENU: {
        // Bar item rectangles are in window coordinates and are shifted to the screen to match the
        // point in lParam; WM_INITMENU is sent before either a popup or a command.
        std::vector<Rect> items = d.MenuBarItemRects(*this);
        Rect wr = d.ScreenRectOf(*this);
        Point p = LParamToPoint(msg.lParam);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].Offset(wr.left, wr.top).Contains(p))
                continue;
            HMENU sub = d.GetSubMenu(m_menu, static_cast<int>(i));
            d.SendMessage(hwnd, WM_INITMENU, m_menu);
            if (sub) {
                d.TrackPopupInternal(sub, 0, wr.left + items[i].left, wr.top + items[i].bottom, hwnd, static_cast<int>(i), false);
            } else {
                UINT id = d.GetMenuItemID(m_menu, static_cast<int>(i));
                // An ID of 0xFFFFFFFF means the item has none; grayed or disabled items post
                // nothing.
                if (id != 0xFFFFFFFFu && !(d.GetMenuState(m_menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
                    d.PostMessage(hwnd, WM_COMMAND, id, 0);
            }
            break;
        }
        break;
    }
    default:
        break;
    }
}

LRESULT Window::DefWindowProc(Message& msg)
{
    Desktop& d = *m_desktop;
    switch (msg.message) {
    case WM_NCCREATE:
        // A nonzero answer lets window creation continue.
        return 1;
    case WM_NCHITTEST:
        return OnNcHitTest(LParamToPoint(msg.lParam));
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_NCACTIVATE:
        // The frame is marked for a later repaint instead of being drawn here.
        m_ncDirty = true;
        d.m_paintPending = true;
        return 1;
    case WM_PAINT: {
        // With nothing to draw, opening and closing a PaintContext is the whole default.
        PaintContext pc(*this);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Without a class background the result is 0, meaning the background was not erased;
        // wParam may carry a DC, and a missing or invalid one is replaced by the window's own DC.
        if (!m_class || !m_class->background)
            return 0;
        DC* dc = reinterpret_cast<DC*>(msg.wParam);
        if (dc && dc->IsValid()) {
            dc->Painter().FillRect(dc->Bounds(), *m_class->background);
        } else {
            DC own = d.GetDC(m_hwnd);
            own.Painter().FillRect(own.Bounds(), *m_class->background);
        }
        return 1;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(msg.lParam);
        // A null pointer is stored as empty text.
        m_text = text ? text : "";
        m_ncDirty = true;
        d.m_paintPending = true;
        if (!m_parent)
            d.MarkScreenDirty({0, ScreenHeight - TaskbarHeight, ScreenWidth, ScreenHeight});
        return 1;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(msg.lParam);
        // wParam is the buffer size including the terminator; size 4 with text "Hello" copies
        // "Hel" and returns 3, and size 0 writes nothing.
        if (!buffer || msg.wParam == 0)
            return 0;
        size_t n = std::min(m_text.size(), static_cast<size_t>(msg.wParam) - 1);
        std::memcpy(buffer, m_text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_CLOSE:
        d.DestroyWindow(m_hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return OnSysCommand(msg);
    case WM_NCLBUTTONDOWN:
        OnNcButtonDown(msg);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // Double-clicking the caption toggles maximize when the window has a maximize box;
        // double-clicking the system icon closes the window.
        if (msg.wParam == HTCAPTION && (m_style & WS_MAXIMIZEBOX))
            d.SendMessage(m_hwnd, WM_SYSCOMMAND, (m_style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, msg.lParam);
        else if (msg.wParam == HTSYSMENU)
            d.SendMessage(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, msg.lParam);
        return 0;
    case WM_RBUTTONUP: {
        Point p = LParamToPoint(msg.lParam);
        // Client coordinates are turned into screen coordinates for WM_CONTEXTMENU, and unhandled
        // context menus of child windows climb to the parent.
        d.ClientToScreen(m_hwnd, p);
        d.SendMessage(m_hwnd, WM_CONTEXTMENU, m_hwnd, PointToLParam(p));
        return 0;
    }
    case WM_NCRBUTTONUP:
        if (msg.wParam == HTCAPTION || msg.wParam == HTSYSMENU)
            d.SendMessage(m_hwnd, WM_CONTEXTMENU, m_hwnd, msg.lParam);
        return 0;
    case WM_CONTEXTMENU:
        if ((m_style & WS_CHILD) && m_parent)
            return d.SendMessage(m_parent, WM_CONTEXTMENU, msg.wParam, msg.lParam);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(msg.lParam);
        // Only top-level windows that have a frame or caption and are neither minimized nor
        // maximized are clamped; std::max keeps clamp's upper bound from falling below the lower
        // one.
        if (pos && !(pos->flags & SWP_NOSIZE) && !(m_style & (WS_MINIMIZE | WS_MAXIMIZE)) && !(m_style & WS_CHILD)
            && (m_style & (WS_THICKFRAME | WS_CAPTION))) {
            MINMAXINFO info = d.GetMinMaxInfo(*this);
            pos->cx = std::clamp(pos->cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
            pos->cy = std::clamp(pos->cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(msg.lParam);
        if (!pos)
            return 0;
        HWND hwnd = m_hwnd;
        if (!(pos->flags & SWP_NOMOVE)) {
            Rect c = d.ClientRectInWindow(*this);
            // WM_MOVE reports the client area's top-left, which is the window position plus the
            // client offset.
            d.SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(m_rect.left + c.left, m_rect.top + c.top));
        }
        // The WM_MOVE handler may destroy the window, so it is checked again before WM_SIZE.
        if (d.IsWindow(hwnd) && (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED))) {
            Rect c = d.ClientRectInWindow(*this);
            WPARAM kind = (m_style & WS_MINIMIZE) ? SIZE_MINIMIZED : (m_style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            d.SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(c.Width(), c.Height()));
        }
        return 0;
    }
    case WM_ACTIVATE:
        // Focus moves to the window on activation with a zero high word, unless focus is already
        // on it or inside it.
        if (LOWORD(msg.wParam) != WA_INACTIVE && HIWORD(msg.wParam) == 0)
            if (!d.m_focus || (d.m_focus != m_hwnd && !d.IsChild(m_hwnd, d.m_focus)))
                d.ChangeFocus(m_hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // Returning 1 asks for activation on click.
        return 1;
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam is set when Alt is held, so Alt+F4 closes the top-level window and F10
        // opens its menu bar.
        if (msg.wParam == VK_F4 && (msg.lParam & (1 << 29)))
            d.SendMessage(d.GetTopLevel(m_hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (msg.wParam == VK_F10)
            d.PostMessage(d.GetTopLevel(m_hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSKEYUP:
        // Alt pressed and released alone marks the menu bar.
        if (msg.wParam == VK_MENU)
            d.PostMessage(d.GetTopLevel(m_hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSCHAR:
        // Control characters below space are ignored; others are lowered and become the mnemonic
        // for the menu bar.
        if (msg.wParam >= ' ')
            d.PostMessage(d.GetTopLevel(m_hwnd), WM_SYSCOMMAND, SC_KEYMENU,
                static_cast<LPARAM>(std::tolower(static_cast<unsigned char>(msg.wParam))));
        return 0;
    case WM_CANCELMODE:
        // Cancel mode drops the mouse capture only if this window holds it.
        if (d.m_capture == m_hwnd)
            d.ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}

// ---- The static text class ----

namespace {

// Paints its text word-wrapped on a transparent background and leaves every other message to the
// default procedure.
class StaticWindow : public Window {
protected:
    LRESULT WndProc(Message& msg) override
    {
        if (msg.message != WM_PAINT)
            return DefWindowProc(msg);
        PaintContext pc(*this);
        Rect r = pc.Dc().Bounds();
        gfx::Painter& p = pc.Painter();
        p.SetBkMode(gfx::BkMode::Transparent);
        p.DrawText(r, Text(), gfx::DT_LEFT | gfx::DT_WORDBREAK);
        return 0;
    }
};

} // namespace

std::unique_ptr<Window> MakeStaticWindow() { return std::make_unique<StaticWindow>(); }

} // namespace win
