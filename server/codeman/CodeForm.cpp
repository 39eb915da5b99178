// The Code Manager window and its three Win API tabs.
#include "server/codeman/CodeForm.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/reg/Profile.h"
#include "platform/shell/Help.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/codeman/AddForm.h"
#include "server/codeman/ApiFile.h"
#include "server/codeman/FindFrm.h"
#include "server/codeman/UserApiForms.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"

#include <algorithm>

namespace server::codeman {

namespace {

// Standard Win32 message box values: 6 is the Yes answer, 48 the exclamation icon, and 36 the
// question icon (32) combined with Yes and No buttons (4).
constexpr int IdYes = 6;
constexpr int MessageStyleExclamation = 48;
constexpr int MessageStyleYesNoQuestion = 36;
// Help numbers of the five tabs.
constexpr std::array<int32_t, 5> TabHelp {60, 65, 70, 75, 80};
// The API tabs share one loaded flag.
constexpr size_t ApiTabsLoaded = 0;
// Tab indexes of the tab strip, also used as slots of m_tabLoaded. Tabs 0 to 2 all share slot 0
// (ApiTabsLoaded), so slots 1 and 2 are never set.
constexpr int UserApisTab = 3;
constexpr int UserCodeTab = 4;
// The group of a Find match is looked for among at most this many groups.
constexpr size_t MaxGroupsExamined = 10000;

// Takes the layout text embedded under the name "CodeForm"; when there is none, it falls back to a
// bare version header.
std::string_view Layout() { return forms::EmbeddedFormText("CodeForm").value_or(std::string_view("VERSION 4.00\r\n")); }

// An empty prefix always matches, and a prefix longer than the text never does. The readers use
// this to stop at a "[" group header or at an "End " line.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Keeps the text before the first '#', which drops the description part of a database line. A line
// without '#' is returned whole, because find gives npos and substr then takes everything.
std::string BeforeHash(std::string_view line) { return std::string(line.substr(0, line.find('#'))); }

} // namespace

// The Find dialog gets a reference to this window, which must outlive it; the unique_ptr member
// makes sure of that. The user code library starts with an empty path.
CodeForm::CodeForm(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "CodeForm.frm")
    , m_state(state)
    , m_findForm(std::make_unique<FindFrm>(state, *this))
    , m_library(state.Environment().files, "")
{
    // The events are wired here, before the window is shown, so Form_Load and every Click are in
    // place when Show runs.
    Bind();
    BindUserParts();
}

CodeForm::~CodeForm() = default;

forms::TabStrip* CodeForm::TabMain() const { return Control<forms::TabStrip>("tabMain"); }
forms::TextBox* CodeForm::Storage() const { return Control<forms::TextBox>("txtStorage"); }
forms::ComboBox* CodeForm::CallGroups() const { return Control<forms::ComboBox>("cboAPICallGroups"); }
forms::ComboBox* CodeForm::ConstantGroups() const { return Control<forms::ComboBox>("cboAPIConstGroups"); }
forms::ListBox* CodeForm::CallList() const { return Control<forms::ListBox>("APICallList"); }
forms::ListBox* CodeForm::ConstantList() const { return Control<forms::ListBox>("APIConstList"); }
forms::ListBox* CodeForm::TypeList() const { return Control<forms::ListBox>("APITypeList"); }

// Maps a tab (0 to 2) to the name of its Find button array. Element 1 of that array is Find Next
// and element 0 is Find. A tab value outside 0 to 2 would index past the array.
forms::CommandButton* CodeForm::FindNextButton(ApiTab tab) const
{
    static constexpr std::array<std::string_view, 3> names {"cmdFindCall", "cmdFindConst", "cmdFindType"};
    return ControlArray<forms::CommandButton>(names[static_cast<size_t>(tab)], 1);
}

// ---- Events ----

void CodeForm::Bind()
{
    Form_Load = [this] { LoadWindow(); };
    Form_Unload = [this](int&) { UnloadWindow(); };
    // A control name missing from the layout is skipped silently, so a handler is only attached
    // when its control exists.
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("tabMain", [this] { TabChanged(); });
    onClick("cboAPICallGroups", [this] { CallGroupClick(); });
    onClick("cboAPIConstGroups", [this] { ConstantGroupClick(); });
    onClick("APICallList", [this] { CallListClick(); });
    onClick("APITypeList", [this] { TypeListClick(); });
    // Each Select button runs its list's double click.
    onClick("cmdCallSelect", [this] { SelectCall(); });
    onClick("cmdConstSelect", [this] { SelectConstant(); });
    onClick("cmdTypeSelect", [this] { SelectType(); });
    onClick("cmdAPIHelpCall", [this] { HelpButton(0); });
    onClick("cmdAPIHelpCons", [this] { HelpButton(1); });
    onClick("cmdAPIHelpType", [this] { HelpButton(2); });
    onClick("cmdHelp", [this] { m_state.ShowHelp(m_helpNumber); });
    onClick("cmdClose", [this] {
        Unload();
        if (m_state.Handles().mainWindow)
            Desk().SetFocus(m_state.Handles().mainWindow);
    });
    if (forms::ListBox* list = CallList())
        list->DblClick = [this] { SelectCall(); };
    if (forms::ListBox* list = ConstantList())
        list->DblClick = [this] { SelectConstant(); };
    if (forms::ListBox* list = TypeList())
        list->DblClick = [this] { SelectType(); };
    // Each option captures its own array index. OptWinVerClick maps even indexes to 16-bit and odd
    // ones to 32-bit. There is one pair per API tab, and SetWinVer keeps all three pairs in step.
    OnArrayElement<forms::OptionButton>("OptWinVer", [this](forms::OptionButton& option) {
        int index = option.Index();
        option.Click = [this, index] { OptWinVerClick(index); };
    });
    const std::pair<std::string_view, ApiTab> findButtons[] = {
        {"cmdFindCall", ApiTab::Calls}, {"cmdFindConst", ApiTab::Constants}, {"cmdFindType", ApiTab::Types}};
    for (const auto& [name, tab] : findButtons) {
        // The structured binding is copied into a plain local because a C++17 lambda cannot
        // capture a structured binding.
        ApiTab which = tab;
        OnArrayElement<forms::CommandButton>(name, [this, which](forms::CommandButton& button) {
            int index = button.Index();
            // Index 0 is Find and index 1 is Find Next; FindOrFindNext branches on this value.
            button.Click = [this, which, index] { FindOrFindNext(which, index); };
        });
    }
}

// ---- Opening and closing ----

void CodeForm::LoadWindow()
{
    // The busy state lasts until the end of loading. While it holds, ShowFault queues a database
    // fault instead of showing it, and ShowPendingFault shows the fault at the end.
    m_state.SetBusy(true);
    m_helpNumber = TabHelp[0];
    // Clearing the loaded flags makes each tab load its content again the first time it is shown
    // after every opening, not just the first.
    m_tabLoaded = {};
    psPathName = m_state.Program().programDir;
    // Ensures the trailing backslash that SetWinVer relies on when it appends the file name. For
    // example, "C:\App" becomes "C:\App\", and an empty directory becomes "\".
    if (psPathName.empty() || psPathName.back() != '\\')
        psPathName += '\\';
    CenterForm(*this);
    if (forms::TextBox* box = Storage())
        box->SetText("");
    m_libraryNoticeShown = false;
    m_userApiNoticeShown = false;
    m_userApiFind = {};
    // A stored tab that does not exist opens the first one.
    int tab = m_state.Values().codeManagerType;
    if (tab < 0 || tab >= static_cast<int>(TabHelp.size()))
        tab = 0;
    if (forms::TabStrip* strip = TabMain()) {
        // If the strip already shows the stored tab, setting it would change nothing, so
        // TabChanged runs directly to load and show that tab's page.
        if (strip->Tab() == tab) {
            TabChanged();
        } else {
            strip->SetTab(tab);
            EnableTabControls(*this, tab);
        }
    }
    // Busy is released first; otherwise ShowPendingFault would only queue the fault again through
    // ShowFault.
    m_state.SetBusy(false);
    ShowPendingFault();
}

void CodeForm::UnloadWindow()
{
    m_state.SetBusy(false);
    // The Find, Add/Edit and API Manager dialogs are closed with this window so none of them stays
    // open without it.
    if (m_findForm && m_findForm->IsLoaded())
        m_findForm->Unload();
    if (m_addForm && m_addForm->IsLoaded())
        m_addForm->Unload();
    if (m_apiManager && m_apiManager->IsLoaded())
        m_apiManager->Unload();
    // Pops the toolbar's Code Manager button back up, but only when it shows as pressed.
    if (toolbar::TWKMain* toolbar = toolbar::ToolbarForm(m_state); toolbar && toolbar->GetButtonValue("ID_CODEMAN"))
        toolbar->SetButtonValue("ID_CODEMAN", 0);
    if (forms::TabStrip* strip = TabMain())
        m_state.Values().codeManagerType = static_cast<int16_t>(strip->Tab());
}

void CodeForm::TabChanged()
{
    forms::TabStrip* strip = TabMain();
    if (!strip)
        return;
    int tab = strip->Tab();
    EnableTabControls(*this, tab);
    // The stand-in's tab strip holds its pages' controls without hiding them: each tab's controls
    // lie on a page of their own, and only the current page shows.
    for (forms::Control* page : ArrayElements("picPage"))
        page->SetVisible(page->Index() == tab);
    // The first time any of tabs 0 to 2 is shown, SetWinVer loads the stored platform's database
    // into all three at once. The flag is then set whatever the load found, so a bad database is
    // not read again until the window reopens.
    if (tab <= static_cast<int>(ApiTab::Types) && !m_tabLoaded[ApiTabsLoaded]) {
        forms::Screen& screen = GetProgram().GetScreen();
        screen.SetMousePointer(forms::vbHourglass);
        SetWinVer(m_state.Values().codeManagerWinVer);
        m_tabLoaded[ApiTabsLoaded] = true;
        screen.SetMousePointer(forms::vbDefault);
    }
    // The flag is set before loading, so this tab is not loaded again on later changes even if the
    // load fails. LoadWindow clears it for the next opening.
    if (tab == UserApisTab && !m_tabLoaded[UserApisTab]) {
        forms::Screen& screen = GetProgram().GetScreen();
        screen.SetMousePointer(forms::vbHourglass);
        m_tabLoaded[UserApisTab] = true;
        LoadUserAPIList();
        screen.SetMousePointer(forms::vbDefault);
    }
    if (tab == UserCodeTab && !m_tabLoaded[UserCodeTab]) {
        forms::Screen& screen = GetProgram().GetScreen();
        screen.SetMousePointer(forms::vbHourglass);
        m_tabLoaded[UserCodeTab] = true;
        LoadUserCode();
        screen.SetMousePointer(forms::vbDefault);
    }
    // The help number follows the tab: tab 2, for example, gives TabHelp[2] = 70. The Help button
    // and the window's help context both use it.
    if (tab >= 0 && tab < static_cast<int>(TabHelp.size()))
        m_helpNumber = TabHelp[static_cast<size_t>(tab)];
    SetHelpContextID(m_helpNumber);
}

void CodeForm::ShowFault(const std::string& text)
{
    // While the window loads, the busy state holds the mouse: the fault waits until it is off.
    if (m_state.IsBusy()) {
        // Only the first fault found during loading is kept; any later ones are dropped.
        if (m_pendingFault.empty())
            m_pendingFault = text;
        return;
    }
    m_state.MessageBox(text, MessageStyleExclamation, "Code Manager", hWnd());
}

void CodeForm::ShowPendingFault()
{
    if (m_pendingFault.empty())
        return;
    // The text is moved out and the member cleared before showing it. Should the window still be
    // busy, ShowFault then finds an empty slot and queues the text again instead of dropping it.
    std::string text = std::move(m_pendingFault);
    m_pendingFault.clear();
    ShowFault(text);
}

// ---- Loading a database ----

void CodeForm::SetWinVer(int16_t rnWinVer)
{
    forms::Screen& screen = GetProgram().GetScreen();
    screen.SetMousePointer(forms::vbHourglass);
    // Any value other than 16 is taken as 32. The result is stored in the values, where TabChanged
    // reads it at the next opening.
    m_winVer = rnWinVer == 16 ? int16_t {16} : int16_t {32};
    m_state.Values().codeManagerWinVer = m_winVer;
    // w is 0 for 16-bit and 1 for 32-bit. The options set are 0, 2, 4 for 16-bit and 1, 3, 5 for
    // 32-bit, one per API tab.
    int w = m_winVer == 16 ? 0 : 1;
    for (int index : {w, 2 + w, 4 + w})
        if (auto* option = ControlArray<forms::OptionButton>("OptWinVer", index))
            option->SetValue(true);
    std::string_view fileName = w == 0 ? Api16File : Api32File;
    psCurWinAPIFile = psPathName + std::string(fileName);
    // A search of the other file cannot go on in this one: Find starts afresh.
    m_find = {};
    // Find Next is disabled because m_find was just reset and a search has nothing to resume.
    for (ApiTab tab : {ApiTab::Calls, ApiTab::Constants, ApiTab::Types})
        if (forms::CommandButton* next = FindNextButton(tab))
            next->SetEnabled(false);
    for (std::string_view name : {"cmdAPIHelpCall", "cmdAPIHelpCons", "cmdAPIHelpType"})
        if (forms::Control* button = FindControl(name))
            button->SetEnabled(true);
    forms::ComboBox* callGroups = CallGroups();
    forms::ComboBox* constantGroups = ConstantGroups();
    forms::ListBox* types = TypeList();
    // If any of the three controls is missing, loading stops before anything is cleared, and the
    // mouse pointer is restored first.
    if (!callGroups || !constantGroups || !types) {
        screen.SetMousePointer(forms::vbDefault);
        return;
    }
    callGroups->Clear();
    constantGroups->Clear();
    types->Clear();

    // The index holds each group's name and start position, kept in the same order.
    // m_callGroups[k] is the start of the group shown at combo entry k, and CallGroupClick and
    // FindOrFindNext rely on that match.
    ApiIndex index = ReadApiIndex(m_state.Environment().files, psPathName, fileName);
    m_callGroups.clear();
    for (const ApiIndex::Group& group : index.callGroups) {
        m_callGroups.push_back(group.start);
        (void)callGroups->AddItem(group.name);
    }
    m_constantGroups.clear();
    for (const ApiIndex::Group& group : index.constantGroups) {
        m_constantGroups.push_back(group.start);
        (void)constantGroups->AddItem(group.name);
    }
    m_typesStart = index.typesStart;
    for (const std::string& name : index.typeNames)
        (void)types->AddItem(name);

    // Each selection runs its Click, which fills the lists.
    if (callGroups->ListCount() > 0)
        callGroups->SetListIndex(0);
    if (constantGroups->ListCount() > 0)
        constantGroups->SetListIndex(0);
    if (types->ListCount() > 0)
        types->SetListIndex(0);
    // Clears descriptions left from the database loaded before.
    for (std::string_view name : {"pnlCallDesc", "pnlTypeDesc"})
        if (auto* panel = Control<forms::Panel3D>(name))
            panel->SetCaption("");
    screen.SetMousePointer(forms::vbDefault);
    // Reported only after the pointer is restored. During LoadWindow the fault is queued, because
    // busy is still set.
    if (index.fault)
        ShowFault(*index.fault);
}

void CodeForm::OptWinVerClick(int index)
{
    // Indexes 0, 2 and 4 choose 16-bit and 1, 3 and 5 choose 32-bit. Reloading is skipped when the
    // platform is already loaded.
    int16_t chosen = index % 2 == 0 ? int16_t {16} : int16_t {32};
    if (chosen != m_winVer)
        SetWinVer(chosen);
}

// ---- The searches ----

int32_t CodeForm::FindLine(int16_t rnFileNum, std::string_view rsFindStr)
{
    // Each search builds a short-lived reader over the file already open as rnFileNum, starting
    // from that file's current position. It writes the found line into m_lastFound and returns the
    // reader's result.
    return ApiReader(m_state.Environment().files, rnFileNum, m_lastFound).FindLine(rsFindStr);
}

int32_t CodeForm::FindCall(int16_t rnFileNum, std::string_view rnFiindStr)
{
    return ApiReader(m_state.Environment().files, rnFileNum, m_lastFound).FindCall(rnFiindStr);
}

int32_t CodeForm::FindType(int16_t rnFileNum, std::string_view rsFindStr)
{
    return ApiReader(m_state.Environment().files, rnFileNum, m_lastFound).FindType(rsFindStr);
}

int32_t CodeForm::FindConst(int16_t rnFileNum, std::string_view rsFindStr)
{
    return ApiReader(m_state.Environment().files, rnFileNum, m_lastFound).FindConst(rsFindStr);
}

// ---- Group lists and descriptions ----

void CodeForm::CallGroupClick()
{
    if (forms::ComboBox* groups = CallGroups())
        FillList(CallList(), m_callGroups, groups->ListIndex(), false);
}

void CodeForm::ConstantGroupClick()
{
    if (forms::ComboBox* groups = ConstantGroups())
        FillList(ConstantList(), m_constantGroups, groups->ListIndex(), true);
}

void CodeForm::FillList(forms::ListBox* list, const std::vector<int32_t>& table, int group, bool constants)
{
    // A group index of -1 (nothing selected) or past the table leaves the list as it was.
    if (!list || group < 0 || group >= static_cast<int>(table.size()))
        return;
    fs::FileSystem& files = m_state.Environment().files;
    {
        OpenApiFile file(files, psCurWinAPIFile);
        if (!file.IsOpen())
            return;
        ApiReader reader(files, file.Number(), m_lastFound);
        reader.SeekTo(table[static_cast<size_t>(group)]);
        list->Clear();
        std::string line;
        // Reading runs from the group's start to the next "[" header or the end of the file.
        while (reader.ReadLine(line) && !StartsWith(line, "[")) {
            if (line.empty())
                continue; // a blank line is no entry
            (void)list->AddItem(constants ? TextBeforeEquals(line) : SecondWord(line));
        }
    }
    if (list->ListCount() > 0)
        list->SetListIndex(0);
}

void CodeForm::CallListClick()
{
    forms::ListBox* list = CallList();
    forms::ComboBox* groups = CallGroups();
    int group = groups ? groups->ListIndex() : -1;
    // A missing combo gives group -1, so nothing is looked up. The Find Next button below is
    // disabled in every case.
    if (list && group >= 0 && group < static_cast<int>(m_callGroups.size())) {
        fs::FileSystem& files = m_state.Environment().files;
        OpenApiFile file(files, psCurWinAPIFile);
        if (file.IsOpen()) {
            // A call is found by its whole name within its group: "Sleep" is not "SleepEx".
            ApiReader reader(files, file.Number(), m_lastFound);
            int32_t start = m_callGroups[static_cast<size_t>(group)];
            reader.SeekTo(start);
            // If the name is not found as a Function, the group is read again from its start to
            // look for it as a Sub.
            bool found = reader.FindInGroup("Function " + list->Text() + " ");
            if (!found) {
                reader.SeekTo(start);
                found = reader.FindInGroup("Sub " + list->Text() + " ");
            }
            if (found)
                if (auto* panel = Control<forms::Panel3D>("pnlCallDesc"))
                    panel->SetCaption(" " + TextAfterHash(m_lastFound));
        }
    }
    // Picking an entry by hand ends the current search. FindOrFindNext, which calls this,
    // re-enables the button afterwards.
    if (forms::CommandButton* next = FindNextButton(ApiTab::Calls))
        next->SetEnabled(false);
}

void CodeForm::TypeListClick()
{
    forms::ListBox* list = TypeList();
    // A types start of 0 or less means the database has no types section, so nothing is shown.
    if (!list || m_typesStart <= 0)
        return;
    fs::FileSystem& files = m_state.Environment().files;
    OpenApiFile file(files, psCurWinAPIFile);
    if (!file.IsOpen())
        return;
    ApiReader reader(files, file.Number(), m_lastFound);
    reader.SeekTo(m_typesStart);
    if (reader.FindInGroup("Type " + list->Text() + " "))
        if (auto* panel = Control<forms::Panel3D>("pnlTypeDesc"))
            panel->SetCaption(TextAfterHash(m_lastFound));
}

// ---- Select ----

void CodeForm::Append(std::string_view text, forms::Control* list)
{
    // Appends to the end of the Code Editor text, so it keeps every earlier selection.
    if (forms::TextBox* box = Storage())
        box->SetText(box->Text() + std::string(text) + "\r\n");
    FocusSteps(list);
}

// The box takes the focus so that Ctrl+End, sent as keys, moves its caret to the end and shows the
// new text. The focus then goes back to the list for the next pick.
void CodeForm::FocusSteps(forms::Control* list)
{
    if (forms::TextBox* box = Storage())
        box->SetFocus();
    (void)Desk().SendKeys("^{END}");
    if (list)
        list->SetFocus();
}

void CodeForm::SelectCall()
{
    forms::ListBox* list = CallList();
    forms::ComboBox* groups = CallGroups();
    int group = groups ? groups->ListIndex() : -1;
    bool found = false;
    if (list && group >= 0 && group < static_cast<int>(m_callGroups.size())) {
        fs::FileSystem& files = m_state.Environment().files;
        OpenApiFile file(files, psCurWinAPIFile);
        if (file.IsOpen()) {
            ApiReader reader(files, file.Number(), m_lastFound);
            int32_t start = m_callGroups[static_cast<size_t>(group)];
            reader.SeekTo(start);
            found = reader.FindInGroup("Function " + list->Text() + " ");
            if (!found) {
                reader.SeekTo(start);
                found = reader.FindInGroup("Sub " + list->Text() + " ");
            }
        }
    }
    // The declaration is the found line without its description, after "Declare ". A name found
    // neither as a Function nor as a Sub adds nothing, and only the focus steps run.
    if (found)
        Append("Declare " + BeforeHash(m_lastFound), list);
    else
        FocusSteps(list);
}

void CodeForm::SelectConstant()
{
    forms::ListBox* list = ConstantList();
    forms::ComboBox* groups = ConstantGroups();
    int group = groups ? groups->ListIndex() : -1;
    if (list && group >= 0 && group < static_cast<int>(m_constantGroups.size())) {
        bool found = false;
        {
            fs::FileSystem& files = m_state.Environment().files;
            OpenApiFile file(files, psCurWinAPIFile);
            if (file.IsOpen()) {
                // The first line of the group whose name, as listed, is the selected text: a name
                // that begins a longer one is not taken for it.
                ApiReader reader(files, file.Number(), m_lastFound);
                reader.SeekTo(m_constantGroups[static_cast<size_t>(group)]);
                found = reader.FindConstantInGroup(list->Text());
            }
        }
        if (found)
            Append("Public Const " + m_lastFound, list);
    }
    // Runs even when Append already ran the focus steps, so the focus ends on the list either way.
    FocusSteps(list);
    if (forms::CommandButton* next = FindNextButton(ApiTab::Constants))
        next->SetEnabled(false);
}

void CodeForm::SelectType()
{
    forms::ListBox* list = TypeList();
    std::string block;
    bool found = false;
    if (list && m_typesStart > 0) {
        fs::FileSystem& files = m_state.Environment().files;
        OpenApiFile file(files, psCurWinAPIFile);
        if (file.IsOpen()) {
            ApiReader reader(files, file.Number(), m_lastFound);
            reader.SeekTo(m_typesStart);
            // The block is the trimmed header line followed by every line up to and including the
            // first "End " line.
            if (reader.FindInGroup("Type " + list->Text() + " ")) {
                block = vb::RTrim(BeforeHash(m_lastFound)) + "\r\n"; // "Type RECT", not "Type RECT "
                std::string line;
                // A "[" header or the end of the file reached before an "End " line leaves found
                // false, so nothing is appended.
                while (reader.ReadLine(line) && !StartsWith(line, "[")) {
                    block += line + "\r\n";
                    if (StartsWith(line, "End ")) {
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    if (found) {
        block.resize(block.size() - 2); // the append adds the last CR LF
        Append(block, list);
    } else {
        FocusSteps(list);
    }
}

// ---- Find and Find Next ----

int CodeForm::FindMessage(std::string_view text)
{
    return m_state.MessageBox(text, MessageStyleExclamation, "Find Results", hWnd());
}

void CodeForm::FindOrFindNext(ApiTab tab, int index)
{
    // Each API tab keeps its own search state, so a search on one tab does not disturb another.
    FindState& state = m_find[static_cast<size_t>(tab)];
    forms::CommandButton* next = FindNextButton(tab);
    fs::FileSystem& files = m_state.Environment().files;
    OpenApiFile file(files, psCurWinAPIFile);
    if (!file.IsOpen())
        return;
    ApiReader reader(files, file.Number(), m_lastFound);
    if (index == 1) {
        // A resume position of 0 or less means no Find has run since the database was loaded, so
        // Find Next does nothing.
        if (state.resume <= 0)
            return;
        reader.SeekTo(state.resume);
    } else {
        state.matches = 0;
        if (next)
            next->SetEnabled(false);
        // -1 makes the later list selection search the whole type list from its top.
        if (tab == ApiTab::Types)
            state.selectFrom = -1;
        // The search starts at the tab's own section: the types start, or the first group of calls
        // or constants. When that is 0 the section is missing and the reader stays at the start of
        // the file.
        int32_t start = tab == ApiTab::Types ? m_typesStart
            : tab == ApiTab::Calls           ? (m_callGroups.empty() ? 0 : m_callGroups.front())
                                             : (m_constantGroups.empty() ? 0 : m_constantGroups.front());
        if (start > 0)
            reader.SeekTo(start);
        // The Find dialog is modal and bracketed by the toolbar's steps. A pnCancelFind of -1
        // afterwards means it was cancelled. The flag is reset to 0 so the next Find is not taken
        // as cancelled too.
        RunStep(m_state.Tools().toolbar.enterModalBracket);
        m_findForm->Show(forms::Modal::Yes, this);
        RunStep(m_state.Tools().toolbar.leaveModalBracket);
        if (pnCancelFind == -1) {
            pnCancelFind = 0;
            return;
        }
        // The item named exactly as asked comes first; Find Next then goes through the items
        // that contain the text, from the start, passing over that one.
        state.exact.clear();
        // Position is taken before FindExact moves the reader. Without an exact match the reader
        // is put back there so the search starts at the section start.
        int32_t searchFrom = reader.Position();
        if (reader.FindExact(tab == ApiTab::Calls ? ApiReader::Kind::Call : tab == ApiTab::Constants ? ApiReader::Kind::Constant : ApiReader::Kind::Type,
                psFindStr)) {
            state.exact = m_lastFound;
            state.searchStart = searchFrom;
        } else {
            reader.SeekTo(searchFrom);
        }
    }
    // A Find Next that comes right after the exact match was shown still stands where that match
    // was found. It goes back to the section start so the items that contain the text are searched
    // from the beginning.
    if (index == 1 && !state.exact.empty() && state.resume == state.exactResume)
        reader.SeekTo(state.searchStart); // after the exact match: the search proper, from the start
    // On Find with an exact match, no search runs: FindExact already left that line in
    // m_lastFound, and it is shown as the first result.
    bool exactShown = index == 0 && !state.exact.empty();
    if (!exactShown) {
        for (;;) {
            switch (tab) {
            case ApiTab::Calls:
                reader.FindCall(psFindStr);
                break;
            case ApiTab::Constants:
                reader.FindConst(psFindStr);
                break;
            case ApiTab::Types:
                reader.FindType(psFindStr);
                break;
            }
            // A contains-match equal to the exact line has already been shown, so the search
            // passes over it to the next match.
            if (!reader.Succeeded() || state.exact.empty() || m_lastFound != state.exact)
                break;
        }
    }
    if (!exactShown && !reader.Succeeded()) {
        if (next)
            next->SetEnabled(false);
        // The message depends on the match count. With no match yet it reads "\"text\" not
        // found."; after at least one it reads "No more matches found."
        FindMessage(state.matches > 0 ? std::string("No more matches found.") : "\"" + psFindStr + "\" not found.");
        return;
    }
    win::Desktop& desktop = Desk();
    if (tab == ApiTab::Types) {
        state.resume = reader.Position();
        if (exactShown)
            state.exactResume = state.resume;
        if (next)
            next->SetEnabled(true);
        // The name runs from after "Type " (5 characters) to the next space, so a found line "Type
        // RECT ..." gives "RECT". A shorter line gives an empty name.
        std::string name = m_lastFound.size() > 5 ? m_lastFound.substr(5) : std::string();
        name = name.substr(0, name.find(' '));
        if (forms::ListBox* list = TypeList())
            desktop.SendMessage(list->hWnd(), win::LB_SELECTSTRING, static_cast<win::WPARAM>(static_cast<intptr_t>(state.selectFrom)),
                reinterpret_cast<win::LPARAM>(name.c_str()));
        // Lets the list's selection change take effect before TypeListClick reads the list text.
        desktop.DoEvents();
        TypeListClick();
        ++state.matches;
        return;
    }
    bool calls = tab == ApiTab::Calls;
    int32_t position = reader.Position();
    const std::vector<int32_t>& table = calls ? m_callGroups : m_constantGroups;
    size_t group = 0;
    // The group is the last one whose start is at or before the match. For example, starts {100,
    // 900, 2500} and position 1200 give group 1. A position before every start leaves group 0.
    for (size_t k = 0; k < std::min(table.size(), MaxGroupsExamined); ++k)
        if (table[k] <= position)
            group = k;
    state.resume = position;
    if (exactShown)
        state.exactResume = position;
    // The name is taken before CallListClick runs, because that call writes its own found line
    // into m_lastFound.
    std::string name = calls ? SecondWord(m_lastFound) : TextBeforeEquals(m_lastFound);
    // Setting the group index refills the list through the group's Click. DoEvents then lets the
    // list settle before the name is looked up, with -1 searching the whole list.
    if (forms::ComboBox* groups = calls ? CallGroups() : ConstantGroups())
        groups->SetListIndex(static_cast<int>(group));
    desktop.DoEvents();
    if (forms::ListBox* list = calls ? CallList() : ConstantList())
        desktop.SendMessage(list->hWnd(), win::LB_SELECTSTRING, static_cast<win::WPARAM>(static_cast<intptr_t>(-1)),
            reinterpret_cast<win::LPARAM>(name.c_str()));
    // CallListClick shows the call's description and disables Find Next, which is why the button
    // is re-enabled just after.
    if (calls)
        CallListClick();
    desktop.DoEvents();
    if (next)
        next->SetEnabled(true);
    ++state.matches;
}

// ---- API help ----

void CodeForm::HelpButton(int16_t helpType)
{
    // Only the 16-bit API help file is used. With the 32-bit database loaded, the user has to
    // agree before it opens.
    if (m_winVer != 16) {
        int answer = m_state.MessageBox("The 32-bit Windows API Help is not available.\r\n"
                                        "Would you like to use the 16-bit API help file instead?",
            MessageStyleYesNoQuestion, "Windows API Help", hWnd());
        if (answer != IdYes)
            return;
    }
    DoAPIHelp(helpType);
}

std::string CodeForm::LocateHelpFile()
{
    std::string helpPath = m_state.Values().codeManagerWin31HelpPath;
    // The loop repeats until the stored path, or the one the user picks, names an existing file. A
    // pick that does not exist starts another round.
    while (vb::Trim(helpPath).empty() || !m_state.FileExists(helpPath)) {
        // The IDE's directory, from where its last run recorded it, holds the help of its era.
        std::string ideDir = StripNul(m_state.Environment().profile.GetPrivateProfileString(
            "Visual Basic", "vb32location", "", 256, m_state.GetWindowsDir() + "VB.INI"));
        // Cuts the recorded path back to its last backslash, leaving the directory. A path without
        // any backslash ends empty, which makes the candidate the relative "WINAPI\WIN31WH.HLP".
        while (!ideDir.empty() && ideDir.back() != '\\')
            ideDir.pop_back();
        std::string candidate = ideDir + "WINAPI\\WIN31WH.HLP";
        if (m_state.FileExists(candidate))
            return candidate;
        int answer = m_state.MessageBox("Unable to locate the 16-bit Windows API Help File - WIN31WH.HLP.\r\n"
                                        "Would you like to specify the location now?",
            MessageStyleYesNoQuestion, "Windows API Help", hWnd());
        // Any answer but Yes gives an empty path, which DoAPIHelp takes as "no help".
        if (answer != IdYes)
            return {};
        auto* dialog = Control<forms::CommonDialog>("CommonDialog1");
        if (!dialog)
            return {};
        dialog->DialogTitle = "Open Windows 16 Bit API Help File";
        dialog->FileName = "WIN31WH.HLP";
        dialog->InitDir.clear();
        dialog->Filter = "Help Files (*.HLP)|*.HLP|";
        dialog->FilterIndex = 1;
        dialog->Flags = 6148; // file must exist, path must exist, hide read-only
        dialog->CancelError = false;
        RunStep(m_state.Tools().toolbar.enterModalBracket);
        (void)dialog->ShowOpen();
        RunStep(m_state.Tools().toolbar.leaveModalBracket);
        if (!vb::Trim(dialog->FileName).empty() && m_state.FileExists(dialog->FileName))
            helpPath = dialog->FileName;
    }
    return helpPath;
}

void CodeForm::DoAPIHelp(int16_t rnHelpType)
{
    std::string helpPath = LocateHelpFile();
    if (helpPath.empty())
        return;
    // Stored so the next request finds the file at once and skips the search and the prompt.
    m_state.Values().codeManagerWin31HelpPath = helpPath;
    forms::ListBox* list = rnHelpType == 0 ? CallList() : rnHelpType == 1 ? ConstantList() : TypeList();
    // The keyword comes from the entry selected in the list for the help type: 0 calls, 1
    // constants, anything else types. A missing list gives an empty text.
    std::string keyword = HelpKeyword(list ? list->Text() : std::string());
    win::Desktop& desktop = Desk();
    // If the keyword lookup fails, HELP_QUIT is sent to close the help for that file.
    if (!shell::WinHelp(desktop, hWnd(), helpPath, shell::HELP_KEY, std::string_view(keyword)))
        shell::WinHelp(desktop, hWnd(), helpPath, shell::HELP_QUIT, 0u);
}

// ---- The window for the server ----

CodeForm& TheCodeForm(ServerState& state)
{
    // The same window is returned for each call with the same state, kept under the name
    // "CodeForm".
    return state.Tools().Keep<CodeForm>("CodeForm", state);
}

void ShowCodeManager(ServerState& state, forms::Modal modal)
{
    CodeForm& form = TheCodeForm(state);
    // A window that shows already is brought forward; it is not shown a second time.
    if (form.IsLoaded() && form.Visible()) {
        form.SetFocus();
        return;
    }
    form.Show(modal);
}

void InstallCodeManager(ServerState& state)
{
    ToolTable& tools = state.Tools();
    // Each entry captures the state by reference, so the state must outlive the tool table's
    // entries. The button's argument is ignored.
    tools.buttons["ID_CODEMAN"] = [&state](int16_t) { ShowCodeManager(state, forms::Modal::No); };
    tools.commands[10026] = [&state] { ShowCodeManager(state, forms::Modal::No); };
    tools.showCodeManagerModal = [&state] { ShowCodeManager(state, forms::Modal::Yes); };
}

} // namespace server::codeman
