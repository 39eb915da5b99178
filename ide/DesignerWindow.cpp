// The form designer: draws a form and its controls, selects, moves and locks them, and takes
// the edits a person makes with the mouse and the keys: drawing, deleting, opening the code.
#include "ide/FormPainter.h"
#include "ide/IdeCore.h"
#include "ide/IdeWindows.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cmath>

namespace ide {

using namespace win;

namespace {

// Side of each square sizing handle, in pixels. Paint moves each handle back by half this size, so
// the handle is centred on a corner or on the middle of an edge.
constexpr int HandleSize = 6;
// A press becomes a drag only after the mouse moves more than this many pixels from the press
// point, on either axis.
constexpr int DragThreshold = 2;

// A missing twips property reads as 0, so a control that has no X1 or Left is taken to sit at its
// container's origin.
double Twips(const DesignObject& object, const char* name)
{
    auto value = object.GetTwips(name);
    return value ? *value : 0;
}

// True when p lies within 3 pixels of segment ab, that is, when the squared distance is at most 9.
// p is projected onto the segment and t is clamped to 0..1, so beyond either end the distance is
// measured to that end, and a zero-length segment is measured from a. Example: a=(0,0), b=(10,0),
// p=(5,3) gives t=0.5 and squared distance 9, a hit; p=(5,4) gives 16, a miss.
bool NearSegment(Point p, Point a, Point b)
{
    double vx = b.x - a.x, vy = b.y - a.y;
    double length2 = vx * vx + vy * vy;
    double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / length2, 0.0, 1.0);
    double dx = a.x + t * vx - p.x, dy = a.y + t * vy - p.y;
    return dx * dx + dy * dy <= 9.0;
}

} // namespace

// The core's generation is taken once, here. Every handler compares it with the current one, so a
// window left over from an earlier generation stops touching the models.
DesignerWindow::DesignerWindow(IdeCore& core, Component& component)
    : IdeWindow(core)
    , m_component(&component)
    , m_generation(core.generation)
{
}

Rect DesignerWindow::ControlRect(const DesignObject& control) const
{
    return FormControlRect(control);
}

ControlModel* DesignerWindow::HitTest(Point client)
{
    // A window of an older generation hits nothing.
    if (m_generation != m_core.generation)
        return nullptr;
    // The topmost control under the point, as the designer draws them, where its containers show it.
    std::vector<const ControlModel*> order = FormPaintOrder(Form());
    // Walking the paint order backwards meets the control drawn last first, and that control is
    // the topmost one.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ControlModel* control = const_cast<ControlModel*>(*it);
        // A point outside the inside of the control's containers cannot hit it, even when the
        // control's own rect covers the point.
        if (!FormControlClip(*control).Contains(client))
            continue;
        if (control->Class().hasLinePoints) {
            // Line end points are relative to the container's origin, so the origin is added
            // before converting to pixels.
            double x = FormControlOriginTwips(*control, Axis::X), y = FormControlOriginTwips(*control, Axis::Y);
            Point a {TwipsToPixels(x + Twips(*control, "X1")), TwipsToPixels(y + Twips(*control, "Y1"))};
            Point b {TwipsToPixels(x + Twips(*control, "X2")), TwipsToPixels(y + Twips(*control, "Y2"))};
            if (NearSegment(client, a, b))
                return control;
            // A line is hit only near its segment. Its bounding box never counts.
            continue;
        }
        if (ControlRect(*control).Contains(client))
            return control;
    }
    return nullptr;
}

void DesignerWindow::Activated()
{
    // A stale window does not change the active form.
    if (m_generation != m_core.generation)
        return;
    // Makes this form the project's active and selected component, then refreshes the project list
    // and the properties so they show it.
    if (Project* project = m_core.Proj()) {
        project->SetActiveForm(*m_component);
        project->SelectComponent(*m_component);
    }
    m_core.windows->RefreshProjectList();
    m_core.windows->RefreshProperties();
}

