// The common behaviour of controls: the window, position and scale, the common properties, mouse
// and keyboard events, focus and dragging.
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Program.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/Paint.h"

#include <algorithm>

namespace forms {

using namespace win;

// ---- Scales ----

double TwipsPerUnit(int scaleMode, bool vertical)
{
    // Twips in one unit of each scale mode; characters differ by axis (120 across, 240 down), and
    // vbUser and any mode not listed give 1, so callers handle vbUser on its own.
    switch (scaleMode) {
    case vbPoints:
        return 20;
    case vbPixels:
        return TwipsPerPixel;
    case vbCharacters:
        return vertical ? 240 : 120;
    case vbInches:
        return 1440;
    case vbMillimeters:
        return 1440 / 25.4;
    case vbCentimeters:
        return 1440 / 2.54;
    default:
        return 1;
    }
}

// For vbUser the user range maps onto the client's pixels, pixel = (value - origin) * clientPixels
// / extent, and the origin applies only to positions. Example: ScaleLeft 0, ScaleWidth 100,
// 400-pixel client, value 25 gives 100 pixels. A zero extent gives 0 and does not divide.
double UnitsToPixels(const Scale& scale, double value, bool vertical, bool position, int clientPixels)
{
    if (scale.mode == vbUser) {
        double extent = vertical ? scale.height : scale.width;
        double origin = position ? (vertical ? scale.top : scale.left) : 0;
        if (extent == 0)
            return 0;
        return (value - origin) * clientPixels / extent;
    }
    return value * TwipsPerUnit(scale.mode, vertical) / TwipsPerPixel;
}

// The inverse of UnitsToPixels: in the same example, 100 pixels gives back 25. A zero-pixel client
// gives the origin and does not divide.
double PixelsToUnits(const Scale& scale, double pixels, bool vertical, bool position, int clientPixels)
{
    if (scale.mode == vbUser) {
        double extent = vertical ? scale.height : scale.width;
        double origin = position ? (vertical ? scale.top : scale.left) : 0;
        if (clientPixels == 0)
            return origin;
        return origin + pixels * extent / clientPixels;
    }
    return pixels * TwipsPerPixel / TwipsPerUnit(scale.mode, vertical);
}

// ---- The host window ----

LRESULT HostWindow::WndProc(Message& msg)
{
    if (m_handler) {
        // The handler may detach this window (its owner going away); keep it alive for the call.
        Handler handler = m_handler;
        return handler(msg);
    }
    return DefWindowProc(msg);
}

// ---- Construction ----

Control::Control(const Control& other)
    : Click(other.Click)
    , DblClick(other.DblClick)
    , MouseDown(other.MouseDown)
    , MouseMove(other.MouseMove)
    , MouseUp(other.MouseUp)
    , KeyDown(other.KeyDown)
    , KeyPress(other.KeyPress)
    , KeyUp(other.KeyUp)
    , GotFocus(other.GotFocus)
    , LostFocus(other.LostFocus)
    , DragDrop(other.DragDrop)
    , DragOver(other.DragOver)
    , OLEDragDrop(other.OLEDragDrop)
    , m_caption(other.m_caption)
    , m_font(other.m_font)
    , m_foreColor(other.m_foreColor)
    , m_backColor(other.m_backColor)
    , m_visible(other.m_visible)
    , m_tabStop(other.m_tabStop)
    , m_className(other.m_className)
    , m_name(other.m_name)
    , m_index(other.m_index)
    , m_form(other.m_form)
    , m_container(other.m_container)
    , m_foreignParent(other.m_foreignParent)
    , m_twLeft(other.m_twLeft)
    , m_twTop(other.m_twTop)
    , m_twWidth(other.m_twWidth)
    , m_twHeight(other.m_twHeight)
    , m_enabled(other.m_enabled)
    , m_tag(other.m_tag)
    , m_tabIndex(other.m_tabIndex)
    , m_toolTipText(other.m_toolTipText)
    , m_mousePointer(other.m_mousePointer)
    , m_mouseIcon(other.m_mouseIcon)
    , m_mouseCursor(other.m_mouseCursor)
    , m_dragMode(other.m_dragMode)
    , m_dragIcon(other.m_dragIcon)
    , m_helpContextId(other.m_helpContextId)
{
}

// The program's drag source is cleared if it is this control, so no pointer to it is left behind.
// The host window is unhooked and m_hwnd cleared before DestroyWindow, so the messages destruction
// sends cannot reach this half-destroyed control; IsWindow skips a window that is already gone.
Control::~Control()
{
    if (m_form && m_form->GetProgram().m_dragSource == this)
        m_form->GetProgram().m_dragSource = nullptr;
    if (m_window) {
        m_window->Detach();
        m_window->m_control = nullptr;
        HWND hwnd = m_hwnd;
        m_window = nullptr;
        m_hwnd = 0;
        if (m_form && m_form->Desk().IsWindow(hwnd))
            m_form->Desk().DestroyWindow(hwnd);
    }
}

// A new control-array element starts hidden, marked as loaded at run time and under the given
// index; OnCloned runs only after these fields are set.
std::unique_ptr<Control> Control::CloneElement(int index) const
{
    std::unique_ptr<Control> copy = Clone();
    copy->m_index = index;
    copy->m_visible = false;
    copy->m_loadedAtRunTime = true;
    copy->OnCloned();
    return copy;
}

// A negative index means the control is not an array element: Text1 gives "Text1", and Text1 at
// index 2 gives "Text1(2)".
std::string Control::FullName() const
{
    if (m_index < 0)
        return m_name;
    return m_name + "(" + std::to_string(m_index) + ")";
}

// Needs m_form set; every desktop call of the control goes through its form.
win::Desktop& Control::Desk() const { return m_form->Desk(); }

// ---- Containers and windows ----

bool Control::SetContainer(Control* container)
{
    // Refuses a control that is not a container, one on another form, and any container whose
    // chain of containers already holds this control, which would make a loop. A null container
    // means the form itself. The window is moved under its new parent and placed again, since its
    // coordinates are relative to that parent.
    if (container && (!container->IsContainer() || &container->Parent() != m_form))
        return false;
    for (Control* c = container; c; c = c->m_container)
        if (c == this)
            return false;
    m_container = container;
    m_foreignParent = 0;
    if (m_hwnd) {
        HWND parent = container ? container->m_hwnd : m_form->hWnd();
        Desk().SetParent(m_hwnd, parent);
        UpdateWindowRect();
    }
    m_form->InvalidateWindowless();
    return true;
}

// A parent equal to the control's own container or form window is stored as 0, which returns
// ContainerScale to that container's scale; any other window makes the control's coordinates
// twips. GetParent confirms the change, because SetParent also returns 0 when the old parent was
// null.
bool Control::SetParentWindow(HWND parent)
{
    if (!Desk().IsWindow(parent))
        return false;
    HWND own = m_container ? m_container->m_hwnd : m_form->hWnd();
    m_foreignParent = parent == own ? 0 : parent;
    if (m_hwnd) {
        if (Desk().SetParent(m_hwnd, parent) == 0 && Desk().GetParent(m_hwnd) != parent)
            return false;
        UpdateWindowRect();
    }
    return true;
}

// Does nothing when a window exists or the control is windowless. The host routes every message to
// HandleMessage, and CreateWindowEx takes ownership of it while m_window keeps a plain pointer.
// m_window is set before creation so that messages sent during CreateWindowEx, WM_NCCREATE among
// them, reach the control; if creation fails both fields are reset. A foreign parent that still
// exists replaces the parent passed in.
void Control::CreateWindowIn(HWND parentWindow)
{
    if (m_hwnd || IsWindowless())
        return;
    auto host = std::make_unique<HostWindow>([this](Message& msg) { return HandleMessage(msg); });
    host->m_control = this;
    m_window = host.get();
    Rect r = PixelRect();
    uint32_t style = WS_CHILD | WS_CLIPSIBLINGS | WindowStyle();
    if (m_visible)
        style |= WS_VISIBLE;
    if (!m_enabled)
        style |= WS_DISABLED;
    if (m_foreignParent && Desk().IsWindow(m_foreignParent))
        parentWindow = m_foreignParent;
    HWND hwnd = Desk().CreateWindowEx(std::move(host), WindowExStyle(), WindowClassName(), m_caption, style, r.left,
        r.top, r.Width(), r.Height(), parentWindow, 0);
    if (!hwnd) {
        m_window = nullptr;
        m_hwnd = 0;
        return;
    }
    m_hwnd = hwnd;
    // Later controls of a form file lie in front of earlier ones.
    Desk().SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    OnWindowCreated();
}

// DestroyWindow normally sends WM_NCDESTROY, whose handler already clears m_window, so the
// unhooking here runs only if that did not happen.
void Control::DestroyWindowNow()
{
    if (!m_hwnd)
        return;
    HWND hwnd = m_hwnd;
    Desk().DestroyWindow(hwnd);
    // A window already gone (destroyed with another process's parent) leaves nothing to do.
    if (m_window) {
        m_window->Detach();
        m_window->m_control = nullptr;
    }
    m_window = nullptr;
    m_hwnd = 0;
}

// A foreign parent, or a container with no scale of its own, gives the default Scale held in
// `twips`; otherwise the form's scale applies.
const Scale& Control::ContainerScale() const
{
    static const Scale twips;
    if (m_foreignParent)
        return twips;
    if (m_container) {
        const Scale* own = m_container->OwnScale();
        return own ? *own : twips;
    }
    return m_form->GetScale();
}

// Needed only for vbUser conversions: the container's ClientSize, or the form's client rectangle
// when there is no container.
int Control::ContainerClientPixels(bool vertical) const
{
    if (m_container) {
        Size s = m_container->ClientSize();
        return vertical ? s.height : s.width;
    }
    Rect r = m_form->ClientPixels();
    return vertical ? r.Height() : r.Width();
}

// For fixed modes this is one multiplication, so 2 inches gives 2880 twips; vbUser goes through
// pixels of the container's client area.
double Control::ToTwips(double units, bool vertical, bool position) const
{
    const Scale& scale = ContainerScale();
    if (scale.mode != vbUser)
        return units * TwipsPerUnit(scale.mode, vertical);
    return UnitsToPixels(scale, units, vertical, position, ContainerClientPixels(vertical)) * TwipsPerPixel;
}

double Control::FromTwips(double twips, bool vertical, bool position) const
{
    const Scale& scale = ContainerScale();
    if (scale.mode != vbUser)
        return twips / TwipsPerUnit(scale.mode, vertical);
    return PixelsToUnits(scale, twips / TwipsPerPixel, vertical, position, ContainerClientPixels(vertical));
}

// The stored values are twips, converted on every read, so a change to the container's scale
// changes what these return without moving the control.
double Control::Left() const { return FromTwips(m_twLeft, false, true); }
double Control::Top() const { return FromTwips(m_twTop, true, true); }
double Control::Width() const { return FromTwips(m_twWidth, false, false); }
double Control::Height() const { return FromTwips(m_twHeight, true, false); }
void Control::SetLeft(double v) { MoveTwips(ToTwips(v, false, true), m_twTop, m_twWidth, m_twHeight); }
void Control::SetTop(double v) { MoveTwips(m_twLeft, ToTwips(v, true, true), m_twWidth, m_twHeight); }
// Widths and heights are clamped at zero, while Left and Top may be negative.
void Control::SetWidth(double v) { MoveTwips(m_twLeft, m_twTop, std::max(0.0, ToTwips(v, false, false)), m_twHeight); }
void Control::SetHeight(double v) { MoveTwips(m_twLeft, m_twTop, m_twWidth, std::max(0.0, ToTwips(v, true, false))); }

// Only left is required; an omitted top, width or height keeps its current twips.
void Control::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    MoveTwips(ToTwips(left, false, true), top ? ToTwips(*top, true, true) : m_twTop,
        width ? std::max(0.0, ToTwips(*width, false, false)) : m_twWidth,
        height ? std::max(0.0, ToTwips(*height, true, false)) : m_twHeight);
}

