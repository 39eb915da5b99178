// The form designer: draws a form and its controls, and selects, moves and locks them.
#include "ide/IdeCore.h"
#include "ide/IdeWindows.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cmath>

namespace ide {

using namespace win;

namespace {

constexpr int GridTwips = 120;
constexpr int HandleSize = 6;
constexpr int DragThreshold = 2;

double Number(const DesignObject& object, const char* name, double fallback)
{
    auto value = object.GetProperty(name);
    return value && (value->GetType() == Value::Type::Number || value->GetType() == Value::Type::Boolean) ? value->AsNumber() : fallback;
}

std::string TextProperty(const DesignObject& object, const char* name)
{
    auto value = object.GetProperty(name);
    return value && value->GetType() == Value::Type::String ? value->Text() : std::string();
}

// A colour property: a system colour when its high bit is set, else a plain RGB value.
gfx::Color Colour(const DesignObject& object, const char* name, gfx::Color fallback)
{
    auto value = object.GetProperty(name);
    if (!value || value->GetType() != Value::Type::Number)
        return fallback;
    auto bits = static_cast<uint32_t>(static_cast<int64_t>(value->AsNumber()));
    if (bits & 0x80000000u)
        return gfx::SystemColor(static_cast<int>(bits & 0xFF));
    return static_cast<gfx::Color>(bits & 0xFFFFFF);
}

double Twips(const DesignObject& object, const char* name)
{
    auto value = object.GetTwips(name);
    return value ? *value : 0;
}

void Ellipse(gfx::Painter& p, Rect r, std::optional<gfx::Color> fill, gfx::Color outline)
{
    double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    double rx = std::max(0.5, r.Width() / 2.0), ry = std::max(0.5, r.Height() / 2.0);
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            double dx = (x - cx) / rx, dy = (y - cy) / ry;
            double d = dx * dx + dy * dy;
            double edge = 1.0 - 2.0 / std::min(rx, ry);
            if (d <= 1.0 && d >= edge)
                p.SetPixel({x, y}, outline);
            else if (d < edge && fill)
                p.SetPixel({x, y}, *fill);
        }
    }
}

void Caption(gfx::Painter& p, Rect r, const std::string& text, uint32_t flags, gfx::Color colour = gfx::RGB(0, 0, 0))
{
    p.SetBkMode(gfx::BkMode::Transparent);
    p.SetTextColor(colour);
    p.DrawText(r, text, flags);
}

bool NearSegment(Point p, Point a, Point b)
{
    double vx = b.x - a.x, vy = b.y - a.y;
    double length2 = vx * vx + vy * vy;
    double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / length2, 0.0, 1.0);
    double dx = a.x + t * vx - p.x, dy = a.y + t * vy - p.y;
    return dx * dx + dy * dy <= 9.0;
}

} // namespace

DesignerWindow::DesignerWindow(IdeCore& core, Component& component)
    : IdeWindow(core)
    , m_component(&component)
    , m_generation(core.generation)
{
}

Rect DesignerWindow::ControlRect(const DesignObject& control) const
{
    double x = 0, y = 0;
    for (const DesignObject* o = control.Container(); o && !o->IsForm(); o = o->Container()) {
        x += Twips(*o, "Left");
        y += Twips(*o, "Top");
    }
    const ControlClass& cls = control.Class();
    if (cls.hasLinePoints) {
        double x1 = x + Twips(control, "X1"), x2 = x + Twips(control, "X2");
        double y1 = y + Twips(control, "Y1"), y2 = y + Twips(control, "Y2");
        return Rect {TwipsToPixels(std::min(x1, x2)), TwipsToPixels(std::min(y1, y2)), TwipsToPixels(std::max(x1, x2)) + 1,
            TwipsToPixels(std::max(y1, y2)) + 1};
    }
    if (!cls.hasPosition)
        return {};
    int left = TwipsToPixels(x + Twips(control, "Left"));
    int top = TwipsToPixels(y + Twips(control, "Top"));
    if (!cls.hasSize)
        return Rect::FromSize(left, top, 28, 28);
    return Rect::FromSize(left, top, TwipsToPixels(Twips(control, "Width")), TwipsToPixels(Twips(control, "Height")));
}

