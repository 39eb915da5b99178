// The IDE's main window, tool windows, project window, lists and small dialogs.
#include "ide/IdeWindows.h"

#include "ide/FormPainter.h"
#include "ide/IdeCore.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ide {

using namespace win;

namespace {

// The height of one toolbar row in pixels. LayoutMain, ShowToolbar and WorkAreaTop all count the
// main window's strips in this unit, so changing it moves the tool windows and resizes the main
// window together.
constexpr int ToolbarHeight = 28;
// The height of the filler strip under the menu bar. PlainStrip draws its etched line only on a
// strip at most one pixel taller than this.
constexpr int FillerHeight = 2;
// The width shared by the status strip at the right of the toolbar and the picture strip below it.
// StatusStrip's two boxes end at x 230, inside this width.
constexpr int StatusWidth = 236;

// Looked up on every call, so painting follows the current system colour for button faces.
gfx::Color Face() { return gfx::SystemColor(gfx::COLOR_BTNFACE); }

// Transparent background mode keeps whatever the caller filled behind the text, such as a selected
// row's highlight. The default flags draw one vertically centred line. Callers pass DT_NOPREFIX
// where names may contain '&', which DrawText would otherwise turn into an underlined access
// letter.
void DrawTextIn(gfx::Painter& p, Rect r, std::string_view text, uint32_t flags = gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE)
{
    p.SetBkMode(gfx::BkMode::Transparent);
    p.DrawText(r, text, flags);
}

// A small picture for a toolbar button, drawn in a 16 x 16 cell.
void DrawGlyph(gfx::Painter& p, int id, Point o)
{
    // Both helpers take offsets from the cell origin o, so every case below draws in 0..15
    // coordinates. frame clears the brush first so that Rectangle draws only the outline.
    auto box = [&](int x, int y, int w, int h, gfx::Color c) { p.FillRect(Rect::FromSize(o.x + x, o.y + y, w, h), c); };
    auto frame = [&](int x, int y, int w, int h, gfx::Color c) {
        p.SetPen({c});
        p.SetBrush(std::nullopt);
        p.Rectangle(Rect::FromSize(o.x + x, o.y + y, w, h));
    };
    gfx::Color black = gfx::RGB(0, 0, 0), navy = gfx::RGB(0, 0, 128), yellow = gfx::RGB(255, 255, 0), white = gfx::RGB(255, 255, 255);
    // An id with no case here, such as 2010 from kToolbarButtons, falls through to the default
    // outlined square.
    switch (id) {
    case cmd::OpenProject:
        box(1, 5, 12, 9, yellow), frame(1, 5, 12, 9, black), frame(1, 3, 5, 3, black);
        break;
    case cmd::SaveProject:
        box(2, 2, 12, 12, navy), box(4, 2, 8, 5, white), box(5, 10, 6, 4, gfx::RGB(192, 192, 192));
        break;
    case cmd::NewForm:
        box(2, 2, 12, 12, white), frame(2, 2, 12, 12, black), box(3, 3, 10, 2, navy);
        break;
    case cmd::NewModule:
        box(3, 1, 10, 14, white), frame(3, 1, 10, 14, black);
        for (int y = 4; y < 13; y += 3)
            box(5, y, 6, 1, black);
        break;
    case cmd::MenuEditor:
        box(1, 3, 14, 10, white), frame(1, 3, 14, 10, black), box(2, 4, 12, 2, navy), box(3, 8, 6, 1, black), box(3, 10, 6, 1, black);
        break;
    case cmd::PropertiesWindow:
        box(2, 1, 12, 14, white), frame(2, 1, 12, 14, black);
        for (int y = 4; y < 14; y += 3)
            box(4, y, 3, 1, black), box(8, y, 4, 1, navy);
        break;
    case cmd::ObjectBrowser:
        box(1, 2, 9, 9, gfx::RGB(0, 128, 128)), frame(1, 2, 9, 9, black), box(8, 8, 6, 6, yellow), frame(8, 8, 6, 6, black);
        break;
    case cmd::ProjectWindow:
        box(2, 2, 12, 12, white), frame(2, 2, 12, 12, black), box(4, 5, 2, 2, yellow), box(4, 9, 2, 2, yellow), box(7, 5, 5, 1, black), box(7, 9, 5, 1, black);
        break;
    // Six one-pixel columns whose height shrinks by two at each step. Column 0 spans y 2..13 and
    // column 5 spans y 7..8, which together form a triangle pointing right.
    case cmd::Start:
        for (int i = 0; i < 6; ++i)
            box(5 + i, 2 + i, 1, 12 - 2 * i, black);
        break;
    // 1303 is the id the Run menu labels Break; its glyph is two upright bars.
    case 1303:
        box(4, 3, 3, 10, black), box(9, 3, 3, 10, black);
        break;
    case cmd::End:
        box(3, 3, 10, 10, black);
        break;
    case cmd::ToggleBreakpoint:
        box(4, 4, 8, 8, gfx::RGB(128, 0, 0)), frame(4, 4, 8, 8, black);
        break;
    case cmd::InstantWatch:
        frame(2, 4, 7, 7, black), frame(8, 4, 7, 7, black), box(7, 6, 3, 2, black);
        break;
    case cmd::Calls:
        box(2, 2, 12, 3, navy), box(4, 7, 10, 3, navy), box(6, 12, 8, 3, navy);
        break;
    case cmd::StepInto:
    case cmd::StepOver:
        box(2, 3, 12, 1, black), box(2, 7, 12, 1, black), box(2, 11, 12, 1, black);
        // StepInto and StepOver share the three grey lines and differ only in the blue bar's x: 6
        // for StepInto and 12 for StepOver.
        box(id == cmd::StepInto ? 6 : 12, 2, 3, 11, gfx::RGB(0, 0, 255));
        break;
    default:
        frame(3, 3, 10, 10, black);
        break;
    }
}

// One entry of the toolbar's layout table. Only the command id is stored; the position is computed
// in ToolbarLayout.
struct ToolbarButton {
    int id; // 0 for a gap
};

// Left-to-right order of the toolbar. A 0 entry adds an 8-pixel gap instead of a button. 1303 and
// 2010 have no name in cmd, and ToolbarStrip translates them into other commands when they are
// clicked.
constexpr ToolbarButton kToolbarButtons[] = {
    {cmd::NewForm}, {cmd::NewModule}, {0}, {cmd::OpenProject}, {cmd::SaveProject}, {0}, {2010}, {cmd::MenuEditor},
    {cmd::PropertiesWindow}, {cmd::ObjectBrowser}, {cmd::ProjectWindow}, {0}, {cmd::Start}, {1303}, {cmd::End}, {0},
    {cmd::ToggleBreakpoint}, {cmd::InstantWatch}, {cmd::Calls}, {cmd::StepInto}, {cmd::StepOver},
};

// The rectangles of the toolbar's buttons, with their ids.
std::vector<std::pair<Rect, int>> ToolbarLayout()
{
    // Recomputed on every paint and every click, so drawing and hit testing always agree. Buttons
    // are 23 wide and 22 high at y 2. Starting from x 4, NewForm spans 4..27 and NewModule 27..50,
    // and the gap moves OpenProject to 58. With 17 buttons and 4 gaps, the last button ends at x
    // 427.
    std::vector<std::pair<Rect, int>> layout;
    int x = 4;
    for (const ToolbarButton& b : kToolbarButtons) {
        if (b.id == 0) {
            x += 8;
            continue;
        }
        layout.emplace_back(Rect::FromSize(x, 2, 23, 22), b.id);
        x += 23;
    }
    return layout;
}

// A strip that only fills itself with the button face. It serves as the filler under the menu bar,
// as the toolbox host and as the picture strip.
class PlainStrip final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

protected:
    LRESULT OnMessage(Message& msg) override
    {
        if (msg.message == WM_PAINT) {
            PaintContext pc(*this);
            Rect r;
            Desk().GetClientRect(Handle(), r);
            pc.Painter().FillRect(r, Face());
            // Only a strip 1 to 3 pixels high gets the etched line, which in practice means the
            // 2-pixel filler. Taller strips stay plain.
            if (r.Height() <= FillerHeight + 1 && r.Height() > 0)
                pc.Painter().DrawEdge(r, gfx::Edge::Etched);
            return 0;
        }
        return DefWindowProc(msg);
    }
};

// The main window's toolbar: it paints the ToolbarLayout buttons and turns clicks into commands
// posted to the main window.
class ToolbarStrip final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

protected:
    LRESULT OnMessage(Message& msg) override
    {
        switch (msg.message) {
        case WM_PAINT: {
            PaintContext pc(*this);
            gfx::Painter& p = pc.Painter();
            Rect r;
            Desk().GetClientRect(Handle(), r);
            p.FillRect(r, Face());
            for (const auto& [rect, id] : ToolbarLayout()) {
                // Start shows pressed while the mode is Run, and 1303 (Break) while it is Break.
                // ModeChanged invalidates the toolbar so that these states are painted again when
                // the mode changes.
                bool pressed = (id == cmd::Start && m_core.mode == Mode::Run) || (id == 1303 && m_core.mode == Mode::Break);
                if (pressed)
                    p.FillRect(rect.Inflate(-1, -1), gfx::SystemColor(gfx::COLOR_3DLIGHT));
                p.DrawEdge(rect, pressed ? gfx::Edge::Sunken : gfx::Edge::Raised);
                // The glyph sits 3 pixels inside its button. When the button is pressed, the glyph
                // moves one more pixel right and down so that it looks pushed in.
                DrawGlyph(p, id, {rect.left + 3 + (pressed ? 1 : 0), rect.top + 3 + (pressed ? 1 : 0)});
            }
            return 0;
        }
        case WM_LBUTTONDOWN: {
            Point pt = LParamToPoint(msg.lParam);
            for (const auto& [rect, id] : ToolbarLayout()) {
                // Buttons never overlap, so at most one rectangle contains the point.
                if (rect.Contains(pt)) {
                    int command = id == 1303 ? cmd::Start : id == 2010 ? cmd::PropertiesWindow : id;
                    // The command is posted, not run here, so it runs only after this click
                    // message returns. The button shown pressed in break mode posts Start, as the
                    // break-mode code menu's Continue does. 2010 posts PropertiesWindow, and every
                    // other id posts itself.
                    Desk().PostMessage(m_core.windows->main, WM_COMMAND, static_cast<WPARAM>(command), 0);
                }
            }
            return 0;
        }
        default:
            return DefWindowProc(msg);
        }
    }
};

