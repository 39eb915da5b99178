// The Common Dialog Designer window.
#include "server/generators/CMDialogFrm.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/generators/CodeText.h"
#include "server/toolbar/TWKMain.h"
#include "server/utilities/Utilities.h"

#include <cmath>

namespace server::generators {

namespace {

constexpr std::string_view Title = "Common Dialog Designer";
constexpr int StyleExclamation = 48;
constexpr int StyleInformation = 64;
constexpr int StyleCritical = 16;
constexpr int KeyEnter = 13;
// The help context for each tab index 0 to 4. TabChanged uses TabShown, which is clamped to that
// range, as the index.
constexpr std::array<int32_t, 5> TabHelp {20, 25, 30, 40, 35};
// The help-file browser: hide read-only, no change of directory, path and file must exist.
constexpr uint32_t BrowseFlags = 6156;
// Set Font: force font exist, effects, help button, printer fonts.
constexpr uint32_t SetFontFlags = 65798;

// The six check-lists: list box, control array, and which entries they take.
enum ListIndex : size_t { OpenList, OpenFilters, SaveList, SaveFilters, PrintList, FontList };

// Uses the embedded form text, or a text with only a version line when none is embedded.
std::string_view Layout()
{
    return forms::EmbeddedFormText("CMDialogFrm").value_or(std::string_view("VERSION 4.00\r\n"));
}

// Clamps to the int32 range and rounds half away from zero. For example, 2.5 gives 3, -2.5 gives
// -3, and 3e9 gives 2147483647.
int32_t ToLong(double value)
{
    if (value > 2147483647.0)
        return 2147483647;
    if (value < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(std::lround(value));
}

} // namespace

// The six check lists are listed in ListIndex order, which m_lists[...] relies on. Bind runs after
// the layout has made the controls.
CMDialogFrm::CMDialogFrm(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "CMDialogFrm.frm")
    , m_state(state)
    , m_lists {{
          {"lstOpenDlg", "chkOpenDlg", {}},
          {"lstFilters", "chkFilters", {}},
          {"lstSaveDlg", "chkSaveDlg", {}},
          {"lstFiltersSav", "chkFiltersSav", {}},
          {"lstPrintDlg", "chkPrintOpt", {}},
          {"lstFontDlg", "chkFontopt", {}},
      }}
{
    // Events attach only to controls that exist at this point.
    Bind();
}

forms::TabStrip* CMDialogFrm::TabMain() const
{
    return Control<forms::TabStrip>("tabMain");
}

// A missing strip gives tab 0. Larger values are clamped, so 7 gives 4.
DialogTab CMDialogFrm::TabShown() const
{
    forms::TabStrip* strip = TabMain();
    int tab = strip ? strip->Tab() : 0;
    return static_cast<DialogTab>(std::clamp(tab, 0, 4));
}

// Returns null when the control is absent or is not a text box.
forms::TextBox* CMDialogFrm::Box(std::string_view name, int index) const
{
    return dynamic_cast<forms::TextBox*>(FindControl(name, index));
}

std::string CMDialogFrm::BoxText(std::string_view name, int index) const
{
    forms::Control* control = FindControl(name, index);
    return control ? control->Text() : std::string();
}

// A check box counts only when its Value is exactly 1. An option button counts by its value.
// Anything else, including a missing control, counts as unchecked.
bool CMDialogFrm::Checked(std::string_view name, int index) const
{
    if (auto* check = dynamic_cast<forms::CheckBox*>(FindControl(name, index)))
        return check->Value() == 1;
    if (auto* option = dynamic_cast<forms::OptionButton*>(FindControl(name, index)))
        return option->Value();
    return false;
}

CMDialogFrm::CheckList* CMDialogFrm::FindCheckList(std::string_view list)
{
    for (CheckList& c : m_lists)
        if (c.list == list)
            return &c;
    return nullptr;
}

// Tab 0 maps to the Open filter list, and every other tab to the Save one.
CMDialogFrm::CheckList& CMDialogFrm::FilterList(int tab)
{
    return m_lists[tab == 0 ? OpenFilters : SaveFilters];
}

// Every key passes except the seven characters listed, so control keys such as backspace pass.
bool CMDialogFrm::IsFileNameKey(int keyAscii)
{
    return std::string_view("<>|*?/\"").find(static_cast<char>(keyAscii)) == std::string_view::npos;
}

int CMDialogFrm::Message(std::string_view text, int style, std::string_view caption)
{
    return m_state.MessageBox(text, style, caption, hWnd());
}

// ---- Events ----

void CMDialogFrm::Bind()
{
    Form_Load = [this] { LoadWindow(); };
    Form_Unload = [this](int&) { UnloadWindow(); };
    Form_Paint = [this] { UpdatePasteButton(); };
    Form_Activate = [this] { UpdatePasteButton(); };
    // The handler is dropped when the named control does not exist.
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("tabMain", [this] { TabChanged(); });
    onClick("cmdViewDialog", [this] { TestClick(); });
    onClick("cmdCopyClipboard", [this] { CopyClick(); });
    onClick("cmdCopyVB", [this] { PasteClick(); });
    onClick("cmdHelp", [this] { m_state.ShowHelp(m_helpNumber); });
    // Unloading comes first, then the IDE main window gets the focus when one is known.
    onClick("cmdClose", [this] {
        Unload();
        if (m_state.Handles().mainWindow)
            Desk().SetFocus(m_state.Handles().mainWindow);
    });
    onClick("cmdSelectColor", [this] { SelectColor(); });
    onClick("SetFontBtn", [this] { SetFont(); });
    onClick("FlagRGBInit", [this] {
        bool on = Checked("FlagRGBInit");
        for (std::string_view name : {"cboColor", "cmdSelectColor"})
            if (forms::Control* control = FindControl(name))
                control->SetEnabled(on);
    });
    onClick("FlagLimitSize", [this] {
        bool on = Checked("FlagLimitSize");
        for (std::string_view name : {"SizeMin", "SizeMax", "lblSizeMin", "lblSizeMax"})
            if (forms::Control* control = FindControl(name))
                control->SetEnabled(on);
    });
    // Each element's index is its tab, captured for its handler.
    OnArrayElement("HelpCommand", [this](forms::Control& c) {
        int tab = c.Index();
        c.Click = [this, tab] { HelpCommandClick(tab); };
    });
    OnArrayElement("HelpFileBrowseBtn", [this](forms::Control& c) {
        int tab = c.Index();
        c.Click = [this, tab] { BrowseHelpFile(tab); };
    });

    // Input rules.
    auto numberBox = [this](forms::Control& c) {
        // Setting keyAscii to 0 discards the key and beeps.
        c.KeyPress = [this](int& keyAscii) {
            if (!NumberKeyPasses(keyAscii)) {
                keyAscii = 0;
                Desk().MessageBeep(0);
            }
        };
    };
    for (std::string_view name : {"MaxFileSize", "FilterIndex", "HelpContext"})
        OnArrayElement(name, numberBox);
    // A font size takes digits and one decimal point: 8.25, 9.75.
    if (auto* size = Control<forms::TextBox>("FontSize1")) {
        // A point passes only when the box has none yet. A second point is left to
        // NumberKeyPasses.
        size->KeyPress = [this, size](int& keyAscii) {
            bool point = keyAscii == '.' && size->Text().find('.') == std::string::npos;
            if (!point && !NumberKeyPasses(keyAscii)) {
                keyAscii = 0;
                Desk().MessageBeep(0);
            }
        };
    }
    for (std::string_view name : {"FontColor", "SizeMin", "SizeMax", "FromPage", "ToPage",
             "MinPage", "MaxPage", "Copies", "cboColor"})
        if (forms::Control* control = FindControl(name))
            numberBox(*control);
    OnArrayElement("FileName", [this](forms::Control& c) {
        c.KeyPress = [this](int& keyAscii) {
            if (!IsFileNameKey(keyAscii)) {
                keyAscii = 0;
                Desk().MessageBeep(0);
            }
        };
    });
    // At caret position 0 only a point or a control key (below 32) passes, so an extension starts
    // like ".txt". Past that, the file-name rule applies.
    OnArrayElement<forms::TextBox>("DefaultExt", [this](forms::TextBox& box) {
        forms::TextBox* self = &box;
        box.KeyPress = [this, self](int& keyAscii) {
            bool passes = self->SelStart() == 0 ? keyAscii == '.' || keyAscii < 32 : IsFileNameKey(keyAscii);
            if (!passes) {
                keyAscii = 0;
                Desk().MessageBeep(0);
            }
        };
    });
    OnArrayElement<forms::TextBox>("Filters", [this](forms::TextBox& box) {
        int tab = box.Index();
        // Enter is consumed and adds the typed filter. Other keys are left alone.
        box.KeyPress = [this, tab](int& keyAscii) {
            if (keyAscii != KeyEnter)
                return;
            keyAscii = 0;
            FiltersEnter(tab);
        };
        box.Change = [this, tab] { FiltersChanged(tab); };
    });
    for (CheckList& checkList : m_lists)
        BindCheckList(checkList);
    // Element 0 of each filter array gets no click handler. Elements from 1 on keep the Filters
    // text in step with their state.
    for (size_t k : {OpenFilters, SaveFilters}) {
        int tab = k == OpenFilters ? 0 : 1;
        OnArrayElement(m_lists[k].array, [this, tab](forms::Control& c) {
            int index = c.Index();
            if (index > 0)
                c.Click = [this, tab, index] { FilterCheckClick(tab, index); };
        });
    }
}

void CMDialogFrm::BindCheckList(CheckList& checkList)
{
    // The pointer into m_lists is captured by every handler and stays valid for the form's life.
    CheckList* list = &checkList;
    OnArrayElement(list->array, [this, list](forms::Control& c) {
        auto index = static_cast<int16_t>(c.Index());
        // Element 0 gets no handlers.
        if (index == 0)
            return;
        c.GotFocus = [this, list, index] {
            if (auto* box = Control<forms::ListBox>(list->list))
                list->controls.ListControlFocusHandler(*box, {*this, list->array}, index);
        };
        c.KeyDown = [this, list, index](int& keyCode, int) {
            if (auto* box = Control<forms::ListBox>(list->list))
                list->controls.ListControlKeydownHandler(
                    *box, {*this, list->array}, index, static_cast<int16_t>(keyCode));
        };
    });
    // The Save tab's two lists keep the focus they are given.
    if (list->list == "lstSaveDlg" || list->list == "lstFiltersSav")
        return;
    // The list box's own focus goes to ListFocusHandler on the other four lists.
    if (auto* box = Control<forms::ListBox>(list->list))
        box->GotFocus = [list, box] { list->controls.ListFocusHandler(*box); };
}

// ---- Opening and closing ----

void CMDialogFrm::LoadWindow()
{
    // Busy holds while the combos and lists fill.
    m_state.SetBusy(true);
    m_helpNumber = TabHelp[0];
    SetHelpContextID(m_helpNumber);
    CenterForm(*this);
    // Each of the five HelpCommand combos gets the full list, with each item's data holding its
    // code. The first item is selected.
    for (int tab = 0; tab < 5; ++tab) {
        auto* combo = ControlArray<forms::ComboBox>("HelpCommand", tab);
        if (!combo)
            continue;
        combo->Clear();
        for (const HelpCommandEntry& entry : HelpCommands()) {
            (void)combo->AddItem(std::string(entry.constant));
            combo->SetItemData(combo->NewIndex(), entry.code);
        }
        combo->SetListIndex(0);
    }
    if (auto* colors = Control<forms::ComboBox>("cboColor")) {
        colors->Clear();
        for (const NamedColor& color : NamedColors())
            (void)colors->AddItem(std::string(color.name));
    }
    FillCheckLists();
    m_state.SetBusy(false);
    // The window opens on the Font tab, its panel ready for use.
    if (forms::TabStrip* strip = TabMain()) {
        if (strip->Tab() == static_cast<int>(DialogTab::Font))
            TabChanged();
        else
            strip->SetTab(static_cast<int>(DialogTab::Font));
    }
}

void CMDialogFrm::FillCheckLists()
{
    // The k-th caption pairs with element k of the control array, starting at 1.
    auto fill = [this](CheckList& checkList, auto&& captions, bool ownState) {
        auto* box = Control<forms::ListBox>(checkList.list);
        if (!box)
            return;
        ControlArrayRef array {*this, checkList.array};
        int k = 1;
        for (std::string_view caption : captions) {
            // Open and Save entries start unchecked. A missing own check box also leaves the state
            // at 0.
            std::optional<int> state = 0;
            // Print and Font entries take the state of their own check box as laid out.
            if (ownState)
                if (auto* check = ControlArray<forms::CheckBox>(checkList.array, k))
                    state = check->Value();
            checkList.controls.AddItem(*box, array, caption, state);
            ++k;
        }
    };
    auto captionsOf = [](const std::vector<DialogFlag>& flags) {
        std::vector<std::string_view> captions;
        for (const DialogFlag& flag : flags)
            captions.push_back(flag.caption);
        return captions;
    };
    fill(m_lists[OpenList], captionsOf(OpenFlags()), false);
    fill(m_lists[OpenFilters], StandardFilters(), false);
    fill(m_lists[SaveList], captionsOf(SaveFlags()), false);
    fill(m_lists[SaveFilters], StandardFilters(), false);
    fill(m_lists[PrintList], captionsOf(PrintFlags()), true);
    fill(m_lists[FontList], captionsOf(FontFlags()), true);
}

void CMDialogFrm::UnloadWindow()
{
    m_state.SetBusy(false);
    // The toolbar's designer button is released only when it is down.
    if (toolbar::TWKMain* toolbar = toolbar::ToolbarForm(m_state);
        toolbar && toolbar->GetButtonValue("ID_CMDIALOG"))
        toolbar->SetButtonValue("ID_CMDIALOG", 0);
}

void CMDialogFrm::TabChanged()
{
    int tab = static_cast<int>(TabShown());
    // The stand-in's tab strip does not hide its pages: only the panel of the tab shown shows.
    for (forms::Control* panel : ArrayElements("picPanel")) {
        // Only the panel whose index equals the tab is enabled and visible.
        panel->SetEnabled(panel->Index() == tab);
        panel->SetVisible(panel->Index() == tab);
    }
    // For example, tab 3 gives help number 40.
    m_helpNumber = TabHelp[static_cast<size_t>(tab)];
    SetHelpContextID(m_helpNumber);
}

void CMDialogFrm::UpdatePasteButton()
{
    forms::Control* paste = FindControl("cmdCopyVB");
    if (!paste)
        return;
    IdeWindows& ide = m_state.Ide();
    // The button is on only when there is a code window, ideMode is 1 and the first code window is
    // not minimised. The && stops before indexing when there are no code windows.
    bool on = ide.FindCodeWindows() > 0 && m_state.ideMode == 1 && !Desk().IsIconic(ide.CodeWindows()[1]);
    // It is set only when the value changes, because Paint and Activate both call this.
    if (paste->Enabled() != on)
        paste->SetEnabled(on);
}

// ---- Dependent controls ----

void CMDialogFrm::HelpCommandClick(int tab)
{
    auto* combo = ControlArray<forms::ComboBox>("HelpCommand", tab);
    if (!combo)
        return;
    // The selected item's data holds the help command's code.
    auto code = static_cast<int16_t>(combo->ItemData(combo->ListIndex()));
    auto enable = [this, tab](std::string_view name, bool on) {
        if (forms::Control* box = FindControl(name, tab)) {
            box->SetEnabled(on);
            // The context and key boxes of this tab only are enabled, and coloured, according to
            // what the chosen command uses.
            box->SetBackColor(on ? 0x80000005 : 0x8000000F);
        }
    };
    enable("HelpContext", HelpCommandUsesContext(code));
    enable("HelpKey", HelpCommandUsesKey(code));
}

void CMDialogFrm::BrowseHelpFile(int tab)
{
    auto* dialog = Control<forms::CommonDialog>("ViewDialog");
    forms::Control* box = FindControl("HelpFile", tab);
    if (!dialog || !box)
        return;
    BrowseForHelpFile(m_state, *dialog, *box, "Select a Help File");
}

void CMDialogFrm::SelectColor()
{
    auto* dialog = Control<forms::CommonDialog>("ViewDialog");
    forms::Control* colors = FindControl("cboColor");
    if (!dialog || !colors)
        return;
    dialog->HelpFile.clear();
    dialog->HelpCommand = 1;
    dialog->HelpContext = 0;
    dialog->Flags = 0;
    // The colour comes from the combo's numeric value, clamped to 0 through 16777215.
    dialog->Color = static_cast<uint32_t>(std::clamp(ValOf(colors->Text()), 0.0, 16777215.0));
    // CancelError makes Cancel return an error, and it is reset after the dialog closes.
    dialog->CancelError = true;
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    vb::Expected<void> shown = dialog->ShowColor();
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    dialog->CancelError = false;
    // A cancelled choice keeps the text, a colour name included.
    if (shown)
        colors->SetText(std::to_string(dialog->Color));
}

void CMDialogFrm::SetFont()
{
    auto* dialog = Control<forms::CommonDialog>("ViewDialog");
    if (!dialog)
        return;
    dialog->CancelError = true;
    dialog->Flags = SetFontFlags;
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    vb::Expected<void> shown = dialog->ShowFont();
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    dialog->CancelError = false;
    if (!shown)
        return;
    auto set = [this](std::string_view name, std::string text) {
        if (forms::Control* control = FindControl(name))
            control->SetText(std::move(text));
    };
    set("FontName1", dialog->FontName);
    set("FontColor", std::to_string(dialog->Color));
    set("FontSize1", vb::LTrim(StrText(dialog->FontSize)));
    const std::pair<std::string_view, bool> styles[]
        = {{"Bold", dialog->FontBold}, {"Italic", dialog->FontItalic}, {"Strikethru", dialog->FontStrikethru},
            {"Underline", dialog->FontUnderline}};
    for (const auto& [name, on] : styles)
        if (auto* check = Control<forms::CheckBox>(name))
            check->SetValue(on ? 1 : 0);
}

// ---- The filter lists ----

void CMDialogFrm::FilterCheckClick(int tab, int index)
{
    // This guard stops the clicks that FiltersChanged raises while it sets check values.
    if (m_syncingFilters)
        return;
    CheckList& list = FilterList(tab);
    auto* check = ControlArray<forms::CheckBox>(list.array, index);
    forms::TextBox* filters = Box("Filters", tab);
    if (!check || !filters)
        return;
    std::string caption = check->Caption();
    // Checking adds the caption as a whole filter, and unchecking removes it.
    std::string text = check->Value() == 1 ? AddWholeFilter(filters->Text(), caption)
                                           : RemoveWholeFilter(filters->Text(), caption);
    // When the text is unchanged no Change event follows, so the check boxes are synced directly.
    if (text != filters->Text())
        filters->SetText(text);
    else
        FiltersChanged(tab);
}

void CMDialogFrm::FiltersChanged(int tab)
{
    if (m_syncingFilters)
        return;
    forms::TextBox* filters = Box("Filters", tab);
    auto* box = Control<forms::ListBox>(FilterList(tab).list);
    if (!filters || !box)
        return;
    m_syncingFilters = true;
    std::string text = filters->Text();
    // Each check from 1 to ListCount is set to whether the text holds its caption as a whole
    // filter. Only the values that differ are written.
    for (int k = 1; k <= box->ListCount(); ++k)
        if (auto* check = ControlArray<forms::CheckBox>(FilterList(tab).array, k)) {
            int value = HasWholeFilter(text, check->Caption()) ? 1 : 0;
            if (check->Value() != value)
                check->SetValue(value);
        }
    // The guard is cleared after all values are set, so their Click handlers all returned early.
    m_syncingFilters = false;
}

void CMDialogFrm::FiltersEnter(int tab)
{
    forms::TextBox* filters = Box("Filters", tab);
    auto* box = Control<forms::ListBox>(FilterList(tab).list);
    if (!filters || !box)
        return;
    std::string text = filters->Text();
    if (text.empty())
        return;
    size_t firstBar = text.find('|');
    // The text must end with a bar, and its first bar must not be the last character.
    // "Text|*.txt|" passes. "Text|" fails because its first bar is last, and "Text|*.txt" fails
    // because no bar ends it.
    if (text.back() != '|' || firstBar == text.size() - 1) {
        Message(
            "Filter syntax is incorrect! Use: \r\n\r\nFilter Name|*.ext[,*.ext]|", StyleExclamation, Title);
        filters->SetFocus();
        return;
    }
    CheckList& list = FilterList(tab);
    // The whole text becomes a new unchecked entry. The box is then cleared and the new check box
    // gets the focus.
    forms::Control* added = list.controls.AddItem(*box, {*this, list.array}, text, 0);
    filters->SetText("");
    if (added)
        added->SetFocus();
}

// ---- Settings, Copy, Paste and Test ----

DialogSettings CMDialogFrm::Settings(DialogTab tab) const
{
    int i = static_cast<int>(tab);
    // Fields not read below keep DefaultSettings' values.
    DialogSettings s = DefaultSettings(tab);
    s.name = BoxText("CMDialogName", i);
    s.constants = Checked("Check3", i);
    s.showHelp = Checked("FlagShowHelp", i);
    s.helpFile = BoxText("HelpFile", i);
    if (auto* combo = ControlArray<forms::ComboBox>("HelpCommand", i); combo && combo->ListIndex() >= 0)
        s.helpCode = static_cast<int16_t>(combo->ItemData(combo->ListIndex()));
    s.helpContext = BoxText("HelpContext", i);
    s.helpKey = BoxText("HelpKey", i);
    auto flags = [&](std::string_view array) {
        // flags[k-1] comes from element k of the named check array.
        for (size_t k = 1; k <= s.flags.size(); ++k)
            s.flags[k - 1] = Checked(array, static_cast<int>(k));
    };
    switch (tab) {
    case DialogTab::Open:
    case DialogTab::Save:
        s.title = BoxText("DialogTitle", i);
        s.fileName = BoxText("FileName", i);
        s.initDir = BoxText("InitDir", i);
        s.maxFileSize = BoxText("MaxFileSize", i);
        s.defaultExt = BoxText("DefaultExt", i);
        s.filters = BoxText("Filters", i);
        s.filterIndex = BoxText("FilterIndex", i);
        flags(tab == DialogTab::Open ? "chkOpenDlg" : "chkSaveDlg");
        break;
    case DialogTab::Color:
        s.cancelError = Checked("CancelError", 2);
        s.fullOpen = Checked("FlagFullOpen");
        s.preventFullOpen = Checked("FlagPreventFullOpen");
        s.rgbInit = Checked("FlagRGBInit");
        s.color = BoxText("cboColor");
        break;
    case DialogTab::Font:
        s.fontName = BoxText("FontName1");
        s.fontColor = BoxText("FontColor");
        s.fontSize = BoxText("FontSize1");
        s.bold = Checked("Bold");
        s.italic = Checked("Italic");
        s.underline = Checked("Underline");
        s.strikethru = Checked("Strikethru");
        s.limitSize = Checked("FlagLimitSize");
        s.sizeMin = BoxText("SizeMin");
        s.sizeMax = BoxText("SizeMax");
        // This gives 0 for the first option, 1 for the second and 2 when neither is set.
        s.showFonts = Checked("optShowFont", 0) ? 0 : Checked("optShowFont", 1) ? 1 : 2;
        flags("chkFontopt");
        break;
    case DialogTab::Print:
        s.fromPage = BoxText("FromPage");
        s.toPage = BoxText("ToPage");
        s.minPage = BoxText("MinPage");
        s.maxPage = BoxText("MaxPage");
        s.copies = BoxText("Copies");
        flags("chkPrintOpt");
        break;
    }
    return s;
}

// Returns -1 when the settings are valid and 0 when they are not, so callers test it with !.
int16_t CMDialogFrm::ValidDialogSettings()
{
    DialogSettings s = Settings(TabShown());
    std::string size = s.fontSize;
    std::optional<SettingsFault> fault = CheckDialogSettings(s);
    // CheckDialogSettings may rewrite the font size, and the box then shows the new text.
    if (s.fontSize != size)
        if (forms::Control* box = FindControl("FontSize1"))
            box->SetText(s.fontSize);
    if (!fault)
        return -1;
    Message(fault->message, StyleExclamation, Title);
    // The control named by the fault gets the focus when it is found.
    if (forms::Control* control = FindControlByFullName(fault->focus))
        control->SetFocus();
    return 0;
}

void CMDialogFrm::CopyClick()
{
    if (!ValidDialogSettings())
        return;
    Desk().SetClipboardText(BuildDialogCode(Settings(TabShown())));
}

void CMDialogFrm::PasteClick()
{
    if (!ValidDialogSettings())
        return;
    // The code is copied before the paste pop-up is offered, so the clipboard holds it even
    // without code windows.
    Desk().SetClipboardText(BuildDialogCode(Settings(TabShown())));
    int16_t count = m_state.Ide().FindCodeWindows();
    if (count > 0 && m_state.ideMode == 1)
        utilities::ShowPasteToPopup(m_state, count, utilities::PasteTarget::CodeWindows);
}

void CMDialogFrm::ApplyTestHelp(int tab)
{
    auto* dialog = Control<forms::CommonDialog>("ViewDialog");
    if (!dialog)
        return;
    DialogSettings s = Settings(static_cast<DialogTab>(tab));
    dialog->HelpFile = s.helpFile;
    dialog->HelpContext = ToLong(ValOf(s.helpContext));
    dialog->HelpCommand = HelpCommandValue(s.helpCode);
    // HelpKey is set only when the chosen command uses a key. Otherwise it keeps its previous
    // value.
    if (HelpCommandUsesKey(s.helpCode))
        dialog->HelpKey = s.helpKey;
}

void CMDialogFrm::TestClick()
{
    if (!ValidDialogSettings())
        return;
    auto* dialog = Control<forms::CommonDialog>("ViewDialog");
    if (!dialog)
        return;
    DialogTab tab = TabShown();
    DialogSettings s = Settings(tab);
    ApplyTestHelp(static_cast<int>(tab));
    // With CancelError off, a Cancel shows no error.
    dialog->CancelError = false;
    dialog->Flags = static_cast<uint32_t>(DialogFlagsValue(s, true));
    vb::Expected<void> shown;
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    switch (tab) {
    case DialogTab::Open:
    case DialogTab::Save:
        dialog->DialogTitle = s.title;
        dialog->FileName = s.fileName;
        dialog->InitDir = s.initDir;
        dialog->Filter = s.filters;
        dialog->FilterIndex = ToLong(ValOf(s.filterIndex));
        dialog->DefaultExt = s.defaultExt;
        dialog->MaxFileSize = ToLong(ValOf(s.maxFileSize));
        // The tab chooses the action: Open or Save by the tab, and the three other tabs each by a
        // fixed action.
        shown = dialog->SetAction(tab == DialogTab::Open ? 1 : 2);
        break;
    case DialogTab::Color:
        // Without rgbInit the dialog keeps the colour it had before. An unknown colour name gives
        // 0.
        if (s.rgbInit)
            dialog->Color = static_cast<uint32_t>(ColorValue(s.color).value_or(0));
        shown = dialog->SetAction(3);
        break;
    case DialogTab::Font:
        if (s.limitSize) {
            dialog->Min = ToLong(ValOf(s.sizeMin));
            dialog->Max = ToLong(ValOf(s.sizeMax));
        }
        dialog->FontName = s.fontName;
        // A value of 0 or below leaves the dialog's earlier value in place. Min and Max for pages
        // also accept 0.
        if (double color = ValOf(s.fontColor); color > 0)
            dialog->Color = static_cast<uint32_t>(color);
        if (double size = ValOf(s.fontSize); size > 0)
            dialog->FontSize = size;
        dialog->FontBold = s.bold;
        dialog->FontItalic = s.italic;
        dialog->FontUnderline = s.underline;
        dialog->FontStrikethru = s.strikethru;
        shown = dialog->SetAction(4);
        break;
    case DialogTab::Print:
        dialog->PrinterDefault = s.Flag(16);
        if (double from = ValOf(s.fromPage); from > 0)
            dialog->FromPage = ToLong(from);
        if (double to = ValOf(s.toPage); to > 0)
            dialog->ToPage = ToLong(to);
        if (double least = ValOf(s.minPage); least >= 0)
            dialog->Min = ToLong(least);
        if (double most = ValOf(s.maxPage); most >= 0)
            dialog->Max = ToLong(most);
        if (double copies = ValOf(s.copies); copies > 0)
            dialog->Copies = ToLong(copies);
        shown = dialog->SetAction(5);
        break;
    }
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    // A failure shows its number and description. On success, only Open, Save and Color show their
    // result.
    if (!shown) {
        Message("The following error has occurred:\n\nError Number:" + StrText(shown.error().number)
                + "\nError Description: " + shown.error().description + "\n\nClick OK to continue...",
            StyleCritical, "Error");
        return;
    }
    if (tab == DialogTab::Open || tab == DialogTab::Save)
        Message("Filename returned: " + dialog->FileName, StyleInformation,
            tab == DialogTab::Open ? "File Open Dialog" : "File Save Dialog");
    else if (tab == DialogTab::Color)
        Message("Color returned: " + std::to_string(dialog->Color), StyleInformation, "Select Color Dialog");
}

void BrowseForHelpFile(ServerState& state, forms::CommonDialog& dialog, forms::Control& box, std::string_view title)
{
    dialog.DialogTitle = std::string(title);
    dialog.FileName.clear();
    dialog.InitDir.clear();
    dialog.Filter = "Help Files (*.HLP)|*.HLP";
    dialog.FilterIndex = 1;
    dialog.DefaultExt = "HLP";
    dialog.Flags = BrowseFlags;
    // Cancel is told apart by its error, so that a cancelled browse keeps the box's text.
    dialog.CancelError = true;
    RunStep(state.Tools().toolbar.enterModalBracket);
    vb::Expected<void> shown = dialog.ShowOpen();
    RunStep(state.Tools().toolbar.leaveModalBracket);
    dialog.CancelError = false;
    if (shown)
        box.SetText(dialog.FileName);
}

// ---- The designer for the server ----

CMDialogFrm& TheCommonDialogDesigner(ServerState& state)
{
    // The designer is made on the first call and kept in the tool table, so later calls return the
    // same form.
    return state.Tools().Keep<CMDialogFrm>("CMDialogFrm", state);
}

void ShowCommonDialogDesigner(ServerState& state)
{
    CMDialogFrm& form = TheCommonDialogDesigner(state);
    // A designer that is already showing only takes the focus.
    if (form.IsLoaded() && form.Visible()) {
        form.SetFocus();
        return;
    }
    form.Show();
}

} // namespace server::generators
