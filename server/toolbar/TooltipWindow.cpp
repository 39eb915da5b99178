// The tooltip window: its making, its place at the cursor, and the painting of the tip.
#include "server/toolbar/TooltipWindow.h"

#include "platform/vb/Math.h"
#include "platform/win/Desktop.h"

namespace server::toolbar {

namespace {

// The text stands on one line in the middle of the box; a "&" in a tip is shown as it is.
constexpr uint32_t TipTextFlags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX;

int ToPixels(int32_t twips, int twipsPerPixel)
{
    return static_cast<int>(vb::RoundHalfEven(static_cast<double>(twips) / twipsPerPixel));
}

} // namespace

TooltipWindow::TooltipWindow(win::Desktop& desktop)
    : m_desktop(desktop)
{
    m_hwnd = m_desktop.CreateWindowEx(0, "Static", "", win::WS_POPUP, 10, 100, 30, 10);
}

TooltipWindow::~TooltipWindow()
{
    if (m_hwnd && m_desktop.IsWindow(m_hwnd))
        m_desktop.DestroyWindow(m_hwnd);
}

void TooltipWindow::SetTip(std::string_view text)
{
    m_tip = std::string(text);
    DrawText(m_tip);
}

int32_t TooltipWindow::Width() const
{
    return m_desktop.WindowRect(m_hwnd).Width() * win::TwipsPerPixelX;
}
int32_t TooltipWindow::Height() const
{
    return m_desktop.WindowRect(m_hwnd).Height() * win::TwipsPerPixelY;
}
int32_t TooltipWindow::Left() const
{
    return m_desktop.WindowRect(m_hwnd).left * win::TwipsPerPixelX;
}
int32_t TooltipWindow::Top() const
{
    return m_desktop.WindowRect(m_hwnd).top * win::TwipsPerPixelY;
}

void TooltipWindow::SetLeft(int32_t twips)
{
    win::Rect r = m_desktop.WindowRect(m_hwnd);
    m_desktop.MoveWindow(m_hwnd, ToPixels(twips, win::TwipsPerPixelX), r.top, r.Width(), r.Height(), false);
}

void TooltipWindow::SetTop(int32_t twips)
{
    win::Rect r = m_desktop.WindowRect(m_hwnd);
    m_desktop.MoveWindow(m_hwnd, r.left, ToPixels(twips, win::TwipsPerPixelY), r.Width(), r.Height(), false);
}

void TooltipWindow::PositionToCursor()
{
    win::Rect r = m_desktop.WindowRect(m_hwnd);
    int w = r.Width();
    int h = r.Height();
    win::Point cursor = m_desktop.CursorPos();
    int screenWidth = m_desktop.GetSystemMetrics(win::SM_CXSCREEN);
    int screenHeight = m_desktop.GetSystemMetrics(win::SM_CYSCREEN);
    int x = cursor.x + w > screenWidth ? cursor.x - w : cursor.x;
    // The whole box must fit below the cursor, or it opens above it: a tip cut off by the
    // bottom edge of the screen cannot be read.
    int y = cursor.y + TooltipCursorGap + h > screenHeight ? cursor.y - h - TooltipCursorGap
                                                           : cursor.y + TooltipCursorGap;
    m_desktop.MoveWindow(m_hwnd, x, y, w, h, false);
}

void TooltipWindow::Hide()
{
    if (m_hwnd && m_desktop.IsWindow(m_hwnd))
        m_desktop.ShowWindow(m_hwnd, win::SW_HIDE);
}

void TooltipWindow::DrawText(std::string_view vsText, const OptionalArg&, win::DC* vvDC)
{
    // Sizing the window sends it messages of its own; a paint they bring about while this one
    // runs would only size and paint the same again.
    if (m_drawing || !m_desktop.IsWindow(m_hwnd))
        return;
    m_drawing = true;
    std::string s = " " + std::string(vsText.empty() ? std::string_view(m_tip) : vsText) + " ";

    win::DC own;
    if (!vvDC)
        own = m_desktop.GetDC(m_hwnd);
    win::DC& dc = vvDC ? *vvDC : own;
    gfx::Painter& measure = dc.Painter();
    gfx::FontSpec oldFont = measure.Font();
    measure.SetFont(TooltipFont);
    win::Rect client;
    m_desktop.GetClientRect(m_hwnd, client);
    win::Rect needed = client;
    measure.DrawText(needed, s, TipTextFlags | gfx::DT_CALCRECT);
    measure.SetFont(oldFont);
    // Only a new size moves the window: an unchanged tip leaves it alone.
    if (needed.Width() != client.Width() || needed.Height() != client.Height())
        m_desktop.SetWindowPos(m_hwnd, 0, 0, 0, needed.Width(), needed.Height(),
            win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);

    if (m_desktop.IsWindow(m_hwnd)) {
        win::PaintContext paint(m_desktop, m_hwnd);
        gfx::Painter& p = vvDC ? vvDC->Painter() : paint.Painter();
        gfx::FontSpec savedFont = p.Font();
        gfx::Pen savedPen = p.GetPen();
        std::optional<gfx::Color> savedBrush = p.GetBrush();
        p.SetFont(TooltipFont);
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetBrush(TooltipBrush);
        p.SetPen(TooltipPen);
        win::Rect box = needed;
        p.Rectangle(box);
        p.DrawText(box, s, TipTextFlags);
        p.SetFont(savedFont);
        p.SetPen(savedPen);
        p.SetBrush(savedBrush);
    }
    m_drawing = false;
}

} // namespace server::toolbar