// A window that only paints: its client area filled with its background, then its own drawing.
class PaintedWindow : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

protected:
    // The colour the whole client area is filled with before Paint. TextWindow overrides it with
    // its own colour.
    virtual gfx::Color Background() const { return Face(); }
    virtual void Paint(gfx::Painter& p, Rect client) = 0;
    // A message other than the paint; nullopt leaves it to the default processing.
    virtual std::optional<LRESULT> OnOtherMessage(Message&) { return std::nullopt; }

    // Final, so subclasses can change behaviour only through Background, Paint and OnOtherMessage.
    // Any message other than WM_PAINT goes to OnOtherMessage first, and to DefWindowProc when that
    // returns nullopt.
    LRESULT OnMessage(Message& msg) final
    {
        if (msg.message != WM_PAINT) {
            if (std::optional<LRESULT> handled = OnOtherMessage(msg))
                return *handled;
            return DefWindowProc(msg);
        }
        PaintContext pc(*this);
        gfx::Painter& p = pc.Painter();
        Rect r;
        Desk().GetClientRect(Handle(), r);
        // The client area is filled before Paint runs, so Paint only draws the content.
        p.FillRect(r, Background());
        Paint(p, r);
        return 0;
    }
};

// The position and size of the current control, at the right of the toolbar.
class StatusStrip final : public PaintedWindow {
public:
    using PaintedWindow::PaintedWindow;

protected:
    void Paint(gfx::Painter& p, Rect) override
    {
        // These texts are shown when there is no project or no active form.
        std::string position = "0, 0", size = "0 x 0";
        if (Project* project = m_core.Proj()) {
            if (auto form = project->ActiveForm()) {
                // With controls selected, the last one in the selection is described; with none,
                // the form itself is described.
                DesignObject* object = (*form)->SelectedControlTemplates().empty() ? static_cast<DesignObject*>(*form)
                                                                                    : (*form)->SelectedControlTemplates().back();
                auto num = [&](const char* name) {
                    auto v = object->GetProperty(name);
                    // A missing or non-numeric property shows "0". Numbers are rounded to the
                    // nearest whole value: a Left of 1234.6 shows "1235", and -0.5 shows "-1"
                    // because lround rounds halves away from zero.
                    return v && v->GetType() == Value::Type::Number ? std::to_string(static_cast<long>(std::lround(v->AsNumber()))) : std::string("0");
                };
                position = num("Left") + ", " + num("Top");
                size = num("Width") + " x " + num("Height");
            }
        }
        // Two sunken 110x20 boxes: the position at x 4 and the size at x 120. Each box gets a
        // small marker (a filled square for the position, an outlined one for the size) with its
        // text after the marker.
        Rect a = Rect::FromSize(4, 3, 110, 20), b = Rect::FromSize(120, 3, 110, 20);
        p.DrawEdge(a, gfx::Edge::SunkenOuter);
        p.DrawEdge(b, gfx::Edge::SunkenOuter);
        p.FillRect(Rect::FromSize(a.left + 4, a.top + 6, 8, 8), gfx::RGB(0, 0, 0));
        p.SetPen({gfx::RGB(0, 0, 0)});
        p.SetBrush(std::nullopt);
        p.Rectangle(Rect::FromSize(b.left + 4, b.top + 5, 10, 10));
        DrawTextIn(p, Rect {a.left + 18, a.top, a.right, a.bottom}, position);
        DrawTextIn(p, Rect {b.left + 20, b.top, b.right, b.bottom}, size);
        return;
    }
};

// The IDE's frame window. It routes menu commands and the close button to IdeCore::Command,
// re-lays out its strips when resized, and handles F7 for the project window's selection.
class MainWindow final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

