// Painting: invalid areas, WM_PAINT and WM_NCPAINT, device contexts, and the composition of the
// windows' pictures onto the screen in z-order.
#include "platform/win/Paint.h"

#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

namespace win {

namespace {

// An empty rectangle takes no part in a union, so the result is the other one unchanged.
Rect Union(Rect a, Rect b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A 1×1 off-screen bitmap, used as a target for drawing that must not show anywhere.
std::shared_ptr<gfx::Bitmap> Scratch() { return std::make_shared<gfx::Bitmap>(1, 1); }

// The product is taken in 64 bits, so the area of a large rectangle cannot overflow int.
int64_t Area(Rect r) { return r.IsEmpty() ? 0 : static_cast<int64_t>(r.Width()) * r.Height(); }

// The comparisons include the edges, so rectangles that only share a border count as touching. For
// example, one with right 10 touches one with left 10.
bool Touch(Rect a, Rect b) { return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom; }

// The screen's dirty areas are kept as a few rectangles, not as one that grows to take in a
// tooltip in one corner and the clock in the other: the composition paints, and a host showing
// the screen copies, only what changed.
constexpr size_t MaxDirtyRects = 8;

void AddDirty(std::vector<Rect>& list, Rect r)
{
    if (r.IsEmpty())
        return;
    // Rectangles that touch are joined where their union covers no more than the two do.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < list.size(); ++i) {
            // If the new rectangle already lies inside one in the list, the list does not change.
            Rect u = Union(list[i], r);
            if (u == list[i])
                return;
            // For example, {0,0,10,10} and {10,0,20,10} touch, and their union {0,0,20,10} has
            // area 200, which is no more than 100+100, so they are joined. The scan starts over
            // because the larger rectangle may now join an earlier one.
            if (u == r || (Touch(list[i], r) && Area(u) <= Area(list[i]) + Area(r))) {
                r = u;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    list.push_back(r);
    // Past a handful, the two whose union wastes the least become one.
    while (list.size() > MaxDirtyRects) {
        size_t bestI = 0;
        size_t bestJ = 1;
        int64_t bestWaste = INT64_MAX;
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                // Waste is the area of the union not covered by either of the two rectangles.
                int64_t waste = Area(Union(list[i], list[j])) - Area(list[i]) - Area(list[j]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        list[bestI] = Union(list[bestI], list[bestJ]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

// The composition's copy: whole rows at a time, both rectangles already clipped by the caller.
void CopyRows(gfx::Bitmap& target, Rect dest, const gfx::Bitmap& source, Point sourcePos)
{
    // The destination is clipped to the target, and to what the source still holds right and below
    // sourcePos. A negative source position copies nothing.
    dest = dest.Intersect(target.Bounds());
    Rect available = Rect::FromSize(dest.left, dest.top, source.Width() - sourcePos.x, source.Height() - sourcePos.y);
    dest = dest.Intersect(available);
    if (dest.IsEmpty() || sourcePos.x < 0 || sourcePos.y < 0)
        return;
    size_t bytes = static_cast<size_t>(dest.Width()) * sizeof(gfx::Color);
    for (int y = dest.top; y < dest.bottom; ++y)
        std::memcpy(target.Row(y) + dest.left, source.Row(sourcePos.y + (y - dest.top)) + sourcePos.x, bytes);
}

} // namespace

// ---- DC ----

DC::~DC()
{
    // When a window context is released, the window's screen area is marked for composition. A
    // screen context needs no composition, since it drew onto the screen directly.
    if (m_desktop && m_hwnd && !m_screen)
        if (win::Window* w = m_desktop->Find(m_hwnd))
            m_desktop->MarkWindowDirty(*w);
}

gfx::Painter& DC::Painter()
{
    // A context that was made without a painter gets one on a scratch bitmap, so drawing through
    // it is harmless.
    if (!m_painter) {
        m_surface = Scratch();
        m_painter.emplace(*m_surface);
    }
    // Asking for the painter is taken to mean drawing is about to happen, so the window is marked
    // dirty on each call. The destructor marks it again once the drawing is finished.
    if (m_desktop && m_hwnd && !m_screen)
        if (win::Window* w = m_desktop->Find(m_hwnd))
            m_desktop->MarkWindowDirty(*w);
    // Drawing straight onto the screen changes it without a composition.
    if (m_desktop && m_screen)
        m_desktop->NoteScreenChanged(m_bounds);
    return *m_painter;
}

DC Desktop::GetDC(HWND hwnd)
{
    DC dc;
    dc.m_desktop = this;
    // A null handle, or the desktop window, gives a context on the screen itself. The screen is
    // composed first, so that drawing lands on an up-to-date picture.
    if (hwnd == 0 || hwnd == m_desktopWindow) {
        Compose();
        dc.m_screen = true;
        dc.m_surface = m_screen;
        dc.m_bounds = m_screen->Bounds();
        dc.m_painter.emplace(*m_screen);
        return dc;
    }
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        // An unknown handle gives a context on a scratch bitmap with no window set, so nothing is
        // ever marked dirty.
        dc.m_surface = Scratch();
        dc.m_painter.emplace(*dc.m_surface);
        return dc;
    }
    EnsureSurface(*w);
    Rect client = ClientRectInWindow(*w);
    dc.m_hwnd = hwnd;
    dc.m_surface = w->m_surface;
    dc.m_bounds = {0, 0, client.Width(), client.Height()};
    // The painter is offset to the client area's corner within the window surface and clipped to
    // the client rectangle, so client coordinates start at 0,0.
    dc.m_painter.emplace(*w->m_surface, Point {client.left, client.top}, client);
    return dc;
}

DC Desktop::GetWindowDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    // The desktop window maps to GetDC(0), the screen context. An unknown handle is passed on, so
    // GetDC sets the error and returns a scratch context.
    if (!w || hwnd == m_desktopWindow)
        return GetDC(w ? 0 : hwnd);
    DC dc;
    dc.m_desktop = this;
    EnsureSurface(*w);
    dc.m_hwnd = hwnd;
    dc.m_surface = w->m_surface;
    dc.m_bounds = {0, 0, w->m_rect.Width(), w->m_rect.Height()};
    // The painter has no offset or clip, so this context covers the frame as well as the client
    // area.
    dc.m_painter.emplace(*w->m_surface);
    return dc;
}

// ---- PaintContext ----

PaintContext::PaintContext(Window& window) : PaintContext(window.Desk(), window.Handle()) { }

PaintContext::PaintContext(Desktop& desktop, HWND hwnd)
{
    Window* w = desktop.Find(hwnd);
    if (!w) {
        m_dc = desktop.GetDC(0xFFFFFFF0u); // a context that draws nowhere
        return;
    }
    Rect client = desktop.ClientRectInWindow(*w);
    // The paint rectangle is the update area, or the whole client area when nothing is invalid.
    // The update area and the erase flag are cleared before WM_ERASEBKGND is sent, so
    // invalidations made during painting are kept for the next pass.
    m_paintRect = w->m_update.IsEmpty() ? Rect {0, 0, client.Width(), client.Height()} : w->m_update;
    bool erase = w->m_erase;
    w->m_update = {};
    w->m_erase = false;
    m_dc = desktop.GetDC(hwnd);
    if (erase)
        m_erased = desktop.SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&m_dc), 0) != 0;
    if (m_dc.IsValid())
        m_dc.Painter().IntersectClip(m_paintRect);
}

PaintContext::~PaintContext() = default;

// ---- Invalidation ----

void Desktop::MarkScreenDirty(Rect screenRect)
{
    // Areas that need composing are clipped to the screen. Changes a host should copy are kept
    // apart, in m_screenChanges.
    AddDirty(m_screenDirty, screenRect.Intersect({0, 0, ScreenWidth, ScreenHeight}));
}

void Desktop::NoteScreenChanged(Rect screenRect)
{
    AddDirty(m_screenChanges, screenRect.Intersect({0, 0, ScreenWidth, ScreenHeight}));
}

void Desktop::MarkWindowDirty(const Window& w)
{
    // A hidden window's picture is not on the screen, so nothing is marked for it.
    if (w.m_style & WS_VISIBLE)
        MarkScreenDirty(ScreenRectOf(w));
}

void Desktop::InvalidateWindow(Window& w, const Rect* clientRect, bool erase, bool children)
{
    Rect client = ClientRectInWindow(w);
    Rect full {0, 0, client.Width(), client.Height()};
    // The area is clipped to the client rectangle. A null rectangle means the whole client area.
    Rect r = clientRect ? clientRect->Intersect(full) : full;
    if (!r.IsEmpty()) {
        w.m_update = Union(w.m_update, r);
        if (erase)
            w.m_erase = true;
        m_paintPending = true;
    }
    // A pending frame repaint also keeps painting pending, even when the client area is empty.
    if (w.m_ncDirty)
        m_paintPending = true;
    // Children are invalidated over their whole client area, with the same erase flag.
    if (children)
        for (HWND h : w.m_children)
            if (Window* c = Find(h))
                InvalidateWindow(*c, nullptr, erase, true);
}

bool Desktop::InvalidateRect(HWND hwnd, const Rect* rect, bool erase)
{
    if (hwnd == 0 || hwnd == m_desktopWindow) {
        // Invalidating the desktop marks the frame and the whole client area of every live window
        // except the desktop itself. It then marks the whole screen for composing.
        for (auto& [h, w] : m_windows) {
            if (w->m_destroyed || h == m_desktopWindow)
                continue;
            w->m_ncDirty = true;
            InvalidateWindow(*w, nullptr, erase, false);
        }
        MarkScreenDirty({0, 0, ScreenWidth, ScreenHeight});
        return true;
    }
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    InvalidateWindow(*w, rect, erase, false);
    return true;
}

bool Desktop::ValidateRect(HWND hwnd, const Rect* rect)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    // Validation clears the update area only when the rectangle covers all of it, or is null. A
    // partial rectangle leaves the area as it was.
    if (!rect || rect->Intersect(w->m_update) == w->m_update)
        w->m_update = {};
    return true;
}

bool Desktop::GetUpdateRect(HWND hwnd, Rect& out) const
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    out = w->m_update;
    // True when the window has an update area. Out receives it either way.
    return !out.IsEmpty();
}

void Desktop::EnsureSurface(Window& w)
{
    // The surface is at least 1×1, even for a window of zero width or height.
    int width = std::max(1, w.m_rect.Width());
    int height = std::max(1, w.m_rect.Height());
    if (!w.m_surface)
        w.m_surface = std::make_shared<gfx::Bitmap>(width, height);
    else if (w.m_surface->Width() != width || w.m_surface->Height() != height)
        *w.m_surface = gfx::Bitmap(width, height); // in place, so contexts held on it stay safe
}

bool Desktop::IsUpdateLocked(const Window& w) const
{
    if (!m_locked)
        return false;
    // When the desktop is locked, every window is locked. Otherwise, the locked window and its
    // descendants are.
    return w.m_hwnd == m_locked || m_locked == m_desktopWindow || IsChild(m_locked, w.m_hwnd);
}

// Paints a window at once, by sending WM_NCPAINT and WM_PAINT. The window is looked up again after
// each send, because a handler may destroy it. The update area is cleared after WM_PAINT, even if
// the procedure did not paint, and the window is then marked for composition.
void Desktop::PaintWindowNow(Window& w)
{
    HWND hwnd = w.m_hwnd;
    if (!(w.m_style & WS_VISIBLE) || IsUpdateLocked(w))
        return;
    EnsureSurface(w);
    if (w.m_ncDirty) {
        w.m_ncDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 1);
    }
    Window* again = Find(hwnd);
    if (again && !again->m_update.IsEmpty()) {
        SendMessage(hwnd, WM_PAINT);
        if ((again = Find(hwnd))) {
            again->m_update = {};
            again->m_erase = false;
        }
    }
    if ((again = Find(hwnd)))
        MarkWindowDirty(*again);
}

