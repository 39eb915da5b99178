// The Run Programs window: its three lists, launching, removing and dropped files.
#include "server/utilities/ProgMan.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/ShellExecute.h"
#include "platform/vb/Strings.h"
#include "platform/win/Constants.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/utilities/AddProgFrm.h"

#include <array>

namespace server::utilities {

namespace {

// These are message box styles and results: 16 critical, 36 Yes/No question, 35 Yes/No/Cancel
// question; a result of 6 is Yes and 2 is Cancel.
constexpr int StyleCritical = 16;
constexpr int StyleYesNoQuestion = 36;
constexpr int StyleYesNoCancelQuestion = 35;
constexpr int IdYes = 6;
constexpr int IdCancel = 2;
// The result with which a program may refuse to start without a message.
constexpr int32_t AccessDenied = 5;
// Longest dropped name taken.
constexpr size_t MaxDroppedName = 255;

// The texts and help context of one tab.
struct TabInfo {
    std::string_view list;
    std::string_view launch;
    int helpContext;
    std::string_view removeList;    // "... from the Programs list?"
    std::string_view removeCaption;
    std::string_view dropLine1;
    std::string_view dropLine2;
};

// Row k belongs to tab k and RunKind k. Info indexes by kind and CurrentKind turns the tab number
// into a kind, so the order Programs, Help Files, Documents must match the tab strip.
constexpr std::array<TabInfo, RunKindCount> Tabs {{
    {"ProgList", "cmdRunProg", 115, "Programs", "Remove Programs",
        "The file dropped here appears to be an executable file.", "Would you like to add it to the executable file list?"},
    {"HelpList", "cmdOpenHelp", 120, "Help Files", "Remove Help File", "The file dropped here appears to be a help file.",
        "Would you like to add it to the help file list?"},
    {"DocList", "cmdOpenDoc", 125, "Documents", "Remove Documents", "The file dropped here appears to be a document file.",
        "Would you like to add it to the document file list?"},
}};

const TabInfo& Info(RunKind kind) { return Tabs[static_cast<size_t>(kind)]; }

std::string_view Layout() { return forms::EmbeddedFormText("ProgMan").value_or(std::string_view("VERSION 4.00\r\n")); }

} // namespace

ProgMan::ProgMan(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "ProgMan.frm")
    , m_state(state)
    , m_dropTarget(state.Desktop())
{
    // One Add dialog, created with this window as its owner, lives as long as the window and is
    // reused by every ShowAddDialog.
    m_addProg = std::make_unique<AddProgFrm>(*this);
    Bind();
}

ProgMan::~ProgMan() = default;

forms::TabStrip* ProgMan::TabMain() const { return Control<forms::TabStrip>("tabMain"); }
forms::ListBox* ProgMan::List(RunKind kind) const { return Control<forms::ListBox>(Info(kind).list); }
forms::CommandButton* ProgMan::LaunchButton(RunKind kind) const { return Control<forms::CommandButton>(Info(kind).launch); }
forms::Label* ProgMan::Location() const { return Control<forms::Label>("Label2"); }

RunKind ProgMan::CurrentKind() const
{
    forms::TabStrip* strip = TabMain();
    int tab = strip ? strip->Tab() : 0;
    // Without a tab strip the tab is 0, and a tab number outside the kinds gives Program.
    return tab >= 0 && tab < RunKindCount ? static_cast<RunKind>(tab) : RunKind::Program;
}

std::string ProgMan::FilePath() const
{
    std::string dir = m_state.Program().programDir;
    // Ensures exactly one backslash before the name: "C:\Tools" and "C:\Tools\" give the same
    // path, and an empty directory gives "\" followed by the file name.
    if (dir.empty() || dir.back() != '\\')
        dir += '\\';
    return dir + std::string(RunProgramsFileName);
}

void ProgMan::Bind()
{
    Form_Load = [this] { LoadWindow(); };
    // Unloading detaches the drop target from the window handle, so it stops taking that window's
    // messages.
    Form_Unload = [this](int&) { m_dropTarget.SetHwnd(0); };
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("tabMain", [this] { TabChanged(); });
    // Each handler captures its own kind by value.
    for (int k = 0; k < RunKindCount; ++k) {
        RunKind kind = static_cast<RunKind>(k);
        if (forms::ListBox* list = List(kind)) {
            list->Click = [this] { ShowLocation(); };
            list->DblClick = [this, kind] { Launch(kind); };
        }
        onClick(Info(kind).launch, [this, kind] { Launch(kind); });
    }
    onClick("cmdAdd", [this] { OpenAddProg(false); });
    onClick("cmdEdit", [this] { OpenAddProg(true); });
    onClick("CmdRemove", [this] { Remove(); });
    onClick("cmdClose", [this] { CloseWindow(); });
    onClick("cmdHelp", [this] { m_state.ShowHelp(HelpContextID()); });

    // The window takes files dropped on it; each drop is handled once the message is done.
    m_dropTarget.SetMessages({win::WM_DROPFILES});
    // Runs inside WM_DROPFILES. It copies every dropped name, frees the drop handle with
    // DragFinish, marks the message handled with result 0 and posts an event. Message boxes and
    // the Add dialog come from that event, after the message has returned.
    m_dropTarget.OnMessage = [this](win::Message& msg, win::LRESULT& result, bool& suppressDefault) {
        win::Desktop& desktop = m_state.Desktop();
        auto drop = static_cast<win::HDROP>(msg.wParam);
        // Names from an earlier drop that have not yet been handled are discarded.
        m_dropped.clear();
        uint32_t count = desktop.DragQueryFileCount(drop);
        for (uint32_t i = 0; i < count; ++i)
            m_dropped.push_back(desktop.DragQueryFile(drop, i));
        desktop.DragFinish(drop);
        suppressDefault = true;
        result = 0;
        m_dropTarget.PostEvent(0);
    };
    m_dropTarget.OnPostEvent = [this](uint32_t) {
        // Takes the names and leaves m_dropped empty for the next drop; clear makes the moved-from
        // vector empty.
        std::vector<std::string> files = std::move(m_dropped);
        m_dropped.clear();
        // The window may have been unloaded between the drop and the event.
        if (IsLoaded() && !files.empty())
            DropFiles(files);
    };
}

void ProgMan::LoadWindow()
{
    SetHelpContextID(Info(RunKind::Program).helpContext);
    CenterForm(*this);
    // Registers the window for dropped files and hooks the drop target onto the same handle.
    m_state.Desktop().DragAcceptFiles(hWnd(), true);
    m_dropTarget.SetHwnd(hWnd());
    // The lists load before TabChanged, because TabChanged enables the buttons from the list
    // counts.
    LoadRunProgs();
    TabChanged();
}

void ProgMan::LoadRunProgs()
{
    fs::FileSystem& files = m_state.Environment().files;
    // A missing file, or one that cannot be read, gives empty text, so all three lists load empty.
    vb::Expected<std::string> text = files.FileExists(FilePath()) ? files.ReadAllBytes(FilePath()) : vb::Expected<std::string>(std::string());
    m_lists = ParseRunPrograms(text.value_or(std::string()));
    for (int k = 0; k < RunKindCount; ++k) {
        RunKind kind = static_cast<RunKind>(k);
        forms::ListBox* list = List(kind);
        if (!list)
            continue;
        list->Clear();
        const std::vector<RunEntry>& entries = m_lists.Of(kind);
        // Item data keeps each item's index in m_lists, so skipped entries do not shift the
        // mapping: entries "A", "", "C" become item A with data 0 and item C with data 2.
        for (size_t i = 0; i < entries.size(); ++i) {
            // A blank item would be chosen and launched like any other without saying what it is.
            if (vb::Trim(entries[i].description).empty())
                continue;
            if (list->AddItem(entries[i].description))
                list->SetItemData(list->NewIndex(), static_cast<int32_t>(i));
        }
    }
}

// Writes the given lists and leaves m_lists as it was. On failure it shows a critical message and
// returns false.
bool ProgMan::SaveRunProgs(const RunLists& lists)
{
    vb::Expected<void> written = WriteRunPrograms(m_state.Environment().files, FilePath(), lists);
    if (written)
        return true;
    m_state.MessageBox("The file " + FilePath() + " could not be written (" + written.error().description
            + "). Nothing was changed.",
        StyleCritical, Caption(), hWnd());
    return false;
}

void ProgMan::RunError(int32_t rlRet)
{
    m_state.MessageBox(RunErrorText(rlRet), StyleCritical, "Run Programs Error", hWnd());
}

// Maps the selected item back to its entry in m_lists through its item data. No selection, or data
// outside the entries, gives nullopt.
std::optional<size_t> ProgMan::SelectedEntry(RunKind kind) const
{
    forms::ListBox* list = List(kind);
    if (!list || list->ListIndex() < 0)
        return std::nullopt;
    int32_t position = list->ItemData(list->ListIndex());
    if (position < 0 || static_cast<size_t>(position) >= m_lists.Of(kind).size())
        return std::nullopt;
    return static_cast<size_t>(position);
}

void ProgMan::EnableTabButtons()
{
    RunKind kind = CurrentKind();
    forms::ListBox* list = List(kind);
    // Edit, Remove and the current tab's launch button are enabled only when its list has items.
    bool any = list && list->ListCount() > 0;
    for (std::string_view name : {std::string_view("cmdEdit"), std::string_view("CmdRemove")})
        if (forms::Control* button = FindControl(name))
            button->SetEnabled(any);
    forms::CommandButton* launch = LaunchButton(kind);
    if (launch)
        launch->SetEnabled(any);
    // When the list has items but none is selected, the first is selected so Edit, Remove and
    // launch have a target.
    if (any && list->ListIndex() < 0)
        list->SetListIndex(0);
    // Enter presses the launch button when the list has items, and Add otherwise.
    if (forms::CommandButton* add = Control<forms::CommandButton>("cmdAdd"); add && launch) {
        if (any)
            launch->SetDefault(true);
        else
            add->SetDefault(true);
    }
    ShowLocation();
}

void ProgMan::ShowLocation()
{
    std::optional<size_t> entry = SelectedEntry(CurrentKind());
    if (forms::Label* label = Location())
        label->SetCaption("Location: " + (entry ? m_lists.Of(CurrentKind())[*entry].path : std::string()));
}

// Selects the first item, then the first item equal to the description. With no match the first
// item stays selected; with duplicates the earliest one is selected.
void ProgMan::SelectDescription(const std::string& description)
{
    forms::ListBox* list = List(CurrentKind());
    if (!list || list->ListCount() == 0)
        return;
    list->SetListIndex(0);
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i) == description) {
            list->SetListIndex(i);
            break;
        }
    }
}

