// Adding and editing one entry of Run Programs.
#include "server/utilities/AddProgFrm.h"

#include "platform/forms/Button.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/shell/CommonDialogs.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/utilities/ProgMan.h"

#include <array>

namespace server::utilities {

namespace {

// The message-box style used for every refusal in Accept.
constexpr int StyleExclamation = 48;

// The texts for one tab kind: the caption and help context for adding and for editing, and the
// Open dialog's title and filter. Each filter is "description|patterns|" pairs.
struct DialogInfo {
    std::string_view addCaption;
    int addHelp;
    std::string_view editCaption;
    int editHelp;
    std::string_view browseTitle;
    std::string_view browseFilter;
};

// Indexed by RunKind cast to size_t, so the rows must follow the enum's order. Going by the texts,
// that order is programs, help files, then documents. Sizing by RunKindCount keeps the row count
// equal to the number of kinds.
constexpr std::array<DialogInfo, RunKindCount> Dialogs {{
    {"Add Program File", 130, "Edit Program File", 135, "Select Executable File",
        "Executable Files(*.EXE; *.PIF; *.BAT; *.LNK)|*.EXE;*.PIF;*.BAT;*.LNK|"},
    {"Add Help File", 140, "Edit Help File", 145, "Select Help File", "Help Files(*.HLP)|*.HLP|"},
    {"Add Document File", 150, "Edit Document File", 155, "Select Document File",
        "Document Files(*.TXT; *.WRI; *.DOC)|*.TXT;*.WRI;*.DOC|All Documents(*.*)|*.*|"},
}};

std::string_view Layout() { return forms::EmbeddedFormText("AddProgFrm").value_or(std::string_view("VERSION 4.00\r\n")); }

// Only blanks are trimmed, not tabs: "  a " gives "a ". An empty or all-blank text gives an empty
// view.
std::string_view TrimLeft(std::string_view text)
{
    size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// "  a  " gives "  a". An empty or all-blank text gives an empty view.
std::string_view TrimRight(std::string_view text)
{
    size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace

AddProgFrm::AddProgFrm(ProgMan& owner)
    : forms::Form(owner.State().FormsProgram(), Layout(), "AddProgFrm.frm")
    , m_owner(owner)
{
    // LoadWindow reads editMode, so the opener must set editMode before Load.
    Form_Load = [this] { LoadWindow(); };
    // Attaches a click handler only when the layout holds a control of that name. A missing button
    // simply does nothing.
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("CmdBrowse", [this] { Browse(); });
    onClick("CmdOK", [this] { Accept(); });
    onClick("CmdCancel", [this] { Unload(); });
    // Help uses the context LoadWindow chose for the current kind and mode.
    onClick("CmdHelp", [this] { m_owner.State().ShowHelp(HelpContextID()); });
}

forms::TextBox* AddProgFrm::TxtFileName() const { return Control<forms::TextBox>("TxtFileName"); }
forms::TextBox* AddProgFrm::TxtFileDesc() const { return Control<forms::TextBox>("TxtFileDesc"); }
forms::CommonDialog* AddProgFrm::Dialog() const { return Control<forms::CommonDialog>("CommonDialog1"); }

void AddProgFrm::LoadWindow()
{
    CenterForm(*this);
    // The kind is the owner's current tab at load time. Caption and help context follow whichever
    // tab was current when the dialog loaded.
    const DialogInfo& info = Dialogs[static_cast<size_t>(m_owner.CurrentKind())];
    SetCaption(std::string(editMode ? info.editCaption : info.addCaption));
    SetHelpContextID(editMode ? info.editHelp : info.addHelp);
}

void AddProgFrm::Browse()
{
    forms::CommonDialog* dialog = Dialog();
    forms::TextBox* nameBox = TxtFileName();
    if (!dialog || !nameBox)
        return;
    const DialogInfo& info = Dialogs[static_cast<size_t>(m_owner.CurrentKind())];
    // Trailing blanks are dropped. The folder up to and including the last backslash becomes the
    // start folder: "C:\Tools\x.exe" gives "C:\Tools\", and a bare name gives none.
    std::string name(TrimRight(nameBox->Text()));
    size_t slash = name.rfind('\\');
    dialog->DialogTitle = std::string(info.browseTitle);
    dialog->Filter = std::string(info.browseFilter);
    dialog->FileName = name;
    dialog->InitDir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    dialog->FilterIndex = 1;
    dialog->DefaultExt = "*.*";
    dialog->HelpFile.clear();
    dialog->CancelError = false;
    dialog->Flags = shell::OFN_HIDEREADONLY | shell::OFN_NOCHANGEDIR | shell::OFN_PATHMUSTEXIST | shell::OFN_FILEMUSTEXIST;
    // A false ShowOpen leaves the name box as it was.
    if (!dialog->ShowOpen())
        return;
    // The chosen name replaces the text only when it exists and is not empty.
    if (!dialog->FileName.empty() && m_owner.State().FileExists(dialog->FileName))
        nameBox->SetText(dialog->FileName);
}

void AddProgFrm::Accept()
{
    ServerState& state = m_owner.State();
    forms::TextBox* nameBox = TxtFileName();
    forms::TextBox* descBox = TxtFileDesc();
    if (!nameBox || !descBox)
        return;
    // Each refusal shows its message with this dialog's caption, owned by this window. It then
    // moves focus to the box at fault and returns without saving, so the user can correct it.
    auto refuse = [&](std::string_view text, forms::TextBox* focus) {
        state.MessageBox(text, StyleExclamation, Caption(), hWnd());
        focus->SetFocus();
    };
    std::string name = nameBox->Text();
    std::string description = descBox->Text();
    // A name that is empty or all blanks is refused before any file check. The name is checked and
    // stored untrimmed.
    if (TrimLeft(name).empty() || !state.FileExists(name))
        return refuse("The file specified does not exist.", nameBox);
    if (TrimLeft(description).empty())
        return refuse("You must specify a description for the file.", descBox);
    // A "|" would end the description early on reading and move the entry to another list.
    if (description.find('|') != std::string::npos)
        return refuse("The description may not contain the character |.", descBox);

    RunKind kind = m_owner.CurrentKind();
    // The change is made on a copy of the owner's lists. A failed save therefore leaves the
    // owner's lists untouched, and the dialog open with the entered texts.
    RunLists changed = m_owner.Lists();
    if (!editMode) {
        changed.Of(kind).push_back(RunEntry {name, description});
    } else if (std::optional<size_t> entry = m_owner.SelectedEntry(kind)) {
        changed.Of(kind)[*entry] = RunEntry {name, description};
    } else {
        return;
    }
    if (!m_owner.SaveRunProgs(changed))
        return;
    // After a successful write, the owner reloads its lists and updates its buttons. It then
    // selects the new entry by its description before the dialog closes.
    m_owner.LoadRunProgs();
    m_owner.EnableTabButtons();
    m_owner.SelectDescription(description);
    Unload();
}

} // namespace server::utilities