bool Desktop::UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    PaintWindowNow(*w);
    return true;
}

bool Desktop::RedrawWindow(HWND hwnd, const Rect* rect, UINT flags)
{
    if (hwnd == 0 || hwnd == m_desktopWindow) {
        // For the desktop, only RDW_INVALIDATE and RDW_UPDATENOW are acted on: they invalidate
        // every window and repaint the whole screen.
        if (flags & RDW_INVALIDATE)
            InvalidateRect(0, nullptr, flags & RDW_ERASE);
        if (flags & RDW_UPDATENOW)
            UpdateScreen();
        return true;
    }
    Window* w = Find(hwnd);
    if (!w)
        return false;
    if (flags & RDW_FRAME)
        w->m_ncDirty = true;
    if (flags & RDW_INVALIDATE)
        InvalidateWindow(*w, rect, flags & RDW_ERASE, flags & RDW_ALLCHILDREN);
    if (flags & RDW_VALIDATE)
        ValidateRect(hwnd, rect);
    // Painting goes to the window, and to its descendants as well with RDW_ALLCHILDREN, each on
    // its own thread. Each child list is copied before the recursion.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        std::function<void(HWND)> paint = [&](HWND h) {
            Window* x = Find(h);
            if (!x)
                return;
            ThreadScope scope(*this, x->m_thread);
            PaintWindowNow(*x);
            if (!(flags & RDW_ALLCHILDREN))
                return;
            if ((x = Find(h))) {
                std::vector<HWND> children = x->m_children;
                for (HWND c : children)
                    paint(c);
            }
        };
        paint(hwnd);
    }
    return true;
}