void DesignerWindow::FinishDrag(Point client)
{
    int dx = client.x - m_pressPoint.x, dy = client.y - m_pressPoint.y;
    // Nothing moves when moving was locked at press time, or when the mouse is released back on
    // the press point.
    if (!m_dragAllowed || (dx == 0 && dy == 0))
        return;
    for (ControlModel* control : Form().SelectedControlTemplates()) {
        if (control->Class().hasLinePoints) {
            for (const char* name : {"X1", "X2"})
                (void)control->SetTwips(name, Twips(*control, name) + dx * TwipsPerPixelX);
            for (const char* name : {"Y1", "Y2"})
                (void)control->SetTwips(name, Twips(*control, name) + dy * TwipsPerPixelY);
        } else if (control->Class().hasPosition) {
            (void)control->SetTwips("Left", Twips(*control, "Left") + dx * TwipsPerPixelX);
            (void)control->SetTwips("Top", Twips(*control, "Top") + dy * TwipsPerPixelY);
        }
    }
    // One model-change notice is sent after every selected control has moved.
    m_core.ModelChanged();
}

Rect DesignerWindow::DrawnRect() const
{
    // Orders the corners, so a rubber band dragged up or to the left is still a proper rect.
    // Example: press (50,40), drag to (20,10), giving {20,10,50,40}.
    return Rect {std::min(m_pressPoint.x, m_dragPoint.x), std::min(m_pressPoint.y, m_dragPoint.y),
        std::max(m_pressPoint.x, m_dragPoint.x), std::max(m_pressPoint.y, m_dragPoint.y)};
}