// A windowed control is moved with UpdateWindowRect, and its resize arrives as the WM_SIZE that
// HandleMessage turns into OnResized; without a window, OnResized is called here, and only when
// the size changed.
void Control::MoveTwips(double left, double top, double width, double height)
{
    bool resized = width != m_twWidth || height != m_twHeight;
    m_twLeft = left;
    m_twTop = top;
    m_twWidth = width;
    m_twHeight = height;
    if (m_hwnd)
        UpdateWindowRect();
    else if (resized)
        OnResized();
    if (IsWindowless())
        m_form->InvalidateWindowless();
}

// Stored twips are rounded to pixels one value at a time with RoundEven, relative to the parent's
// client area.
Rect Control::PixelRect() const
{
    int left = RoundEven(m_twLeft / TwipsPerPixel);
    int top = RoundEven(m_twTop / TwipsPerPixel);
    return Rect::FromSize(left, top, RoundEven(m_twWidth / TwipsPerPixel), RoundEven(m_twHeight / TwipsPerPixel));
}

void Control::UpdateWindowRect()
{
    Rect r = PixelRect();
    Desk().MoveWindow(m_hwnd, r.left, r.top, r.Width(), r.Height(), true);
}

// The window's client rectangle when it can be read, otherwise the size of PixelRect, which is
// also the answer when there is no window.
Size Control::ClientSize() const
{
    if (m_hwnd) {
        Rect r;
        if (Desk().GetClientRect(m_hwnd, r))
            return {r.Width(), r.Height()};
    }
    Rect r = PixelRect();
    return {r.Width(), r.Height()};
}

