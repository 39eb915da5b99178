// The Zoom window.
#include "server/picture/ZoomFrm.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Frame.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/ScrollBar.h"
#include "platform/vb/Math.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"

#include <string>

namespace server::picture {

namespace {

// The help context shared by the window and its Help button.
constexpr int ZoomHelp = 50;
// The smallest window, in twips; a smaller size is set back to it.
constexpr double MinWidth = 4950;
constexpr double MinHeight = 2085;
// The view ends this far from the window's right and bottom edges, and the buttons keep this
// distance from the right edge (pixels).
constexpr int ViewMargin = 3;
constexpr int ButtonMargin = 10;
// The stored picture lies this far right of the visible area.
constexpr int StorageOffset = 200;

// The four lines are printed centred across the view, starting two line heights above its middle,
// so the block sits about the centre.
constexpr const char* HelpLines[] = {"To Zoom, press the", "mouse button and drag", "from this area. Resize the Window",
    "to change capture area."};

// Rounds halves to even, as VB does: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) { return static_cast<int>(vb::RoundHalfEven(value)); }

// Without the embedded layout, a bare form text is used. The handlers test each control for null
// before using it.
std::string_view Layout() { return forms::EmbeddedFormText("ZoomFrm").value_or(std::string_view("VERSION 4.00\r\n")); }

// For n = 3 this gives "&Zoom Level 3:1", where the ampersand marks the access key.
std::string LevelCaption(int n) { return "&Zoom Level " + std::to_string(n) + ":1"; }

} // namespace

// Both hooks and the capture watch are only switched on later. The hooks are enabled in StartDrag,
// and the watch is bound to the view's window in OnLoad, once that window exists.
ZoomFrm::ZoomFrm(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "ZoomFrm.frm")
    , m_state(state)
    , m_winHook1(state.Desktop(), win::WH_MOUSE)
    , m_winHookKeys(state.Desktop(), win::WH_KEYBOARD)
    , m_captureWatch(state.Desktop())
    , m_frame(state.Desktop())
{
    Form_Load = [this] { OnLoad(); };
    Form_Resize = [this] { OnResize(); };
    Form_Paint = [this] { OnPaint(); };
    // A press on the form outside the view also starts a drag. Only a press on the view sets the
    // custom pointer again.
    Form_MouseDown = [this](int, int, double, double) { StartDrag(false); };
    // Closing the window in the middle of a drag ends the drag first.
    Form_Unload = [this](int&) { CancelDrag(); };
    if (forms::PictureBox* view = picZoom())
        view->MouseDown = [this](int, int, double, double) { StartDrag(true); };
    if (forms::HScrollBar* slider = scrZoomPercent())
        slider->Change = [this] { ZoomChanged(); };
    if (auto* close = Control<forms::CommandButton>("cmdClose"))
        close->Click = [this] { Unload(); };
    if (auto* help = Control<forms::CommandButton>("cmdHelp"))
        help->Click = [this] { m_state.ShowHelp(ZoomHelp); };
    // The hooks see the view's moves and releases while the mouse is captured to it.
    m_winHook1.OnMessage = [this](const win::HookEvent& event) { return OnHookedMouse(event); };
    m_winHookKeys.OnMessage = [this](const win::HookEvent& event) { return OnHookedKey(event); };
    // Only WM_CAPTURECHANGED reaches the handler. If another window takes the mouse capture during
    // a drag, the drag ends as a release would end it.
    m_captureWatch.SetMessages({win::WM_CAPTURECHANGED});
    m_captureWatch.OnMessage = [this](win::Message&, win::LRESULT&, bool&) {
        if (m_dragging)
            CancelDrag();
    };
}

// Erase does nothing when no frame is drawn. Switching the hooks off here covers an unload that
// ends the object without EndDrag.
ZoomFrm::~ZoomFrm()
{
    // The frame never stays on the screen, whatever ends the window.
    m_frame.Erase();
    m_winHook1.SetHookEnabled(false);
    m_winHookKeys.SetHookEnabled(false);
}

forms::PictureBox* ZoomFrm::picZoom() const { return Control<forms::PictureBox>("picZoom"); }
forms::PictureBox* ZoomFrm::picStorage() const { return Control<forms::PictureBox>("picStorage"); }
forms::HScrollBar* ZoomFrm::scrZoomPercent() const { return Control<forms::HScrollBar>("scrZoomPercent"); }
forms::Frame* ZoomFrm::Frame1() const { return Control<forms::Frame>("Frame1"); }

// m_dragging is cleared on each load, because the tool table keeps the form object and it can be
// loaded again.
void ZoomFrm::OnLoad()
{
    SetHelpContextID(ZoomHelp);
    m_dragging = false;
    forms::PictureBox* view = picZoom();
    if (view) {
        if (auto cursor = forms::EmbeddedPicture("ZoomCur.bmp"); cursor) {
            if (auto* image = Control<forms::Image>("imgZoomCur"))
                image->SetPicture(*cursor);
        }
        if (auto cursor = forms::EmbeddedCursor("ZoomCur.cur"); cursor)
            view->SetMouseIcon(*cursor);
        view->SetMousePointer(forms::vbCustom);
        // The watch subclasses the view's own window, which exists only once the form is loaded.
        m_captureWatch.SetHwnd(view->hWnd());
    }
    CenterForm(*this);
}

// SetWidth and SetHeight raise Resize again, and m_resizing lets those nested calls return at
// once. A WindowState of 1 is skipped.
void ZoomFrm::OnResize()
{
    if (m_resizing || WindowState() == 1)
        return;
    m_resizing = true;
    if (Width() < MinWidth)
        SetWidth(MinWidth);
    if (Height() < MinHeight)
        SetHeight(MinHeight);
    m_resizing = false;
    int innerWidth = Round(ScaleWidth());
    int innerHeight = Round(ScaleHeight());
    if (forms::PictureBox* view = picZoom()) {
        // Example: an inner width of 400 with the view's left at 8 gives a view 400 - 3 - 8 = 389
        // wide. std::max keeps it at least 1 wide and high in a very small window.
        view->Move(view->Left(), view->Top(), std::max(1.0, innerWidth - ViewMargin - view->Left()),
            std::max(1.0, innerHeight - ViewMargin - view->Top()));
        if (forms::PictureBox* storage = picStorage())
            storage->Move(innerWidth + StorageOffset, storage->Top(), view->Width(), view->Height());
    }
    for (const char* name : {"cmdClose", "cmdHelp"})
        if (auto* button = Control<forms::CommandButton>(name))
            button->SetLeft(innerWidth - button->Width() - ButtonMargin);
    // Clearing the flag lets the next paint print the help text again over the resized view.
    m_helpPainted = false;
}

// The help text is printed once per size. During a drag, or after one, the view shows the screen
// and must not be cleared.
void ZoomFrm::OnPaint()
{
    if (m_helpPainted || m_dragging)
        return;
    m_helpPainted = true;
    forms::PictureBox* view = picZoom();
    if (!view)
        return;
    view->Cls();
    double lineHeight = view->TextHeight("A");
    // Example: ScaleHeight 200 and a line height of 13 put the first line at 100 - 26 = 74, and
    // the four lines end at 126.
    double y = view->ScaleHeight() / 2 - lineHeight * 2;
    for (const char* line : HelpLines) {
        view->SetCurrentX((view->ScaleWidth() - view->TextWidth(line)) / 2);
        view->SetCurrentY(y);
        view->Print(line);
        y += lineHeight;
    }
}

void ZoomFrm::StartDrag(bool onPicture)
{
    forms::PictureBox* view = picZoom();
    if (!view || !view->HasWindow())
        return;
    win::Desktop& desktop = m_state.Desktop();
    // Repeats the setup only if it is not already running. A press while the hooks are on and the
    // view still holds the capture skips it, so the hooks are not set up twice.
    if (!(m_winHook1.HookEnabled() && desktop.GetCapture() == view->hWnd())) {
        // The hooks watch this program's thread and, when it is known, the thread held in the
        // server's handles.
        std::vector<win::ThreadId> threads {GetProgram().Thread()};
        if (m_state.Handles().thread)
            threads.push_back(m_state.Handles().thread);
        m_winHook1.SetThreads(threads);
        m_winHookKeys.SetThreads(threads);
        m_winHook1.SetHookEnabled(true);
        m_winHookKeys.SetHookEnabled(true);
        desktop.SetCapture(view->hWnd());
    }
    m_dragging = true;
    // The view now shows the screen: a paint still owed to the help text would wipe it.
    m_helpPainted = true;
    if (onPicture)
        view->SetMousePointer(forms::vbCustom);
}

// Returns false in every case, so the hooked messages still reach the view. Only messages for the
// view's window are acted on, and only during a drag.
bool ZoomFrm::OnHookedMouse(const win::HookEvent& event)
{
    forms::PictureBox* view = picZoom();
    if (!m_dragging || !view || event.hwnd != view->hWnd())
        return false;
    switch (event.message) {
    case win::WM_MOUSEMOVE:
        TrackCursor();
        break;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONUP:
        EndDrag();
        break;
    default:
        break;
    }
    return false;
}

// Escape pressed down during a drag ends the drag and is swallowed by returning true. Every other
// key passes on.
bool ZoomFrm::OnHookedKey(const win::HookEvent& event)
{
    if (!m_dragging || event.keyUp || event.vk != win::VK_ESCAPE)
        return false;
    CancelDrag();
    return true;
}

// Example: a view of 300 x 200 at level 4 gives halves of 37.5 and 25. The screen area of about 75
// x 50 centred on the cursor fills the view, with each screen pixel 4 x 4.
void ZoomFrm::TrackCursor()
{
    forms::PictureBox* view = picZoom();
    forms::HScrollBar* slider = scrZoomPercent();
    if (!view || !slider || !view->HasWindow())
        return;
    win::Desktop& desktop = m_state.Desktop();
    win::Point p;
    desktop.GetCursorPos(p);
    // A slider value below 1 counts as 1, so the division is always by a positive number.
    int n = std::max(1, slider->Value());
    int width = Round(view->ScaleWidth());
    int height = Round(view->ScaleHeight());
    view->Cls();
    double halfWidth = double(width) / n / 2;
    double halfHeight = double(height) / n / 2;
    win::Point source {Round(p.x - halfWidth), Round(p.y - halfHeight)};
    win::Rect area {Round(p.x - halfWidth), Round(p.y - halfHeight), Round(p.x + halfWidth), Round(p.y + halfHeight)};
    // A frame at another place is erased before the screen is copied, so its inverted pixels at
    // the old place do not show in the enlarged view.
    if (m_frame.IsDrawn() && *m_frame.Drawn() != area)
        m_frame.Erase();
    view->Draw([&](gfx::Painter& painter) { StretchScreen(desktop, painter, source, width, height, n); });
    // UpdateWindow makes the view repaint now, before the frame is drawn again at the new place.
    desktop.UpdateWindow(view->hWnd());
    if (!m_frame.IsDrawn())
        m_frame.Draw(area, desktop.WindowRect(hWnd()));
}

// A button release, Escape, a lost capture, Close and an unload all end here. The guard makes a
// second call do nothing.
void ZoomFrm::EndDrag()
{
    if (!m_dragging)
        return;
    win::Desktop& desktop = m_state.Desktop();
    // m_dragging is still true here. If setting the slider runs its change handler, ZoomChanged
    // only sets the caption and does not redraw from the old stored picture.
    if (forms::HScrollBar* slider = scrZoomPercent())
        slider->SetValue(1);
    if (forms::Frame* frame = Frame1())
        frame->SetCaption(LevelCaption(1));
    m_state.FormsProgram().GetScreen().SetMousePointer(forms::vbDefault);
    // The hooks and the drag flag are cleared before the capture is released. The
    // WM_CAPTURECHANGED that the release raises then finds m_dragging false and does not start
    // another EndDrag.
    m_winHook1.SetHookEnabled(false);
    m_winHookKeys.SetHookEnabled(false);
    m_dragging = false;
    forms::PictureBox* view = picZoom();
    if (view && desktop.GetCapture() == view->hWnd())
        desktop.ReleaseCapture();
    m_frame.Erase();
    // The last view is copied into the storage box at the view's size. ZoomChanged later enlarges
    // the centre of this copy.
    if (forms::PictureBox* storage = picStorage(); storage && view) {
        storage->Move(storage->Left(), storage->Top(), view->Width(), view->Height());
        storage->SetPicture(view->Image());
    }
    // The whole screen is painted anew, so that nothing the drag drew stays on it.
    win::HWND desktopWindow = desktop.GetDesktopWindow();
    // Locking and at once unlocking the desktop window, then posting it WM_PAINT, repaints the
    // whole screen.
    desktop.LockWindowUpdate(desktopWindow);
    desktop.LockWindowUpdate(0);
    desktop.PostMessage(desktopWindow, win::WM_PAINT);
}

// Cancelling shares the release path, so a cancelled drag also keeps the last view in storage.
void ZoomFrm::CancelDrag() { EndDrag(); }

// The caption always follows the slider. During a drag the tracking uses the new level on its next
// step instead of redrawing here.
void ZoomFrm::ZoomChanged()
{
    forms::HScrollBar* slider = scrZoomPercent();
    if (!slider)
        return;
    int n = std::max(1, slider->Value());
    if (forms::Frame* frame = Frame1())
        frame->SetCaption(LevelCaption(n));
    if (m_dragging)
        return;
    forms::PictureBox* view = picZoom();
    forms::PictureBox* storage = picStorage();
    if (!view || !storage)
        return;
    // The centre of the stored picture, enlarged n times over the whole view.
    forms::Picture stored = storage->Image();
    int storedWidth = Round(storage->ScaleWidth());
    int storedHeight = Round(storage->ScaleHeight());
    int cx = Round(storedWidth / 2.0);
    int cy = Round(storedHeight / 2.0);
    // Example: a stored picture of 300 x 200 at n = 2 has its centre at 150, 100. The source runs
    // from 75 to 225 and from 50 to 150, so its 150 x 100 middle is stretched over the whole view.
    double halfWidth = double(storedWidth) / n / 2;
    double halfHeight = double(storedHeight) / n / 2;
    win::Rect source {Round(cx - halfWidth), Round(cy - halfHeight), Round(cx + halfWidth), Round(cy + halfHeight)};
    int width = Round(view->ScaleWidth());
    int height = Round(view->ScaleHeight());
    // At a high level on a small stored picture the source can round to an empty rectangle. Then,
    // as with no stored picture, the view is left as it is.
    if (source.IsEmpty() || !stored)
        return;
    view->Draw([&](gfx::Painter& painter) { painter.StretchBlt({0, 0, width, height}, *stored, source); });
}

void ShowZoom(ServerState& state)
{
    // The tool table hands out the ZoomFrm kept under this name. A window that is loaded and
    // visible only takes the focus, and otherwise it is shown modeless.
    auto* zoom = &state.Tools().Keep<ZoomFrm>("ZoomFrm", state);
    if (zoom->IsLoaded() && zoom->Visible()) {
        zoom->SetFocus();
        return;
    }
    zoom->Show(forms::Modal::No);
}

} // namespace server::picture