void ProgMan::TabChanged()
{
    RunKind current = CurrentKind();
    // The Help button follows the current tab.
    SetHelpContextID(Info(current).helpContext);
    // The tab strip holds the three lists and their buttons at the same place: only the current
    // tab's show.
    for (int k = 0; k < RunKindCount; ++k) {
        RunKind kind = static_cast<RunKind>(k);
        if (forms::ListBox* list = List(kind))
            list->SetVisible(kind == current);
        if (forms::CommandButton* launch = LaunchButton(kind))
            launch->SetVisible(kind == current);
    }
    // The button states and the location label follow the newly shown list.
    EnableTabButtons();
}

void ProgMan::Launch(RunKind kind)
{
    std::optional<size_t> entry = SelectedEntry(kind);
    if (!entry)
        return;
    // The path is opened as a file with the default verb: it is never made into a command line.
    int32_t result = shell::ShellExecute(
        m_state.Desktop(), hWnd(), "", m_lists.Of(kind)[*entry].path, "", "c:\\", win::SW_SHOWNORMAL);
    // ShellExecute returns a value above 32 on success; lower values are errors.
    if (result > 32)
        return;
    // On the Programs tab, result 5 ends without a message; the other tabs report it.
    if (kind == RunKind::Program && result == AccessDenied)
        return;
    RunError(result);
}