bool Desktop::LockWindowUpdate(HWND hwnd)
{
    // Unlocking repaints what was locked, with erase: the whole desktop, or the window and all its
    // descendants.
    if (hwnd == 0) {
        HWND old = m_locked;
        m_locked = 0;
        if (old == m_desktopWindow)
            InvalidateRect(0, nullptr, true);
        else if (Window* w = Find(old))
            InvalidateWindow(*w, nullptr, true, true);
        return true;
    }
    // Only one window can be locked at a time. Locking the same window again succeeds.
    if (m_locked && m_locked != hwnd)
        return false;
    if (!Find(hwnd))
        return false;
    m_locked = hwnd;
    return true;
}

// ---- Composition ----

void Desktop::UpdateScreen()
{
    // Paints until no window needs painting, in rounds, because a paint handler may invalidate
    // more. The 10000-round guard ends a window that invalidates itself for ever.
    for (int guard = 0; guard < 10000 && m_paintPending; ++guard) {
        bool any = false;
        std::vector<HWND> order;
        // Windows are collected in the same order as in TakePaint: back to front, each parent
        // before its children.
        std::function<void(HWND)> collect = [&](HWND h) {
            Window* w = Find(h);
            if (!w || !(w->m_style & WS_VISIBLE))
                return;
            order.push_back(h);
            for (auto it = w->m_children.rbegin(); it != w->m_children.rend(); ++it)
                collect(*it);
        };
        for (auto it = m_topLevel.rbegin(); it != m_topLevel.rend(); ++it)
            collect(*it);
        for (HWND h : order) {
            Window* w = Find(h);
            if (!w || IsUpdateLocked(*w) || (!w->m_ncDirty && w->m_update.IsEmpty()))
                continue;
            any = true;
            ThreadScope scope(*this, w->m_thread);
            PaintWindowNow(*w);
        }
        // A round that found nothing to paint clears the pending flag, even if locked windows
        // still hold update areas.
        if (!any)
            m_paintPending = false;
    }
    Compose();
}

