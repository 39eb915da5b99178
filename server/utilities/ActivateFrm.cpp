// The Activate Window dialog and choosing a window with it.
#include "server/utilities/ActivateFrm.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Program.h"
#include "platform/win/Desktop.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/utilities/Utilities.h"
#include "server/utilities/WindowList.h"

#include <algorithm>

namespace server::utilities {

namespace {

// The form's layout comes from the embedded text named "ActivateFrm". Without it, a layout holding
// only the version line is used. The null checks on every control below cover a layout that lacks
// them.
std::string_view Layout()
{
    return forms::EmbeddedFormText("ActivateFrm").value_or(std::string_view("VERSION 4.00\r\n"));
}

// The tab stop that lines up the marks after the captions.
constexpr int ProcedureTabStop = 90;
// ChooseWindow uses ProcedureTabStop (90) when it lists code windows only, where each mark is a
// bracketed procedure name. It uses MarkTabStop (120) for every other list.
constexpr int MarkTabStop = 120;

} // namespace

// The constructor only wires handlers. ChooseWindow fills the list after Load, so Form_Load runs
// while the list is still empty.
ActivateFrm::ActivateFrm(forms::Program& program)
    : forms::Form(program, Layout(), "ActivateFrm.frm")
{
    Form_Load = [this] {
        // This runs at Load, before ChooseWindow may set its own caption. A caption passed to
        // ChooseWindow is therefore not tidied.
        SetCaption(TidyCaption(Caption()));
        CenterForm(*this);
    };
    // The close box answers as Cancel does.
    Form_QueryUnload = [this](int&, int unloadMode) {
        // Only the close box clears the result. Other unload modes leave m_result as Choose or
        // Dismiss set it.
        if (unloadMode == forms::vbFormControlMenu)
            m_result = 0;
    };
    // Each handler is attached only when the layout holds a control of that name.
    if (forms::CommandButton* ok = CmdOK())
        ok->Click = [this] { Choose(); };
    if (forms::CommandButton* cancel = CmdCancel())
        cancel->Click = [this] { Dismiss(); };
    if (forms::ListBox* list = LstWindows())
        list->DblClick = [this] { Choose(); };
}

forms::ListBox* ActivateFrm::LstWindows() const { return Control<forms::ListBox>("LstWindows"); }
forms::CommandButton* ActivateFrm::CmdOK() const { return Control<forms::CommandButton>("cmdOK"); }
forms::CommandButton* ActivateFrm::CmdCancel() const { return Control<forms::CommandButton>("cmdCancel"); }

// A window is recorded only when the list accepted its line. This keeps m_windows index-aligned
// with the list lines, so line i still stands for m_windows[i] after a rejected line.
void ActivateFrm::AddWindow(const std::string& line, win::HWND hwnd)
{
    forms::ListBox* list = LstWindows();
    if (!list || !list->AddItem(line))
        return;
    m_windows.push_back(hwnd);
}

void ActivateFrm::SetTabStop(int dialogUnits)
{
    forms::ListBox* list = LstWindows();
    // The message needs the list's window handle, so this must run after Load.
    if (!list || !list->hWnd())
        return;
    // LB_SETTABSTOPS reads the stop through a pointer. The local int32_t stays valid for the whole
    // synchronous SendMessage.
    int32_t stop = dialogUnits;
    Desk().SendMessage(list->hWnd(), win::LB_SETTABSTOPS, 1, reinterpret_cast<win::LPARAM>(&stop));
}

void ActivateFrm::SetCurrentWindow(win::HWND hwnd)
{
    // The window is stored even when the list is missing or empty. In that case no line is
    // selected.
    m_currentWindow = hwnd;
    forms::ListBox* list = LstWindows();
    if (!list || m_windows.empty())
        return;
    auto found = std::find(m_windows.begin(), m_windows.end(), hwnd);
    int line = hwnd && found != m_windows.end() ? static_cast<int>(found - m_windows.begin()) : 0;
    list->SetListIndex(line);
}

void ActivateFrm::Choose()
{
    forms::ListBox* list = LstWindows();
    // A missing list, no selection (-1), or a line past the recorded windows all give a result of
    // 0.
    int line = list ? list->ListIndex() : -1;
    m_result = line >= 0 && line < static_cast<int>(m_windows.size()) ? m_windows[static_cast<size_t>(line)] : 0;
    // Hiding rather than unloading keeps the form loaded, so ChooseWindow can still read
    // ResulthWnd after the modal Show.
    Hide();
}

void ActivateFrm::Dismiss()
{
    m_result = 0;
    Hide();
}

win::HWND ChooseWindow(ServerState& state, WindowChoice kind, win::HWND preselect, std::optional<std::string_view> caption)
{
    win::Desktop& desktop = state.Desktop();
    forms::Screen& screen = state.FormsProgram().GetScreen();
    // The user's pointer is saved here and shown again before the dialog appears. The hourglass
    // covers only the window search.
    int pointer = screen.MousePointer();
    screen.SetMousePointer(forms::vbHourglass);

    ActivateFrm dialog(state.FormsProgram());
    dialog.Load();
    dialog.SetTabStop(kind == WindowChoice::CodeWindows ? ProcedureTabStop : MarkTabStop);
    // CodeWindows lists only code windows and FormWindows only form windows. Both lists all code
    // windows first, then all form windows, each group sorted by caption.
    if (kind != WindowChoice::FormWindows) {
        state.Ide().FindCodeWindows();
        for (const ListedWindow& window : SortedByCaption(desktop, state.Ide().CodeWindows())) {
            // With Both, every code line carries the fixed CodeMark, so it can be told from the
            // FormMark lines. With CodeWindows alone, each line reads caption, tab, "[procedure]".
            std::string mark = kind == WindowChoice::Both ? std::string(CodeMark) : "[" + ProcedureName(desktop, window.hwnd) + "]";
            dialog.AddWindow(window.caption + "\t" + mark, window.hwnd);
        }
    }
    if (kind != WindowChoice::CodeWindows) {
        state.Ide().FindFormWindows();
        for (const ListedWindow& window : SortedByCaption(desktop, state.Ide().FormWindows()))
            dialog.AddWindow(window.caption + "\t" + std::string(FormMark), window.hwnd);
    }
    dialog.SetCurrentWindow(preselect);
    screen.SetMousePointer(pointer);
    if (caption)
        dialog.SetCaption(std::string(*caption));

    RunStep(state.Tools().toolbar.enterModalBracket);
    dialog.Show(forms::Modal::Yes);
    RunStep(state.Tools().toolbar.leaveModalBracket);
    // The result is read before Unload. The form may already be unloaded after the close box,
    // hence the IsLoaded check.
    win::HWND result = dialog.ResulthWnd();
    if (dialog.IsLoaded())
        dialog.Unload();
    return result;
}

} // namespace server::utilities