void ProgMan::OpenAddProg(bool edit)
{
    RunKind kind = CurrentKind();
    std::optional<size_t> entry = SelectedEntry(kind);
    // Add opens with empty boxes. Edit opens only when an entry is selected, filled with its path
    // and description.
    if (!edit)
        ShowAddDialog(false, {}, {});
    else if (entry)
        ShowAddDialog(true, m_lists.Of(kind)[*entry].path, m_lists.Of(kind)[*entry].description);
}

void ProgMan::ShowAddDialog(bool edit, const std::string& path, const std::string& description)
{
    AddProgFrm& dialog = *m_addProg;
    // editMode is set before Load, so the dialog already has it while it loads.
    dialog.editMode = edit;
    dialog.Load();
    // The dialog object lives on between its showings: both boxes are filled each time.
    if (forms::TextBox* box = dialog.TxtFileName())
        box->SetText(path);
    if (forms::TextBox* box = dialog.TxtFileDesc())
        box->SetText(description);
    // The toolbar's modal bracket steps run before and after the modal showing.
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    dialog.Show(forms::Modal::Yes, this);
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    // A dialog still loaded after the modal showing returns is unloaded, so the next showing
    // starts again from Load.
    if (dialog.IsLoaded())
        dialog.Unload();
}

void ProgMan::Remove()
{
    RunKind kind = CurrentKind();
    std::optional<size_t> entry = SelectedEntry(kind);
    if (!entry)
        return;
    const TabInfo& info = Info(kind);
    std::string text = "Are you sure that you want to remove \"" + m_lists.Of(kind)[*entry].description + "\" from the "
        + std::string(info.removeList) + " list?";
    if (m_state.MessageBox(text, StyleYesNoQuestion, info.removeCaption, hWnd()) != IdYes)
        return;
    // Works on a copy: the entry is blanked, marked removed and written, and only then are the
    // lists reloaded from the file. A failed write leaves m_lists and the list boxes unchanged.
    RunLists changed = m_lists;
    changed.Of(kind)[*entry].description.clear();
    changed.Of(kind)[*entry].removed = true;
    if (!SaveRunProgs(changed))
        return;
    // The reload leaves out the blanked entry, because LoadRunProgs skips blank descriptions.
    LoadRunProgs();
    EnableTabButtons();
}