ControlModel* DesignerWindow::HitTest(Point client)
{
    if (m_generation != m_core.generation)
        return nullptr;
    const std::vector<ControlModel*>& controls = Form().ControlTemplates();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        ControlModel* control = *it;
        const ControlClass& cls = control->Class();
        if (!cls.hasPosition && !cls.hasLinePoints)
            continue;
        bool inside = true;
        for (const DesignObject* o = control->Container(); o && !o->IsForm(); o = o->Container())
            inside = inside && ControlRect(*o).Contains(client);
        if (!inside)
            continue;
        if (cls.hasLinePoints) {
            Rect r = ControlRect(*control);
            double x = 0, y = 0;
            for (const DesignObject* o = control->Container(); o && !o->IsForm(); o = o->Container())
                x += Twips(*o, "Left"), y += Twips(*o, "Top");
            Point a {TwipsToPixels(x + Twips(*control, "X1")), TwipsToPixels(y + Twips(*control, "Y1"))};
            Point b {TwipsToPixels(x + Twips(*control, "X2")), TwipsToPixels(y + Twips(*control, "Y2"))};
            (void)r;
            if (NearSegment(client, a, b))
                return control;
            continue;
        }
        if (ControlRect(*control).Contains(client))
            return control;
    }
    return nullptr;
}

void DesignerWindow::Activated()
{
    if (m_generation != m_core.generation)
        return;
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
    m_core.ModelChanged();
}

