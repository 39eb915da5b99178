// The Options dialog.
#include "server/utilities/Options.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/utilities/frmAbout.h"

#include <array>

namespace server::utilities {

namespace {

// These are message box styles: 16 is critical and 48 is exclamation.
constexpr int StyleCritical = 16;
constexpr int StyleExclamation = 48;
// The help context for each tab, indexed by tab number: General 160, Revision 165, Header 170.
constexpr std::array<int, 3> TabHelp {160, 165, 170};
constexpr int GeneralTab = 0;
constexpr int RevisionTab = 1;
constexpr int HeaderTab = 2;

// A check box's name paired with the Settings field it shows. LoadWindow and Accept walk the same
// table, so a row added here is both loaded and saved.
struct Switch {
    std::string_view box;
    int16_t Settings::* setting;
};
constexpr std::array<Switch, 3> Switches {{
    {"chkTooltips", &Settings::toolTips},
    {"chkRestoreProject", &Settings::restoreLastProject},
    {"chkCloseProject", &Settings::closeProject},
}};

std::string_view Layout() { return forms::EmbeddedFormText("Options").value_or(std::string_view("VERSION 4.00\r\n")); }

// Called only with RevisionTab or HeaderTab; any tab other than HeaderTab gives "Revision
// Comments".
std::string_view TabName(int tab) { return tab == HeaderTab ? "Subroutine Header" : "Revision Comments"; }

} // namespace

std::optional<std::string> MarkerLine(std::string_view text)
{
    // Lines are compared after UCase, so "%prerevision%" matches and is returned as typed. There
    // is no trimming, so " %PREREVISION%" with a leading space passes.
    for (std::string_view line : TextLines(text)) {
        std::string upper = vb::UCase(line);
        if (upper == "%PREREVISION%" || upper == "%POSTREVISION%")
            return std::string(line);
    }
    return std::nullopt;
}

std::optional<int> ParseAutoSaveMinutes(std::string_view text)
{
    // At most two characters are taken: "100" is refused before parsing.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int minutes = 0;
    for (char c : text) {
        // Signs, spaces and any other character refuse the whole text, so "-1" and " 5" give
        // nullopt.
        if (c < '0' || c > '9')
            return std::nullopt;
        minutes = minutes * 10 + (c - '0');
    }
    // "0" and "00" parse to 0 and fall below the minimum, while "07" gives 7.
    if (minutes < MinAutoSaveMinutes || minutes > MaxAutoSaveMinutes)
        return std::nullopt;
    return minutes;
}

Options::Options(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "Options.frm")
    , m_state(state)
{
    Form_Load = [this] { LoadWindow(); };
    // Binds a Click handler only when the layout holds a control of that name.
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("tabMain", [this] { TabChanged(); });
    onClick("cmdOK", [this] { Accept(); });
    onClick("cmdCancel", [this] { Unload(); });
    onClick("cmdHelp", [this] { m_state.ShowHelp(HelpContextID()); });
    if (auto* spin = Control<forms::SpinButton>("spnAutoSave")) {
        spin->SpinUp = [this] { Spin(1); };
        spin->SpinDown = [this] { Spin(-1); };
    }
    if (forms::TextBox* minutes = Box("txtAutoSave")) {
        // A key that NumberKeyPasses refuses is set to 0, which cancels the keystroke.
        minutes->KeyPress = [](int& keyAscii) {
            if (!NumberKeyPasses(keyAscii))
                keyAscii = 0;
        };
    }
}

forms::TabStrip* Options::TabMain() const { return Control<forms::TabStrip>("tabMain"); }
forms::CheckBox* Options::Check(std::string_view name) const { return Control<forms::CheckBox>(name); }
forms::TextBox* Options::Box(std::string_view name) const { return Control<forms::TextBox>(name); }

void Options::LoadWindow()
{
    SetHelpContextID(TabHelp[GeneralTab]);
    CenterForm(*this);
    const Settings& values = m_state.Values();
    for (const Switch& s : Switches)
        if (forms::CheckBox* box = Check(s.box))
            box->SetValue(values.*s.setting == 1 ? 1 : 0);
    // A stored interval outside 1..99 is shown clamped: 0 shows as 1 and 150 as 99.
    int minutes = std::clamp<int>(values.autoSaveInterval, MinAutoSaveMinutes, MaxAutoSaveMinutes);
    if (forms::TextBox* box = Box("txtAutoSave"))
        box->SetText(std::to_string(minutes));
    const CommentTemplates& templates = m_state.Store().Comments();
    if (forms::TextBox* box = Box("txtPreRev"))
        box->SetText(templates.preRevision);
    if (forms::TextBox* box = Box("txtPostRev"))
        box->SetText(templates.postRevision);
    if (forms::TextBox* box = Box("txtSubHeader"))
        box->SetText(templates.subHeader);
    // Shows the panel of the tab the strip opens on, with that tab's help context.
    TabChanged();
}

void Options::TabChanged()
{
    forms::TabStrip* strip = TabMain();
    // Without a tab strip, the General panel is the one shown.
    int tab = strip ? strip->Tab() : GeneralTab;
    // The panels lie on top of each other in the tab strip: only the current one shows and takes
    // the focus and the access keys.
    for (forms::Control* panel : ArrayElements("picPanel")) {
        panel->SetVisible(panel->Index() == tab);
        panel->SetEnabled(panel->Index() == tab);
    }
    // A tab number beyond the table keeps the previous help context.
    if (tab >= 0 && tab < static_cast<int>(TabHelp.size()))
        SetHelpContextID(TabHelp[static_cast<size_t>(tab)]);
}

void Options::Spin(int delta)
{
    forms::TextBox* box = Box("txtAutoSave");
    if (!box)
        return;
    std::optional<int> minutes = ParseAutoSaveMinutes(box->Text());
    // Text that does not parse resets to Settings' default interval. Otherwise each step stays in
    // range: "99" up stays 99, "1" down stays 1, and "42" up gives 43.
    int value = minutes ? std::clamp(*minutes + delta, MinAutoSaveMinutes, MaxAutoSaveMinutes) : Settings {}.autoSaveInterval;
    box->SetText(std::to_string(value));
}

void Options::FocusOn(int tab, std::string_view name)
{
    if (forms::TabStrip* strip = TabMain(); strip && strip->Tab() != tab)
        strip->SetTab(tab);
    if (forms::TextBox* box = Box(name))
        box->SetFocus();
}

void Options::Accept()
{
    // A missing box counts as empty text, which is refused.
    std::optional<int> minutes = ParseAutoSaveMinutes(Box("txtAutoSave") ? Box("txtAutoSave")->Text() : std::string());
    if (!minutes) {
        m_state.MessageBox("The automatic save interval must be a whole number of minutes from 1 to 99.", StyleExclamation,
            Caption(), hWnd());
        // Nothing has been read or written yet; the dialog stays open with the focus in the box.
        return FocusOn(GeneralTab, "txtAutoSave");
    }
    // Filled from the boxes; a missing box leaves its template empty.
    CommentTemplates templates;
    // Each row holds a box, the template it fills, and the tab to show when that template is
    // refused.
    const std::array<std::tuple<std::string_view, std::string*, int>, 3> texts {{
        {"txtSubHeader", &templates.subHeader, HeaderTab},
        {"txtPreRev", &templates.preRevision, RevisionTab},
        {"txtPostRev", &templates.postRevision, RevisionTab},
    }};
    for (const auto& [name, text, tab] : texts) {
        if (forms::TextBox* box = Box(name))
            *text = box->Text();
        // Templates are checked in table order, and the first refused one ends Accept before
        // anything is written.
        if (std::optional<std::string> marker = MarkerLine(*text)) {
            m_state.MessageBox("A template may not hold the line \"" + *marker + "\": it separates the templates in "
                    "TWKCOMM.TDF. Change it on the \"" + std::string(TabName(tab)) + "\" tab.",
                StyleExclamation, Caption(), hWnd());
            return FocusOn(tab, name);
        }
    }

    // The file first: the settings and the templates in memory change only once it is written.
    std::string path = m_state.Store().CommentFilePath();
    vb::Expected<void> written = WriteCommentTemplates(m_state.Environment().files, path, templates);
    if (!written) {
        m_state.MessageBox("The file " + path + " could not be written (" + written.error().description
                + "). Nothing was changed.",
            StyleCritical, Caption(), hWnd());
        return;
    }
    Settings& values = m_state.Values();
    for (const Switch& s : Switches)
        if (forms::CheckBox* box = Check(s.box))
            values.*s.setting = box->Value() == 1 ? 1 : 0;
    // The parsed value lies in 1..99, so it fits int16_t.
    values.autoSaveInterval = static_cast<int16_t>(*minutes);
    m_state.Store().Comments() = templates;
    // A store that cannot be written keeps the values in the registry, which writes them with its
    // next change.
    (void)m_state.Store().SaveSettings();
    Unload();
}

void ShowOptions(ServerState& state)
{
    // Keep holds one Options window under "Options", so repeated calls reuse the same window.
    Options* form = &state.Tools().Keep<Options>("Options", state);
    if (form->IsLoaded() && form->Visible()) {
        form->SetFocus();
        return;
    }
    form->Show(forms::Modal::No);
}

void InstallOptions(ServerState& state)
{
    // Command 10040 opens the Options dialog.
    state.Tools().commands[10040] = [&state] { ShowOptions(state); };
    // The toolbar holds the modal bracket around the about box.
    state.Tools().commands[10044] = [&state] { ShowAbout(state); };
}

} // namespace server::utilities
