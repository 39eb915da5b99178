// Adding and editing a routine of the user code library.
#include "server/codeman/AddForm.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"
#include "server/codeman/CodeForm.h"
#include "server/codeman/CodeLibrary.h"
#include "server/core/ServerState.h"

namespace server::codeman {

namespace {

// Form_Load picks one of these help contexts by the owner's edit mode, and the Help button shows
// whichever was picked at the latest load.
constexpr int32_t AddHelp = 105;
constexpr int32_t EditHelp = 110;
constexpr int MessageStyleExclamation = 48;
constexpr int MessageStyleCritical = 16;

// The form text embedded under "AddForm"; when none is embedded, a text holding only a version
// line is used instead, so construction still goes ahead.
std::string_view Layout() { return forms::EmbeddedFormText("AddForm").value_or(std::string_view("VERSION 4.00\r\n")); }

} // namespace

AddForm::AddForm(ServerState& state, CodeForm& owner)
    : forms::Form(state.FormsProgram(), Layout(), "AddForm.frm")
    , m_state(state)
    , m_owner(owner)
{
    // Caption and help number are decided at each load, not at construction, so one form object
    // serves both modes as the owner's editMode changes between openings.
    Form_Load = [this] {
        SetCaption(m_owner.editMode ? "Edit User Code" : "Add User Code");
        m_helpNumber = m_owner.editMode ? EditHelp : AddHelp;
        SetHelpContextID(m_helpNumber);
        // Each opening starts with empty boxes; an edit fills them after the load.
        for (forms::TextBox* box : {TitleBox(), DescriptionBox(), DeclarationsBox(), CodeBox()})
            if (box)
                box->SetText("");
        // A library temp file left behind in the owner's directory is deleted; a failed delete is
        // ignored.
        fs::FileSystem& files = m_state.Environment().files;
        std::string temp = m_owner.psPathName + std::string(LibraryTemp);
        if (files.FileExists(temp))
            (void)files.Kill(temp);
    };
    // OK is disabled only on the first activation after a load; Form_Unload clears the flag, so
    // returning from another window keeps the state the boxes' Change handlers set.
    Form_Activate = [this] {
        if (m_activated)
            return;
        m_activated = true;
        if (forms::CommandButton* ok = OkButton())
            ok->SetEnabled(false);
    };
    Form_Unload = [this](int&) { m_activated = false; };
    // The handlers are attached once, here; a box missing from the layout simply gets none.
    if (forms::TextBox* box = TitleBox())
        box->Change = [this] { TitleOrCodeChanged(); };
    if (forms::TextBox* box = CodeBox())
        box->Change = [this] { TitleOrCodeChanged(); };
    if (forms::TextBox* box = DescriptionBox())
        box->Change = [this] { DescriptionOrDeclarationsChanged(); };
    if (forms::TextBox* box = DeclarationsBox())
        box->Change = [this] { DescriptionOrDeclarationsChanged(); };
    if (forms::CommandButton* ok = OkButton())
        ok->Click = [this] { Ok(); };
    if (auto* cancel = Control<forms::CommandButton>("cmdCancel"))
        cancel->Click = [this] { Close(); };
    if (auto* help = Control<forms::CommandButton>("cmdHelp"))
        help->Click = [this] { m_state.ShowHelp(m_helpNumber); };
}

forms::TextBox* AddForm::TitleBox() const { return Control<forms::TextBox>("txtTitle"); }
forms::TextBox* AddForm::DescriptionBox() const { return Control<forms::TextBox>("txtDesc"); }
forms::TextBox* AddForm::DeclarationsBox() const { return Control<forms::TextBox>("txtDeclare"); }
forms::TextBox* AddForm::CodeBox() const { return Control<forms::TextBox>("txtCode"); }
forms::CommandButton* AddForm::OkButton() const { return Control<forms::CommandButton>("cmdOK"); }

// OK is enabled only when both the trimmed title and the trimmed code are non-empty; a title of "
// " disables it.
void AddForm::TitleOrCodeChanged()
{
    if (forms::CommandButton* ok = OkButton())
        ok->SetEnabled(!vb::Trim(TitleBox()->Text()).empty() && !vb::Trim(CodeBox()->Text()).empty());
}

// In edit mode a change to the description or declarations can only enable OK, never disable it;
// in add mode these boxes have no effect, so title and code alone decide.
void AddForm::DescriptionOrDeclarationsChanged()
{
    forms::CommandButton* ok = OkButton();
    if (m_owner.editMode && ok && !ok->Enabled())
        ok->SetEnabled(true);
}

// The checks run in order: empty title or code, then a line MarkerLine reports, then in edit mode
// a selected title; each refusal returns 1.
int16_t AddForm::SaveRoutine()
{
    Routine routine {vb::Trim(TitleBox()->Text()), vb::Trim(DescriptionBox()->Text()), vb::Trim(DeclarationsBox()->Text()),
        vb::Trim(CodeBox()->Text())};
    if (routine.title.empty() || routine.code.empty()) {
        m_state.MessageBox("User Code Routines require title and code.", MessageStyleExclamation, Caption(), hWnd());
        return 1;
    }
    if (std::optional<std::string> marker = MarkerLine(routine)) {
        m_state.MessageBox(MarkerMessage(*marker), MessageStyleExclamation, Caption(), hWnd());
        return 1;
    }
    CodeLibrary& library = m_owner.Library();
    vb::Expected<void> saved;
    if (m_owner.editMode) {
        // An edit replaces the library entry whose key is the ItemData of the owner's selected
        // title; with no list or no selection (ListIndex -1) the save is refused without a
        // message.
        forms::ListBox* titles = m_owner.Titles();
        int entry = titles ? titles->ListIndex() : -1;
        if (entry < 0)
            return 1;
        saved = library.Replace(static_cast<int16_t>(titles->ItemData(entry)), routine);
    } else {
        saved = library.Add(routine);
    }
    if (!saved) {
        m_state.MessageBox("File error attempting to write TWKCODE.TDF.", MessageStyleCritical, "Error", hWnd());
        return 1;
    }
    return -1;
}

// The owner is told only after a successful save, and only then does the dialog close; a refusal
// leaves the user's input in place.
void AddForm::Ok()
{
    if (SaveRoutine() != -1)
        return;
    m_owner.UserCodeSaved();
    Close();
}

// Unloading first lets Form_Unload reset the activation flag before focus goes back to the Code
// Manager.
void AddForm::Close()
{
    Unload();
    m_owner.SetFocus();
}

} // namespace server::codeman