// A control with its own scale reports points in that scale over its own client size; otherwise
// points go through the container's scale as distances (position false), so no user-scale origin
// is added.
std::pair<double, double> Control::EventPoint(Point client) const
{
    if (const Scale* own = OwnScale()) {
        Size s = ClientSize();
        return {PixelsToUnits(*own, client.x, false, true, s.width), PixelsToUnits(*own, client.y, true, true, s.height)};
    }
    return {FromTwips(client.x * double(TwipsPerPixel), false, false), FromTwips(client.y * double(TwipsPerPixel), true, false)};
}

// ---- Common properties ----

void Control::SetVisible(bool visible)
{
    // SW_SHOWNA shows the window without activating it; windowless controls are redrawn by the
    // form.
    m_visible = visible;
    if (m_hwnd)
        Desk().ShowWindow(m_hwnd, visible ? SW_SHOWNA : SW_HIDE);
    if (IsWindowless())
        m_form->InvalidateWindowless();
}

void Control::SetEnabled(bool enabled)
{
    // An unchanged value returns early, so OnEnabledChanged runs only on a real change.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_hwnd) {
        Desk().EnableWindow(m_hwnd, enabled);
        Invalidate();
    }
    OnEnabledChanged();
}

// The form renumbers the tab order; the control does not store the index itself.
void Control::SetTabIndex(int index) { m_form->RenumberTabIndex(this, index); }

