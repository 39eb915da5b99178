// The Code Manager's User APIs and User Code tabs and its Code Editor box.
#include "server/codeman/AddForm.h"
#include "server/codeman/CodeForm.h"
#include "server/codeman/FindFrm.h"
#include "server/codeman/ModuleText.h"
#include "server/codeman/UserApiForms.h"

#include "platform/com/Members.h"
#include "platform/forms/Button.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/shell/Help.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/IdeWindows.h"
#include "server/core/ServerState.h"
#include "server/core/ToolTable.h"
#include "server/utilities/Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace server::codeman {

namespace {

constexpr int IdYes = 6;
constexpr int MessageStyleCritical = 16;
constexpr int MessageStyleExclamation = 48;
constexpr int MessageStyleYesNoQuestion = 36;
constexpr int MessageStyleYesNoQuestionSecond = 4 + 32 + 256;

// The control names of the three User API lists, indexed by inner tab: 0 holds calls, 1 constants
// and 2 types, the order LoadUserAPI fills them in.
constexpr std::array<std::string_view, 3> UserApiLists {"UAPICallList", "UAPIConsList", "UAPITypeList"};

// Lowers only the ASCII letters A to Z; every other byte, including those above 127, comes back as
// it is.
int Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The list box's own order: letters without regard to case, then the shorter text first.
bool ListsBefore(const UserApiItem& a, const UserApiItem& b)
{
    // Only the shorter name's length is compared letter by letter. "Ab" and "abc" tie on two
    // letters, so "Ab" goes first by length. "ab" and "AB" tie completely, so neither is before
    // the other and the stable sort keeps their file order.
    size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = Lower(static_cast<unsigned char>(a.name[i]));
        int cb = Lower(static_cast<unsigned char>(b.name[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.name.size() < b.name.size();
}

// Takes the items by value so their names can be moved into the list. Each item's data is its
// position, which SelectUserApi later passes to UserApiTypeAt or UserApiLineAt to read that
// declaration's text.
void FillUserApiList(forms::ListBox* list, std::vector<UserApiItem> items)
{
    // Added in the sorted list's own order, each item lands at the end: a module of thousands of
    // declarations fills its lists without moving the entries already in them.
    std::stable_sort(items.begin(), items.end(), ListsBefore);
    for (UserApiItem& item : items) {
        (void)list->AddItem(std::move(item.name));
        // NewIndex is the index AddItem just used, so the position is stored on the item added.
        list->SetItemData(list->NewIndex(), item.position);
    }
}

} // namespace

forms::ComboBox* CodeForm::UserApiCombo() const { return Control<forms::ComboBox>("cboUserAPI"); }
forms::ListBox* CodeForm::UserApiListBox(int tab) const
{
    // A tab outside 0 to 2 yields null, and the callers here check for null before using the list.
    return tab >= 0 && tab < 3 ? Control<forms::ListBox>(UserApiLists[static_cast<size_t>(tab)]) : nullptr;
}
forms::ListBox* CodeForm::Titles() const { return Control<forms::ListBox>("Titles"); }

AddForm& CodeForm::UserCodeDialog()
{
    // Created on first use and then kept, so later calls reuse one dialog; NewUserCode and
    // EditUserCode call its Load each time before showing it.
    if (!m_addForm)
        m_addForm = std::make_unique<AddForm>(m_state, *this);
    return *m_addForm;
}

APIDefineForm& CodeForm::ApiManager()
{
    // Likewise built once, on first use, and kept for later calls.
    if (!m_apiManager)
        m_apiManager = std::make_unique<APIDefineForm>(m_state, *this);
    return *m_apiManager;
}

void CodeForm::BindUserParts()
{
    // A control not found by name is skipped without error, so a layout lacking one button still
    // binds the rest.
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    // User Code
    onClick("Titles", [this] { ShowUserCodeEntry(); });
    if (forms::ListBox* titles = Titles())
        titles->DblClick = [this] { SelectUserCode(); };
    onClick("cmdUserCodeSelect", [this] { SelectUserCode(); });
    onClick("cmdNewUserCode", [this] { NewUserCode(); });
    onClick("cmdEditUserCode", [this] { EditUserCode(); });
    onClick("cmdDeleteUserCode", [this] { DeleteRoutine(-1); });
    // User APIs
    onClick("cboUserAPI", [this] { UserApiComboClick(); });
    onClick("tabUserAPI", [this] { UserApiTabClick(); });
    for (int tab = 0; tab < 3; ++tab) {
        if (forms::ListBox* list = UserApiListBox(tab)) {
            // Each list's Click enables Select only while that list holds items; the list pointer
            // is captured so the handler tests its own list.
            list->Click = [this, list] {
                if (auto* select = FindControl("cmdUAPISelect"))
                    select->SetEnabled(list->ListCount() > 0);
            };
            list->DblClick = [this] { SelectUserApi(); };
        }
    }
    onClick("cmdUAPISelect", [this] { SelectUserApi(); });
    // Each element of the Find button array gets a handler bound to its own index: FindUserApi
    // treats 0 as a new search and 1 as Find Next.
    OnArrayElement<forms::CommandButton>("cmdFindUAPI", [this](forms::CommandButton& button) {
        int index = button.Index();
        button.Click = [this, index] { FindUserApi(index); };
    });
    onClick("cmdUAPIHelp", [this] { UserApiHelp(); });
    onClick("cmdAPIManager", [this] { ShowApiManager(); });
    // The Code Editor box
    Form_Paint = [this] { UpdatePasteButton(); };
    if (forms::TextBox* box = Storage())
        box->Change = [this] { StorageChanged(); };
    onClick("cmdClearAll", [this] { ClearStorage(); });
    onClick("cmdCopyClip", [this] { CopyStorage(); });
    onClick("cmdCopyVB", [this] { PasteStorage(); });
}

int CodeForm::Box(std::string_view text, int style, std::string_view caption, win::HWND owner)
{
    // The busy flag is cleared only while the box is up, and set again only if it was set before,
    // so a caller that was not busy stays so. Without an owner, the box belongs to this form's
    // window.
    bool busy = m_state.IsBusy();
    if (busy)
        m_state.SetBusy(false);
    int answer = m_state.MessageBox(text, style, caption, owner ? owner : hWnd());
    if (busy)
        m_state.SetBusy(true);
    return answer;
}

// ---- User Code ----

void CodeForm::FillTitles()
{
    forms::ListBox* titles = Titles();
    if (!titles)
        return;
    // Cleared before loading, so a failed read leaves the list empty rather than showing the
    // previous titles.
    titles->Clear();
    if (!m_library.Load()) {
        Box("File error attempting to read TWKCODE.TDF.", MessageStyleCritical, "Error");
        return;
    }
    // Each title's item data is the entry's number, which Load makes its position in the file
    // counting from 1: the number ReadRecord, Save and Delete expect.
    for (const CodeLibrary::Entry& entry : m_library.Entries()) {
        (void)titles->AddItem(entry.title);
        titles->SetItemData(titles->NewIndex(), entry.number);
    }
    // The library's notice about a repaired file is shown once per form, however often the titles
    // are reloaded.
    if (m_library.Notice() && !m_libraryNoticeShown) {
        m_libraryNoticeShown = true;
        Box(*m_library.Notice(), MessageStyleExclamation, "Code Manager");
    }
}

void CodeForm::EnableUserCodeButtons()
{
    forms::ListBox* titles = Titles();
    bool any = titles && titles->ListCount() > 0;
    // Select, Edit and Delete are enabled together, and only when at least one title is listed.
    for (std::string_view name : {"cmdUserCodeSelect", "cmdEditUserCode", "cmdDeleteUserCode"})
        if (forms::Control* button = FindControl(name))
            button->SetEnabled(any);
}

void CodeForm::LoadUserCode()
{
    // No entry is shown yet, so LibSave has nothing to write until ShowUserCodeEntry picks one.
    m_selectedEntry = -1;
    psCurUserCodeFile = psPathName + std::string(LibraryFile);
    m_library.SetProgramDir(psPathName);
    FillTitles();
    forms::ListBox* titles = Titles();
    // The first title is selected, so a list with entries never starts without a selection.
    if (titles && titles->ListCount() > 0)
        titles->SetListIndex(0);
    EnableUserCodeButtons();
}

// Unlike LoadUserCode, this keeps the program directory and selects no title; its callers select
// one themselves.
void CodeForm::GetFiles()
{
    if (auto* description = Control<forms::TextBox>("Description"))
        description->SetText("");
    FillTitles();
    EnableUserCodeButtons();
}

void CodeForm::ShowUserCodeEntry()
{
    forms::ListBox* titles = Titles();
    if (!titles || titles->ListIndex() < 0)
        return;
    // Pending edits are offered for saving before m_selectedEntry moves, so LibSave still writes
    // them to the entry they were made in.
    Check_Changes();
    forms::Screen& screen = GetProgram().GetScreen();
    screen.SetMousePointer(forms::vbHourglass);
    // Stored as the list position, not the record number; LibSave reads the record number from
    // that position's item data.
    m_selectedEntry = static_cast<int16_t>(titles->ListIndex());
    // Rereads the file on each selection and takes the record whose number is the selected title's
    // item data.
    vb::Expected<ShownRecord> shown = m_library.ReadRecord(static_cast<int16_t>(titles->ItemData(titles->ListIndex())));
    screen.SetMousePointer(forms::vbDefault);
    if (!shown) {
        Box("File error attempting to read TWKCODE.TDF.", MessageStyleCritical, "Error");
        return;
    }
    if (auto* description = Control<forms::TextBox>("Description"))
        description->SetText(shown->description);
    if (auto* code = Control<forms::TextBox>("Code"))
        code->SetText(shown->code);
    // Cleared after both texts are set, so the entry just shown starts unmodified.
    entryModified = false;
}

void CodeForm::SelectUserCode()
{
    forms::ListBox* titles = Titles();
    if (!titles || titles->ListCount() == 0)
        return;
    // Appends the whole Code text, with any declarations block it holds, and passes the titles
    // list along with it.
    if (auto* code = Control<forms::TextBox>("Code"))
        Append(code->Text(), titles);
}

void CodeForm::NewUserCode()
{
    // Changes to the shown entry are offered for saving before the dialog can add a record.
    Check_Changes();
    // Stays false for a new routine; EditUserCode sets it only while its own dialog is open.
    editMode = false;
    AddForm& dialog = UserCodeDialog();
    dialog.Load();
    CenterDialog(dialog, *this);
    // The modal show blocks until the dialog closes; the toolbar's enter and leave steps run on
    // either side of it.
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    dialog.Show(forms::Modal::Yes, this);
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
}

void CodeForm::EditUserCode()
{
    // Set before Check_Changes and cleared once the modal dialog returns, so it is true while the
    // edit dialog is in use.
    editMode = true;
    Check_Changes();
    AddForm& dialog = UserCodeDialog();
    dialog.Load();
    CenterDialog(dialog, *this);
    forms::ListBox* titles = Titles();
    // With no title selected, the dialog's title box is left empty.
    dialog.TitleBox()->SetText(titles && titles->ListIndex() >= 0 ? titles->List(titles->ListIndex()) : std::string());
    auto* description = Control<forms::TextBox>("Description");
    dialog.DescriptionBox()->SetText(description ? description->Text() : std::string());
    auto* code = Control<forms::TextBox>("Code");
    // The shown code is split into the declarations block and the code after it; code without a
    // closing declarations line goes wholly into the code box.
    EditTexts texts = SplitForEdit(code ? code->Text() : std::string());
    dialog.DeclarationsBox()->SetText(texts.declarations);
    dialog.CodeBox()->SetText(texts.code);
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    dialog.Show(forms::Modal::Yes, this);
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    editMode = false;
}

void CodeForm::UserCodeSaved()
{
    forms::ListBox* titles = Titles();
    if (!titles)
        return;
    // GetFiles refills the list, so it shows the library as it now stands in the file.
    titles->Clear();
    GetFiles();
    // The routine saved is the last record of the file.
    for (int i = 0; i < titles->ListCount(); ++i) {
        // Entries are numbered by position from 1, so the last record's item data equals the count
        // of records, e.g. 5 in a library of five routines.
        if (titles->ItemData(i) == RecordCount()) {
            titles->SetListIndex(i);
            break;
        }
    }
    if (titles->ListCount() > 0)
        if (forms::Control* remove = FindControl("cmdDeleteUserCode"))
            remove->SetEnabled(true);
}

void CodeForm::DeleteRoutine(int16_t rnPromptFlag)
{
    forms::ListBox* titles = Titles();
    if (!titles || titles->ListCount() == 0 || titles->ListIndex() < 0)
        return;
    // Zero deletes without asking; the Delete button passes -1, so the user is asked first.
    if (rnPromptFlag != 0) {
        std::string text = "Are you sure that you want to delete the \"" + titles->List(titles->ListIndex()) + "\" routine?";
        if (Box(text, MessageStyleYesNoQuestion, "Delete User Code Routine") != IdYes)
            return;
    }
    // The item data is the record's position, which Delete turns into the index of the record to
    // drop.
    int16_t number = static_cast<int16_t>(titles->ItemData(titles->ListIndex()));
    if (!m_library.Delete(number))
        Box("File error attempting to write TWKCODE.TDF.", MessageStyleCritical, "Error");
    // After a successful delete the remaining records are renumbered in file order; the list is
    // reloaded either way, so its item data match the file.
    titles->Clear();
    GetFiles();
    if (titles->ListCount() > 0)
        titles->SetListIndex(0);
}

bool CodeForm::CleanUpFiles()
{
    // Rotates the written temporary file into place as the library; a failure is reported with the
    // usual write error box.
    if (m_library.CleanUpFiles())
        return true;
    Box("File error attempting to write TWKCODE.TDF.", MessageStyleCritical, "Error");
    return false;
}

void CodeForm::LibSave()
{
    forms::ListBox* titles = Titles();
    // Nothing is written unless an entry has been shown and its position still lies inside the
    // list.
    if (!titles || m_selectedEntry < 0 || m_selectedEntry >= titles->ListCount())
        return;
    auto* description = Control<forms::TextBox>("Description");
    auto* code = Control<forms::TextBox>("Code");
    // The record's own title, not the one selected now.
    if (!m_library.Save(static_cast<int16_t>(titles->ItemData(m_selectedEntry)), titles->List(m_selectedEntry),
            description ? description->Text() : std::string(), code ? code->Text() : std::string()))
        Box("File error attempting to write TWKCODE.TDF.", MessageStyleCritical, "Error");
}

void CodeForm::Check_Changes()
{
    forms::ListBox* titles = Titles();
    // Asks only when the list has entries and the shown entry was modified.
    if (titles && titles->ListCount() > 0 && entryModified) {
        if (Box("Save changes to current entry? ", MessageStyleYesNoQuestion, "Code Manager") == IdYes)
            LibSave();
    }
    // Cleared whatever the answer, so changes the user declines are dropped and not asked about
    // again.
    entryModified = false;
}

// ---- User APIs ----

bool CodeForm::SaveUserAPIList()
{
    // A failure is reported here and also returned, so callers can decide whether to go on.
    if (WriteUserApiList(m_state.Environment().files, psPathName, userApis))
        return true;
    Box("File error attempting to write TWKUAPI.TDF.", MessageStyleCritical, "Error");
    return false;
}

void CodeForm::LoadUserAPIList()
{
    // The list file is reread on each call; a notice from the reader is shown only once per form.
    UserApiList read = ReadUserApiList(m_state.Environment().files, psPathName);
    userApis = std::move(read.entries);
    if (read.notice && !m_userApiNoticeShown) {
        m_userApiNoticeShown = true;
        Box(*read.notice, MessageStyleExclamation, "User APIs");
    }
    forms::ComboBox* combo = UserApiCombo();
    if (!combo)
        return;
    // The selection is remembered by file rather than index, since the reloaded list's indices
    // need not match the old ones.
    std::string remembered;
    if (combo->ListIndex() >= 0) {
        size_t index = static_cast<size_t>(combo->ItemData(combo->ListIndex()));
        if (index < userApis.size())
            remembered = userApis[index].file;
    }
    combo->Clear();
    for (size_t i = 0; i < userApis.size(); ++i) {
        (void)combo->AddItem(userApis[i].title);
        // Each combo item's data is its index in userApis, which UserApiComboClick passes to
        // LoadUserAPI.
        combo->SetItemData(combo->NewIndex(), static_cast<int32_t>(i));
    }
    if (!remembered.empty()) {
        for (int i = 0; i < combo->ListCount(); ++i) {
            if (userApis[static_cast<size_t>(combo->ItemData(i))].file == remembered) {
                combo->SetListIndex(i);
                break;
            }
        }
    }
    if (!userApis.empty()) {
        // The stored choice is a combo position. Values below -1, or past the end, fall back to 0,
        // while -1 is kept and selects nothing; e.g. a stored 5 with three entries selects the
        // first. It overrides the remembered file whenever the two differ.
        int wanted = m_state.Values().codeManagerUserAPI;
        if (wanted < -1)
            wanted = 0;
        if (wanted >= combo->ListCount())
            wanted = 0;
        // Choosing the entry that is chosen already raises no Click.
        if (combo->ListIndex() != wanted)
            combo->SetListIndex(wanted);
    } else {
        // With no modules listed, the three lists are emptied here, since no combo Click will
        // reload them.
        for (int tab = 0; tab < 3; ++tab)
            if (forms::ListBox* list = UserApiListBox(tab))
                list->Clear();
    }
}

void CodeForm::UserApiComboClick()
{
    forms::ComboBox* combo = UserApiCombo();
    if (!combo || combo->ListIndex() < 0)
        return;
    int listIndex = combo->ListIndex();
    // The item data is the userApis index, which can differ from the combo position.
    LoadUserAPI(static_cast<int16_t>(combo->ItemData(listIndex)));
    // Each list that holds entries starts with its first entry selected.
    for (int tab = 0; tab < 3; ++tab)
        if (forms::ListBox* list = UserApiListBox(tab); list && list->ListCount() > 0)
            list->SetListIndex(0);
    // Stores the combo position, the value LoadUserAPIList later restores.
    m_state.Values().codeManagerUserAPI = static_cast<int16_t>(listIndex);
}

bool CodeForm::AskRemoveMissing(int16_t index, const std::string& path)
{
    std::string text = "File \"" + path + "\" was not found.\r\n\r\nWould you like to remove it from the list?";
    bool removed = false;
    // An entry is removed by clearing its title and then saving and reloading the list. The index
    // is range-checked, so an out-of-range index still asks but removes nothing.
    if (Box(text, MessageStyleYesNoQuestionSecond, "Remove User API") == IdYes && index >= 0
        && static_cast<size_t>(index) < userApis.size()) {
        userApis[static_cast<size_t>(index)].title.clear();
        SaveUserAPIList();
        LoadUserAPIList();
        removed = true;
    }
    // The combo is left with no selection whether or not the entry was removed.
    if (forms::ComboBox* combo = UserApiCombo())
        combo->SetListIndex(-1);
    return removed;
}

int16_t CodeForm::LoadUserAPI(int16_t rnIndex)
{
    forms::Screen& screen = GetProgram().GetScreen();
    screen.SetMousePointer(forms::vbHourglass);
    // An index outside userApis leaves the current file empty, but the index itself is still
    // stored in pnCurUserAPIIndex.
    bool known = rnIndex >= 0 && static_cast<size_t>(rnIndex) < userApis.size();
    psCurUserAPIFile = known ? userApis[static_cast<size_t>(rnIndex)].file : std::string();
    pnCurUserAPIIndex = rnIndex;
    // The lists are cleared before reading, so a missing or refused file leaves them empty.
    for (int tab = 0; tab < 3; ++tab)
        if (forms::ListBox* list = UserApiListBox(tab))
            list->Clear();
    // Stays -1 both for a file read and for a missing one; only a refused file returns 0.
    int16_t result = -1;
    std::string path = psCurUserAPIFile;
    UserApiModule module = ReadUserApi(m_state.Environment().files, path);
    if (!module.readable) {
        AskRemoveMissing(rnIndex, path);
    } else if (module.refused) {
        Box("File \"" + path + "\" does not appear to be an API file.", MessageStyleExclamation, "User APIs");
        // A refused file is dropped from the list the same way as a missing one, but without
        // asking.
        if (known)
            userApis[static_cast<size_t>(rnIndex)].title.clear();
        SaveUserAPIList();
        LoadUserAPIList();
        if (forms::ComboBox* combo = UserApiCombo())
            combo->SetListIndex(-1);
        result = 0;
    } else {
        FillUserApiList(UserApiListBox(0), std::move(module.calls));
        FillUserApiList(UserApiListBox(1), std::move(module.constants));
        FillUserApiList(UserApiListBox(2), std::move(module.types));
    }
    bool any = !userApis.empty();
    // "cmdFindUAPI(0)" is the first element of the Find button array; both buttons are enabled
    // whenever any module is listed, even if this one failed to load.
    for (std::string_view name : {"cmdUAPISelect", "cmdFindUAPI(0)"})
        if (forms::Control* button = FindControlByFullName(name))
            button->SetEnabled(any);
    // A freshly loaded module has no search in progress, so Find Next starts disabled.
    if (forms::Control* next = FindControlByFullName("cmdFindUAPI(1)"))
        next->SetEnabled(false);
    // Help is offered only when this module's entry names a help file.
    bool hasHelp = any && rnIndex >= 0 && static_cast<size_t>(rnIndex) < userApis.size()
        && !userApis[static_cast<size_t>(rnIndex)].help.empty();
    if (forms::Control* help = FindControl("cmdUAPIHelp"))
        help->SetEnabled(hasHelp);
    // Tab 0 is shown and UserApiTabClick is called directly, so list visibility and the Select
    // button are set whether or not SetTab raises a Click.
    if (auto* inner = Control<forms::TabStrip>("tabUserAPI")) {
        if (inner->Tab() != 0)
            inner->SetTab(0);
        UserApiTabClick();
    }
    screen.SetMousePointer(forms::vbDefault);
    return result;
}

void CodeForm::UpdateUserAPIButtons(forms::ListBox* lstUserAPI)
{
    if (forms::Control* select = FindControl("cmdUAPISelect"))
        select->SetEnabled(lstUserAPI && lstUserAPI->ListCount() > 0);
}

void CodeForm::UserApiTabClick()
{
    auto* inner = Control<forms::TabStrip>("tabUserAPI");
    int tab = inner ? inner->Tab() : 0;
    // Each inner tab's list lies in the same place; only the shown tab's list is visible.
    for (int i = 0; i < 3; ++i)
        if (forms::ListBox* list = UserApiListBox(i))
            list->SetVisible(i == tab);
    // Select follows the shown list only and is enabled when that list holds entries.
    UpdateUserAPIButtons(UserApiListBox(tab));
}

void CodeForm::SelectUserApi()
{
    auto* inner = Control<forms::TabStrip>("tabUserAPI");
    int tab = inner ? inner->Tab() : 0;
    forms::ListBox* list = UserApiListBox(tab);
    if (!list || list->ListCount() == 0)
        return;
    // With nothing chosen, the first entry is taken.
    if (list->ListIndex() < 0)
        list->SetListIndex(0);
    // The position stored by FillUserApiList: the types tab reads its text with UserApiTypeAt, the
    // others with UserApiLineAt.
    int32_t position = list->ItemData(list->ListIndex());
    fs::FileSystem& files = m_state.Environment().files;
    std::optional<std::string> text = tab == 2 ? UserApiTypeAt(files, psCurUserAPIFile, position)
                                               : UserApiLineAt(files, psCurUserAPIFile, position);
    if (!text) {
        // A file that cannot be read is treated as one that is missing.
        AskRemoveMissing(pnCurUserAPIIndex, psCurUserAPIFile);
        return;
    }
    Append(*text, list);
}

void CodeForm::FindUserApi(int index)
{
    auto* inner = Control<forms::TabStrip>("tabUserAPI");
    forms::ListBox* list = UserApiListBox(inner ? inner->Tab() : 0);
    forms::Control* next = FindControlByFullName("cmdFindUAPI(1)");
    if (!list)
        return;
    // Index 0 is Find: it resets the match state, clears the selection and asks for the text.
    // Index 1, Find Next, keeps all three.
    if (index == 0) {
        if (next)
            next->SetEnabled(false);
        m_userApiFind = {};
        list->SetListIndex(-1);
        RunStep(m_state.Tools().toolbar.enterModalBracket);
        FindDialog()->Show(forms::Modal::Yes, this);
        RunStep(m_state.Tools().toolbar.leaveModalBracket);
        // pnCancelFind is -1 when the dialog was cancelled; it is reset so the next search starts
        // clear.
        if (pnCancelFind == -1) {
            pnCancelFind = 0;
            return;
        }
    }
    // A search resumes one past the current selection; e.g. after a match at 4, Find Next scans
    // from 5. A fresh Find has just set the selection to -1, so either branch starts it at 0.
    int start = 0;
    if (m_userApiFind.lastMatch >= 0)
        start = list->ListIndex() + 1;
    for (int i = std::max(start, 0); i < list->ListCount(); ++i) {
        if (UserApiFindMatches(list->List(i), psFindStr)) {
            list->SetListIndex(i);
            m_userApiFind.lastMatch = i;
            ++m_userApiFind.matches;
            if (next)
                next->SetEnabled(true);
            return;
        }
    }
    if (next)
        next->SetEnabled(false);
    // Running off the end after at least one match reads "No more matches found."; with none, the
    // search text is quoted as not found.
    Box(m_userApiFind.matches > 0 ? std::string("No more matches found.") : "\"" + psFindStr + "\" not found.", MessageStyleExclamation,
        "Find Results");
}

void CodeForm::UserApiHelp()
{
    // Nothing happens unless a loaded module names a help file.
    if (pnCurUserAPIIndex < 0 || static_cast<size_t>(pnCurUserAPIIndex) >= userApis.size())
        return;
    const std::string& help = userApis[static_cast<size_t>(pnCurUserAPIIndex)].help;
    if (help.empty())
        return;
    auto* inner = Control<forms::TabStrip>("tabUserAPI");
    forms::ListBox* list = UserApiListBox(inner ? inner->Tab() : 0);
    // The keyword is the text of the entry selected in the visible list, or empty when there is
    // none.
    std::string keyword = list ? list->Text() : std::string();
    win::Desktop& desktop = Desk();
    // If the keyword lookup fails, the help file is told to quit.
    if (!shell::WinHelp(desktop, hWnd(), help, shell::HELP_KEY, std::string_view(keyword)))
        shell::WinHelp(desktop, hWnd(), help, shell::HELP_QUIT, 0u);
}

void CodeForm::ShowApiManager()
{
    APIDefineForm& manager = ApiManager();
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    manager.Show(forms::Modal::Yes, this);
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
}

// ---- The Code Editor box ----

void CodeForm::UpdatePasteButton()
{
    forms::TextBox* box = Storage();
    forms::Control* paste = FindControl("cmdCopyVB");
    if (!box || !paste)
        return;
    IdeWindows& ide = m_state.Ide();
    // Paste is enabled only when the IDE has a code window, ideMode is 1, the box holds something
    // besides leading spaces, and the first found code window is not minimised. The window lists
    // are read from index 1, as in IsObjectModuleWindow.
    bool on = ide.FindCodeWindows() > 0 && m_state.ideMode == 1 && !vb::LTrim(box->Text()).empty()
        && !Desk().IsIconic(ide.CodeWindows()[1]);
    paste->SetEnabled(on);
}

void CodeForm::StorageChanged()
{
    UpdatePasteButton();
    forms::TextBox* box = Storage();
    // Clear and Copy follow the same test on the box's text.
    bool any = box && !vb::LTrim(box->Text()).empty();
    for (std::string_view name : {"cmdClearAll", "cmdCopyClip"})
        if (forms::Control* button = FindControl(name))
            button->SetEnabled(any);
}

void CodeForm::ClearStorage()
{
    if (Box("Are you sure that you want to clear the contents of the Code Editor?", MessageStyleYesNoQuestion, "Code Manager") != IdYes)
        return;
    // The box is cleared only after the user confirms.
    if (forms::TextBox* box = Storage())
        box->SetText("");
    if (forms::Control* clear = FindControl("cmdClearAll"))
        clear->SetEnabled(false);
}

void CodeForm::CopyStorage()
{
    if (forms::TextBox* box = Storage())
        (void)Desk().SetClipboardText(box->Text());
}

void CodeForm::PasteStorage()
{
    // The text goes onto the clipboard first, so it can be pasted by hand even when no code window
    // can take it.
    if (forms::TextBox* box = Storage())
        (void)Desk().SetClipboardText(box->Text());
    int16_t count = m_state.Ide().FindCodeWindows();
    if (count > 0 && m_state.ideMode == 1) {
        // The popup offers the code windows and calls PasteIntoModule with the one chosen.
        utilities::ShowPasteToPopup(m_state, count, utilities::PasteTarget::CodeWindows, [this](win::HWND window) { PasteIntoModule(window); });
        return;
    }
    // With no code window to paste into, focus returns to this form.
    SetFocus();
}

bool CodeForm::IsObjectModuleWindow(win::HWND window)
{
    // The code window's caption is "NAME (Code)"; the project tells the module's file.
    std::string caption = Desk().GetWindowText(window, 80);
    // Text after a NUL is dropped, and the name is what precedes the last " ("; a caption without
    // " (" is taken whole.
    caption = caption.substr(0, caption.find('\0'));
    std::string name = caption.substr(0, caption.rfind(" ("));
    std::shared_ptr<Connector> connector = m_state.RegisteredConnector();
    if (!connector)
        return false;
    auto text = [](const vb::CallResult& result) { return result.Ok() ? result.value.ToString().value_or(std::string()) : std::string(); };
    // Components are looked up through the registered connector; a failed count call counts as no
    // components.
    vb::CallResult count = com::Call(*connector, "GetProjectComponentCount");
    int32_t components = count.Ok() ? count.value.ToLong().value_or(0) : 0;
    for (int16_t i = 0; i < components; ++i) {
        // Names are compared without regard to case.
        if (vb::UCase(text(com::Call(*connector, "GetProjectComponentName", vb::Variant::Integer(i)))) != vb::UCase(name))
            continue;
        std::string path = text(com::Call(*connector, "GetProjectComponentFileName", vb::Variant::Integer(i)));
        // A component found without a file name falls through to the check of form windows.
        if (!path.empty())
            return IsObjectModuleFile(path);
        break;
    }
    // A module not saved yet: a form has its designer among the IDE's windows.
    IdeWindows& ide = m_state.Ide();
    int16_t forms = ide.FindFormWindows();
    // Form windows are indexed from 1 up to the count FindFormWindows returns.
    for (int i = 1; i <= forms; ++i) {
        std::string title = Desk().GetWindowText(ide.FormWindows()[i], 80);
        // A designer window whose title equals the module name marks the module as a form.
        if (title.substr(0, title.find('\0')) == name)
            return true;
    }
    return false;
}

void CodeForm::PasteIntoModule(win::HWND window)
{
    forms::TextBox* box = Storage();
    if (!box)
        return;
    win::Desktop& desktop = Desk();
    std::string text = box->Text();
    // The box's text is split before the clipboard is touched, according to whether the window's
    // module is an object module.
    ModuleParts parts = SplitForModule(text, IsObjectModuleWindow(window));
    // The module's text, by selecting it all in its window and copying it.
    (void)desktop.SetClipboardText("");
    desktop.SetFocus(window);
    (void)desktop.SendKeys("^{HOME}^+{END}^c");
    desktop.DoEvents();
    // DoEvents lets the window act on the keys before the clipboard is read. The clipboard was
    // emptied first, so a copy that did not happen yields an empty module rather than the box's
    // text PasteStorage put there.
    std::string module = desktop.GetClipboardText().value_or(std::string());
    // The whole module again, the declarations and procedures in their places.
    (void)desktop.SetClipboardText(MergeIntoModule(module, parts));
    (void)desktop.SendKeys("^{HOME}^+{END}^v");
    // Once the paste has been processed, the clipboard gets the box's text back, as PasteStorage
    // left it.
    desktop.DoEvents();
    (void)desktop.SetClipboardText(text);
}

// ---- Placing a dialog ----

void CenterDialog(forms::Form& roTopForm, const forms::Form& roBottomForm)
{
    const forms::Screen& screen = roTopForm.GetProgram().GetScreen();
    // Centres along one axis, rounds, then keeps the dialog on screen. E.g. a bottom form at 1000,
    // 6000 wide, with a dialog 2000 wide gives 1000 + 2000 = 3000; on a screen 4500 wide, 3000 +
    // 2000 overflows, so the dialog goes to 2500. A dialog wider than the screen goes to 0.
    auto place = [](double start, double size, double topSize, double screenSize) {
        double at = std::round(start + (size - topSize) / 2);
        if (at + topSize > screenSize)
            at = screenSize - topSize;
        return std::max(at, 0.0);
    };
    double left = place(roBottomForm.Left(), roBottomForm.Width(), roTopForm.Width(), screen.Width());
    double top = place(roBottomForm.Top(), roBottomForm.Height(), roTopForm.Height(), screen.Height());
    roTopForm.Move(left, top);
}

} // namespace server::codeman
