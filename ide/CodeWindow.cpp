// The code window: the object and procedure lists over a text editor of the component's code.
#include "ide/IdeCore.h"
#include "ide/IdeWindows.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace ide {

using namespace win;

namespace {

// Left margin in pixels of every code line; clicks, caret, selection and painting all measure
// columns from it.
constexpr int TextLeft = 6;

// Builds the object list's entries: a form or user control lists itself first as "UserControl" or
// "Form", then each control name once, so the elements of a control array share one entry; a class
// lists "Class" and a module lists nothing.
std::vector<std::string> ObjectNames(Component& component)
{
    std::vector<std::string> names;
    if (FormModel* form = component.Form()) {
        names.emplace_back(component.Kind() == ComponentKind::UserControl ? "UserControl" : "Form");
        std::set<std::string> seen;
        for (ControlModel* control : form->ControlTemplates()) {
            // set::insert reports false for a name already seen, which keeps the controls in the
            // order they are first met.
            if (seen.insert(control->Name()).second)
                names.push_back(control->Name());
        }
    } else if (component.Kind() == ComponentKind::Class) {
        names.emplace_back("Class");
    }
    return names;
}

bool IsKeyword(std::string_view word)
{
    // The lookup is case-sensitive, so "dim" is drawn as plain text; "Rem" is not in the set
    // because DrawCodeLine handles it itself.
    static const std::set<std::string, std::less<>> keywords = {"As", "Boolean", "ByRef", "ByVal", "Call", "Case", "Const", "Declare",
        "Dim", "Do", "Double", "Each", "Else", "ElseIf", "End", "Exit", "False", "For", "Function", "Get", "Global", "GoTo", "If", "In",
        "Integer", "Is", "Let", "Lib", "Long", "Loop", "Me", "Mod", "New", "Next", "Not", "Nothing", "On", "Option", "Optional", "Or",
        "Private", "Property", "Public", "ReDim", "Resume", "Select", "Set", "Single", "Static", "Step", "String", "Sub", "Then", "To",
        "True", "Type", "Until", "Variant", "Wend", "While", "With", "And", "Error", "Explicit", "Object", "Unload", "Load"};
    return keywords.contains(word);
}

// Draws one line of code with keywords in blue and comments in green.
void DrawCodeLine(gfx::Painter& p, Point at, std::string_view line)
{
    const gfx::FontSpec& font = p.Font();
    size_t i = 0;
    bool inString = false;
    // Each pass takes one token starting at i and draws it at the width of the text before it, so
    // the pieces line up as the whole line would.
    while (i < line.size()) {
        size_t start = i;
        gfx::Color colour = gfx::RGB(0, 0, 0);
        // An apostrophe starts a comment that runs to the end of the line; strings are consumed
        // whole by the next branch, so an apostrophe inside one never reaches this test.
        if (!inString && line[i] == '\'') {
            i = line.size();
            colour = gfx::RGB(0, 128, 0);
        } else if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"')
                ++i;
            if (i < line.size())
                ++i;
        } else if (std::isalpha(static_cast<unsigned char>(line[i]))) {
            // An identifier runs over letters, digits and underscores, so "Text1_Click" is one
            // word and is not a keyword.
            while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
                ++i;
            std::string_view word = line.substr(start, i - start);
            if (IsKeyword(word))
                colour = gfx::RGB(0, 0, 128);
            // Rem, like an apostrophe, turns itself and the rest of the line into a comment,
            // overriding any keyword colour.
            if (word == "Rem") {
                i = line.size();
                colour = gfx::RGB(0, 128, 0);
            }
        } else {
            // Any other character is drawn on its own in black.
            ++i;
        }
        p.SetTextColor(colour);
        p.TextOut({at.x + gfx::TextWidth(font, line.substr(0, start)), at.y}, line.substr(start, i - start));
    }
}

} // namespace

// The window keeps the core's generation from the moment it is made; Update, Paint, activation and
// focus handling do their work only while it still matches.
CodeWindow::CodeWindow(IdeCore& core, Component& component)
    : IdeWindow(core)
    , m_component(&component)
    , m_editor(std::make_unique<CodeEditor>(component.Code(), ObjectNames(component)))
    , m_generation(core.generation)
{
}

int CodeWindow::LineHeight() const
{
    // One pixel more than the default font's height; row hit-testing, the page size and painting
    // all step by this value.
    return gfx::GetTextMetrics(gfx::FontSpec {}).height + 1;
}