// Each font setter copies the spec, changes one field and comes here, so the caption hook and the
// repaint run for every change.
void Control::SetFont(const gfx::FontSpec& font)
{
    m_font = font;
    OnCaptionChanged();
    Invalidate();
}

void Control::SetFontBold(bool bold)
{
    gfx::FontSpec f = m_font;
    f.bold = bold;
    SetFont(f);
}

void Control::SetFontSize(double size)
{
    gfx::FontSpec f = m_font;
    f.size = size;
    SetFont(f);
}

void Control::SetFontName(std::string name)
{
    gfx::FontSpec f = m_font;
    f.name = std::move(name);
    SetFont(f);
}

void Control::SetForeColor(uint32_t color)
{
    m_foreColor = color;
    Invalidate();
}

void Control::SetBackColor(uint32_t color)
{
    m_backColor = color;
    Invalidate();
    // Children of a container are repainted too, since ContainerBackColor reads this control's
    // back colour.
    if (IsContainer())
        for (Control* c : m_form->Controls())
            if (c->m_container == this)
                c->Invalidate();
}

// With a window the text goes through WM_SETTEXT, whose handler copies it back into m_caption and
// calls OnCaptionChanged; without one both happen here, so either path ends in the same state.
void Control::SetCaption(std::string caption)
{
    if (m_hwnd) {
        Desk().SetWindowText(m_hwnd, caption); // WM_SETTEXT brings the caption back in
        return;
    }
    m_caption = std::move(caption);
    OnCaptionChanged();
}

gfx::Color Control::ResolvedForeColor() const { return gfx::ResolveColor(m_foreColor); }
gfx::Color Control::ResolvedBackColor() const { return gfx::ResolveColor(m_backColor); }

gfx::Color Control::ContainerBackColor() const
{
    if (m_container)
        return m_container->ResolvedBackColor();
    return gfx::ResolveColor(m_form->BackColor());
}

// Besides m_enabled it asks the window itself, whose enabled state can be changed through the
// desktop directly.
bool Control::IsEffectivelyEnabled() const
{
    if (!m_enabled)
        return false;
    return m_hwnd ? Desk().IsWindowEnabled(m_hwnd) : true;
}

// A negative GetKeyState result means the key is down; Shift and Ctrl held together give
// vbShiftMask | vbCtrlMask.
int Control::ShiftState() const
{
    int shift = 0;
    if (Desk().GetKeyState(VK_SHIFT) < 0)
        shift |= vbShiftMask;
    if (Desk().GetKeyState(VK_CONTROL) < 0)
        shift |= vbCtrlMask;
    if (Desk().GetKeyState(VK_MENU) < 0)
        shift |= vbAltMask;
    return shift;
}