const gfx::Bitmap& Desktop::Screen()
{
    Compose();
    return *m_screen;
}

// Composes first, then hands over the changed areas collected so far and empties the list.
std::vector<Rect> Desktop::TakeScreenChanges()
{
    Compose();
    return std::exchange(m_screenChanges, {});
}

void Desktop::SetDesktopColor(gfx::Color color)
{
    m_desktopColor = color;
    MarkScreenDirty({0, 0, ScreenWidth, ScreenHeight});
}

void Desktop::SetShowTaskbar(bool show)
{
    m_showTaskbar = show;
    MarkScreenDirty({0, 0, ScreenWidth, ScreenHeight});
}

namespace {

// Takes the fraction of the day and converts it to minutes. The small addition keeps a value just
// under a whole minute from rounding down. For example, a date ending in .75 gives 1080, which is
// 6:00 PM.
int64_t MinuteOfDay(double date) { return static_cast<int64_t>((date - static_cast<double>(static_cast<int64_t>(date))) * 1440.0 + 1e-6); }

} // namespace

void Desktop::Compose()
{
    // When the minute shown by the taskbar clock is out of date, the tray area is marked, so that
    // the clock is redrawn.
    if (m_showTaskbar && !m_composing && MinuteOfDay(m_clock.NowAsDate()) != ExtrasOf(*this).taskbarMinute)
        MarkScreenDirty({ScreenWidth - 66, ScreenHeight - TaskbarHeight, ScreenWidth, ScreenHeight});
    if (m_screenDirty.empty() || m_composing)
        return;
    // m_composing stops a nested Compose. The dirty list is taken out before drawing, so areas
    // marked during drawing wait for the next call.
    m_composing = true;
    std::vector<Rect> dirty = std::exchange(m_screenDirty, {});
    for (Rect clip : dirty) {
        ComposeArea(clip);
        NoteScreenChanged(clip);
    }
    m_composing = false;
}