// Top of the text area, below the strip that holds the two lists (placed at y 3 and 21 pixels high
// in WM_SIZE).
int CodeWindow::TextTop() const { return 28; }

// Finds a list by its dialog item id; the result is null when that child window is not there.
ListCombo* CodeWindow::List(int id) const
{
    return Desk().GetWindowAs<ListCombo>(Desk().GetDlgItem(Handle(), id));
}

void CodeWindow::ApplyViewOption()
{
    // Keeps the editor's view in step with the core's full-module option; it runs before each key
    // and when focus arrives.
    m_editor->SetView(m_core.FullModuleView() ? CodeView::FullModule : CodeView::Procedure);
}

void CodeWindow::ScrollToCaret()
{
    auto [first, last] = m_editor->VisibleRange();
    int rows = m_editor->PageLines();
    int index = m_editor->Caret().line - first;
    if (m_visibleFirst != first)
        m_scrollTop = 0;
    m_visibleFirst = first;
    if (index < m_scrollTop)
        m_scrollTop = index;
    else if (index >= m_scrollTop + rows)
        m_scrollTop = index - rows + 1;
    // The clamp keeps at least the range's last line in view; the max guards an empty range.
    m_scrollTop = std::clamp(m_scrollTop, 0, std::max(0, last - first - 1));
}

// Runs after every edit or move: changed text goes to the component (marking it dirty) and the
// project list is refreshed, then both lists are refilled for the caret's object and procedure,
// and the view is scrolled and repainted.
void CodeWindow::Update()
{
    if (m_generation != m_core.generation)
        return;
    if (m_editor->Changed()) {
        m_editor->ClearChanged();
        m_component->SetCode(m_editor->Text());
        m_core.windows->RefreshProjectList();
    }
    std::string object = m_editor->CurrentObject();
    if (ListCombo* objects = List(ObjectListId))
        objects->SetEntries(m_editor->ObjectEntries(), object);
    if (ListCombo* procedures = List(ProcedureListId))
        procedures->SetEntries(m_editor->ProcedureEntries(object), m_editor->CurrentProcedure());
    ScrollToCaret();
    Desk().InvalidateRect(Handle(), nullptr, true);
}

void CodeWindow::Cut()
{
    if (!m_editor->HasSelection())
        return;
    Desk().SetClipboardText(m_editor->SelectedText());
    m_editor->DeleteSelection();
    Update();
}

void CodeWindow::Copy()
{
    if (m_editor->HasSelection())
        Desk().SetClipboardText(m_editor->SelectedText());
}

void CodeWindow::Paste()
{
    // When the clipboard holds no text, nothing is pasted and nothing is updated.
    auto text = Desk().GetClipboardText();
    if (!text)
        return;
    m_editor->ReplaceSelection(*text);
    Update();
}

// Picking an object jumps to its first procedure, and an object with none leaves the caret where
// it is; picking a procedure jumps to it under the object shown. Focus then returns to the window
// so that keys reach the editor again.
void CodeWindow::OnListPicked(int id)
{
    ListCombo* objects = List(ObjectListId);
    ListCombo* procedures = List(ProcedureListId);
    if (!objects || !procedures)
        return;
    std::string object = Desk().GetWindowText(objects->Handle());
    if (id == ObjectListId) {
        std::vector<std::string> entries = m_editor->ProcedureEntries(object);
        if (!entries.empty())
            m_editor->GoTo(object, entries.front());
    } else {
        m_editor->GoTo(object, Desk().GetWindowText(procedures->Handle()));
    }
    Update();
    Desk().SetFocus(Handle());
}