LRESULT DesignerWindow::OnMessage(Message& msg)
{
    if (m_generation != m_core.generation && msg.message != WM_DESTROY)
        return DefWindowProc(msg);
    switch (msg.message) {
    case WM_ACTIVATE:
        if (LOWORD(msg.wParam) != WA_INACTIVE)
            Activated();
        return DefWindowProc(msg);
    case WM_LBUTTONDOWN: {
        Desk().SetFocus(Handle());
        Project* project = m_core.Proj();
        if (project) {
            auto active = project->ActiveForm();
            if (!active || *active != &Form())
                Activated();
        }
        Point pt = LParamToPoint(msg.lParam);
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
        if (hit)
            Desk().SetCapture(Handle());
        m_core.windows->RefreshProperties();
        Desk().InvalidateRect(Handle(), nullptr, true);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!m_pressed || !(msg.wParam & MK_LBUTTON) || !m_pressedControl)
            return 0;
        Point pt = LParamToPoint(msg.lParam);
        if (std::abs(pt.x - m_pressPoint.x) > DragThreshold || std::abs(pt.y - m_pressPoint.y) > DragThreshold)
            m_dragging = true;
        m_dragPoint = pt;
        if (m_dragging)
            Desk().InvalidateRect(Handle(), nullptr, true);
        return 0;
    }
    case WM_LBUTTONUP: {
        Point pt = LParamToPoint(msg.lParam);
        if (m_pressed && m_dragging)
            FinishDrag(pt);
        else if (m_pressed && m_pressedOnSelected && m_pressedControl && !(msg.wParam & MK_SHIFT)) {
            Form().ClearSelection();
            Form().Select(*m_pressedControl);
        }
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
        if (ControlModel* hit = HitTest(pt); hit && !Form().IsSelected(*hit)) {
            Form().ClearSelection();
            Form().Select(*hit);
            Desk().InvalidateRect(Handle(), nullptr, true);
        }
        Desk().ClientToScreen(Handle(), pt);
        Desk().TrackPopupMenu(m_core.windows->designerMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, m_core.windows->main);
        return 0;
    }
    case WM_CONTEXTMENU:
        return 0;
    case WM_COMMAND:
        m_core.Command(LOWORD(msg.wParam));
        return 0;
    case WM_KEYDOWN:
        if (msg.wParam == VK_F7 && !ShiftDown())
            m_core.windows->OpenCodeWindow(*m_component);
        return 0;
    case WM_DESTROY:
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
    gfx::Color face = gfx::SystemColor(gfx::COLOR_BTNFACE);
    gfx::Color back = Colour(form, "BackColor", face);
    p.FillRect(client, back);
    if (m_core.showGrid) {
        int step = TwipsToPixels(GridTwips);
        for (int y = 0; y < client.bottom; y += step) {
            for (int x = 0; x < client.right; x += step)
                p.SetPixel({x, y}, gfx::RGB(0, 0, 0));
        }
    }
    gfx::Color black = gfx::RGB(0, 0, 0), white = gfx::RGB(255, 255, 255);
    for (ControlModel* control : form.ControlTemplates()) {
        const ControlClass& cls = control->Class();
        if (!cls.hasPosition && !cls.hasLinePoints)
            continue;
        Rect r = ControlRect(*control);
        std::string kind(cls.name);
        gfx::Color fore = Colour(*control, "ForeColor", black);
        int alignment = static_cast<int>(Number(*control, "Alignment", 0));
        uint32_t align = alignment == 1 ? gfx::DT_RIGHT : alignment == 2 ? gfx::DT_CENTER : gfx::DT_LEFT;
        p.SetFont({});
        if (kind == "CommandButton") {
            p.FillRect(r, Colour(*control, "BackColor", face));
            p.SetPen({black});
            p.SetBrush(std::nullopt);
            p.Rectangle(r);
            p.DrawEdge(r.Inflate(-1, -1), gfx::Edge::Raised);
            Caption(p, r, TextProperty(*control, "Caption"), gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, fore);
        } else if (kind == "Label") {
            if (Number(*control, "BackStyle", 1) != 0)
                p.FillRect(r, Colour(*control, "BackColor", back));
            if (Number(*control, "BorderStyle", 0) != 0) {
                p.SetPen({black});
                p.SetBrush(std::nullopt);
                p.Rectangle(r);
            }
            Caption(p, r, TextProperty(*control, "Caption"), align | gfx::DT_WORDBREAK, fore);
        } else if (kind == "TextBox" || kind == "ListBox" || kind == "ComboBox" || kind == "FileListBox" || kind == "DirListBox"
            || kind == "DriveListBox") {
            p.FillRect(r, Colour(*control, "BackColor", white));
            p.DrawEdge(r, gfx::Edge::Sunken);
            Rect inner = r.Inflate(-3, -2);
            if (kind == "ComboBox" || kind == "DriveListBox") {
                Rect arrow {r.right - 18, r.top + 2, r.right - 2, std::min(r.bottom - 2, r.top + 19)};
                p.FillRect(arrow, face);
                p.DrawEdge(arrow, gfx::Edge::Raised);
                for (int k = 0; k < 4; ++k)
                    p.FillRect(Rect::FromSize(arrow.left + 4 + k, arrow.top + 6 + k, 8 - 2 * k, 1), black);
                inner.right = arrow.left - 1;
            }
            std::string text = kind == "TextBox" || kind == "ComboBox" ? TextProperty(*control, "Text") : control->Name();
            Caption(p, inner, text, (kind == "TextBox" ? align : gfx::DT_LEFT) | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX, fore);
        } else if (kind == "CheckBox" || kind == "OptionButton") {
            p.FillRect(r, Colour(*control, "BackColor", back));
            int cy = r.top + (r.Height() - 13) / 2;
            Rect box = Rect::FromSize(r.left, cy, 13, 13);
            if (kind == "CheckBox") {
                p.FillRect(box, white);
                p.DrawEdge(box, gfx::Edge::Sunken);
                if (Number(*control, "Value", 0) == 1) {
                    p.SetPen({black, 2});
                    p.Line({box.left + 3, box.top + 6}, {box.left + 5, box.top + 9});
                    p.Line({box.left + 5, box.top + 9}, {box.left + 10, box.top + 3});
                }
            } else {
                Ellipse(p, box, white, gfx::RGB(128, 128, 128));
                if (Number(*control, "Value", 0) != 0)
                    Ellipse(p, box.Inflate(-4, -4), black, black);
            }
            Caption(p, Rect {box.right + 4, r.top, r.right, r.bottom}, TextProperty(*control, "Caption"),
                gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE, fore);
        } else if (kind == "Frame") {
            p.FillRect(r, Colour(*control, "BackColor", back));
            p.DrawEdge(Rect {r.left, r.top + 6, r.right, r.bottom}, gfx::Edge::Etched);
            std::string caption = TextProperty(*control, "Caption");
            if (!caption.empty()) {
                Rect measure {0, 0, 1000, 20};
                p.DrawText(measure, caption, gfx::DT_CALCRECT | gfx::DT_SINGLELINE);
                Rect label = Rect::FromSize(r.left + 7, r.top, measure.Width() + 4, 14);
                p.FillRect(label, Colour(*control, "BackColor", back));
                Caption(p, Rect {label.left + 2, label.top, label.right, label.bottom}, caption, gfx::DT_LEFT | gfx::DT_SINGLELINE, fore);
            }
        } else if (kind == "PictureBox") {
            p.FillRect(r, Colour(*control, "BackColor", face));
            if (Number(*control, "BorderStyle", 1) != 0)
                p.DrawEdge(r, gfx::Edge::Sunken);
        } else if (kind == "Image") {
            p.SetPen({black, 1, gfx::PenStyle::Dot});
            p.SetBrush(std::nullopt);
            p.Rectangle(r);
        } else if (kind == "Shape") {
            int shape = static_cast<int>(Number(*control, "Shape", 0));
            gfx::Color border = Colour(*control, "BorderColor", black);
            std::optional<gfx::Color> fill;
            if (Number(*control, "FillStyle", 1) == 0)
                fill = Colour(*control, "FillColor", black);
            else if (Number(*control, "BackStyle", 0) != 0)
                fill = Colour(*control, "BackColor", white);
            if (shape == 2 || shape == 3) {
                Ellipse(p, r, fill, border);
            } else {
                p.SetPen({border, std::max(1, static_cast<int>(Number(*control, "BorderWidth", 1)))});
                p.SetBrush(fill);
                p.Rectangle(r);
            }
        } else if (kind == "Line") {
            double x = 0, y = 0;
            for (const DesignObject* o = control->Container(); o && !o->IsForm(); o = o->Container())
                x += Twips(*o, "Left"), y += Twips(*o, "Top");
            p.SetPen({Colour(*control, "BorderColor", black), std::max(1, static_cast<int>(Number(*control, "BorderWidth", 1)))});
            Point a {TwipsToPixels(x + Twips(*control, "X1")), TwipsToPixels(y + Twips(*control, "Y1"))};
            Point b {TwipsToPixels(x + Twips(*control, "X2")), TwipsToPixels(y + Twips(*control, "Y2"))};
            p.Line(a, b);
            p.SetPixel(b, Colour(*control, "BorderColor", black));
        } else if (kind == "Timer") {
            p.FillRect(r, face);
            p.DrawEdge(r, gfx::Edge::Raised);
            Rect dial = r.Inflate(-5, -5);
            Ellipse(p, dial, white, black);
            p.SetPen({black});
            Point c {(dial.left + dial.right) / 2, (dial.top + dial.bottom) / 2};
            p.Line(c, {c.x, dial.top + 3});
            p.Line(c, {dial.right - 4, c.y});
        } else {
            p.FillRect(r, face);
            p.DrawEdge(r, gfx::Edge::Raised);
            Caption(p, r, control->Name(), gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        }
    }
    // Outlines where the dragged selection would land.
    if (m_dragging && m_dragAllowed) {
        int dx = m_dragPoint.x - m_pressPoint.x, dy = m_dragPoint.y - m_pressPoint.y;
        for (ControlModel* control : form.SelectedControlTemplates())
            p.FrameInvert(ControlRect(*control).Offset(dx, dy), 1, 1);
    }
    // Sizing handles: filled while the controls can be moved, hollow while they are locked.
    for (ControlModel* control : form.SelectedControlTemplates()) {
        Rect r = ControlRect(*control);
        int xs[] = {r.left - HandleSize / 2, (r.left + r.right) / 2 - HandleSize / 2, r.right - HandleSize / 2};
        int ys[] = {r.top - HandleSize / 2, (r.top + r.bottom) / 2 - HandleSize / 2, r.bottom - HandleSize / 2};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i == 1 && j == 1)
                    continue;
                Rect h = Rect::FromSize(xs[i], ys[j], HandleSize, HandleSize);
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