LRESULT DesignerWindow::OnMessage(Message& msg)
{
    // A stale window still handles WM_DESTROY, so it is taken off the window list.
    if (m_generation != m_core.generation && msg.message != WM_DESTROY)
        return DefWindowProc(msg);
    switch (msg.message) {
    case WM_ACTIVATE:
        // Only activation makes this form active; deactivation does not.
        if (LOWORD(msg.wParam) != WA_INACTIVE)
            Activated();
        return DefWindowProc(msg);
    case WM_LBUTTONDBLCLK: {
        // A double-click opens the code at the default event of the control, or the form's.
        if (m_core.toolboxTool != 0)
            return 0;
        ControlModel* hit = HitTest(LParamToPoint(msg.lParam));
        // The double-click ends any press begun by its first click, and releases the capture taken
        // then, before the code opens.
        m_pressed = m_dragging = false;
        if (Desk().GetCapture() == Handle())
            Desk().ReleaseCapture();
        if (hit)
            m_core.OpenDefaultEvent(*m_component, *hit);
        else
            m_core.OpenDefaultEvent(*m_component, Form());
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // Takes the focus so that the WM_KEYDOWN keys (F7, Delete, Escape) come to this window.
        Desk().SetFocus(Handle());
        Project* project = m_core.Proj();
        if (project) {
            // Activated runs only when another form, or none, is active, so repeated clicks do not
            // refresh the lists each time.
            auto active = project->ActiveForm();
            if (!active || *active != &Form())
                Activated();
        }
        Point pt = LParamToPoint(msg.lParam);
        // With a tool of the toolbox chosen, the press begins to draw a control.
        if (m_core.toolboxTool != 0) {
            m_drawing = true;
            m_pressPoint = m_dragPoint = pt;
            // The capture keeps the moves and the release coming here even when the rubber band
            // leaves the window.
            Desk().SetCapture(Handle());
            return 0;
        }
        ControlModel* hit = HitTest(pt);
        bool shift = (msg.wParam & MK_SHIFT) != 0;
        m_pressed = true;
        m_dragging = false;
        // Whether the controls move is settled when the drag begins, as in the IDE's own
        // tracking of a drag: Lock Controls switched on during the drag does not stop it.
        m_dragAllowed = !m_core.lockControls;
        m_pressedControl = hit;
        m_pressedOnSelected = false;
        m_pressPoint = m_dragPoint = pt;
        // Shift toggles the hit control and keeps the rest of the selection. A shifted press on
        // empty space changes nothing.
        if (shift) {
            if (hit) {
                if (Form().IsSelected(*hit))
                    Form().Deselect(*hit);
                else
                    Form().Select(*hit);
            }
        } else if (!hit) {
            Form().ClearSelection();
        } else if (Form().IsSelected(*hit)) {
            m_pressedOnSelected = true; // a drag moves the whole selection; a click selects this one
        } else {
            Form().ClearSelection();
            Form().Select(*hit);
        }
        // The mouse is captured only when a control was pressed; WM_MOUSEMOVE ignores presses on
        // empty space anyway.
        if (hit)
            Desk().SetCapture(Handle());
        m_core.windows->RefreshProperties();
        Desk().InvalidateRect(Handle(), nullptr, true);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (m_drawing) {
            m_dragPoint = LParamToPoint(msg.lParam);
            Desk().InvalidateRect(Handle(), nullptr, true);
            return 0;
        }
        if (!m_pressed || !(msg.wParam & MK_LBUTTON) || !m_pressedControl)
            return 0;
        Point pt = LParamToPoint(msg.lParam);
        // Example: press at (10,10), move to (13,10); 3 > 2, so the drag begins. Once set,
        // m_dragging stays true even if the mouse comes back.
        if (std::abs(pt.x - m_pressPoint.x) > DragThreshold || std::abs(pt.y - m_pressPoint.y) > DragThreshold)
            m_dragging = true;
        m_dragPoint = pt;
        // Outlines are redrawn only during a drag; small moves under the threshold repaint
        // nothing.
        if (m_dragging)
            Desk().InvalidateRect(Handle(), nullptr, true);
        return 0;
    }
    case WM_LBUTTONUP: {
        Point pt = LParamToPoint(msg.lParam);
        if (m_drawing) {
            m_drawing = false;
            m_dragPoint = pt;
            if (Desk().GetCapture() == Handle())
                Desk().ReleaseCapture();
            // The tool is kept in a local because the toolbox goes back to the pointer before the
            // control is added.
            int tool = m_core.toolboxTool;
            // The tool goes back to the pointer once it has drawn, as in the IDE.
            m_core.SelectToolboxTool(0);
            (void)m_core.AddToolboxControl(Form(), tool, DrawnRect());
            return 0;
        }
        // A drag moves the selection. A plain click on an already selected control narrows the
        // selection to that control. A shifted release keeps the toggle made at the press.
        if (m_pressed && m_dragging)
            FinishDrag(pt);
        else if (m_pressed && m_pressedOnSelected && m_pressedControl && !(msg.wParam & MK_SHIFT)) {
            Form().ClearSelection();
            Form().Select(*m_pressedControl);
        }
        // The press state is cleared in every case, so the next press starts fresh.
        m_pressed = m_dragging = m_pressedOnSelected = false;
        m_pressedControl = nullptr;
        if (Desk().GetCapture() == Handle())
            Desk().ReleaseCapture();
        m_core.windows->RefreshProperties();
        Desk().InvalidateRect(Handle(), nullptr, true);
        return 0;
    }
    case WM_RBUTTONUP: {
        Point pt = LParamToPoint(msg.lParam);
        // A right-click on an unselected control selects only that control, so the menu acts on
        // what was clicked. On a selected control the selection stays.
        if (ControlModel* hit = HitTest(pt); hit && !Form().IsSelected(*hit)) {
            Form().ClearSelection();
            Form().Select(*hit);
            Desk().InvalidateRect(Handle(), nullptr, true);
        }
        // TrackPopupMenu needs screen coordinates. The main window owns the menu, so the chosen
        // command is sent there.
        Desk().ClientToScreen(Handle(), pt);
        Desk().TrackPopupMenu(m_core.windows->designerMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, m_core.windows->main);
        return 0;
    }
    case WM_CONTEXTMENU:
        // Swallowed, because the menu has already been shown on WM_RBUTTONUP.
        return 0;
    case WM_COMMAND:
        // Commands reaching this window go to the core by their id.
        m_core.Command(LOWORD(msg.wParam));
        return 0;
    case WM_KEYDOWN:
        // F7 without Shift opens the code window. Delete runs the same command as the menu. Escape
        // only drops a tool that is chosen.
        if (msg.wParam == VK_F7 && !ShiftDown())
            m_core.windows->OpenCodeWindow(*m_component);
        else if (msg.wParam == VK_DELETE)
            m_core.Command(cmd::Delete);
        else if (msg.wParam == VK_ESCAPE && m_core.toolboxTool != 0)
            m_core.SelectToolboxTool(0);
        return 0;
    case WM_DESTROY:
        // The window is forgotten even when stale. The active form is cleared only while the
        // generation is current, and only if it is this form.
        m_core.windows->Forget(Handle());
        if (m_generation == m_core.generation) {
            if (Project* project = m_core.Proj()) {
                auto active = project->ActiveForm();
                if (active && *active == &Form())
                    project->ClearActiveForm();
            }
        }
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProc(msg);
    }
}