protected:
    LRESULT OnMessage(Message& msg) override
    {
        switch (msg.message) {
        case WM_COMMAND:
            // Only the low word of wParam is used as the command id; the notification code in the
            // high word is ignored. So menu picks, posted toolbar clicks and commands sent by
            // tests all arrive at the same place.
            m_core.Command(LOWORD(msg.wParam));
            return 0;
        case WM_CLOSE:
            // Closing the frame runs the Exit command, which may ask about unsaved changes and
            // keep the IDE open. DefWindowProc is not called, so the window is not destroyed here.
            m_core.Command(cmd::Exit);
            return 0;
        case WM_SIZE:
            // Keeps the filler, status, toolbar, toolbox host and picture strip fitted to the new
            // client width.
            m_core.windows->LayoutMain();
            return 0;
        case WM_KEYDOWN:
            // View Code (F7) and View Object (Shift+F7) for the component the project window
            // has selected.
            if (msg.wParam == VK_F7)
                ViewSelected(ShiftDown());
            // Every other key is consumed as well and never reaches DefWindowProc.
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

private:
    void ViewSelected(bool designer)
    {
        Project* project = m_core.Proj();
        // Only the first selected component is used, and nothing happens without a project or a
        // selection.
        auto selected = project ? project->SelectedComponents() : std::vector<Component*> {};
        if (selected.empty())
            return;
        Component& component = *selected.front();
        // A code window opens for any component. A designer opens only for a component that has a
        // form, since OpenDesigner dereferences Form().
        if (!designer)
            m_core.windows->OpenCodeWindow(component);
        else if (component.Form())
            m_core.windows->OpenDesigner(component);
    }
};

// A window that shows lines of text: the debug window, the object browser, watches.
class TextWindow final : public PaintedWindow {
public:
    // The lines are stored at creation and painted as they are until SetLines replaces them.
    TextWindow(IdeCore& core, std::vector<std::string> lines, gfx::Color background)
        : PaintedWindow(core)
        , m_lines(std::move(lines))
        , m_background(background)
    {
    }
    void SetLines(std::vector<std::string> lines)
    {
        m_lines = std::move(lines);
        // Invalidating the window makes the next paint show the new lines.
        Desk().InvalidateRect(Handle(), nullptr, true);
    }

protected:
    gfx::Color Background() const override { return m_background; }

    void Paint(gfx::Painter& p, Rect r) override
    {
        // Lines are drawn 16 pixels apart from y 4 with a 6-pixel left margin. There is no
        // scrolling, so lines past the bottom of the client area are not seen.
        int y = 4;
        for (const std::string& line : m_lines) {
            DrawTextIn(p, Rect {6, y, r.right - 4, y + 16}, line);
            y += 16;
        }
        return;
    }

private:
    std::vector<std::string> m_lines;
    gfx::Color m_background;
};

// The start-up splash. It shows until the timer that ShowSplash set fires, then destroys itself
// and clears its slot in IdeWindows.
class SplashWindow final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

protected:
    LRESULT OnMessage(Message& msg) override
    {
        switch (msg.message) {
        case WM_TIMER:
            // The timer is killed before the window is destroyed, so it fires only once.
            Desk().KillTimer(Handle(), 1);
            Desk().DestroyWindow(Handle());
            return 0;
        case WM_DESTROY:
            // Clears the splash slot, so Window(WindowKind::Splash) returns 0 once the splash has
            // closed.
            m_core.windows->Forget(Handle());
            return 0;
        case WM_PAINT: {
            PaintContext pc(*this);
            gfx::Painter& p = pc.Painter();
            Rect r;
            Desk().GetClientRect(Handle(), r);
            p.FillRect(r, gfx::RGB(0, 0, 128));
            p.DrawEdge(r, gfx::Edge::Raised);
            p.SetTextColor(gfx::RGB(255, 255, 255));
            gfx::FontSpec big;
            big.size = 24;
            big.bold = true;
            p.SetFont(big);
            // The product name is drawn in a 24-point bold font, centred between y 40 and 100. The
            // font is reset to the default for the two smaller lines below.
            DrawTextIn(p, Rect {0, 40, r.right, 100}, std::string(ProductName), gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            p.SetFont({});
            DrawTextIn(p, Rect {0, 110, r.right, 130}, "Version 4.0 - 32-bit edition", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            DrawTextIn(p, Rect {0, r.bottom - 40, r.right, r.bottom - 20}, "Loading...", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            return 0;
        }
        default:
            return DefWindowProc(msg);
        }
    }
};

// The Options dialog: the grid check box, OK and Cancel. Alt+G toggles the grid, Enter closes.
class OptionsDialog final : public IdeWindow {
public:
    // The dialog works on its own copy of the grid setting, taken from IdeCore when ShowOptions
    // creates it.
    OptionsDialog(IdeCore& core, bool grid)
        : IdeWindow(core)
        , m_grid(grid)
    {
    }

protected:
    // Returning false keeps Alt keys away from IdeCore::MenuKey, so Alt+G reaches the WM_SYSCHAR
    // case below and toggles the grid instead of opening a menu.
    bool TakesMenuKeys() const override { return false; }
    LRESULT OnMessage(Message& msg) override
    {
        switch (msg.message) {
        case WM_SYSCHAR:
            // Alt+G in either case toggles the grid. Every other Alt+letter is consumed without
            // effect.
            if (std::tolower(static_cast<int>(msg.wParam)) == 'g')
                Toggle();
            return 0;
        case WM_KEYDOWN:
            // Enter applies and Escape discards. Both go through CloseOptions, which destroys this
            // window. Space toggles the box as a click would.
            if (msg.wParam == VK_RETURN)
                m_core.windows->CloseOptions(true, m_grid);
            else if (msg.wParam == VK_ESCAPE)
                m_core.windows->CloseOptions(false, m_grid);
            else if (msg.wParam == VK_SPACE)
                Toggle();
            return 0;
        case WM_LBUTTONDOWN: {
            Point pt = LParamToPoint(msg.lParam);
            // The hit area is the check box grown by 2 pixels up and down, or a 120x14 band from
            // the box's corner that covers its label.
            if (CheckRect().Inflate(0, 2).Contains(pt) || Rect::FromSize(CheckRect().left, CheckRect().top, 120, 14).Contains(pt))
                Toggle();
            else if (OkRect().Contains(pt))
                m_core.windows->CloseOptions(true, m_grid);
            else if (CancelRect().Contains(pt))
                m_core.windows->CloseOptions(false, m_grid);
            return 0;
        }
        case WM_PAINT: {
            PaintContext pc(*this);
            gfx::Painter& p = pc.Painter();
            Rect r;
            Desk().GetClientRect(Handle(), r);
            p.FillRect(r, Face());
            // The tab page leaves 52 pixels at the bottom of the client area for the OK and Cancel
            // row.
            Rect tab = Rect::FromSize(8, 8, r.Width() - 16, r.Height() - 52);
            p.DrawEdge(tab, gfx::Edge::Raised);
            DrawTextIn(p, Rect::FromSize(16, 14, 300, 16), "Environment   Project   Editor   Advanced");
            Rect c = CheckRect();
            p.FillRect(c, gfx::RGB(255, 255, 255));
            p.DrawEdge(c, gfx::Edge::Sunken);
            // The check mark is drawn as two 2-pixel lines meeting at (5, 9) inside the box.
            if (m_grid) {
                p.SetPen({gfx::RGB(0, 0, 0), 2});
                p.Line({c.left + 3, c.top + 6}, {c.left + 5, c.top + 9});
                p.Line({c.left + 5, c.top + 9}, {c.left + 10, c.top + 3});
            }
            // DT_NOPREFIX is not passed here, so DrawText underlines the G as the access letter
            // that Alt+G uses.
            DrawTextIn(p, Rect::FromSize(c.right + 6, c.top - 2, 150, 17), "Show &Grid", gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            DrawTextIn(p, Rect::FromSize(c.left, c.bottom + 8, 200, 16), "Grid Units: Twips");
            DrawTextIn(p, Rect::FromSize(c.left, c.bottom + 26, 200, 16), "Width: 120    Height: 120");
            for (Rect b : {OkRect(), CancelRect()}) {
                p.FillRect(b, Face());
                p.DrawEdge(b, gfx::Edge::Raised);
            }
            DrawTextIn(p, OkRect(), "OK", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            DrawTextIn(p, CancelRect(), "Cancel", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            return 0;
        }
        default:
            return DefWindowProc(msg);
        }
    }

private:
    void Toggle()
    {
        // Only the dialog's copy changes. IdeCore's showGrid changes only when the dialog is
        // closed with OK or Enter.
        m_grid = !m_grid;
        Desk().InvalidateRect(Handle(), nullptr, true);
    }
    // Fixed client coordinates, used by both painting and hit testing so that the two always
    // match.
    Rect CheckRect() const { return Rect::FromSize(24, 44, 13, 13); }
    Rect OkRect() const { return Rect::FromSize(180, 236, 75, 23); }
    Rect CancelRect() const { return Rect::FromSize(262, 236, 75, 23); }

    bool m_grid;
};

// The properties window: the current object's properties as a two-column list.
class PropertiesWindow final : public PaintedWindow {
public:
    using PaintedWindow::PaintedWindow;

protected:
    // The top box shows the object's name in bold, followed by its class. Below it, one row per
    // property is drawn until the list runs out of room.
    void Paint(gfx::Painter& p, Rect r) override
    {
        DesignObject* object = nullptr;
        if (Project* project = m_core.Proj()) {
            // The object is chosen the same way as in StatusStrip: the last selected control, or
            // the form when nothing is selected.
            if (auto form = project->ActiveForm())
                object = (*form)->SelectedControlTemplates().empty() ? static_cast<DesignObject*>(*form) : (*form)->SelectedControlTemplates().back();
        }
        Rect combo = Rect::FromSize(2, 2, r.Width() - 4, 20);
        p.FillRect(combo, gfx::RGB(255, 255, 255));
        p.DrawEdge(combo, gfx::Edge::Sunken);
        if (object) {
            std::string cls = object->ClassName();
            // Keeps only the text after the first dot: "VB.CommandButton" becomes "CommandButton",
            // and a class name without a dot stays whole.
            if (size_t dot = cls.find('.'); dot != std::string::npos)
                cls = cls.substr(dot + 1);
            p.SetFont({"MS Sans Serif", 8.25, true});
            DrawTextIn(p, Rect {combo.left + 4, combo.top, combo.right - 20, combo.bottom}, object->Name());
            p.SetFont({});
            // The class name starts 4 pixels after the bold name's width, which is measured with
            // the same bold font used to draw the name.
            DrawTextIn(p, Rect {combo.left + 8 + gfx::TextWidth({"MS Sans Serif", 8.25, true}, object->Name()), combo.top, combo.right - 20, combo.bottom}, cls);
        }
        Rect list = Rect {2, 26, r.right - 2, r.bottom - 2};
        p.FillRect(list, gfx::RGB(255, 255, 255));
        p.DrawEdge(list, gfx::Edge::Sunken);
        if (!object)
            return;
        // The name column takes 45% of the list. For example, a list 248 wide splits at left +
        // 111, since 248*45/100 = 111.6 truncates.
        int split = list.left + list.Width() * 45 / 100;
        int y = list.top + 2;
        p.SetPen({gfx::RGB(192, 192, 192)});
        for (const std::string& name : object->PropertyNames()) {
            // Drawing stops at the first row that would not fit entirely; there is no scrolling.
            if (y + 16 > list.bottom)
                break;
            auto value = object->GetProperty(name);
            std::string text;
            if (value) {
                switch (value->GetType()) {
                // Each value type has its own text form. A missing value leaves the value column
                // empty while the name is still drawn.
                case Value::Type::Boolean: text = value->AsBool() ? "True" : "False"; break;
                case Value::Type::Font: {
                    // A Font value shows the name of the object's font, not the value's own text.
                    auto font = object->Font();
                    text = font ? font->Name() : std::string();
                    break;
                }
                case Value::Type::Number: {
                    double n = value->AsNumber();
                    // A property whose name ends in "Color" shows as eight hex digits. The number
                    // goes through int64 to uint32, so -1 shows "&HFFFFFFFF&" and 255 shows
                    // "&H000000FF&".
                    if (name.ends_with("Color")) {
                        char hex[16];
                        std::snprintf(hex, sizeof hex, "&H%08X&", static_cast<uint32_t>(static_cast<int64_t>(n)));
                        text = hex;
                    } else {
                        // Whole numbers show without decimals. Others use std::to_string's six
                        // decimals, so 2.5 shows "2.500000".
                        text = n == std::floor(n) ? std::to_string(static_cast<long long>(n)) : std::to_string(n);
                    }
                    break;
                }
                default: text = value->Text(); break;
                }
            }
            DrawTextIn(p, Rect {list.left + 4, y, split - 2, y + 16}, name, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            DrawTextIn(p, Rect {split + 4, y, list.right - 2, y + 16}, text, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            p.Line({list.left + 2, y + 16}, {list.right - 2, y + 16});
            p.Line({split, y}, {split, y + 16});
            // Rows are 17 pixels apart: 16 for the text and 1 for the grid line under it.
            y += 17;
        }
        return;
    }
};

// The project window's list of components; it keeps the project's selected component.
class ProjectList final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

    // The position of the first selected component in Components(). It is -1 with no project, with
    // no selection, or when the selected component is not in the list.
    int Selected() const
    {
        Project* project = m_core.Proj();
        if (!project)
            return -1;
        auto selected = project->SelectedComponents();
        auto all = project->Components();
        if (selected.empty())
            return -1;
        auto it = std::find(all.begin(), all.end(), selected.front());
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }

protected:
    LRESULT OnMessage(Message& msg) override
    {
        Project* project = m_core.Proj();
        // With no project the count is 0, so the key, mouse and list-message cases do nothing
        // useful.
        int count = project ? project->ComponentCount() : 0;
        switch (msg.message) {
        case WM_KEYDOWN: {
            int current = Selected();
            switch (msg.wParam) {
            case VK_HOME: Select(0); break;
            // With an empty list, End asks for row -1 and Select ignores it. Down on the last row
            // stays there. Up with nothing selected computes max(0, -2) = 0 and selects the first
            // row.
            case VK_END: Select(count - 1); break;
            case VK_DOWN: Select(std::min(count - 1, current + 1)); break;
            case VK_UP: Select(std::max(0, current - 1)); break;
            case VK_F7: Open(ShiftDown()); break;
            // Enter opens the designer for a component that has a form, and the code window
            // otherwise.
            case VK_RETURN: Open(project && current >= 0 && (*project->ComponentAt(current))->Form()); break;
            default: break;
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            Desk().SetFocus(Handle());
            // Rows are 16 pixels high from y 2: y 2..17 is row 0 and 18..33 is row 1. Integer
            // division truncates toward zero, so y 0 and 1 also land on row 0.
            int row = (GET_Y_LPARAM(msg.lParam) - 2) / 16;
            if (row >= 0 && row < count) {
                Select(row);
                // The double-click's first press has already selected the row through
                // WM_LBUTTONDOWN. The double-click then opens the designer for a form, or the code
                // window otherwise.
                if (msg.message == WM_LBUTTONDBLCLK)
                    Open((*project->ComponentAt(row))->Form() != nullptr);
            }
            return 0;
        }
        // The list answers the standard list-box messages from the project's components, so the
        // list can be queried like an ordinary list box.
        case LB_GETCOUNT:
            return count;
        case LB_GETCURSEL:
            return Selected();
        case LB_SETCURSEL:
            // An index at or past the count is refused with LB_ERR. Otherwise the row is selected
            // and the requested index is returned.
            if (static_cast<int>(msg.wParam) >= count)
                return LB_ERR;
            Select(static_cast<int>(msg.wParam));
            return static_cast<LRESULT>(msg.wParam);
        case LB_GETTEXT: {
            if (!project || static_cast<int>(msg.wParam) >= count)
                return LB_ERR;
            std::string text = (*project->ComponentAt(static_cast<int>(msg.wParam)))->Name();
            // The buffer must hold the name plus its terminator, which is copied too. The returned
            // length excludes the terminator, and a null buffer gets only the length.
            char* buffer = reinterpret_cast<char*>(msg.lParam);
            if (buffer)
                std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
            return static_cast<LRESULT>(text.size());
        }
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

private:
    // The selection lives in the project, not in this window. Selected reads it back on every
    // paint and key, so a selection made elsewhere shows here after a repaint.
    void Select(int row)
    {
        Project* project = m_core.Proj();
        if (!project || row < 0 || row >= project->ComponentCount())
            return;
        project->SelectComponent(**project->ComponentAt(row));
        Desk().InvalidateRect(Handle(), nullptr, true);
    }

    void Open(bool designer)
    {
        Project* project = m_core.Proj();
        int row = Selected();
        if (!project || row < 0)
            return;
        Component& component = **project->ComponentAt(row);
        if (designer) {
            if (component.Form())
                m_core.windows->OpenDesigner(component);
        } else {
            m_core.windows->OpenCodeWindow(component);
        }
    }

    void Paint()
    {
        PaintContext pc(*this);
        gfx::Painter& p = pc.Painter();
        Rect r;
        Desk().GetClientRect(Handle(), r);
        p.FillRect(r, gfx::RGB(255, 255, 255));
        Project* project = m_core.Proj();
        if (!project)
            return;
        int selected = Selected();
        // The selected row is painted in the highlight colour only while the list has focus, and
        // in grey otherwise.
        bool focused = Desk().GetFocus() == Handle();
        int y = 2;
        int row = 0;
        for (Component* component : project->Components()) {
            Rect line = Rect::FromSize(2, y, r.Width() - 4, 16);
            if (row == selected) {
                p.FillRect(line, focused ? gfx::SystemColor(gfx::COLOR_HIGHLIGHT) : gfx::RGB(192, 192, 192));
                p.SetTextColor(focused ? gfx::RGB(255, 255, 255) : gfx::RGB(0, 0, 0));
            } else {
                p.SetTextColor(gfx::RGB(0, 0, 0));
            }
            // The icon's stripe is navy for a component with a form and olive for any other.
            gfx::Color icon = component->Form() ? gfx::RGB(0, 0, 128) : gfx::RGB(128, 128, 0);
            p.FillRect(Rect::FromSize(line.left + 3, line.top + 3, 10, 10), gfx::RGB(255, 255, 255));
            p.SetPen({gfx::RGB(0, 0, 0)});
            p.SetBrush(std::nullopt);
            p.Rectangle(Rect::FromSize(line.left + 3, line.top + 3, 10, 10));
            p.FillRect(Rect::FromSize(line.left + 4, line.top + 4, 8, 2), icon);
            // The left half shows the file's name taken from its drive path, with " *" added for a
            // dirty component. A component with no file name shows only the star when dirty. The
            // right half shows the component's name.
            std::string file = component->FileName().empty() ? std::string() : m_core.files.FileNameOf(component->FileName());
            if (component->IsDirty())
                file += " *";
            DrawTextIn(p, Rect {line.left + 18, line.top, line.left + line.Width() / 2 + 8, line.bottom}, file, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            DrawTextIn(p, Rect {line.left + line.Width() / 2 + 12, line.top, line.right, line.bottom}, component->Name(), gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            y += 16;
            ++row;
        }
    }
};

// The project window: "View Form" and "View Code" buttons over the list.
class ProjectWindow final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;

protected:
    LRESULT OnMessage(Message& msg) override
    {
        switch (msg.message) {
        case WM_SIZE: {
            Rect r;
            Desk().GetClientRect(Handle(), r);
            // The list fills the area below the 30-pixel button band. max keeps its height from
            // going negative when the window is very small.
            Desk().MoveWindow(m_core.windows->projectList, 0, 30, r.Width(), std::max(0, r.Height() - 30));
            return 0;
        }
        case WM_SETFOCUS:
            // Focus given to the project window passes to its list, so keys land on the list.
            Desk().SetFocus(m_core.windows->projectList);
            return 0;
        case WM_LBUTTONDOWN: {
            Point pt = LParamToPoint(msg.lParam);
            // View Form first sends Enter to the list (which opens the selected form's designer)
            // and then runs ViewObject. View Code runs ViewCode. Both rectangles match the ones
            // painted below.
            if (Rect::FromSize(4, 4, 80, 22).Contains(pt))
                Desk().SendMessage(m_core.windows->projectList, WM_KEYDOWN, VK_RETURN, 0), m_core.Command(cmd::ViewObject);
            else if (Rect::FromSize(90, 4, 80, 22).Contains(pt))
                m_core.Command(cmd::ViewCode);
            return 0;
        }
        case WM_PAINT: {
            PaintContext pc(*this);
            gfx::Painter& p = pc.Painter();
            Rect r;
            Desk().GetClientRect(Handle(), r);
            p.FillRect(r, Face());
            Rect form = Rect::FromSize(4, 4, 80, 22), code = Rect::FromSize(90, 4, 80, 22);
            for (Rect b : {form, code})
                p.DrawEdge(b, gfx::Edge::Raised);
            DrawTextIn(p, form, "View Form", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            DrawTextIn(p, code, "View Code", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
            return 0;
        }
        default:
            return DefWindowProc(msg);
        }
    }
};

// The toolbox: one button per kind of control. A double-click on a tool places a control of
// that kind on the active form.
class ToolboxWindow final : public PaintedWindow {
public:
    using PaintedWindow::PaintedWindow;

protected:
    std::optional<LRESULT> OnOtherMessage(Message& msg) override
    {
        if (msg.message != WM_LBUTTONDBLCLK && msg.message != WM_LBUTTONDOWN)
            return std::nullopt;
        Point p = LParamToPoint(msg.lParam);
        // A point outside the two 24-pixel columns (x 1..48) or above y 1 is consumed with no
        // effect.
        if (p.x < 1 || p.x >= 49 || p.y < 1)
            return 0;
        // For example, a click at (30, 60) gives row 59/24 = 2 and column 29/24 = 1, so place 2*2
        // + 1 = 5. Places past 19, below the painted tools, are passed on unchanged.
        int place = (p.y - 1) / 24 * 2 + (p.x - 1) / 24;
        // A click chooses the tool that draws the next control; a double-click places one at once.
        if (msg.message == WM_LBUTTONDOWN) {
            m_core.SelectToolboxTool(place);
        } else {
            // The double-click message arrives after the button-down of its second press
            // (ToolsPalette is registered with CS_DBLCLKS). So the tool chosen by that click is
            // reset to the pointer before a control is placed at once.
            m_core.SelectToolboxTool(0);
            m_core.PlaceToolboxControl(place);
        }
        return 0;
    }

    void Paint(gfx::Painter& p, Rect) override
    {
        gfx::Color black = gfx::RGB(0, 0, 0), white = gfx::RGB(255, 255, 255);
        for (int i = 0; i < 20; ++i) {
            // Twenty cells in two columns, with the same geometry the hit test uses: cell i sits
            // at x 1+(i%2)*24, y 1+(i/2)*24. The tool in IdeCore::toolboxTool is drawn sunken.
            Rect b = Rect::FromSize(1 + (i % 2) * 24, 1 + (i / 2) * 24, 24, 24);
            p.DrawEdge(b, i == m_core.toolboxTool ? gfx::Edge::Sunken : gfx::Edge::Raised);
            Rect in = b.Inflate(-5, -5);
            p.SetPen({black});
            p.SetBrush(std::nullopt);
            switch (i) {
            case 0: // pointer
                // The pointer is nine one-pixel rows whose width grows every second row (k/2+1),
                // forming an arrow shape.
                for (int k = 0; k < 9; ++k)
                    p.FillRect(Rect::FromSize(in.left + 3, in.top + k, k / 2 + 1, 1), black);
                break;
            case 1: p.FillRect(in, gfx::RGB(0, 128, 128)), p.Rectangle(in); break; // picture box
            case 2: DrawTextIn(p, in, "A", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE); break;
            case 3: p.FillRect(in, white), p.Rectangle(in), DrawTextIn(p, in, "ab", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE); break;
            case 4: p.DrawEdge(in, gfx::Edge::Etched), DrawTextIn(p, Rect {in.left + 1, in.top - 4, in.right, in.top + 4}, "xy", gfx::DT_LEFT | gfx::DT_SINGLELINE); break;
            case 5: p.DrawEdge(in, gfx::Edge::Raised); break;
            case 6: p.FillRect(in.Inflate(-2, -2), white), p.Rectangle(in.Inflate(-2, -2)), p.Line({in.left + 4, in.top + 6}, {in.left + 7, in.top + 9}); break;
            case 7: p.FillRect(in.Inflate(-3, -3), white), p.Rectangle(in.Inflate(-2, -2)), p.FillRect(in.Inflate(-5, -5), black); break;
            case 8: p.FillRect(in, white), p.Rectangle(in), p.FillRect(Rect {in.right - 5, in.top + 1, in.right - 1, in.bottom - 1}, Face()); break;
            case 9: p.FillRect(in, white), p.Rectangle(in), p.Line({in.left + 2, in.top + 4}, {in.right - 2, in.top + 4}), p.Line({in.left + 2, in.top + 8}, {in.right - 2, in.top + 8}); break;
            case 10: p.Rectangle(Rect {in.left, in.top + 4, in.right, in.bottom - 4}); break;
            case 11: p.Rectangle(Rect {in.left + 4, in.top, in.right - 4, in.bottom}); break;
            case 12: p.Rectangle(in), p.Line({in.left + 7, in.top + 7}, {in.left + 7, in.top + 2}), p.Line({in.left + 7, in.top + 7}, {in.left + 11, in.top + 7}); break;
            case 13: p.FillRect(in, gfx::RGB(192, 192, 192)), p.Rectangle(in); break;
            case 14: p.FillRect(Rect {in.left, in.top, in.left + 8, in.top + 6}, gfx::RGB(255, 255, 0)), p.Rectangle(Rect {in.left, in.top, in.left + 8, in.top + 6}); break;
            case 15: p.FillRect(in, white), p.Rectangle(in); break;
            case 16: p.Rectangle(Rect {in.left, in.top + 2, in.right, in.bottom - 2}), p.Rectangle(Rect {in.left + 3, in.top, in.right - 3, in.bottom}); break;
            case 17: p.Line({in.left, in.bottom}, {in.right, in.top}); break;
            case 18: p.FillRect(in, gfx::RGB(128, 128, 255)), p.Rectangle(in); break;
            default: p.Rectangle(in); break;
            }
        }
        return;
    }
};

// The color palette: a 34-pixel sample square at the left, then sixteen colour cells.
class PaletteWindow final : public PaintedWindow {
public:
    using PaintedWindow::PaintedWindow;

protected:
    void Paint(gfx::Painter& p, Rect) override
    {
        static const gfx::Color colours[] = {
            gfx::RGB(255, 255, 255), gfx::RGB(192, 192, 192), gfx::RGB(128, 128, 128), gfx::RGB(0, 0, 0), gfx::RGB(255, 0, 0),
            gfx::RGB(128, 0, 0), gfx::RGB(255, 255, 0), gfx::RGB(128, 128, 0), gfx::RGB(0, 255, 0), gfx::RGB(0, 128, 0),
            gfx::RGB(0, 255, 255), gfx::RGB(0, 128, 128), gfx::RGB(0, 0, 255), gfx::RGB(0, 0, 128), gfx::RGB(255, 0, 255),
            gfx::RGB(128, 0, 128)};
        p.FillRect(Rect::FromSize(6, 6, 34, 34), gfx::RGB(255, 255, 255));
        p.FillRect(Rect::FromSize(14, 14, 18, 18), gfx::RGB(0, 0, 0));
        for (int i = 0; i < 16; ++i) {
            // Cells are 18x16, placed 20 pixels apart across and 18 pixels apart down, in two rows
            // of eight.
            Rect cell = Rect::FromSize(48 + (i % 8) * 20, 6 + (i / 8) * 18, 18, 16);
            p.FillRect(cell, colours[i]);
            p.DrawEdge(cell, gfx::Edge::SunkenOuter);
        }
        return;
    }
};

} // namespace

// ---- IdeWindow ----

LRESULT IdeWindow::WndProc(Message& msg)
{
    // System key messages (Alt combinations) first go to IdeCore::MenuKey for the menu bar. When
    // MenuKey uses one up, the window's own OnMessage never sees it. A window opts out by
    // returning false from TakesMenuKeys.
    bool key = msg.message == WM_SYSCHAR || msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
    if (key && TakesMenuKeys() && m_core.MenuKey(msg))
        return 0;
    return OnMessage(msg);
}

// GetKeyState is negative when its high bit is set, which means the key is down.
bool IdeWindow::ShiftDown() const { return Desk().GetKeyState(VK_SHIFT) < 0; }
bool IdeWindow::CtrlDown() const { return Desk().GetKeyState(VK_CONTROL) < 0; }

// ---- ListCombo ----

void ListCombo::SetEntries(std::vector<std::string> entries, std::string_view current)
{
    // The current index becomes the last entry that equals current exactly, case-sensitive, or -1
    // when none does. The window text is set to current either way.
    m_entries = std::move(entries);
    m_current = -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] == current)
            m_current = static_cast<int>(i);
    }
    Desk().SetWindowText(Handle(), std::string(current));
    Desk().InvalidateRect(Handle(), nullptr, true);
}

void ListCombo::Choose(int index)
{
    // An index out of range is ignored, leaving the current choice and the window text unchanged.
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    m_current = index;
    Desk().SetWindowText(Handle(), m_entries[index]);
    Desk().InvalidateRect(Handle(), nullptr, true);
}

LRESULT ListCombo::OnMessage(Message& msg)
{
    // Lowers a copy of the string, passing each byte through unsigned char so that bytes above 127
    // are valid arguments to tolower.
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    int count = static_cast<int>(m_entries.size());
    switch (msg.message) {
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return m_current;
    case CB_SETCURSEL:
        if (static_cast<int>(msg.wParam) < 0 || static_cast<int>(msg.wParam) >= count)
            return CB_ERR;
        Choose(static_cast<int>(msg.wParam));
        // The index now chosen is returned, which equals the requested one.
        return m_current;
    case CB_RESETCONTENT:
        // Clears the entries and the choice but leaves the window text as it was.
        m_entries.clear();
        m_current = -1;
        return CB_OKAY;
    case CB_ADDSTRING:
        m_entries.emplace_back(reinterpret_cast<const char*>(msg.lParam));
        // count was taken before the push, so it is the new entry's index.
        return count;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const char* text = reinterpret_cast<const char*>(msg.lParam);
        if (!text || count == 0)
            return CB_ERR;
        std::string wanted = lower(text);
        // wParam is the index to start after, read as a signed 32-bit value so that -1 searches
        // from the top.
        int start = static_cast<int>(static_cast<int32_t>(msg.wParam));
        for (int k = 1; k <= count; ++k) {
            // The search starts at the entry after start and wraps around. With 4 entries and
            // start 2 the order is 3, 0, 1, 2; with start -1 it is 0, 1, 2, 3. FINDSTRING matches
            // a case-insensitive prefix; FINDSTRINGEXACT matches the whole entry.
            int i = ((start < 0 ? -1 : start) + k) % count;
            std::string entry = lower(m_entries[i]);
            if (msg.message == CB_FINDSTRINGEXACT ? entry == wanted : entry.starts_with(wanted))
                return i;
        }
        return CB_ERR;
    }
    case CB_GETLBTEXTLEN:
        if (static_cast<int>(msg.wParam) >= count)
            return CB_ERR;
        return static_cast<LRESULT>(m_entries[msg.wParam].size());
    case CB_GETLBTEXT: {
        if (static_cast<int>(msg.wParam) >= count)
            return CB_ERR;
        const std::string& text = m_entries[msg.wParam];
        // The buffer must hold the entry plus its terminator, which is copied too. The returned
        // length excludes the terminator.
        if (char* buffer = reinterpret_cast<char*>(msg.lParam))
            std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
        return static_cast<LRESULT>(text.size());
    }
    case WM_KEYDOWN:
        // Enter sends WM_COMMAND to the parent at once, with the control id in the low word,
        // ListPicked in the high word and this handle in lParam. Down and Up move one entry. With
        // no entries Down computes -1, which Choose ignores, and Up from no choice goes to entry
        // 0.
        if (msg.wParam == VK_RETURN)
            Desk().SendMessage(Desk().GetParent(Handle()), WM_COMMAND, MAKEWPARAM(Desk().GetDlgCtrlID(Handle()), ListPicked), static_cast<LPARAM>(Handle()));
        else if (msg.wParam == VK_DOWN)
            Choose(std::min(count - 1, m_current + 1));
        else if (msg.wParam == VK_UP)
            Choose(std::max(0, m_current - 1));
        return 0;
    case WM_LBUTTONDOWN:
        // A click only takes focus; no drop-down list opens.
        Desk().SetFocus(Handle());
        return 0;
    case WM_PAINT: {
        PaintContext pc(*this);
        gfx::Painter& p = pc.Painter();
        Rect r;
        Desk().GetClientRect(Handle(), r);
        p.FillRect(r, gfx::RGB(255, 255, 255));
        p.DrawEdge(r, gfx::Edge::Sunken);
        // The arrow button is 16 pixels wide at the right edge. Its triangle is four rows of 8, 6,
        // 4 and 2 pixels.
        Rect arrow {r.right - 18, r.top + 2, r.right - 2, r.bottom - 2};
        p.FillRect(arrow, Face());
        p.DrawEdge(arrow, gfx::Edge::Raised);
        for (int k = 0; k < 4; ++k)
            p.FillRect(Rect::FromSize(arrow.left + 4 + k, arrow.top + 6 + k, 8 - 2 * k, 1), gfx::RGB(0, 0, 0));
        Rect text {r.left + 4, r.top, arrow.left - 2, r.bottom};
        // The text is highlighted only while the combo has focus.
        if (Desk().GetFocus() == Handle()) {
            p.FillRect(Rect {text.left - 1, text.top + 3, text.right, text.bottom - 3}, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
            p.SetTextColor(gfx::RGB(255, 255, 255));
        }
        DrawTextIn(p, text, Text(), gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        return 0;
    }
    default:
        return DefWindowProc(msg);
    }
}

// ---- IdeWindows ----

int TwipsToPixels(double twips)
{
    // nearbyint rounds to the nearest pixel; under the default rounding mode an exact half goes to
    // the even neighbour.
    return static_cast<int>(std::nearbyint(twips / TwipsPerPixelX));
}

IdeWindows::IdeWindows(IdeCore& core)
    : m_core(core)
{
}

IdeWindows::~IdeWindows() = default;

void IdeWindows::RegisterClasses()
{
    Desktop& d = m_core.Desk();
    // A class is registered only when its name is not known yet, so one that already exists keeps
    // its attributes. CS_DBLCLKS goes to the classes that act on WM_LBUTTONDBLCLK: the project
    // list, the toolbox, designers and code windows. ThunderForm gets no background colour.
    auto add = [&](const char* name, std::optional<gfx::Color> background, uint32_t style = 0) {
        if (!d.GetClassInfo(name))
            d.RegisterClass(WindowClass {name, style, background, {}});
    };
    add("wndclass_desked_gsk", Face());
    add("IdeMenuFiller", Face());
    add("IdeStatusArea", Face());
    add("IdeToolbar", Face());
    add("IdeToolboxHost", Face());
    add("IdePictureStrip", Face());
    add("wndclass_pbrs", Face());
    add("PROJECT", Face());
    add("IdeProjectList", gfx::RGB(255, 255, 255), CS_DBLCLKS);
    add("CPal", Face());
    add("ToolsPalette", Face(), CS_DBLCLKS);
    add("ThunderForm", std::nullopt, CS_DBLCLKS);
    add("VBCodeWin", gfx::RGB(255, 255, 255), CS_DBLCLKS);
    add("IdeCodeList", gfx::RGB(255, 255, 255));
    add("OEBDebug", gfx::RGB(255, 255, 255));
    add("IdeObjectBrowser", Face());
    add("VBSplash", gfx::RGB(0, 0, 128));
    add("IdeOptions", Face());
    add("IdeMenuEditor", Face());
    add("IdeWatch", Face());
    add("IdeCalls", Face());
}

void IdeWindows::CreateMenus()
{
    Desktop& d = m_core.Desk();
    struct Entry {
        const char* text;
        int id; // 0 for a separator
    };
    auto popup = [&](std::initializer_list<Entry> entries) {
        HMENU m = d.CreatePopupMenu();
        for (const Entry& e : entries) {
            // An entry with id 0 becomes a separator and its text is ignored. & marks each entry's
            // access letter.
            if (e.id == 0)
                d.AppendMenu(m, MF_SEPARATOR, 0);
            else
                d.AppendMenu(m, MF_STRING, static_cast<UINT_PTR>(e.id), e.text);
        }
        return m;
    };
    // The bar's popups are appended in order: File, Edit, View, Insert, Run, Tools, Add-Ins, Help.
    menuBar = d.CreateMenu();
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&New Project", 1000}, {"&Open Project...", cmd::OpenProject}, {"&Save Project", cmd::SaveProject},
        {"Sa&ve Project As...", cmd::SaveProjectAs}, {"-", 0}, {"&Add File...", 1011}, {"&Remove File", 1012}, {"-", 0},
        {"Save &File", cmd::SaveFile}, {"Save File &As...", cmd::SaveFileAs}, {"-", 0}, {"&Print...", cmd::Print},
        {"Ma&ke EXE File...", cmd::MakeExe}, {"-", 0}, {"E&xit", cmd::Exit}}), "&File");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&Undo", 1101}, {"-", 0}, {"Cu&t", cmd::Cut}, {"&Copy", cmd::Copy}, {"&Paste", cmd::Paste},
        {"De&lete", cmd::Delete}, {"-", 0}, {"Select &All", 1108}, {"-", 0}, {"&Find...", 1110}, {"-", 0}, {"Bring to Fron&t", 1111},
        {"Send to Bac&k", 1112}, {"Align to &Grid", 1113}, {"Lock Contro&ls", cmd::LockControls}}), "&Edit");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&Code", cmd::ViewCode}, {"F&orm", cmd::ViewObject}, {"&Project", cmd::ProjectWindow},
        {"P&roperties", cmd::PropertiesWindow}, {"Object &Browser", cmd::ObjectBrowser}, {"&Toolbar", cmd::Toolbar},
        {"&Debug Window", cmd::DebugWindow}, {"Color Pal&ette", cmd::ColorPalette}, {"Toolbo&x", cmd::Toolbox}}), "&View");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&Procedure...", 1020}, {"&Form", cmd::NewForm}, {"&Module", cmd::NewModule},
        {"&Class Module", 1007}, {"F&ile...", 1008}}), "&Insert");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&Start", cmd::Start}, {"Brea&k", 1303}, {"&End", cmd::End}, {"-", 0},
        {"Step &Into", cmd::StepInto}, {"Step &Over", cmd::StepOver}, {"-", 0}, {"Toggle &Breakpoint", cmd::ToggleBreakpoint}}), "&Run");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"Add &Watch...", 1400}, {"&Instant Watch...", cmd::InstantWatch}, {"&Calls...", cmd::Calls},
        {"-", 0}, {"&Menu Editor...", cmd::MenuEditor}, {"Custom Co&ntrols...", 1504}, {"&References...", 1502}, {"-", 0},
        {"&Options...", cmd::Options}}), "&Tools");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&Add-In Manager...", 1801}}), "&Add-Ins");
    d.AppendMenu(menuBar, MF_POPUP, popup({{"&Contents", 1901}, {"&Search For Help On...", 1902}, {"-", 0}, {"&About Workbench...", cmd::About}}), "&Help");

    // designerMenu, codeMenu and codeMenuBreak are popups not attached to the bar. UpdateMenus
    // keeps designerMenu's Lock Controls check in step with the bar's. The break-mode menu's
    // Continue carries the same id as Run > Start.
    designerMenu = popup({{"View &Code", cmd::ViewCode}, {"&Menu Editor...", cmd::MenuEditor}, {"&Properties", cmd::PropertiesWindow},
        {"&Lock Controls", cmd::LockControls}, {"&Bring to Front", 1111}, {"Send to Bac&k", 1112}, {"Align to &Grid", 1113}});
    codeMenu = popup({{"Cu&t", cmd::Cut}, {"&Copy", cmd::Copy}, {"&Paste", cmd::Paste}, {"-", 0}, {"&Instant Watch...", cmd::InstantWatch},
        {"&Calls...", cmd::Calls}, {"-", 0}, {"Toggle &Breakpoint", cmd::ToggleBreakpoint}, {"Step &Into", cmd::StepInto},
        {"Step &Over", cmd::StepOver}, {"-", 0}, {"View &Object", cmd::ViewObject}});
    // In break mode the code window's menu offers what a paused program allows.
    codeMenuBreak = popup({{"Cu&t", cmd::Cut}, {"&Copy", cmd::Copy}, {"&Paste", cmd::Paste}, {"-", 0},
        {"&Instant Watch...", cmd::InstantWatch}, {"&Calls...", cmd::Calls}, {"-", 0}, {"Toggle &Breakpoint", cmd::ToggleBreakpoint},
        {"Step &Into", cmd::StepInto}, {"Step &Over", cmd::StepOver}, {"-", 0}, {"&Continue", cmd::Start}});
}

