// The tooltip scheduler, its timer's tick, and the subclasser that repaints the tooltip window.
#include "server/toolbar/TipScheduler.h"

#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"
#include "server/toolbar/TooltipWindow.h"

#include <memory>

namespace server::toolbar {

namespace {

// A number as the runtime's Str writes it: a leading blank for a non-negative value.
std::string NumberText(int value)
{
    // When Str fails, std::to_string is used instead, which writes no leading blank. Tick only
    // splits the tag at commas, so both forms of the number read back the same.
    vb::Expected<std::string> text = vb::Str(vb::Variant::Long(value));
    return text ? *text : std::to_string(value);
}

} // namespace

TipScheduler::TipScheduler(TWKMain& form)
    : m_form(form)
    , m_sbcTooltip(form.State().Desktop())
{
    // Only the paint message repaints: sizing the window to its text sends it other messages,
    // which must not come back into the painting.
    m_sbcTooltip.SetMessages({win::WM_PAINT});
    // This runs only for WM_PAINT, as set above. It redraws the text with an empty argument,
    // returns 0 and suppresses the default procedure, so the message is handled here alone.
    m_sbcTooltip.OnMessage = [this](win::Message&, win::LRESULT& result, bool& suppressDefault) {
        TooltipWindow* tooltip = Tooltip();
        // Before Load, or once the tool table has dropped the object, the weak reference is empty
        // and the paint falls through to the default handling.
        if (!tooltip)
            return;
        tooltip->DrawText({});
        result = 0;
        suppressDefault = true;
    };
}

TipScheduler::~TipScheduler() = default;

void TipScheduler::Load()
{
    ServerState& state = m_form.State();
    // The tool table owns the window object and the scheduler keeps only a weak reference. Once
    // the table drops the object, Tooltip returns null and every method here does nothing to the
    // window.
    auto tooltip = std::make_shared<TooltipWindow>(state.Desktop());
    m_tooltip = tooltip;
    state.Tools().objects[std::string(TooltipObjectName)] = std::move(tooltip);
    if (forms::Timer* timer = m_form.TmrToolTip())
        timer->OnTimer = [this] { Tick(); };
    // Clearing the last text means the first non-empty text scheduled after a load always arms the
    // timer, even if it equals the text from before the unload.
    m_lastScheduled.clear();
    m_tipShowing = false;
}

void TipScheduler::Unload()
{
    // Interval 0 stops the timer, so no tick can show a tip after the unload. The subclasser
    // leaves the window only after the tip is hidden.
    if (forms::Timer* timer = m_form.TmrToolTip())
        timer->SetInterval(0);
    Hide();
    m_sbcTooltip.RemoveAll();
}

void TipScheduler::AttachSubclass()
{
    if (TooltipWindow* tooltip = Tooltip())
        m_sbcTooltip.SetHwnd(tooltip->hwnd());
}

TooltipWindow* TipScheduler::Tooltip() const
{
    // The temporary shared_ptr from lock() is released at once. The raw pointer stays valid only
    // while the tool table still holds the object.
    return m_tooltip.lock().get();
}

void TipScheduler::Schedule(std::string_view text)
{
    ServerState& state = m_form.State();
    // Any ToolTips value other than exactly 1 ignores the call and leaves m_lastScheduled as it
    // was.
    if (state.Values().toolTips != 1)
        return;
    // Moves within one button repeat the same text; returning here keeps the 500 ms wait from
    // restarting on each move.
    if (text == m_lastScheduled)
        return;
    m_lastScheduled = std::string(text);
    forms::Timer* timer = m_form.TmrToolTip();
    if (!timer)
        return;
    win::Point cursor = state.Desktop().CursorPos();
    // The tag holds "x,y,text". For a cursor at (120, 40) and the text "Start" it is " 120,
    // 40,Start". Tick keeps everything after the second comma, so commas inside the text survive.
    timer->SetTag(NumberText(cursor.x) + "," + NumberText(cursor.y) + "," + m_lastScheduled);
    // A new non-empty text hides any shown tip at once and waits TipDelayMs. An empty text hides
    // through a 1 ms tick rather than directly.
    if (!text.empty()) {
        if (TooltipWindow* tooltip = Tooltip())
            tooltip->Hide();
        timer->SetInterval(TipDelayMs);
    } else {
        timer->SetInterval(TipHideDelayMs);
    }
}

void TipScheduler::CancelForPress()
{
    if (forms::Timer* timer = m_form.TmrToolTip())
        timer->SetInterval(0);
    Hide();
}

void TipScheduler::Tick()
{
    forms::Timer* timer = m_form.TmrToolTip();
    if (!timer)
        return;
    const std::string& tag = timer->Tag();
    // A tag with fewer than two commas, such as the empty tag before any Schedule, yields an empty
    // text and the tip hides.
    size_t first = tag.find(',');
    size_t second = first == std::string::npos ? std::string::npos : tag.find(',', first + 1);
    std::string text = second == std::string::npos ? std::string() : tag.substr(second + 1);
    // The timer is stopped on every tick, so each Schedule call leads to at most one tick.
    timer->SetInterval(0);

    TooltipWindow* tooltip = Tooltip();
    if (!text.empty() && tooltip) {
        tooltip->SetTip(text);
        win::Desktop& desktop = m_form.State().Desktop();
        // The cursor is tested at tick time, not at schedule time. If the mouse left the toolbar
        // during the wait, the tip hides, although SetTip has already taken the new text.
        if (IsTipArea(desktop.WindowFromPoint(desktop.CursorPos()))) {
            ShowAtCursor();
            return;
        }
    }
    Hide();
}

void TipScheduler::Show(std::string_view text)
{
    TooltipWindow* tooltip = Tooltip();
    if (!tooltip)
        return;
    tooltip->SetTip(text);
    ShowAtCursor();
}

void TipScheduler::Hide()
{
    if (TooltipWindow* tooltip = Tooltip())
        tooltip->Hide();
    m_tipShowing = false;
}

void TipScheduler::ShowAtCursor()
{
    TooltipWindow* tooltip = Tooltip();
    if (!tooltip)
        return;
    tooltip->PositionToCursor();
    // SWP_NOMOVE and SWP_NOSIZE keep the place that PositionToCursor chose. HWND_TOPMOST lifts the
    // window above the others, and SWP_NOACTIVATE leaves the focus where it was.
    m_form.State().Desktop().SetWindowPos(tooltip->hwnd(), win::HWND_TOPMOST, 0, 0, 0, 0,
        win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
    m_tipShowing = true;
}

bool TipScheduler::IsTipArea(win::HWND hwnd) const
{
    if (!hwnd)
        return false;
    win::Desktop& desktop = m_form.State().Desktop();
    win::HWND main = m_form.State().Handles().mainWindow;
    win::HWND palette = m_form.paletteWindow;
    // The images of the buttons are windows of their own here; to the tip they are part of the
    // row or the palette that holds them.
    win::HWND parent = desktop.GetParent(hwnd);
    // Rows 0 and 1 are checked. A missing row, or a window without a parent, never matches.
    bool inRow = false;
    for (int i = 0; i < 2; ++i)
        if (forms::PictureBox* row = m_form.Row(i); row && parent && parent == row->hWnd())
            inRow = true;
    // The test moves one level up: an image in a row is treated as the row, and the row's parent
    // becomes the window compared with the main window. An image therefore counts when its row is
    // a child of the main window.
    if (inRow || (palette && parent == palette)) {
        hwnd = parent;
        parent = desktop.GetParent(hwnd);
    }
    // Accepted windows are the main window, a direct child of it, and the palette itself. Any
    // deeper window that is not a button image fails.
    return (main && (hwnd == main || parent == main)) || (palette && hwnd == palette);
}

} // namespace server::toolbar