void DesignerWindow::Paint()
{
    PaintContext pc(*this);
    gfx::Painter& p = pc.Painter();
    Rect client;
    Desk().GetClientRect(Handle(), client);
    FormModel& form = Form();
    Component& component = GetComponent();
    // The form and its controls are drawn first; the outlines and handles below go on top of them.
    PaintFormClient(p, form, client, m_core.showGrid, [&component](const DesignObject& object) { return component.Picture(object); });
    gfx::Color white = gfx::RGB(255, 255, 255), black = gfx::RGB(0, 0, 0);
    // The outline of a control being drawn.
    if (m_drawing) {
        Rect drawn = DrawnRect();
        // A click without a move gives an empty rect and draws no outline.
        if (!drawn.IsEmpty())
            p.FrameInvert(drawn, 1, 1);
    }
    // Outlines where the dragged selection would land.
    if (m_dragging && m_dragAllowed) {
        // The outlines keep the lock state from the press, as FinishDrag does, so they show only a
        // move that will happen.
        int dx = m_dragPoint.x - m_pressPoint.x, dy = m_dragPoint.y - m_pressPoint.y;
        for (ControlModel* control : form.SelectedControlTemplates())
            p.FrameInvert(ControlRect(*control).Offset(dx, dy), 1, 1);
    }
    // Sizing handles: filled while the controls can be moved, hollow while they are locked.
    for (ControlModel* control : form.SelectedControlTemplates()) {
        Rect r = ControlRect(*control);
        // Example: r.left 10 and r.right 50 give handle x values 7, 27 and 47, and the same is
        // done for y. Skipping the middle pair leaves eight handles.
        int xs[] = {r.left - HandleSize / 2, (r.left + r.right) / 2 - HandleSize / 2, r.right - HandleSize / 2};
        int ys[] = {r.top - HandleSize / 2, (r.top + r.bottom) / 2 - HandleSize / 2, r.bottom - HandleSize / 2};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i == 1 && j == 1)
                    continue;
                Rect h = Rect::FromSize(xs[i], ys[j], HandleSize, HandleSize);
                // The lock is read at paint time, so the handles change as soon as Lock Controls
                // is toggled and the window is repainted.
                if (m_core.lockControls) {
                    p.FillRect(h, white);
                    p.SetPen({black});
                    p.SetBrush(std::nullopt);
                    p.Rectangle(h);
                } else {
                    p.FillRect(h, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
                }
            }
        }
    }
}

} // namespace ide