void Desktop::ComposeArea(Rect clip)
{
    gfx::Painter painter(*m_screen, {0, 0}, clip);
    // Each area is built from scratch: the desktop colour first, then the ordinary windows back to
    // front, then the taskbar, then the topmost windows. Minimized windows are skipped.
    painter.FillRect(clip, m_desktopColor);
    std::vector<HWND> normal;
    std::vector<HWND> topmost;
    for (HWND h : m_topLevel)
        if (Window* w = Find(h))
            (w->m_exStyle & WS_EX_TOPMOST ? topmost : normal).push_back(h);
    for (auto it = normal.rbegin(); it != normal.rend(); ++it)
        if (Window* w = Find(*it); w && (w->m_style & WS_VISIBLE) && !(w->m_style & WS_MINIMIZE))
            ComposeWindow(painter, *w, {w->m_rect.left, w->m_rect.top}, clip);
    if (m_showTaskbar)
        DrawTaskbar(painter);
    for (auto it = topmost.rbegin(); it != topmost.rend(); ++it)
        if (Window* w = Find(*it); w && (w->m_style & WS_VISIBLE) && !(w->m_style & WS_MINIMIZE))
            ComposeWindow(painter, *w, {w->m_rect.left, w->m_rect.top}, clip);
}

void Desktop::ComposeWindow(gfx::Painter& painter, const Window& w, Point origin, Rect clip)
{
    // Copies the window's surface where it meets the clip. Children are drawn on top, clipped to
    // the parent's client area. A child's origin is the parent's origin, plus the client offset,
    // plus the child's rectangle. For example, a parent at 100,50 with client offset 4,22 puts a
    // child at 10,10 at 114,82.
    Rect screen = Rect::FromSize(origin.x, origin.y, w.m_rect.Width(), w.m_rect.Height());
    Rect visible = screen.Intersect(clip);
    if (visible.IsEmpty())
        return;
    if (w.m_surface)
        CopyRows(painter.Target(), visible, *w.m_surface, {visible.left - origin.x, visible.top - origin.y});
    Rect client = ClientRectInWindow(w);
    Rect clientScreen = client.Offset(origin.x, origin.y).Intersect(clip);
    if (clientScreen.IsEmpty())
        return;
    for (auto it = w.m_children.rbegin(); it != w.m_children.rend(); ++it) {
        Window* c = Find(*it);
        if (!c || !(c->m_style & WS_VISIBLE))
            continue;
        // The child's clip is the parent's client area on screen, already cut by the clip passed
        // in, so nesting keeps narrowing the clip.
        ComposeWindow(painter, *c, {origin.x + client.left + c->m_rect.left, origin.y + client.top + c->m_rect.top}, clientScreen);
    }
}

// Lists the visible, captioned, unowned top-level windows that are not tool windows, in the order
// EnumWindows gives them. Buttons are 156 wide, one every 160 pixels from x 60. Listing stops once
// the next button would reach into the 70 pixels kept for the tray.
std::vector<std::pair<HWND, Rect>> TaskbarButtons(const Desktop& desktop)
{
    std::vector<std::pair<HWND, Rect>> buttons;
    Rect bar {0, ScreenHeight - TaskbarHeight, ScreenWidth, ScreenHeight};
    int x = 60;
    desktop.EnumWindows([&](HWND h) {
        auto style = static_cast<uint32_t>(desktop.GetWindowLong(h, GWL_STYLE));
        auto exStyle = static_cast<uint32_t>(desktop.GetWindowLong(h, GWL_EXSTYLE));
        if (!(style & WS_VISIBLE) || (exStyle & WS_EX_TOOLWINDOW) || desktop.GetWindow(h, GW_OWNER) || (style & WS_CHILD))
            return true;
        if ((style & WS_CAPTION) != WS_CAPTION)
            return true;
        if (x + 160 > ScreenWidth - 70)
            return false;
        buttons.emplace_back(h, Rect {x, bar.top + 4, x + 156, bar.bottom - 2});
        x += 160;
        return true;
    });
    return buttons;
}