int Control::ButtonState() const
{
    int buttons = 0;
    if (Desk().GetKeyState(VK_LBUTTON) < 0)
        buttons |= vbLeftButton;
    if (Desk().GetKeyState(VK_RBUTTON) < 0)
        buttons |= vbRightButton;
    if (Desk().GetKeyState(VK_MBUTTON) < 0)
        buttons |= vbMiddleButton;
    return buttons;
}

namespace {

std::optional<double> NumberOf(const Property& p) { return p.Number(); }

// A missing number is false and any nonzero number is true, so -1 and 1 both count as true.
bool TruthOf(const Property& p)
{
    auto n = p.Number();
    return n && *n != 0;
}

// A value that is not a string is kept as its raw value text.
std::string TextOf(const Property& p)
{
    if (auto s = p.String())
        return *s;
    return p.ValueText();
}

} // namespace

// Returns false for names it does not know, leaving them to the caller. Positions and sizes are
// converted with the container's scale in force when the property is applied. A Caption that is a
// binary reference is not applied here.
bool Control::ApplyProperty(const Property& p)
{
    const std::string& n = p.Name();
    auto is = [&](std::string_view name) { return NamesEqual(n, name); };
    if (is("Caption")) {
        if (!p.IsBinaryReference())
            m_caption = TextOf(p);
    } else if (is("Left")) {
        m_twLeft = ToTwips(NumberOf(p).value_or(0), false, true);
    } else if (is("Top")) {
        m_twTop = ToTwips(NumberOf(p).value_or(0), true, true);
    } else if (is("Width")) {
        m_twWidth = ToTwips(NumberOf(p).value_or(0), false, false);
    } else if (is("Height")) {
        m_twHeight = ToTwips(NumberOf(p).value_or(0), true, false);
    } else if (is("Visible")) {
        m_visible = TruthOf(p);
    } else if (is("Enabled")) {
        m_enabled = TruthOf(p);
    } else if (is("Tag")) {
        m_tag = TextOf(p);
    } else if (is("TabIndex")) {
        m_tabIndex = static_cast<int>(NumberOf(p).value_or(0));
    } else if (is("TabStop")) {
        m_tabStop = TruthOf(p);
    } else if (is("ToolTipText")) {
        m_toolTipText = TextOf(p);
    } else if (is("MousePointer")) {
        m_mousePointer = static_cast<int>(NumberOf(p).value_or(0));
    } else if (is("ForeColor")) {
        // The detour through int64_t keeps the bit pattern of negative values, since turning a
        // negative double straight into uint32_t is undefined: -2147483633 becomes 0x8000000F.
        m_foreColor = static_cast<uint32_t>(static_cast<int64_t>(NumberOf(p).value_or(0)));
    } else if (is("BackColor")) {
        m_backColor = static_cast<uint32_t>(static_cast<int64_t>(NumberOf(p).value_or(0)));
    } else if (is("DragMode")) {
        m_dragMode = static_cast<int>(NumberOf(p).value_or(0));
    } else if (is("HelpContextID")) {
        m_helpContextId = static_cast<int>(NumberOf(p).value_or(0));
    } else if (is("Index")) {
        // Read by the builder.
    } else {
        return false;
    }
    return true;
}

// ---- Methods ----

bool Control::SetFocus()
{
    // Needs a window, visibility and m_enabled. The top-level window is activated first when it is
    // visible but not active, and the result says whether focus really landed, since the desktop
    // may refuse it.
    if (!m_hwnd || !m_visible || !m_enabled)
        return false;
    HWND top = Desk().GetTopLevel(m_hwnd);
    if (Desk().GetActiveWindow() != top && Desk().IsWindowVisible(top))
        Desk().SetActiveWindow(top);
    Desk().SetFocus(m_hwnd);
    return Desk().GetFocus() == m_hwnd;
}

bool Control::HasFocus() const { return m_hwnd && Desk().GetFocus() == m_hwnd; }

