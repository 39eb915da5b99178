// Setting bookmarks by reading the IDE's code window through keystrokes and the clipboard, going
// back to them through the project window and the code window's lists, and the bookmark file.
#include "server/utilities/BookmarkMgr.h"

#include "platform/com/Members.h"
#include "platform/forms/Program.h"
#include "platform/reg/Profile.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"
#include "server/utilities/BookmarkFile.h"
#include "server/utilities/BookmarkWait.h"
#include "server/utilities/GotoBookmark.h"

#include <algorithm>

namespace server::utilities {

namespace {

// CopyIdeSelection sends IdeCopy as a WM_COMMAND to the IDE's main window. ObjectList and
// ProcedureList are the dialog item IDs of a code window's two lists, read by ListText and set by
// GotoBookmark.
constexpr int IdeCopy = 1103;
constexpr int ObjectList = 2800;
constexpr int ProcedureList = 2801;
// Where a window goes while the jump drives it, out of the user's sight.
constexpr int ParkedAt = 10000;
constexpr std::string_view ManagerObject = "BookmarkMgr";

std::string Repeat(std::string_view keys, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += keys;
    return text;
}

// A missing connector, a failed call or a value that is not text all give "".
std::string CallText(ServerState& state, const char* member)
{
    auto connector = state.RegisteredConnector();
    if (!connector)
        return {};
    vb::CallResult result = com::Call(*connector, member);
    return result.Ok() ? result.value.ToString().value_or(std::string()) : std::string();
}

// A missing connector, a failed call or a non-integer value all give -1. GotoBookmark reads any
// negative index as a component that no longer exists.
int16_t ComponentIndex(ServerState& state, const std::string& name)
{
    auto connector = state.RegisteredConnector();
    if (!connector)
        return -1;
    vb::CallResult result = com::Call(*connector, "GetProjectComponentIndex", vb::Variant::String(name));
    return result.Ok() ? result.value.ToInteger().value_or(-1) : int16_t {-1};
}

// The text of a code window's list, as at most 79 characters.
std::string ListText(win::Desktop& desktop, win::HWND window, int id)
{
    // The buffer of 80 holds 79 characters plus the terminator.
    return desktop.GetWindowText(desktop.GetDlgItem(window, id), 80);
}

// The entry of a list that reads `text` (its first 80 characters, trailing blanks removed) without
// regard to case; -1 when there is none.
int FindEntry(win::Desktop& desktop, win::HWND list, std::string_view text)
{
    std::string wanted = vb::RTrim(text.substr(0, 80));
    // A start index of -1 makes CB_FINDSTRINGEXACT search the whole list from the top. CB_ERR
    // becomes -1.
    win::LRESULT found = desktop.SendMessage(list, win::CB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
        reinterpret_cast<win::LPARAM>(wanted.c_str()));
    return found == win::CB_ERR ? -1 : static_cast<int>(found);
}

} // namespace

// ---- The copy routine ----

std::optional<std::string> CopyIdeSelection(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    // Copies the IDE's selection through the clipboard while keeping the user's clipboard. Up to
    // five formats are saved, the clipboard is emptied, the IDE is told to copy, the text is read,
    // and the saved formats are put back. nullopt comes only when the clipboard cannot be opened
    // at the start.
    if (!desktop.OpenClipboard(0))
        return std::nullopt;
    std::vector<std::pair<win::UINT, win::ClipboardData>> kept;
    for (win::UINT format : {win::CF_TEXT, win::CF_BITMAP, win::CF_METAFILEPICT, win::CF_DIB, win::CF_UNICODETEXT})
        if (auto data = desktop.GetClipboardData(format))
            kept.emplace_back(format, std::move(*data));
    // Emptying first means a copy that puts nothing on the clipboard yields "" rather than the
    // user's old text.
    desktop.EmptyClipboard();
    desktop.CloseClipboard();
    desktop.SendMessage(state.Handles().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(IdeCopy), 0);
    std::string text = desktop.GetClipboardText().value_or(std::string());
    // The saved formats go back only when some were kept and the clipboard opens again. Otherwise
    // the copied text stays on the clipboard.
    if (!kept.empty() && desktop.OpenClipboard(0)) {
        desktop.EmptyClipboard();
        for (auto& [format, data] : kept)
            desktop.SetClipboardData(format, std::move(data));
        desktop.CloseClipboard();
    }
    return text;
}

// ---- The manager ----

clsBookMarkMgr::clsBookMarkMgr(ServerState& state)
    : m_state(state)
    , m_wait(std::make_unique<BookmarkWait>(state.FormsProgram(), state))
    , m_gotoForm(std::make_unique<frmGotoBookmark>(state.FormsProgram(), state, *this))
{
}

clsBookMarkMgr::~clsBookMarkMgr()
{
    // The Goto form is unloaded before the wait window closes, so nothing the manager owns stays
    // on screen.
    if (m_gotoForm->IsLoaded())
        m_gotoForm->Unload();
    m_wait->Close();
}

vb::Expected<clsBookMark> clsBookMarkMgr::Bookmark(int32_t vvIndex) const
{
    // Indexes count from 1. An index outside 1..Count() gives error number 9 instead of a
    // bookmark.
    if (vvIndex < 1 || vvIndex > Count())
        return std::unexpected(vb::MakeError(9));
    return m_bookmarks[static_cast<size_t>(vvIndex - 1)];
}

void clsBookMarkMgr::RemoveBookmark(int32_t vvIndex)
{
    // An index out of range is ignored. The bookmarks after the removed one each move down one
    // place.
    if (vvIndex >= 1 && vvIndex <= Count())
        m_bookmarks.erase(m_bookmarks.begin() + (vvIndex - 1));
}

std::string clsBookMarkMgr::ProjectFileName() const { return CallText(m_state, "GetProjectFileName"); }

// An empty key text counts as success without sending anything.
bool clsBookMarkMgr::Keys(std::string_view keys) { return keys.empty() || m_state.Desktop().SendKeys(keys).has_value(); }

// Returns -1 when a bookmark was added, 0 when the window is neither a code window nor a designer,
// 1 when the code place could not be read, and 2 after the unsaved-project message. A failed file
// write still returns -1; LastWriteFailed tells of it.
int16_t clsBookMarkMgr::SetBookmark(win::HWND rlHwnd, std::string* rvBuffer)
{
    std::string project = ProjectFileName();
    if (project.empty()) {
        m_state.MessageBox("Bookmark not set.  Please save your project before setting bookmarks.", 16, "Set Bookmark");
        return 2;
    }
    win::HWND window = rlHwnd;
    WindowKind kind = m_state.Ide().ClassifyIDEWindow(window);
    if (kind == WindowKind::Other)
        return 0;
    clsBookMark bookmark;
    if (kind == WindowKind::Code) {
        if (!ReadCodePlace(bookmark))
            return 1;
    } else {
        bookmark.SetContainer(CallText(m_state, "GetProjectCurrentComponentName"));
        bookmark.SetBMType(DesignerBookmark);
    }
    m_state.gbBookmarksChanged = true;
    // The description is built before the project is set, since Description does not use it.
    if (rvBuffer)
        *rvBuffer = bookmark.Description();
    bookmark.SetProject(project);
    m_bookmarks.push_back(std::move(bookmark));
    Serialize();
    m_gotoForm->initialize();
    return -1;
}

bool clsBookMarkMgr::ReadCodePlace(clsBookMark& bookmark)
{
    win::Desktop& desktop = m_state.Desktop();
    // DoEvents lets the wait window paint before the keystrokes start.
    m_wait->ShowWith("Setting bookmark.");
    desktop.DoEvents();
    bool fullModuleView = m_state.Store().GetVBOption("FullModuleView").ToLong().value_or(0) == 1;
    bookmark.SetBMType(CodeBookmark);

    win::HWND code = m_state.Ide().FindCodeWindows() > 0 ? m_state.Ide().CodeWindows()[1] : 0;
    bool locked = false;
    auto fail = [&] {
        if (locked)
            desktop.LockWindowUpdate(0);
        m_wait->Close();
        return false;
    };
    if (!code)
        return fail();
    bookmark.SetContainer(ContainerFromCaption(desktop.GetWindowText(code, 80)));
    bookmark.SetObject(ListText(desktop, code, ObjectList));
    bookmark.SetEvent(ListText(desktop, code, ProcedureList));

    // Locking hides the caret's travel while keys are sent. fail unlocks only when the lock
    // succeeded.
    locked = desktop.LockWindowUpdate(code);
    desktop.SetFocus(code);
    win::HWND focus = desktop.GetFocus();
    // Focus must land inside the code window, or the keystrokes below would go to another window.
    if (!focus || desktop.GetTopLevel(focus) != code)
        return fail();

    // Each copy is a step that can fail: a keystroke not taken or a clipboard held by another.
    auto copyAfter = [&](std::string_view keys) -> std::optional<std::string> {
        if (!Keys(keys))
            return std::nullopt;
        return CopyIdeSelection(m_state);
    };
    // Each step moves on from where the previous one left the caret, so the order matters. First
    // from line start to caret, whose length is the column. Then the whole line, the line above,
    // and the line below (two down from above). Last the block from the top of the view down one
    // page, with Ctrl added in full module view.
    auto head = copyAfter("+{HOME}");
    auto line = copyAfter("{HOME}+{END}");
    auto above = copyAfter("{UP}{HOME}+{END}");
    auto below = copyAfter("{DOWN}{DOWN}{HOME}+{END}");
    auto block = copyAfter(fullModuleView ? "{DOWN}^{PGUP}^+{PGDN}" : "{DOWN}^{PGUP}+{PGDN}");
    if (!head || !line || !above || !below || !block)
        return fail();
    // With the caret after "Dim ", the head copy is "Dim " and the column is 4. A head holding a
    // line break gives column 0.
    size_t col = head->find("\r\n") != std::string::npos ? 0 : head->size();
    if (col > static_cast<size_t>(INT16_MAX))
        return fail();
    bookmark.SetCol(static_cast<int16_t>(col));
    std::string lineText = FirstLineOf(vb::Trim(*line));
    std::string aboveText = FirstLineOf(vb::Trim(*above));
    std::string belowText = FirstLineOf(vb::Trim(*below));
    bookmark.SetLineAboveChar(LeadingChars(aboveText));
    bookmark.SetLineBelowChar(LeadingChars(belowText));
    bookmark.SetLineChar(LeadingChars(lineText));
    // The match uses the full trimmed lines, though only their first 10 characters are stored.
    // With block lines "Sub F()", "x = 1", "y = 2", above "x = 1" and line "y = 2", the line is 3.
    bookmark.SetLine(FindBookmarkLine(*block, aboveText, lineText));

    // The same {DOWN}^{PGUP} start the block copy used, then Line-1 downs and Col rights, puts the
    // caret back where the user left it.
    if (!Keys("{DOWN}^{PGUP}" + Repeat("{DOWN}", bookmark.Line() - 1) + "{HOME}" + Repeat("{RIGHT}", bookmark.Col())))
        return fail();
    if (locked)
        desktop.LockWindowUpdate(0);
    m_wait->Close();
    return true;
}

bool clsBookMarkMgr::GotoBookmark(int16_t vnIndex)
{
    if (vnIndex < 1 || vnIndex > Count())
        return false;
    win::Desktop& desktop = m_state.Desktop();
    forms::Screen& screen = m_state.FormsProgram().GetScreen();
    const IdeHandles& handles = m_state.Handles();
    clsBookMark bookmark = m_bookmarks[static_cast<size_t>(vnIndex - 1)];
    int16_t component = ComponentIndex(m_state, bookmark.Container());
    win::HWND project = handles.project;
    // The project window's visibility and place are recorded before any parking, so finish can put
    // it back.
    bool projectVisible = project && desktop.IsWindowVisible(project);
    win::Rect projectPlace = project ? desktop.WindowRect(project) : win::Rect {};
    win::HWND code = 0;
    win::Rect codePlace;
    bool projectParked = false;
    m_state.bookmarkJumpInProgress = true;

    // Every way out puts the windows back and lets the state timer work again.
    auto finish = [&](bool result) {
        // The windows are only moved back: size, z-order and activation stay as they are.
        constexpr win::UINT Keep = win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE;
        if (code && desktop.IsWindow(code))
            desktop.SetWindowPos(code, 0, codePlace.left, codePlace.top, 0, 0, Keep);
        if (projectParked) {
            if (projectVisible)
                desktop.SetWindowPos(project, 0, projectPlace.left, projectPlace.top, 0, 0, Keep);
            else if (desktop.IsIconic(project))
                desktop.ShowWindow(project, win::SW_SHOWNOACTIVATE);
            else
                desktop.ShowWindow(project, win::SW_HIDE);
        }
        screen.SetMousePointer(forms::vbDefault);
        if (code && desktop.IsWindow(code))
            desktop.ShowWindow(code, win::SW_SHOW);
        m_wait->Close();
        if (code && desktop.IsWindow(code))
            desktop.SetFocus(code);
        m_state.bookmarkJumpInProgress = false;
        return result;
    };

    // A missing component is reported before any window has moved.
    if (component < 0) {
        m_state.MessageBox("Component '" + bookmark.Container() + "' no longer exists in the project.", 48, "Goto Bookmark");
        return finish(false);
    }
    if (projectVisible) {
        desktop.SetWindowPos(project, 0, ParkedAt, ParkedAt, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        projectParked = true;
    }
    m_wait->ShowWith("Retrieving bookmark.");
    desktop.DoEvents();
    screen.SetMousePointer(forms::vbHourglass);

    // The component's index is taken as a count of lines down from the top of the project window:
    // index 0 stays on the first line.
    desktop.SetFocus(project);
    Keys("{HOME}" + Repeat("{DOWN}", component));
    // A non-code bookmark opens with +{F7} and ends there. A code bookmark opens with {F7} and
    // goes on to the lists.
    if (bookmark.BMType() != CodeBookmark) {
        Keys("+{F7}");
        return finish(true);
    }
    Keys("{F7}");
    // The first code window found after {F7} is taken to be the component's own.
    code = m_state.Ide().FindCodeWindows() > 0 ? m_state.Ide().CodeWindows()[1] : 0;
    if (!code)
        return finish(false);
    codePlace = desktop.WindowRect(code);
    // The code window is parked out of sight while it is driven. codePlace lets finish move it
    // back.
    desktop.SetWindowPos(code, 0, ParkedAt, ParkedAt, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);

    const std::string& object = bookmark.Object();
    const std::string& event = bookmark.Event();
    const std::string& container = bookmark.Container();
    // "(General)" and "(declarations)" only choose which message a missing list entry gives.
    bool general = object == "(General)";
    bool declarations = event == "(declarations)";
    auto refuse = [&](const std::string& text) {
        m_wait->Close();
        m_state.MessageBox(text, 0, "Goto Bookmark");
        return finish(false);
    };

    win::HWND objects = desktop.GetDlgItem(code, ObjectList);
    desktop.SetFocus(objects);
    int entry = FindEntry(desktop, objects, object);
    if (entry < 0) {
        if (!general)
            return refuse("Could Not Go To Bookmark - Object " + object + " Code Has Been Removed From " + container);
        if (declarations)
            return refuse("Could Not Go To Bookmark - The Declartion Has Been Removed From " + container);
        return refuse("Could Not Go To Bookmark - Object " + object + " Code Has Changed/Been Removed From " + container);
    }
    // The entry is selected by message, then Enter makes the code window follow the selection.
    desktop.SendMessage(objects, win::CB_SETCURSEL, static_cast<win::WPARAM>(entry), 0);
    Keys("{ENTER}");

    win::HWND procedures = desktop.GetDlgItem(code, ProcedureList);
    desktop.SetFocus(procedures);
    entry = FindEntry(desktop, procedures, event);
    if (entry < 0) {
        if (!general)
            return refuse("Could Not Go To Bookmark - Procedure " + object + "() code has been removed from " + container);
        if (!declarations)
            return refuse("Could Not Go To Bookmark - Procedure " + event + "() code has been removed from " + container);
        return refuse("Could Not Go To Bookmark - The declartion has been removed from " + container);
    }
    desktop.SendMessage(procedures, win::CB_SETCURSEL, static_cast<win::WPARAM>(entry), 0);
    Keys("{ENTER}");

    desktop.SetFocus(code);
    // The caret goes to the top of the procedure, down Line-1 lines, then selects the line to copy
    // and check.
    Keys("{DOWN}^{PGUP}" + Repeat("{DOWN}", bookmark.Line() - 1) + "{HOME}+{END}");
    std::string line = FirstLineOf(CopyIdeSelection(m_state).value_or(std::string()));
    // The trimmed line's start is compared with the stored characters, without regard to case. A
    // stored "FullName =" matches "fullname = x", and an empty stored text matches any line.
    if (!vb::UCase(vb::Trim(line)).starts_with(vb::UCase(bookmark.LineChar()))) {
        m_wait->Close();
        m_state.MessageBox("Tarnwick has returned to the correct line, however, the code at the bookmark location has changed.", 64,
            "Goto Bookmark");
        return finish(false);
    }
    // A line shortened since the bookmark was set ends the caret at its end: further steps right
    // would run on into the following lines.
    int column = std::min<int>(bookmark.Col(), static_cast<int>(std::min<size_t>(line.size(), INT16_MAX)));
    Keys("{HOME}" + Repeat("{RIGHT}", column));
    return finish(true);
}

bool clsBookMarkMgr::Serialize()
{
    std::string project = ProjectFileName();
    std::string file = BookmarkFileName(project);
    // The failure flag is reset on every call. A project without a file name writes nothing and
    // counts as success.
    m_lastWriteFailed = false;
    if (file.empty())
        return true;
    forms::Screen& screen = m_state.FormsProgram().GetScreen();
    screen.SetMousePointer(forms::vbHourglass);
    auto written = WriteBookmarkFile(m_state.Environment().files, file, m_bookmarks, project);
    screen.SetMousePointer(forms::vbDefault);
    if (written)
        return true;
    m_lastWriteFailed = true;
    // A failed write leaves gbBookmarksChanged set and tells the user.
    m_state.gbBookmarksChanged = true;
    m_state.MessageBox("The bookmarks could not be saved to " + file + ".", 16, "Bookmarks");
    return false;
}

void clsBookMarkMgr::DeSerialize()
{
    // The list is cleared first, so an unsaved project or a missing file leaves no bookmarks.
    m_bookmarks.clear();
    std::string file = BookmarkFileName(ProjectFileName());
    if (file.empty() || !m_state.Environment().files.FileExists(file))
        return;
    forms::Screen& screen = m_state.FormsProgram().GetScreen();
    screen.SetMousePointer(forms::vbHourglass);
    m_bookmarks = ReadBookmarkFile(m_state.Environment().profile, file);
    screen.SetMousePointer(forms::vbDefault);
}

// ---- The toolbar's side and the tool table ----

clsBookMarkMgr* BookmarkManager(ServerState& state) { return state.Tools().Object<clsBookMarkMgr>(ManagerObject); }

// The button value is not used. Result 1 and an unknown window's 0 differ: only 0 gets a message
// here, and result 2 was already reported by SetBookmark.
void SetBookmarkBtn(ServerState& state, int16_t)
{
    clsBookMarkMgr* manager = BookmarkManager(state);
    toolbar::TWKMain* form = toolbar::ToolbarForm(state);
    if (!manager || !form)
        return;
    std::string description;
    int16_t result = manager->SetBookmark(form->lastIdeWindow, &description);
    if (result == -1) {
        // A bookmark the file did not take has been told of already, as a failure.
        if (manager->LastWriteFailed())
            return;
        state.MessageBox("Bookmark Saved: " + description, 64, "Set Bookmark");
        win::Desktop& desktop = state.Desktop();
        desktop.SetFocus(state.Handles().mainWindow);
        // The newest bookmark is the last one, just appended. Its kind chooses which view the keys
        // reopen.
        auto last = manager->Bookmark(manager->Count());
        (void)desktop.SendKeys(last && last->BMType() == DesignerBookmark ? "+{F7}" : "{F7}");
    } else if (result == 0) {
        state.MessageBox("Unable to Set Bookmark!", 16, "Set Bookmark");
    }
}

void GotoBookmarkBtn(ServerState& state, int16_t)
{
    clsBookMarkMgr* manager = BookmarkManager(state);
    if (!manager)
        return;
    // A Set Bookmark button left down is released first.
    if (toolbar::TWKMain* form = toolbar::ToolbarForm(state); form && form->GetButtonValue("ID_SETBMK"))
        form->SetButtonValue("ID_SETBMK", 0);
    frmGotoBookmark& window = manager->GotoForm();
    // The Goto form is loaded once and kept. Its list is rebuilt each time it is shown.
    if (!window.IsLoaded())
        window.Load();
    window.initialize();
    window.Show();
}

// The manager lives in the tool table's objects under ManagerObject. BookmarkManager returns null
// before createBookmarkManager runs and after release, and every handler here checks for that.
void InstallBookmarks(ServerState& state)
{
    ToolTable& tools = state.Tools();
    tools.createBookmarkManager = [&state] {
        state.Tools().objects[std::string(ManagerObject)] = std::make_shared<clsBookMarkMgr>(state);
    };
    tools.releaseBookmarkManager = [&state] { state.Tools().objects.erase(std::string(ManagerObject)); };
    tools.buttons["ID_SETBMK"] = [&state](int16_t value) { SetBookmarkBtn(state, value); };
    tools.buttons["ID_GOTOBMK"] = [&state](int16_t value) { GotoBookmarkBtn(state, value); };
    // The file is read again, then the Goto form's list is rebuilt from the new bookmarks.
    tools.state.reloadBookmarks = [&state] {
        if (clsBookMarkMgr* manager = BookmarkManager(state)) {
            manager->DeSerialize();
            manager->GotoForm().initialize();
        }
    };
    tools.state.saveBookmarks = [&state] {
        if (clsBookMarkMgr* manager = BookmarkManager(state))
            manager->Serialize();
    };
}

} // namespace server::utilities
