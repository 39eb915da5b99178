// The API Manager and the user API editor.
#include "server/codeman/UserApiForms.h"

#include "platform/forms/Button.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Strings.h"
#include "server/codeman/CodeForm.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/core/ToolTable.h"

namespace server::codeman {

namespace {

// Help context numbers, passed to SetHelpContextID and to ShowHelp. EditUserAPI's m_helpNumber
// starts at the AddHelp value.
constexpr int32_t ManagerHelp = 90;
constexpr int32_t AddHelp = 95;
constexpr int32_t EditHelp = 100;
// MessageBox style values: 4 + 32 + 256 asks Yes/No with a question icon and makes the second
// button the default, so pressing Enter answers No. IdYes is the Yes answer.
constexpr int MessageStyleExclamation = 48;
constexpr int MessageStyleInformation = 64;
constexpr int MessageStyleYesNoQuestionSecond = 4 + 32 + 256;
constexpr int IdYes = 6;
// Hide read-only, no change of directory, the path and the file must exist.
constexpr int32_t BrowseFlags = 6156;

// The layout comes from the embedded form text. When none is found, a bare version header is used,
// which builds a form with no controls; every control lookup below is then null-checked.
std::string_view ManagerLayout() { return forms::EmbeddedFormText("APIDefineForm").value_or(std::string_view("VERSION 4.00\r\n")); }
std::string_view EditorLayout() { return forms::EmbeddedFormText("EditUserAPI").value_or(std::string_view("VERSION 4.00\r\n")); }

// The shared file-name check: a name with a wildcard names no file that an open could read.
bool NamesAFile(ServerState& state, std::string_view path)
{
    // Applies the same rule as ReadBytes in UserApi.cpp, but through ServerState, so a name the
    // dialogs accept can later be read.
    return !vb::Trim(path).empty() && path.find_first_of("?*") == std::string_view::npos && state.FileExists(path);
}

// Picks the first row that equals the text exactly, case included. A null list or no match leaves
// the selection unchanged.
void SelectByText(forms::ListBox* list, std::string_view text)
{
    for (int i = 0; list && i < list->ListCount(); ++i)
        if (list->List(i) == text)
            return list->SetListIndex(i);
}

// The toolbar's enter and leave steps run before Show and after Show returns, so they always come
// in pairs around the modal dialog.
template<class Dialog> void ShowModalInBracket(ServerState& state, Dialog& dialog, forms::Form* owner)
{
    RunStep(state.Tools().toolbar.enterModalBracket);
    dialog.Show(forms::Modal::Yes, owner);
    RunStep(state.Tools().toolbar.leaveModalBracket);
}

} // namespace

// ---- The API Manager ----

APIDefineForm::APIDefineForm(ServerState& state, CodeForm& owner)
    : forms::Form(state.FormsProgram(), ManagerLayout(), "APIDefineForm.frm")
    , m_state(state)
    , m_owner(owner)
{
    // One editor is created with the manager and reused for every Add and Edit. AddOrEdit sets
    // pnAddIt before each showing.
    m_editor = std::make_unique<EditUserAPI>(state, owner, *this);
    // When no user APIs are registered, Edit and Remove start disabled. Otherwise the row whose
    // title matches the code window's combo text is selected, or the first row when the combo has
    // no selection.
    Form_Load = [this] {
        SetHelpContextID(ManagerHelp);
        CenterForm(*this);
        if (auto* location = Control<forms::Label>("LblLocation"))
            location->SetCaption("Location: ");
        if (auto* frame = Control<forms::Frame>("Frame1"))
            frame->SetCaption("");
        if (m_owner.userApis.empty())
            EnableEditRemove(false);
        FillInstalled();
        if (!m_owner.userApis.empty()) {
            forms::ComboBox* combo = m_owner.UserApiCombo();
            if (!combo || combo->ListIndex() < 0)
                Installed()->SetListIndex(0);
            else
                SelectByText(Installed(), combo->Text());
        }
    };
    if (forms::ListBox* list = Installed())
        list->Click = [this] { InstalledClick(); };
    if (auto* button = Control<forms::CommandButton>("CmdAdd"))
        button->Click = [this] { AddOrEdit(true); };
    if (auto* button = Control<forms::CommandButton>("CmdEdit"))
        button->Click = [this] { AddOrEdit(false); };
    if (auto* button = Control<forms::CommandButton>("CmdRemove"))
        button->Click = [this] { Remove(); };
    if (auto* button = Control<forms::CommandButton>("CmdClose"))
        button->Click = [this] { Unload(); };
    if (auto* button = Control<forms::CommandButton>("CmdHelp"))
        button->Click = [this] { m_state.ShowHelp(ManagerHelp); };
}

APIDefineForm::~APIDefineForm() = default;

// Looks the control up by name on each call and may return null.
forms::ListBox* APIDefineForm::Installed() const { return Control<forms::ListBox>("LstUserAPIs"); }

// Each row's item data holds its index in m_owner.userApis. InstalledClick, Remove and the editor
// use that index, not the row number, to find the entry.
void APIDefineForm::FillInstalled()
{
    forms::ListBox* list = Installed();
    if (!list)
        return;
    list->Clear();
    for (size_t i = 0; i < m_owner.userApis.size(); ++i) {
        (void)list->AddItem(m_owner.userApis[i].title);
        list->SetItemData(list->NewIndex(), static_cast<int32_t>(i));
    }
}

void APIDefineForm::EnableEditRemove(bool on)
{
    for (std::string_view name : {"CmdEdit", "CmdRemove"})
        if (forms::Control* button = FindControl(name))
            button->SetEnabled(on);
}

// Shows the selected entry's title as the frame caption and its file path after "Location: ".
void APIDefineForm::InstalledClick()
{
    forms::ListBox* list = Installed();
    int entry = list ? list->ListIndex() : -1;
    if (entry < 0)
        return;
    // Item data outside userApis, for instance after the vector changed without a refill, is
    // ignored.
    size_t index = static_cast<size_t>(list->ItemData(entry));
    if (index >= m_owner.userApis.size())
        return;
    if (auto* frame = Control<forms::Frame>("Frame1"))
        frame->SetCaption(m_owner.userApis[index].title);
    if (auto* location = Control<forms::Label>("LblLocation"))
        location->SetCaption("Location: " + m_owner.userApis[index].file);
}

// Edit needs a selected row. The message is shown only when there are rows to select, and Add
// needs no selection. pnAddIt -1 means add and 0 means edit; EditUserAPI::Load reads it when the
// form loads.
void APIDefineForm::AddOrEdit(bool add)
{
    forms::ListBox* list = Installed();
    if (!add && list && list->ListIndex() < 0) {
        if (list->ListCount() > 0)
            m_state.MessageBox("Please select an User API to Edit.", MessageStyleInformation, "Edit User API", hWnd());
        return;
    }
    m_editor->pnAddIt = add ? -1 : 0;
    ShowModalInBracket(m_state, *m_editor, this);
}

void APIDefineForm::Remove()
{
    forms::ListBox* list = Installed();
    if (!list)
        return;
    int entry = list->ListIndex();
    if (entry < 0) {
        if (list->ListCount() > 0)
            m_state.MessageBox("Please select an User API to Remove.", MessageStyleInformation, "Remove User API", hWnd());
        return;
    }
    size_t index = static_cast<size_t>(list->ItemData(entry));
    if (index >= m_owner.userApis.size())
        return;
    UserApi& api = m_owner.userApis[index];
    // Proceeds only on Yes; No, which is the default button, leaves the entry in place.
    if (m_state.MessageBox("Are you sure that you want to remove \"" + api.title + "\"?", MessageStyleYesNoQuestionSecond,
            "Remove User API", hWnd())
        != IdYes)
        return;
    // The path is copied first because api is cleared on the next line and is a reference into the
    // vector that the reload may rebuild.
    std::string removedFile = api.file;
    // The entry is emptied in place rather than erased. WriteUserApiList writes no entry with an
    // empty title, so the save leaves it out of the file before the reload.
    api = UserApi {};
    m_owner.SaveUserAPIList();
    m_owner.LoadUserAPIList();
    forms::ComboBox* combo = m_owner.UserApiCombo();
    // Only when the removed file was the one shown is the code window's combo moved, to its first
    // item or to none when nothing is left.
    if (combo && removedFile == m_owner.psCurUserAPIFile)
        combo->SetListIndex(m_owner.userApis.empty() ? -1 : 0);
    bool left = !m_owner.userApis.empty();
    EnableEditRemove(left);
    // The code window's select and find buttons stay enabled only while entries remain;
    // cmdFindUAPI(1) is disabled after every removal.
    for (std::string_view name : {"cmdUAPISelect", "cmdFindUAPI(0)"})
        if (forms::Control* button = m_owner.FindControlByFullName(name))
            button->SetEnabled(left);
    if (forms::Control* next = m_owner.FindControlByFullName("cmdFindUAPI(1)"))
        next->SetEnabled(false);
    if (!left) {
        if (forms::Control* help = m_owner.FindControl("cmdUAPIHelp"))
            help->SetEnabled(false);
        if (auto* location = Control<forms::Label>("LblLocation"))
            location->SetCaption("Location: ");
        if (auto* frame = Control<forms::Frame>("Frame1"))
            frame->SetCaption("");
    }
    // The list is refilled from the reloaded vector and the first row is selected, so that row's
    // details show again.
    FillInstalled();
    if (list->ListCount() > 0)
        list->SetListIndex(0);
}

// ---- The editor ----

EditUserAPI::EditUserAPI(ServerState& state, CodeForm& owner, APIDefineForm& manager)
    : forms::Form(state.FormsProgram(), EditorLayout(), "EditUserAPI.frm")
    , m_state(state)
    , m_owner(owner)
    , m_manager(manager)
{
    // Load runs on each showing, so each Add or Edit starts from the current pnAddIt and
    // selection.
    Form_Load = [this] { Load(); };
    if (auto* button = Control<forms::CommandButton>("cmdFileBrowse"))
        button->Click = [this] { Browse(false); };
    if (auto* button = Control<forms::CommandButton>("cmdHelpBrowse"))
        button->Click = [this] { Browse(true); };
    if (auto* button = Control<forms::CommandButton>("cmdOK"))
        button->Click = [this] { Ok(); };
    if (auto* button = Control<forms::CommandButton>("cmdCancel"))
        button->Click = [this] { Unload(); };
    if (auto* button = Control<forms::CommandButton>("cmdHelp"))
        button->Click = [this] { m_state.ShowHelp(m_helpNumber); };
}

void EditUserAPI::Load()
{
    CenterForm(*this);
    auto* file = Control<forms::TextBox>("txtFileName");
    auto* title = Control<forms::TextBox>("txtTitle");
    auto* help = Control<forms::TextBox>("txtHelpName");
    // Reset so that Ok in edit mode does nothing unless a valid row was found below.
    m_editIndex = -1;
    // Each opening starts with empty boxes.
    for (forms::TextBox* box : {file, title, help})
        box->SetText("");
    // Any nonzero value means add. The title can only be typed when adding; in edit mode it is
    // fixed, and Ok keeps the stored title.
    if (pnAddIt != 0) {
        SetCaption("Add User API");
        m_helpNumber = AddHelp;
        title->SetEnabled(true);
        return;
    }
    SetCaption("Edit User API");
    m_helpNumber = EditHelp;
    title->SetEnabled(false);
    forms::ListBox* list = m_manager.Installed();
    if (list && list->ListIndex() >= 0) {
        // The selected row's item data is the entry's index in m_owner.userApis, as FillInstalled
        // set it.
        m_editIndex = list->ItemData(list->ListIndex());
        if (m_editIndex >= 0 && static_cast<size_t>(m_editIndex) < m_owner.userApis.size()) {
            const UserApi& api = m_owner.userApis[static_cast<size_t>(m_editIndex)];
            file->SetText(api.file);
            help->SetText(api.help);
            title->SetText(api.title);
        }
    }
}

void EditUserAPI::Browse(bool helpFile)
{
    auto* dialog = Control<forms::CommonDialog>("CommonDialog1");
    auto* box = Control<forms::TextBox>(helpFile ? "txtHelpName" : "txtFileName");
    if (!dialog || !box)
        return;
    // The start folder is the part up to and including the last backslash. "C:\Api\Win.txt" gives
    // "C:\Api\". With an empty help box, the user API file's folder is used.
    if (helpFile) {
        // It opens where the help file given lies, else beside the user API file.
        std::string given = vb::Trim(box->Text());
        if (given.empty())
            given = vb::Trim(Control<forms::TextBox>("txtFileName")->Text());
        size_t slash = given.rfind('\\');
        dialog->DialogTitle = "Select User API Help File";
        dialog->InitDir = slash == std::string::npos ? std::string() : given.substr(0, slash + 1);
        dialog->FileName.clear();
        dialog->Filter = "Help Files (*.HLP)|*.HLP|";
    } else {
        std::string given = box->Text();
        size_t slash = given.rfind('\\');
        dialog->DialogTitle = "Select User API";
        dialog->InitDir = vb::Trim(given).empty() || slash == std::string::npos ? std::string() : given.substr(0, slash + 1);
        // The file browse starts on the typed name. The help browse clears FileName and starts
        // from the folder only.
        dialog->FileName = given;
        dialog->Filter = "Text and Code Files (*.TXT; *.BAS)|*.TXT;*.BAS|Text Files (*.TXT)|*.TXT|VB Code Files (*.BAS)|*.BAS|";
    }
    dialog->FilterIndex = 1;
    dialog->DefaultExt = "*.*";
    dialog->Flags = BrowseFlags;
    // With CancelError false, cancelling raises nothing. The box changes only when FileName
    // afterwards names an existing file without wildcards.
    dialog->CancelError = false;
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    (void)dialog->ShowOpen();
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    if (NamesAFile(m_state, dialog->FileName))
        box->SetText(dialog->FileName);
}

// Uses the form's caption as the title, so the message reads "Add User API" or "Edit User API" as
// Load set it.
int EditUserAPI::Warn(std::string_view text) { return m_state.MessageBox(text, MessageStyleExclamation, Caption(), hWnd()); }

// The checks run in order, and the first failure warns, focuses the offending box and returns
// without saving. All three fields are trimmed before checking and saving.
void EditUserAPI::Ok()
{
    auto* fileBox = Control<forms::TextBox>("txtFileName");
    auto* titleBox = Control<forms::TextBox>("txtTitle");
    auto* helpBox = Control<forms::TextBox>("txtHelpName");
    std::string file = vb::Trim(fileBox->Text());
    std::string title = vb::Trim(titleBox->Text());
    std::string help = vb::Trim(helpBox->Text());
    if (!NamesAFile(m_state, file)) {
        Warn("The specified User API file does not exist.");
        fileBox->SetFocus();
        return;
    }
    if (title.empty()) {
        Warn("You must specify a title for the User API.");
        titleBox->SetFocus();
        return;
    }
    // The list file separates its fields with "|".
    if (title.find('|') != std::string::npos) {
        Warn("A User API title cannot contain the character \"|\".");
        titleBox->SetFocus();
        return;
    }
    // An empty help path is allowed, but a non-empty one must name an existing file.
    if (!help.empty() && !NamesAFile(m_state, help)) {
        Warn("The specified help file does not exist.");
        helpBox->SetFocus();
        return;
    }
    size_t saved = 0;
    // Duplicate titles are checked, ignoring case, against the items of the code window's user API
    // combo box, not against userApis.
    if (pnAddIt != 0) {
        std::string upper = vb::UCase(title);
        forms::ComboBox* combo = m_owner.UserApiCombo();
        for (int i = 0; combo && i < combo->ListCount(); ++i) {
            if (vb::UCase(combo->List(i)) == upper) {
                Warn("\"" + title + "\" already exists, please specify a new User API title.");
                return;
            }
        }
        // New entries are appended, so their index is the last one.
        m_owner.userApis.push_back({file, title, help});
        saved = m_owner.userApis.size() - 1;
    } else {
        if (m_editIndex < 0 || static_cast<size_t>(m_editIndex) >= m_owner.userApis.size())
            return;
        saved = static_cast<size_t>(m_editIndex);
        m_owner.userApis[saved].file = file;
        m_owner.userApis[saved].help = help;
        // The stored title is used for the reselection below, since the editor cannot change it.
        title = m_owner.userApis[saved].title;
    }
    // Saving and then reloading rebuilds userApis and the code window's lists from the list file.
    m_owner.SaveUserAPIList();
    m_owner.LoadUserAPIList();
    // Refilling the combo box may have loaded the file already, and a file refused then is gone
    // from the list: it is not loaded a second time.
    std::string upperTitle = vb::UCase(title);
    // Finds the saved entry by its title, ignoring case, in the reloaded vector, since its index
    // may have changed.
    for (size_t i = 0; i < m_owner.userApis.size(); ++i) {
        if (vb::UCase(m_owner.userApis[i].title) == upperTitle) {
            if (m_owner.LoadUserAPI(static_cast<int16_t>(i)) == 0)
                m_owner.LoadUserAPIList();
            break;
        }
    }
    // Each of the three code window user API lists that has rows but no selection gets its first
    // row selected.
    for (int tab = 0; tab < 3; ++tab)
        if (forms::ListBox* list = m_owner.UserApiListBox(tab); list && list->ListCount() > 0 && list->ListIndex() < 0)
            list->SetListIndex(0);
    // The manager is refilled from the reloaded vector, and the saved title is selected there and
    // in the combo by exact text.
    m_manager.FillInstalled();
    SelectByText(m_manager.Installed(), title);
    m_manager.EnableEditRemove(!m_owner.userApis.empty());
    if (forms::ComboBox* combo = m_owner.UserApiCombo())
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == title) {
                combo->SetListIndex(i);
                break;
            }
    Unload();
}

} // namespace server::codeman