LRESULT CodeWindow::OnMessage(Message& msg)
{
    switch (msg.message) {
    case WM_SIZE: {
        Rect r;
        Desk().GetClientRect(Handle(), r);
        int half = r.Width() / 2;
        // The lists split the width into halves with a 4-pixel margin and are never narrower than
        // 20 pixels; the page is the number of whole rows below TextTop, at least one.
        Desk().MoveWindow(Desk().GetDlgItem(Handle(), ObjectListId), 4, 3, std::max(20, half - 8), 21);
        Desk().MoveWindow(Desk().GetDlgItem(Handle(), ProcedureListId), half + 4, 3, std::max(20, half - 8), 21);
        m_editor->SetPageLines(std::max(1, (r.Height() - TextTop()) / LineHeight()));
        return 0;
    }
    case WM_KEYDOWN: {
        ApplyViewOption();
        unsigned modifiers = (ShiftDown() ? Shift : NoModifier) | (CtrlDown() ? Ctrl : NoModifier);
        std::optional<EditKey> key;
        switch (msg.wParam) {
        case VK_HOME: key = EditKey::Home; break;
        case VK_END: key = EditKey::End; break;
        case VK_LEFT: key = EditKey::Left; break;
        case VK_RIGHT: key = EditKey::Right; break;
        case VK_UP: key = EditKey::Up; break;
        case VK_DOWN: key = EditKey::Down; break;
        case VK_PRIOR: key = EditKey::PageUp; break;
        case VK_NEXT: key = EditKey::PageDown; break;
        case VK_RETURN: key = EditKey::Enter; break;
        case VK_BACK: key = EditKey::Back; break;
        case VK_DELETE: key = EditKey::Delete; break;
        case VK_TAB: key = EditKey::Tab; break;
        // These letters without Ctrl do nothing here; typing reaches the editor through WM_CHAR.
        case 'C': if (modifiers & Ctrl) Copy(); return 0;
        case 'X': if (modifiers & Ctrl) Cut(); return 0;
        case 'V': if (modifiers & Ctrl) Paste(); return 0;
        // Shift+F7 opens the designer, and only for components that have a form.
        case VK_F7:
            if ((modifiers & Shift) && m_component->Form())
                m_core.windows->OpenDesigner(*m_component);
            return 0;
        case VK_F9:
            m_core.Command(cmd::ToggleBreakpoint);
            return 0;
        // Keys with no editor meaning return before Press, so *key is read only when it has been
        // set.
        default: return 0;
        }
        m_editor->Press(*key, modifiers);
        Update();
        return 0;
    }
    case WM_CHAR:
        // Codes below 32, such as Enter, Backspace, Tab and Ctrl letters, are handled in
        // WM_KEYDOWN, so only printable characters are typed here.
        if (static_cast<unsigned char>(msg.wParam) >= 32 && !CtrlDown()) {
            m_editor->Type(static_cast<char>(msg.wParam));
            Update();
        }
        return 0;
    case WM_LBUTTONDOWN: {
        Desk().SetFocus(Handle());
        Point pt = LParamToPoint(msg.lParam);
        auto [first, last] = m_editor->VisibleRange();
        // Row under the click: the visible range's start plus the scroll offset plus whole rows
        // below TextTop, clamped to the range so that a click below the text lands on its last
        // line.
        int line = std::clamp(first + m_scrollTop + (pt.y - TextTop()) / LineHeight(), first, std::max(first, last - 1));
        const std::string& text = m_editor->Lines()[line];
        int column = 0;
        // The caret goes before the first character whose right edge lies past the click; a click
        // inside the third character's width gives column 2.
        while (column < static_cast<int>(text.size()) && TextLeft + gfx::TextWidth({}, std::string_view(text).substr(0, column + 1)) <= pt.x)
            ++column;
        // With Shift held the selection extends from the anchor.
        m_editor->SetCaret({line, column}, (msg.wParam & MK_SHIFT) != 0);
        Update();
        return 0;
    }
    case WM_RBUTTONUP: {
        Point pt = LParamToPoint(msg.lParam);
        Desk().ClientToScreen(Handle(), pt);
        // The menu belongs to the main window, which passes its commands to the active window.
        HMENU menu = m_core.mode == Mode::Break ? m_core.windows->codeMenuBreak : m_core.windows->codeMenu;
        Desk().TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, m_core.windows->main);
        return 0;
    }
    // Swallowed; the menu is shown on WM_RBUTTONUP instead.
    case WM_CONTEXTMENU:
        return 0;
    case WM_COMMAND:
        // The lists report a pick with ListPicked in the high word and their id in the low word; a
        // command with no control window behind it (a menu or an accelerator) goes to the core.
        if (HIWORD(msg.wParam) == ListPicked)
            OnListPicked(LOWORD(msg.wParam));
        else if (msg.lParam == 0)
            m_core.Command(LOWORD(msg.wParam));
        return 0;
    case WM_ACTIVATE:
        // Activating a current window makes it the last code window and selects its component in
        // the project.
        if (LOWORD(msg.wParam) != WA_INACTIVE && m_generation == m_core.generation) {
            m_core.windows->lastCodeWindow = Handle();
            if (Project* project = m_core.Proj())
                project->SelectComponent(*m_component);
            m_core.windows->RefreshProjectList();
        }
        return DefWindowProc(msg);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Both focus changes repaint, because the caret is drawn only while the window has focus.
        if (msg.message == WM_SETFOCUS && m_generation == m_core.generation) {
            CodeView before = m_editor->View();
            ApplyViewOption();
            if (before != m_editor->View())
                ScrollToCaret();
        }
        Desk().InvalidateRect(Handle(), nullptr, false);
        return 0;
    case WM_DESTROY:
        m_core.windows->Forget(Handle());
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProc(msg);
    }
}