// 0 brings the window to the front and any other value sends it to the back; a windowless control
// only has the form repaint.
void Control::ZOrder(int position)
{
    if (!m_hwnd) {
        m_form->InvalidateWindowless();
        return;
    }
    Desk().SetWindowPos(m_hwnd, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::Invalidate()
{
    if (m_hwnd)
        Desk().InvalidateRect(m_hwnd, nullptr, true);
    else if (IsWindowless())
        m_form->InvalidateWindowless();
}

// UpdateWindow paints at once instead of waiting for the next paint message.
void Control::Refresh()
{
    if (!m_hwnd) {
        Invalidate();
        return;
    }
    Desk().InvalidateRect(m_hwnd, nullptr, true);
    Desk().UpdateWindow(m_hwnd);
}

// A control that cannot take focus asks the form to move focus on from it.
void Control::OnAccessKey()
{
    if (CanFocus())
        SetFocus();
    else
        m_form->MoveFocus(this, false);
}

void Control::FireClick()
{
    if (Click)
        Click();
}

// vbBeginDrag needs a window; it cancels any other control's drag, makes this the program's drag
// source and captures the mouse so moves come here. Other actions act only during a drag:
// vbEndDrag drops at the cursor, anything else cancels without a drop.
void Control::Drag(int action)
{
    Program& program = m_form->GetProgram();
    if (action == vbBeginDrag) {
        if (!m_hwnd)
            return;
        if (program.m_dragSource && program.m_dragSource != this)
            program.m_dragSource->Drag(vbCancel);
        m_dragging = true;
        program.m_dragSource = this;
        program.m_dragOver = nullptr;
        Desk().SetCapture(m_hwnd);
        return;
    }
    if (!m_dragging)
        return;
    FinishDrag(Desk().CursorPos(), action == vbEndDrag);
}

// Drag state is cleared and capture released before any event, so the WM_CAPTURECHANGED this sends
// finds m_dragging false and does not come back here. The drop then climbs from the window under
// the point to the first control or form and stops there, even if that one has no handler; form
// coordinates are converted from pixels into the form's ScaleMode.
void Control::FinishDrag(Point screen, bool drop)
{
    Program& program = m_form->GetProgram();
    m_dragging = false;
    m_pressed = false;
    if (program.m_dragSource == this)
        program.m_dragSource = nullptr;
    program.m_dragOver = nullptr;
    if (m_hwnd && Desk().GetCapture() == m_hwnd)
        Desk().ReleaseCapture();
    if (!drop)
        return;
    HWND target = Desk().WindowFromPoint(screen);
    for (HWND h = target; h; h = Desk().GetParent(h)) {
        Point client = screen;
        Desk().ScreenToClient(h, client);
        if (Control* c = program.ControlFromWindow(h)) {
            auto [x, y] = c->EventPoint(client);
            if (c->DragDrop)
                c->DragDrop(*this, x, y);
            return;
        }
        if (Form* f = program.FormFromWindow(h)) {
            double x = f->ScaleX(client.x, vbPixels, f->ScaleMode());
            double y = f->ScaleY(client.y, vbPixels, f->ScaleMode());
            if (f->Form_DragDrop)
                f->Form_DragDrop(*this, x, y);
            return;
        }
    }
}

// ---- Messages ----

void Control::PaintControl(gfx::Painter& painter, Rect client) { painter.FillRect(client, ResolvedBackColor()); }

// Once the window is detached nothing is forwarded and 0 is returned.
LRESULT Control::OnMessage(Message& msg) { return m_window ? m_window->DefWindowProc(msg) : 0; }

// Click fires only for a left release inside the client area, so dragging off the control before
// letting go gives no Click.
void Control::OnMouseUp(int button, int shift, Point client)
{
    (void)shift;
    Size s = ClientSize();
    if (button == vbLeftButton && Rect::FromSize(0, 0, s.width, s.height).Contains(client))
        FireClick();
}

void Control::OnDoubleClick(Point client)
{
    (void)client;
    if (DblClick)
        DblClick();
}

// Windowless children are painted after the container's own content, so they lie on top, in the
// order of the form's Controls list.
void Control::PaintWindowlessChildren(gfx::Painter& painter)
{
    for (Control* c : m_form->Controls())
        if (c->m_container == this && c->IsWindowless() && c->m_visible)
            c->PaintControl(painter, c->PixelRect());
}

// m_window is copied to a local because several handlers below clear it. Depth counts nested
// dispatches and is decremented on every return, since it is held in a local object.
LRESULT Control::HandleMessage(Message& msg)
{
    HostWindow* window = m_window;
    if (!window)
        return 0;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(m_dispatchDepth);

    switch (msg.message) {
    case WM_NCCREATE:
        // WM_NCCREATE arrives inside CreateWindowEx, before it returns, so m_hwnd is known to the
        // messages that follow during creation.
        m_hwnd = msg.hwnd;
        return window->DefWindowProc(msg);
    // WM_NCDESTROY is the last message of the window: the drag source, the drag flag, both links
    // between window and control and the form's active control are all cleared so none point at a
    // dead window, and then OnWindowDestroyed runs.
    case WM_NCDESTROY: {
        LRESULT r = window->DefWindowProc(msg);
        if (m_form && m_form->GetProgram().m_dragSource == this)
            m_form->GetProgram().m_dragSource = nullptr;
        m_dragging = false;
        window->Detach();
        window->m_control = nullptr;
        m_window = nullptr;
        m_hwnd = 0;
        if (m_form->m_activeControl == this)
            m_form->m_activeControl = nullptr;
        OnWindowDestroyed();
        return r;
    }
    case WM_PAINT: {
        PaintContext pc(*window);
        gfx::Painter& painter = pc.Painter();
        painter.SetFont(m_font);
        Size s = ClientSize();
        PaintControl(painter, Rect::FromSize(0, 0, s.width, s.height));
        PaintWindowlessChildren(painter);
        return 0;
    }
    // Erasing is skipped because WM_PAINT fills the background through PaintControl, which avoids
    // a second fill.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        LRESULT r = window->DefWindowProc(msg);
        m_caption = window->Text();
        OnCaptionChanged();
        Invalidate();
        return r;
    }
    case WM_SETFOCUS:
        m_form->NoteFocus(this);
        OnFocusChanged(true);
        Invalidate();
        if (GotFocus)
            GotFocus();
        return 0;
    case WM_KILLFOCUS:
        OnFocusChanged(false);
        Invalidate();
        if (LostFocus)
            LostFocus();
        return 0;
    case WM_SIZE:
        OnResized();
        return 0;
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        HandleMouse(msg);
        return 0;
    case WM_CAPTURECHANGED:
        if (m_dragging && static_cast<HWND>(msg.lParam) != m_hwnd)
            FinishDrag(Desk().CursorPos(), false);
        return 0;
    // The form may consume the key first. A zero key, or a window gone after the KeyDown handler,
    // ends processing; system keys go to default processing instead of OnKeyDown.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        int key = static_cast<int>(msg.wParam);
        int shift = ShiftState();
        bool alt = msg.message == WM_SYSKEYDOWN || (shift & vbAltMask);
        if (m_form->RouteKeyDown(this, key, shift, alt))
            return 0;
        if (KeyDown)
            KeyDown(key, shift);
        if (key == 0 || !m_hwnd)
            return 0;
        if (msg.message == WM_SYSKEYDOWN)
            return window->DefWindowProc(msg);
        OnKeyDown(key, shift);
        return 0;
    }
    case WM_CHAR: {
        // Only the low byte of the character is kept.
        int ch = static_cast<unsigned char>(msg.wParam);
        if (m_form->RouteKeyPress(this, ch))
            return 0;
        if (KeyPress)
            KeyPress(ch);
        if (ch != 0 && m_hwnd)
            OnChar(ch);
        return 0;
    }
    // WM_SYSCHAR is swallowed without default processing.
    case WM_SYSCHAR:
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        int key = static_cast<int>(msg.wParam);
        int shift = ShiftState();
        if (m_form->RouteKeyUp(this, key, shift))
            return 0;
        if (KeyUp)
            KeyUp(key, shift);
        if (msg.message == WM_SYSKEYUP && m_hwnd && m_window)
            return m_window->DefWindowProc(msg);
        return 0;
    }
    // The file names and drop point are read and the drop handle released with DragFinish before
    // the event runs; the event always reports the left button.
    case WM_DROPFILES: {
        HDROP drop = static_cast<HDROP>(msg.wParam);
        std::vector<std::string> files;
        uint32_t count = Desk().DragQueryFileCount(drop);
        for (uint32_t i = 0; i < count; ++i)
            files.push_back(Desk().DragQueryFile(drop, i));
        Point client;
        Desk().DragQueryPoint(drop, client);
        Desk().DragFinish(drop);
        auto [x, y] = EventPoint(client);
        if (OLEDragDrop)
            OLEDragDrop(files, vbLeftButton, ShiftState(), x, y);
        return 0;
    }
    default:
        return OnMessage(msg);
    }
}