void ProgMan::CloseWindow()
{
    Unload();
    // The focus returns to the IDE's main window when its handle is known.
    if (m_state.Handles().mainWindow)
        m_state.Desktop().SetFocus(m_state.Handles().mainWindow);
}

void ProgMan::DropFiles(const std::vector<std::string>& files)
{
    // More than one name refuses the whole drop.
    if (files.size() > 1) {
        m_state.MessageBox("Please drop only one file at a time!", StyleCritical, "Add Run Files", hWnd());
        return;
    }
    // The name is cut to 255 characters.
    std::string name = files.front().substr(0, MaxDroppedName);
    // When the file's kind is not the current tab's, the user is asked: Yes switches to that tab,
    // No adds it to the current tab, and Cancel ends.
    RunKind kind = DroppedFileKind(name);
    if (kind != CurrentKind()) {
        const TabInfo& info = Info(kind);
        std::string question = std::string(info.dropLine1) + "\n\n" + std::string(info.dropLine2);
        int answer = m_state.MessageBox(question, StyleYesNoCancelQuestion, "Add Run Programs", hWnd());
        if (answer == IdCancel)
            return;
        if (answer == IdYes) {
            if (forms::TabStrip* strip = TabMain())
                strip->SetTab(static_cast<int>(kind));
        }
    }
    // Opens the Add dialog with the dropped path and an empty description.
    ShowAddDialog(false, name, {});
}

ProgMan& TheProgMan(ServerState& state)
{
    // Keep holds one ProgMan under "ProgMan", so the lists and the Add dialog persist between
    // showings.
    return state.Tools().Keep<ProgMan>("ProgMan", state);
}

void ShowRunPrograms(ServerState& state)
{
    ProgMan& form = TheProgMan(state);
    // A window already showing only takes the focus.
    if (form.IsLoaded() && form.Visible()) {
        form.SetFocus();
        return;
    }
    form.Show(forms::Modal::No);
}

void InstallRunPrograms(ServerState& state)
{
    // Errors while opening the window are not reported: the window shows what it could load.
    state.Tools().buttons["ID_RUNNER"] = [&state](int16_t) { ShowRunPrograms(state); };
}

} // namespace server::utilities