void CodeWindow::Paint()
{
    PaintContext pc(*this);
    gfx::Painter& p = pc.Painter();
    Rect r;
    Desk().GetClientRect(Handle(), r);
    // The strip behind the lists and the sunken frame are painted even for a window whose
    // generation has passed; only its text is skipped.
    p.FillRect(Rect {0, 0, r.right, TextTop()}, gfx::SystemColor(gfx::COLOR_BTNFACE));
    p.FillRect(Rect {0, TextTop(), r.right, r.bottom}, gfx::RGB(255, 255, 255));
    p.DrawEdge(Rect {0, TextTop() - 1, r.right, r.bottom}, gfx::Edge::SunkenOuter);
    if (m_generation != m_core.generation)
        return;
    auto [first, last] = m_editor->VisibleRange();
    int height = LineHeight();
    // The selection bounds are put in text order, whichever way the selection was made.
    TextPos from = std::min(m_editor->Caret(), m_editor->Anchor());
    TextPos to = std::max(m_editor->Caret(), m_editor->Anchor());
    // Breakpoints are kept per component name as a set of line numbers.
    const std::set<int>* breakpoints = nullptr;
    if (auto it = m_core.breakpoints.find(m_component->Name()); it != m_core.breakpoints.end())
        breakpoints = &it->second;
    std::set<int> regionStarts;
    if (m_editor->View() == CodeView::FullModule) {
        for (const Procedure& procedure : m_editor->Procedures())
            regionStarts.insert(procedure.regionStart);
    }
    p.SetBkMode(gfx::BkMode::Transparent);
    int y = TextTop() + 2;
    for (int line = first + m_scrollTop; line < last && y < r.bottom; ++line, y += height) {
        const std::string& text = m_editor->Lines()[line];
        // In full module view a grey rule marks where each procedure's region begins, except at
        // the first line.
        if (regionStarts.contains(line) && line > 0) {
            p.SetPen({gfx::RGB(128, 128, 128)});
            p.Line({0, y - 1}, {r.right, y - 1});
        }
        bool breakpoint = breakpoints && breakpoints->contains(line);
        // A breakpoint line is drawn as a dark red band with white text and no keyword colours.
        if (breakpoint)
            p.FillRect(Rect {0, y, r.right, y + height}, gfx::RGB(128, 0, 0));
        if (breakpoint) {
            p.SetTextColor(gfx::RGB(255, 255, 255));
            p.TextOut({TextLeft, y}, text);
        } else {
            DrawCodeLine(p, {TextLeft, y}, text);
        }
        // The selection is drawn over the line: whole lines between from and to, and partial ones
        // at either end. Where the selection goes on to the next line it reaches 4 pixels past the
        // text, so a selected line end shows.
        if (m_editor->HasSelection() && line >= from.line && line <= to.line) {
            int a = line == from.line ? from.column : 0;
            int b = line == to.line ? to.column : static_cast<int>(text.size());
            int xa = TextLeft + gfx::TextWidth({}, std::string_view(text).substr(0, a));
            int xb = TextLeft + gfx::TextWidth({}, std::string_view(text).substr(0, b)) + (line < to.line ? 4 : 0);
            p.FillRect(Rect {xa, y, xb, y + height}, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
            p.SetTextColor(gfx::RGB(255, 255, 255));
            p.TextOut({xa, y}, std::string_view(text).substr(a, b - a));
        }
        // The caret is a 1-pixel bar, drawn only while the window has focus.
        if (line == m_editor->Caret().line && Desk().GetFocus() == Handle()) {
            int x = TextLeft + gfx::TextWidth({}, std::string_view(text).substr(0, m_editor->Caret().column));
            p.FillRect(Rect {x, y, x + 1, y + height}, gfx::RGB(0, 0, 0));
        }
    }
}

} // namespace ide