// Double-clicks are treated as presses, and a left double-click is also flagged, so OnDoubleClick
// can replace the release that follows it.
void Control::HandleMouse(Message& msg)
{
    Point client = LParamToPoint(msg.lParam);
    int shift = ShiftState();
    auto [x, y] = EventPoint(client);
    int button = 0;
    bool down = false;
    bool up = false;
    bool doubleClick = false;
    switch (msg.message) {
    case WM_LBUTTONDBLCLK:
        doubleClick = true;
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        button = vbLeftButton;
        down = true;
        break;
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        button = vbRightButton;
        down = true;
        break;
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        button = vbMiddleButton;
        down = true;
        break;
    case WM_LBUTTONUP:
        button = vbLeftButton;
        up = true;
        break;
    case WM_RBUTTONUP:
        button = vbRightButton;
        up = true;
        break;
    case WM_MBUTTONUP:
        button = vbMiddleButton;
        up = true;
        break;
    default:
        break;
    }

    // During a drag every mouse message goes to the drag: a left release drops, and a move finds
    // the control under the cursor, sending vbLeave to the previous one and vbEnter to the new
    // one, or vbOver while it stays the same. The source itself can be the control under the
    // cursor.
    if (m_dragging) {
        Point screen = client;
        Desk().ClientToScreen(m_hwnd, screen);
        if (up && button == vbLeftButton) {
            FinishDrag(screen, true);
            return;
        }
        if (msg.message == WM_MOUSEMOVE) {
            Program& program = m_form->GetProgram();
            HWND under = Desk().WindowFromPoint(screen);
            Control* over = nullptr;
            for (HWND h = under; h && !over; h = Desk().GetParent(h))
                over = program.ControlFromWindow(h);
            if (over != program.m_dragOver) {
                if (program.m_dragOver && program.m_dragOver->DragOver)
                    program.m_dragOver->DragOver(*this, 0, 0, vbLeave);
                program.m_dragOver = over;
                if (over && over->DragOver) {
                    Point p = screen;
                    Desk().ScreenToClient(over->m_hwnd, p);
                    auto [ox, oy] = over->EventPoint(p);
                    over->DragOver(*this, ox, oy, vbEnter);
                }
            } else if (over && over->DragOver) {
                Point p = screen;
                Desk().ScreenToClient(over->m_hwnd, p);
                auto [ox, oy] = over->EventPoint(p);
                over->DragOver(*this, ox, oy, vbOver);
            }
        }
        return;
    }

    // A left press focuses the control first; the check on m_hwnd after this covers focus events
    // that destroy it. With DragMode 1 a left press starts a drag instead of MouseDown. Capture
    // makes the release come here even outside the window.
    if (down) {
        if (button == vbLeftButton && CanFocus() && !HasFocus())
            SetFocus();
        if (!m_hwnd)
            return;
        if (button == vbLeftButton && m_dragMode == 1) {
            Drag(vbBeginDrag);
            return;
        }
        if (button == vbLeftButton) {
            m_pressed = true;
            m_doubleClickPending = doubleClick;
        }
        Desk().SetCapture(m_hwnd);
        if (MouseDown)
            MouseDown(button, shift, x, y);
        // The MouseDown handler may have destroyed the window.
        if (!m_hwnd)
            return;
        OnMouseDown(button, shift, client);
        return;
    }
    if (up) {
        // Capture is released only once no button is held, so letting go of one of two held
        // buttons keeps it.
        if (m_hwnd && Desk().GetCapture() == m_hwnd && ButtonState() == 0)
            Desk().ReleaseCapture();
        if (MouseUp)
            MouseUp(button, shift, x, y);
        if (!m_hwnd)
            return;
        bool wasPressed = m_pressed;
        if (button == vbLeftButton)
            m_pressed = false;
        // The release after a left double-click runs OnDoubleClick instead of OnMouseUp, so that
        // pair raises no Click.
        if (button == vbLeftButton && wasPressed && m_doubleClickPending) {
            m_doubleClickPending = false;
            OnDoubleClick(client);
            return;
        }
        // A left release without a matching press on this control does not reach OnMouseUp, so it
        // gives no Click.
        if (button != vbLeftButton || wasPressed)
            OnMouseUp(button, shift, client);
        return;
    }
    // Moves report the buttons currently held, read again from the keyboard state, as the button
    // mask.
    if (MouseMove)
        MouseMove(ButtonState(), shift, x, y);
    if (m_hwnd)
        OnMouseMove(ButtonState(), shift, client);
}

} // namespace forms

namespace forms {

void Control::SetMouseIcon(CursorPicture cursor)
{
    // A bitmap copy of the cursor's image is kept next to it; a null cursor clears both.
    m_mouseIcon = cursor ? std::make_shared<gfx::Bitmap>(cursor->image) : nullptr;
    m_mouseCursor = std::move(cursor);
}

CursorPicture Control::MouseCursor() const
{
    // The stored cursor is returned when there is one, and also when there is no icon; otherwise
    // an opaque cursor is built from the icon bitmap on each call.
    if (m_mouseCursor || !m_mouseIcon)
        return m_mouseCursor;
    return std::make_shared<const gfx::Cursor>(gfx::OpaqueCursor(*m_mouseIcon));
}

} // namespace forms