HWND IdeWindows::MakeTopLevel(std::unique_ptr<win::Window> object, const std::string& className, const std::string& title, Rect rect,
    uint32_t style, uint32_t exStyle)
{
    // Every window made here gets main as its parent argument and 0 as its menu.
    return m_core.Desk().CreateWindowEx(std::move(object), exStyle, className, title, style, rect.left, rect.top, rect.Width(),
        rect.Height(), main, 0);
}

int IdeWindows::WorkAreaTop() const
{
    // Below the main window and below the room a second toolbar row takes, where a user of the
    // add-in's two-row toolbar keeps the IDE's windows.
    win::Rect r = m_core.Desk().WindowRect(main);
    // One toolbar row is taken off the main window's height when the toolbar shows, then two rows
    // and a pixel are added. At top 0 and 100 high with the toolbar showing, this is 0 + 72 + 56 +
    // 1 = 129. Hidden and 72 high, it is 0 + 72 + 57 = 129 too.
    int withTwoRows = r.top + (r.Height() - (m_core.toolbarVisible ? ToolbarHeight : 0)) + 2 * ToolbarHeight + 1;
    return std::max(r.bottom, withTwoRows);
}

void IdeWindows::CreateAll()
{
    Desktop& d = m_core.Desk();
    // The classes and menuBar must exist first, since the main window is created with both.
    RegisterClasses();
    CreateMenus();
    // Main starts at the origin, ScreenWidth wide and 100 high. ShowToolbar(true) below sets its
    // height from its frame, the filler and a toolbar row. UpdateCaption fills in the empty title.
    main = d.CreateWindowEx(std::make_unique<MainWindow>(m_core), 0, "wndclass_desked_gsk", "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        0, 0, ScreenWidth, 100, 0, menuBar);
    UpdateCaption();
    // The children, in z-order: the filler under the menu bar, the status area, the toolbar, the
    // toolbox host and the picture strip.
    auto child = [&](std::unique_ptr<win::Window> object, const char* cls, int id) {
        // Children get ids 1..5 in creation order and zero size until LayoutMain places them.
        return d.CreateWindowEx(std::move(object), 0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, main, static_cast<uintptr_t>(id));
    };
    filler = child(std::make_unique<PlainStrip>(m_core), "IdeMenuFiller", 1);
    status = child(std::make_unique<StatusStrip>(m_core), "IdeStatusArea", 2);
    toolbar = child(std::make_unique<ToolbarStrip>(m_core), "IdeToolbar", 3);
    toolboxHost = child(std::make_unique<PlainStrip>(m_core), "IdeToolboxHost", 4);
    pictureStrip = child(std::make_unique<PlainStrip>(m_core), "IdePictureStrip", 5);
    // This must come after the strips exist. It shows the toolbar and status strip, resizes main,
    // lays out its children and updates the menus.
    ShowToolbar(true);
    d.ShowWindow(main, SW_SHOW);

    // The tool windows open below the room a second toolbar row takes, where a user of the
    // add-in's two-row toolbar keeps them.
    int top = WorkAreaTop();
    // The project and properties windows are resizable. The toolbox and palette leave out
    // WS_THICKFRAME and use the tool-window style.
    uint32_t tool = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;
    toolbox = MakeTopLevel(std::make_unique<ToolboxWindow>(m_core), "ToolsPalette", "", Rect::FromSize(0, top, 58, 270),
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_TOOLWINDOW);
    project = MakeTopLevel(std::make_unique<ProjectWindow>(m_core), "PROJECT", "Project1", Rect::FromSize(ScreenWidth - 252, top, 252, 200), tool);
    // The list is a child of the project window, with id 100, placed at y 30 below the two
    // buttons.
    projectList = d.CreateWindowEx(std::make_unique<ProjectList>(m_core), WS_EX_CLIENTEDGE, "IdeProjectList", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
        0, 30, 240, 140, project, 100);
    // WM_SIZE is sent directly so that ProjectWindow fits the list to its actual client area.
    d.SendMessage(project, WM_SIZE, 0, 0);
    // Properties sits 2 pixels below the 200-high project window. Its bottom edge ends 2 pixels
    // above the taskbar's top: ScreenHeight - TaskbarHeight - 2.
    properties = MakeTopLevel(std::make_unique<PropertiesWindow>(m_core), "wndclass_pbrs", "Properties",
        Rect::FromSize(ScreenWidth - 252, top + 202, 252, ScreenHeight - TaskbarHeight - top - 204), tool);
    // The palette and debug window are created without WS_VISIBLE. ModeChanged shows the debug
    // window outside design mode.
    palette = MakeTopLevel(std::make_unique<PaletteWindow>(m_core), "CPal", "Color Palette", Rect::FromSize(300, 520, 222, 76),
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW);
    debug = MakeTopLevel(std::make_unique<TextWindow>(m_core, std::vector<std::string> {}, gfx::RGB(255, 255, 255)), "OEBDebug",
        "Debug Window", Rect::FromSize(70, 560, 560, 150), WS_OVERLAPPEDWINDOW);
    // Focus starts in the project list.
    d.SetFocus(projectList);
}

void IdeWindows::LayoutMain()
{
    Desktop& d = m_core.Desk();
    // WM_SIZE can arrive while main is being created, before the strips exist. Layout waits until
    // the toolbar has been made.
    if (!main || !toolbar)
        return;
    Rect client;
    d.GetClientRect(main, client);
    int width = client.Width();
    // With the toolbar hidden, rows is 0, so the status strip and toolbar get zero height.
    int rows = m_core.toolbarVisible ? ToolbarHeight : 0;
    d.MoveWindow(filler, 0, 0, width, FillerHeight);
    d.MoveWindow(status, width - StatusWidth, FillerHeight, StatusWidth, rows);
    d.MoveWindow(toolbar, 0, FillerHeight, width - StatusWidth, rows);
    // The toolbox host keeps the place and height a docked toolbar gave it; it follows the
    // window's width only.
    Rect r = d.WindowRect(toolboxHost);
    // WindowRect is in screen coordinates, so the host's corner is converted to main's client
    // coordinates before its y is compared.
    Point origin {r.left, r.top};
    d.ScreenToClient(main, origin);
    // The host keeps its height. When its top lies above the filler's bottom (as it does after
    // creation at 0,0), it is moved just below the toolbar row; otherwise it stays at its own y.
    d.MoveWindow(toolboxHost, 0, origin.y < FillerHeight ? FillerHeight + rows : origin.y, width, r.Height());
    // The picture strip lies below the status area, one toolbar row high, where a second toolbar
    // row docked into the window shows it beside its buttons.
    d.MoveWindow(pictureStrip, width - StatusWidth, FillerHeight + rows, StatusWidth, ToolbarHeight);
}

void IdeWindows::ShowToolbar(bool show)
{
    Desktop& d = m_core.Desk();
    if (!main)
        return;
    // SW_SHOWNA shows the strips without activating them.
    d.ShowWindow(toolbar, show ? SW_SHOWNA : SW_HIDE);
    d.ShowWindow(status, show ? SW_SHOWNA : SW_HIDE);
    // The window takes the height of its strips: the menu bar, and the toolbar when it shows.
    Rect client;
    // The frame height is the window height minus the client height. For example, a window 100
    // high with a client 60 high gives 40, so the wanted height is 40+2+28 = 70 when shown and 42
    // when hidden.
    d.GetClientRect(main, client);
    Rect window = d.WindowRect(main);
    int wanted = window.Height() - client.Height() + FillerHeight + (show ? ToolbarHeight : 0);
    if (window.Height() != wanted)
        d.SetWindowPos(main, 0, 0, 0, window.Width(), wanted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called directly because the height may already be right, in which case no resize takes
    // place.
    LayoutMain();
    UpdateMenus();
}

void IdeWindows::DestroyAll()
{
    Desktop& d = m_core.Desk();
    // Handles are collected before anything is destroyed. Destroying the splash runs Forget, which
    // edits the designer and code-window maps, so those maps would change in the middle of a loop
    // over them. main comes last, after the windows it owns.
    std::vector<HWND> all;
    for (auto& [name, hwnd] : m_designers)
        all.push_back(hwnd);
    for (auto& [name, hwnd] : m_codeWindows)
        all.push_back(hwnd);
    for (HWND hwnd : {objectBrowser, splash, options, menuEditor, watch, calls, properties, project, palette, toolbox, debug, main})
        all.push_back(hwnd);
    for (HWND hwnd : all) {
        // Zero slots and windows already destroyed are skipped.
        if (hwnd && d.IsWindow(hwnd))
            d.DestroyWindow(hwnd);
    }
    m_designers.clear();
    m_codeWindows.clear();
    // Every slot is reset, so afterwards LayoutMain, ShowToolbar and UpdateCaption return early
    // and Get returns 0 for every kind.
    main = filler = status = toolbar = toolboxHost = pictureStrip = 0;
    properties = project = projectList = palette = toolbox = debug = 0;
    objectBrowser = splash = options = menuEditor = watch = calls = lastCodeWindow = 0;
}

void IdeWindows::Forget(HWND hwnd)
{
    // Called when a window goes away on its own. It drops any map entry and any optional slot
    // holding the handle. Fixed windows such as main, project and properties are not touched.
    std::erase_if(m_designers, [&](const auto& e) { return e.second == hwnd; });
    std::erase_if(m_codeWindows, [&](const auto& e) { return e.second == hwnd; });
    for (HWND* slot : {&objectBrowser, &splash, &options, &menuEditor, &watch, &calls, &lastCodeWindow}) {
        if (*slot == hwnd)
            *slot = 0;
    }
}

HWND IdeWindows::Get(WindowKind kind) const
{
    // WindowKind::Toolbar is the toolbar strip. Kinds whose window is closed or was never opened
    // give 0.
    switch (kind) {
    case WindowKind::Main: return main;
    case WindowKind::Toolbar: return toolbar;
    case WindowKind::Properties: return properties;
    case WindowKind::Project: return project;
    case WindowKind::ProjectList: return projectList;
    case WindowKind::ColorPalette: return palette;
    case WindowKind::Toolbox: return toolbox;
    case WindowKind::Debug: return debug;
    case WindowKind::ObjectBrowser: return objectBrowser;
    case WindowKind::Splash: return splash;
    case WindowKind::Options: return options;
    case WindowKind::MenuEditor: return menuEditor;
    }
    return 0;
}

HWND IdeWindows::DesignerOf(std::string_view name) const
{
    // Keyed by the component's name exactly as Name() returned it when the window was opened.
    auto it = m_designers.find(std::string(name));
    return it == m_designers.end() ? 0 : it->second;
}

HWND IdeWindows::CodeWindowOf(std::string_view name) const
{
    auto it = m_codeWindows.find(std::string(name));
    return it == m_codeWindows.end() ? 0 : it->second;
}

std::vector<HWND> IdeWindows::Designers() const
{
    std::vector<HWND> list;
    for (const auto& [name, hwnd] : m_designers)
        list.push_back(hwnd);
    return list;
}

std::vector<HWND> IdeWindows::CodeWindows() const
{
    std::vector<HWND> list;
    for (const auto& [name, hwnd] : m_codeWindows)
        list.push_back(hwnd);
    return list;
}

CodeWindow* IdeWindows::ActiveCodeWindow() const
{
    Desktop& d = m_core.Desk();
    for (HWND hwnd : {d.GetFocus(), d.GetActiveWindow()}) {
        // The focused window comes first, then the active one, each mapped to its top-level
        // window, so focus on a ListCombo inside a code window still finds that code window.
        // Failing both, the last code window shown is used; Forget clears it when that window is
        // destroyed.
        HWND top = hwnd ? d.GetTopLevel(hwnd) : 0;
        if (CodeWindow* code = d.GetWindowAs<CodeWindow>(top))
            return code;
    }
    return d.GetWindowAs<CodeWindow>(lastCodeWindow);
}

DesignerWindow* IdeWindows::ActiveDesigner() const
{
    Desktop& d = m_core.Desk();
    HWND active = d.GetActiveWindow();
    // Only the active window's top-level window is checked; there is no fallback.
    return d.GetWindowAs<DesignerWindow>(active ? d.GetTopLevel(active) : 0);
}

HWND IdeWindows::OpenDesigner(Component& component)
{
    Desktop& d = m_core.Desk();
    HWND hwnd = DesignerOf(component.Name());
    if (!hwnd) {
        // Callers must pass a component that has a form, since Form() is dereferenced.
        FormModel& form = *component.Form();
        auto number = [&](const char* name, double fallback) {
            auto v = form.GetProperty(name);
            return v && v->GetType() == Value::Type::Number ? v->AsNumber() : fallback;
        };
        auto caption = form.GetProperty("Caption");
        // New designers and code windows share the counter m_opened. Each steps 24 pixels right
        // and down and wraps after six. With m_opened at 7, the offset is 1*24, so the designer
        // opens at left 94, top WorkAreaTop()+32.
        int top = WorkAreaTop() + 8 + 24 * (m_opened % 6);
        int left = 70 + 24 * (m_opened % 6);
        ++m_opened;
        // The form's Width and Height are in twips. 4800 and 3600 are used when either is missing
        // or not a number.
        int width = TwipsToPixels(number("Width", 4800));
        int height = TwipsToPixels(number("Height", 3600));
        // The designer shows the form's own frame and title bar, and its menus as the menu bar.
        FormFrameStyle frame = FormWindowStyle(form);
        // The title is the form's Caption when that is a string, and the component's name
        // otherwise.
        hwnd = d.CreateWindowEx(std::make_unique<DesignerWindow>(m_core, component), frame.exStyle, "ThunderForm",
            caption && caption->GetType() == Value::Type::String ? caption->Text() : component.Name(),
            frame.style | WS_CLIPCHILDREN, left, top, width, height, main, 0);
        // A menu bar is set only when BuildFormMenuBar returns one.
        if (HMENU bar = BuildFormMenuBar(d, form))
            d.SetMenu(hwnd, bar);
        // Registered under the component's name so that later calls reuse this window instead of
        // making another.
        m_designers[component.Name()] = hwnd;
    }
    // A new or existing designer is shown, raised to the top, activated and focused.
    d.ShowWindow(hwnd, SW_SHOW);
    d.SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    d.SetActiveWindow(hwnd);
    d.SetFocus(hwnd);
    if (Project* project = m_core.Proj()) {
        // The form becomes the active form and the selected component; the project list,
        // properties and status strip repaint to match.
        project->SetActiveForm(component);
        project->SelectComponent(component);
    }
    RefreshProjectList();
    RefreshProperties();
    return hwnd;
}

HWND IdeWindows::OpenCodeWindow(Component& component)
{
    Desktop& d = m_core.Desk();
    HWND hwnd = CodeWindowOf(component.Name());
    if (!hwnd) {
        // Code windows cascade from (190, WorkAreaTop()+150) using the same counter as designers.
        int top = WorkAreaTop() + 150 + 24 * (m_opened % 6);
        int left = 190 + 24 * (m_opened % 6);
        ++m_opened;
        hwnd = d.CreateWindowEx(std::make_unique<CodeWindow>(m_core, component), 0, "VBCodeWin", component.Name() + " (Code)",
            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top, 540, std::min(330, ScreenHeight - TaskbarHeight - top - 4), main, 0);
        auto list = [&](int id) {
            return d.CreateWindowEx(std::make_unique<ListCombo>(m_core), 0, "IdeCodeList", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10,
                hwnd, static_cast<uintptr_t>(id));
        };
        // Two ListCombo children are created before the WM_SIZE below, so that the code window's
        // layout can place them.
        list(ObjectListId);
        list(ProcedureListId);
        m_codeWindows[component.Name()] = hwnd;
        if (CodeWindow* code = d.GetWindowAs<CodeWindow>(hwnd)) {
            // The code window is sized first, then given the view option, then filled; this
            // happens only when GetWindowAs finds a CodeWindow behind the handle.
            d.SendMessage(hwnd, WM_SIZE, 0, 0);
            code->ApplyViewOption();
            code->Update();
        }
    }
    d.ShowWindow(hwnd, SW_SHOW);
    d.SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    d.SetActiveWindow(hwnd);
    d.SetFocus(hwnd);
    // Remembered as the fallback for ActiveCodeWindow.
    lastCodeWindow = hwnd;
    // Only the selection changes; the active form stays as it was.
    if (Project* project = m_core.Proj())
        project->SelectComponent(component);
    RefreshProjectList();
    return hwnd;
}

void IdeWindows::ProjectReplaced()
{
    Desktop& d = m_core.Desk();
    // Every designer and code window of the old project is destroyed. The maps are then cleared
    // directly, lastCodeWindow is reset and the cascade starts again at offset 0.
    std::vector<HWND> closing = Designers();
    for (HWND hwnd : CodeWindows())
        closing.push_back(hwnd);
    for (HWND hwnd : closing)
        d.DestroyWindow(hwnd);
    m_designers.clear();
    m_codeWindows.clear();
    lastCodeWindow = 0;
    m_opened = 0;
    UpdateCaption();
    UpdateMenus();
    RefreshProjectList();
    RefreshProperties();
}

void IdeWindows::UpdateCaption()
{
    if (!main)
        return;
    Project* project = m_core.Proj();
    std::string name = project ? project->Name() : "Project1";
    // For example, "Project1 - Workbench [design]", with "Project1" used when there is no project.
    std::string mode = m_core.mode == Mode::Design ? " [design]" : m_core.mode == Mode::Run ? " [run]" : " [break]";
    m_core.Desk().SetWindowText(main, name + " - " + std::string(ProductName) + mode);
    // The project window's caption is set only when there is a project.
    if (project)
        m_core.Desk().SetWindowText(this->project, "Project - " + name);
}

void IdeWindows::UpdateMenus()
{
    Desktop& d = m_core.Desk();
    if (!menuBar)
        return;
    // The Lock Controls check is kept the same in the menu bar and the designer popup.
    UINT lock = MF_BYCOMMAND | (m_core.lockControls ? MF_CHECKED : MF_UNCHECKED);
    d.CheckMenuItem(menuBar, cmd::LockControls, lock);
    d.CheckMenuItem(designerMenu, cmd::LockControls, lock);
    d.CheckMenuItem(menuBar, cmd::Toolbar, MF_BYCOMMAND | (m_core.toolbarVisible ? MF_CHECKED : MF_UNCHECKED));
    // End is grayed in design mode, 1303 (Run > Break) is enabled only in Run mode, and Make EXE
    // is enabled only in design mode.
    d.EnableMenuItem(menuBar, cmd::End, MF_BYCOMMAND | (m_core.mode == Mode::Design ? MF_GRAYED : MF_ENABLED));
    d.EnableMenuItem(menuBar, 1303, MF_BYCOMMAND | (m_core.mode == Mode::Run ? MF_ENABLED : MF_GRAYED));
    d.EnableMenuItem(menuBar, cmd::MakeExe, MF_BYCOMMAND | (m_core.mode == Mode::Design ? MF_ENABLED : MF_GRAYED));
}

void IdeWindows::ModeChanged()
{
    Desktop& d = m_core.Desk();
    UpdateCaption();
    UpdateMenus();
    if (debug) {
        std::string title = m_core.mode == Mode::Design ? "Debug Window" : m_core.mode == Mode::Run ? "Debug Window [run]" : "Debug Window [break]";
        d.SetWindowText(debug, title);
        // The debug window is hidden in design mode and shown without activation in Run and Break,
        // with the mode in its title.
        d.ShowWindow(debug, m_core.mode == Mode::Design ? SW_HIDE : SW_SHOWNA);
    }
    // The toolbar repaints so that the pressed Start and Break buttons follow the new mode.
    if (toolbar)
        d.InvalidateRect(toolbar, nullptr, true);
}

void IdeWindows::RefreshProjectList()
{
    if (projectList)
        m_core.Desk().InvalidateRect(projectList, nullptr, true);
}

void IdeWindows::RefreshProperties()
{
    if (properties)
        m_core.Desk().InvalidateRect(properties, nullptr, true);
    // The status strip also shows the selected object's position and size, so it repaints with the
    // properties window.
    if (status)
        m_core.Desk().InvalidateRect(status, nullptr, true);
}

void IdeWindows::RepaintDesigners()
{
    for (HWND hwnd : Designers())
        m_core.Desk().InvalidateRect(hwnd, nullptr, true);
}

void IdeWindows::CodeOptionChanged()
{
    // Every open code window applies the changed view option and refreshes its text.
    for (HWND hwnd : CodeWindows()) {
        if (CodeWindow* code = m_core.Desk().GetWindowAs<CodeWindow>(hwnd)) {
            code->ApplyViewOption();
            code->Update();
        }
    }
}

HWND IdeWindows::ShowToolWindow(WindowKind kind)
{
    Desktop& d = m_core.Desk();
    HWND hwnd = Get(kind);
    // The object browser and menu editor are made on first request. The browser's lines are taken
    // when it is created, so it lists the components of that moment, and later calls reuse it
    // unchanged.
    if (!hwnd && kind == WindowKind::ObjectBrowser) {
        std::vector<std::string> lines {"Libraries/Projects:  " + (m_core.Proj() ? m_core.Proj()->Name() : std::string("Project1")), "",
            "Classes/Modules:"};
        if (Project* project = m_core.Proj()) {
            for (Component* component : project->Components())
                lines.push_back("    " + component->Name());
        }
        objectBrowser = MakeTopLevel(std::make_unique<TextWindow>(m_core, lines, Face()), "IdeObjectBrowser", "Object Browser",
            Rect::FromSize(180, 160, 470, 340), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
        hwnd = objectBrowser;
    }
    if (!hwnd && kind == WindowKind::MenuEditor) {
        menuEditor = MakeTopLevel(std::make_unique<TextWindow>(m_core, std::vector<std::string> {"Caption:", "Name:", "Index:", "Shortcut: (None)"}, Face()),
            "IdeMenuEditor", "Menu Editor", Rect::FromSize(220, 180, 420, 320), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
        hwnd = menuEditor;
    }
    // A kind with no window, such as a closed splash or Options dialog, returns 0; only the two
    // kinds above are created here.
    if (!hwnd)
        return 0;
    d.ShowWindow(hwnd, SW_SHOW);
    d.SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    d.SetActiveWindow(hwnd);
    // For the project window, focus goes to its list, as WM_SETFOCUS on that window does.
    if (kind == WindowKind::Project)
        d.SetFocus(projectList);
    return hwnd;
}

void IdeWindows::ShowTextWindow(HWND& slot, const std::string& className, const std::string& title, std::vector<std::string> lines)
{
    Desktop& d = m_core.Desk();
    // The slot is passed by reference and refilled only when it is empty or its window has been
    // destroyed. lines are used only for a new window, so an existing one keeps its old text.
    if (!slot || !d.IsWindow(slot))
        slot = MakeTopLevel(std::make_unique<TextWindow>(m_core, lines, Face()), className, title, Rect::FromSize(240, 220, 380, 200),
            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
    d.ShowWindow(slot, SW_SHOW);
    d.SetActiveWindow(slot);
}

void IdeWindows::ShowSplash(uint32_t ms)
{
    Desktop& d = m_core.Desk();
    // A topmost popup, 400x240, centred on the screen, with no parent window.
    splash = d.CreateWindowEx(std::make_unique<SplashWindow>(m_core), WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "VBSplash", "",
        WS_POPUP | WS_VISIBLE, (ScreenWidth - 400) / 2, (ScreenHeight - 240) / 2, 400, 240, 0, 0);
    // Timer id 1 matches the KillTimer in SplashWindow, which closes the splash after ms.
    d.SetTimer(splash, 1, ms);
}

void IdeWindows::ShowOptions()
{
    Desktop& d = m_core.Desk();
    // A second request only focuses the dialog already open.
    if (options && d.IsWindow(options)) {
        d.SetFocus(options);
        return;
    }
    // The focus is saved so that CloseOptions can return it.
    focusBeforeDialog = d.GetFocus();
    // The dialog starts with IdeCore's current grid setting.
    options = MakeTopLevel(std::make_unique<OptionsDialog>(m_core, m_core.showGrid), "IdeOptions", "Options",
        Rect::FromSize((ScreenWidth - 360) / 2, (ScreenHeight - 300) / 2, 360, 300), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
        WS_EX_DLGMODALFRAME);
    // Disabling main stops it from taking input until CloseOptions enables it again.
    d.EnableWindow(main, false);
    d.SetActiveWindow(options);
    d.SetFocus(options);
}

void IdeWindows::CloseOptions(bool apply, bool grid)
{
    Desktop& d = m_core.Desk();
    // main is enabled again before the dialog is destroyed and focus is restored.
    d.EnableWindow(main, true);
    HWND closing = options;
    // The slot is cleared before the window is destroyed, so options already reads 0 while
    // destruction runs.
    options = 0;
    if (closing)
        d.DestroyWindow(closing);
    // The grid is applied only for OK or Enter; Cancel and Escape drop any toggles made in the
    // dialog.
    if (apply)
        m_core.SetShowGrid(grid);
    if (focusBeforeDialog && d.IsWindow(focusBeforeDialog)) {
        // Focus returns only if the saved window still exists; its top-level window is activated
        // first.
        d.SetActiveWindow(d.GetTopLevel(focusBeforeDialog));
        d.SetFocus(focusBeforeDialog);
    }
}

} // namespace ide
