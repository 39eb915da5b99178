// Driving the IDE's code window for the comment tools: the toggle, the header and the revision
// comments, and pasting into the current procedure.
#include "server/utilities/Comments.h"

#include "platform/com/Members.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/ServerState.h"
#include "server/utilities/UtilitiesState.h"
#include "server/utilities/Utilities.h"

#include <algorithm>

namespace server::utilities {

namespace {

namespace ide {
constexpr int Cut = 1102;
constexpr int Copy = 1103;
constexpr int Paste = 1104;
} // namespace ide

void SendIdeCommand(ServerState& state, int id)
{
    state.Desktop().SendMessage(state.Handles().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
}

// Each keystroke is taken by the focused window before the next is sent.
void Keys(ServerState& state, std::string_view keys) { (void)state.Desktop().SendKeys(keys); }

void ClearClipboard(win::Desktop& desktop)
{
    if (desktop.OpenClipboard(0)) {
        desktop.EmptyClipboard();
        desktop.CloseClipboard();
    }
}

std::string ClipboardText(win::Desktop& desktop) { return desktop.GetClipboardText().value_or(std::string()); }

// The IDE's Copy with the clipboard cleared first: an empty selection copies nothing, and must
// not leave an older text to be taken for it.
std::string CopySelection(ServerState& state)
{
    ClearClipboard(state.Desktop());
    SendIdeCommand(state, ide::Copy);
    return ClipboardText(state.Desktop());
}

// Gives the focus to the first (topmost) code window. The IDE's Cut and Paste act on the window
// with the focus: on a form designer they would cut its controls, so without a code window that
// holds the focus nothing is sent.
bool FocusFirstCodeWindow(ServerState& state, int times = 1)
{
    win::Desktop& desktop = state.Desktop();
    if (state.Ide().FindCodeWindows() < 1)
        return false;
    win::HWND code = state.Ide().CodeWindows()[1];
    for (int i = 0; i < times; ++i)
        desktop.SetFocus(code);
    win::HWND focus = desktop.GetFocus();
    return focus && desktop.GetTopLevel(focus) == code;
}

void Beep(ServerState& state) { state.Desktop().MessageBeep(0); }

// Marks the toggle running for as long as it lives.
class ToggleGuard {
public:
    explicit ToggleGuard(bool& running)
        : m_running(running)
    {
        m_running = true;
    }
    ~ToggleGuard() { m_running = false; }
    ToggleGuard(const ToggleGuard&) = delete;
    ToggleGuard& operator=(const ToggleGuard&) = delete;

private:
    bool& m_running;
};

} // namespace

PlaceholderValues CurrentPlaceholderValues(ServerState& state)
{
    PlaceholderValues values;
    vb::Variant now = vb::Variant::Date(state.Desktop().NowAsDate());
    values.date = vb::Format(now, "Short Date").value_or(std::string());
    values.time = vb::Format(now, "Long Time").value_or(std::string());
    if (auto connector = state.RegisteredConnector()) {
        vb::CallResult name = com::Call(*connector, "GetProjectFileName");
        if (name.Ok())
            values.project = name.value.ToString().value_or(std::string());
    }
    return values;
}

void CommentBtn(ServerState& state)
{
    UtilitiesState& utilities = UtilitiesState::Of(state);
    if (utilities.commentRunning)
        return;
    ToggleGuard guard(utilities.commentRunning);
    win::Desktop& desktop = state.Desktop();
    if (!FocusFirstCodeWindow(state, 2)) {
        Beep(state);
        return;
    }
    std::string selection = CopySelection(state);
    if (selection.find('\r') == std::string::npos) {
        // Without a line break in the selection the toggle works on the whole current line.
        Keys(state, "{End}");
        Keys(state, "+{Home}");
        selection = CopySelection(state);
    }
    SendIdeCommand(state, ide::Cut);
    // From the cut point back to the start of its line, so that the text begins a line.
    Keys(state, "+{Home}");
    std::string head = CopySelection(state);
    if (!head.empty()) {
        selection = head + selection;
    } else if (selection.ends_with('\'')) {
        // The selection ended inside a marker: the rest of the marker goes with it.
        Keys(state, "+{Right}");
        selection += CopySelection(state);
    }
    std::string toggled = ToggleCommentLines(selection);
    desktop.SetClipboardText(toggled);
    SendIdeCommand(state, ide::Paste);
    FocusFirstCodeWindow(state);
    Keys(state, "{Home}");
    ClearClipboard(desktop);
}

void InsertHeaderComments(ServerState& state)
{
    std::string text = FillPlaceholders(state.Store().Comments().subHeader, CurrentPlaceholderValues(state));
    PasteToCodeWindow(state, MakeCommentLines(text));
}

void InsertRevisionComments(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    PlaceholderValues values = CurrentPlaceholderValues(state);
    const CommentTemplates& templates = state.Store().Comments();
    std::string before = MakeCommentLines(FillPlaceholders(templates.preRevision, values));
    std::string after = MakeCommentLines(FillPlaceholders(templates.postRevision, values));
    if (!FocusFirstCodeWindow(state)) {
        Beep(state);
        return;
    }
    desktop.DoEvents();
    ClearClipboard(desktop);
    SendIdeCommand(state, ide::Copy);
    desktop.DoEvents();
    std::string selection = ClipboardText(desktop);
    std::string head;
    std::string tail;
    if (selection.empty()) {
        // A new empty line above the current one, with the caret on it, takes the comments.
        Keys(state, "{HOME}");
        Keys(state, "{ENTER}{UP}");
        desktop.DoEvents();
        selection = CopySelection(state);
    } else {
        // The code left in front of and behind the selection on its lines: the comments go on
        // lines of their own, and the whole line is pasted anew with them.
        SendIdeCommand(state, ide::Cut);
        Keys(state, "+{END}");
        tail = CopySelection(state);
        Keys(state, "{HOME}");
        Keys(state, "+{END}");
        std::string line = CopySelection(state);
        head = line.substr(0, line.size() - std::min(line.size(), tail.size()));
    }
    ClearClipboard(desktop);
    desktop.SetClipboardText(RevisionText(before, selection, after, head, tail));
    desktop.DoEvents();
    SendIdeCommand(state, ide::Paste);
}

bool PasteToCodeWindow(ServerState& state, std::string_view rsCode)
{
    win::Desktop& desktop = state.Desktop();
    if (!FocusFirstCodeWindow(state)) {
        Beep(state);
        return false;
    }
    // In the IDE's code window these put the caret on an empty line opened above the first line
    // of the current procedure.
    for (std::string_view keys : {"{DOWN}", "^{PGUP}", "{ENTER}", "{UP}"})
        Keys(state, keys);
    ClearClipboard(desktop);
    desktop.SetClipboardText(std::string(rsCode));
    desktop.DoEvents();
    SendIdeCommand(state, ide::Paste);
    return true;
}

} // namespace server::utilities