void Desktop::DrawTaskbar(gfx::Painter& painter)
{
    using namespace gfx;
    Rect bar {0, ScreenHeight - TaskbarHeight, ScreenWidth, ScreenHeight};
    // The taskbar is drawn only when the painter's clip includes part of the bar.
    if (bar.Intersect(painter.Clip()).IsEmpty())
        return;
    painter.FillRect(bar, SystemColor(COLOR_BTNFACE));
    painter.FillRect({0, bar.top, ScreenWidth, bar.top + 1}, SystemColor(COLOR_3DLIGHT));
    painter.FillRect({0, bar.top + 1, ScreenWidth, bar.top + 2}, SystemColor(COLOR_BTNHIGHLIGHT));
    FontSpec bold;
    bold.bold = true;
    FontSpec normal;
    Rect start {2, bar.top + 4, 56, bar.bottom - 2};
    painter.DrawEdge(start, Edge::Raised);
    painter.SetBkMode(BkMode::Transparent);
    painter.SetTextColor(SystemColor(COLOR_BTNTEXT));
    painter.SetFont(bold);
    Rect startText = start;
    painter.DrawText(startText, "Start", DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    painter.SetFont(normal);
    for (const auto& [h, button] : TaskbarButtons(*this)) {
        const Window* w = Find(h);
        // The active window's button is drawn sunken and lighter, with bold text.
        bool active = h == m_active;
        painter.FillRect(button, active ? RGB(224, 224, 224) : SystemColor(COLOR_BTNFACE));
        painter.DrawEdge(button, active ? Edge::Sunken : Edge::Raised);
        Rect text = button.Inflate(-6, 0);
        painter.SetFont(active ? bold : normal);
        painter.DrawText(text, w->m_text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    Rect tray {ScreenWidth - 66, bar.top + 4, ScreenWidth - 2, bar.bottom - 2};
    painter.DrawEdge(tray, Edge::SunkenOuter);
    int64_t minuteShown = MinuteOfDay(m_clock.NowAsDate());
    // The minute drawn is recorded, so Compose can tell when the clock needs drawing again.
    ExtrasOf(*this).taskbarMinute = minuteShown;
    uint64_t minutes = static_cast<uint64_t>(minuteShown);
    int hour = static_cast<int>(minutes / 60);
    char clockText[16];
    // The clock is shown in twelve-hour form. Hour 0 shows as 12 AM, and 13:05 shows as 1:05 PM.
    std::snprintf(clockText, sizeof clockText, "%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(minutes % 60), hour < 12 ? "AM" : "PM");
    painter.SetFont(normal);
    painter.DrawText(tray, clockText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

std::expected<void, std::string> Desktop::SaveScreen(const std::string& path)
{
    // Pending paints are finished first, so the file holds the current picture.
    UpdateScreen();
    std::string lower = path;
    // The extension is matched without regard to case, so .PNG and .Bmp are accepted.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<uint8_t> bytes;
    if (lower.ends_with(".png")) {
        auto png = gfx::EncodePng(*m_screen);
        if (!png)
            return std::unexpected(path + ": " + png.error());
        bytes = std::move(*png);
    } else if (lower.ends_with(".bmp")) {
        bytes = gfx::EncodeBmp(*m_screen);
    } else {
        return std::unexpected(path + ": the file name must end in .png or .bmp");
    }
    // The file is written under a temporary name and then renamed onto the path, so an existing
    // file at the path is replaced only once writing has finished. If the rename fails, the
    // temporary file is removed.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return std::unexpected(path + ": cannot be written");
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return std::unexpected(path + ": writing failed");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return std::unexpected(path + ": cannot be replaced");
    }
    return {};
}

} // namespace win
