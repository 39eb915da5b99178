// The Common Dialog Designer: five tabs that set up an Open, Save, Color, Font or Print dialog,
// a Test that shows the dialog as set, and Copy and Paste of the code that sets it up.
#pragma once

#include "platform/forms/Form.h"
#include "server/generators/DialogCode.h"
#include "server/generators/ListControls.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace forms {
class CommonDialog;
class Control;
class ListBox;
class TabStrip;
class TextBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::generators {

class CMDialogFrm : public forms::Form {
public:
    explicit CMDialogFrm(ServerState& state);

    // Checks the settings of the tab shown; -1 when they are valid. The first rule that fails
    // shows its message and gives the focus to the control it names.
    int16_t ValidDialogSettings();
    // The settings of a tab as its controls hold them.
    DialogSettings Settings(DialogTab tab) const;
    DialogTab TabShown() const;
    int32_t HelpNumber() const { return m_helpNumber; }
    forms::TabStrip* TabMain() const;

    // The check-list of a list box ("lstOpenDlg", "lstFilters", ...).
    struct CheckList {
        std::string list;
        std::string array;
        ListControls controls;
    };
    CheckList* FindCheckList(std::string_view list);

    // Whether a typed character may stand in a file name.
    static bool IsFileNameKey(int keyAscii);

private:
    void Bind();
    void LoadWindow();
    void UnloadWindow();
    void TabChanged();
    void FillCheckLists();
    void BindCheckList(CheckList& checkList);
    void UpdatePasteButton();

    void HelpCommandClick(int tab);
    void BrowseHelpFile(int tab);
    void SelectColor();
    void SetFont();
    void FilterCheckClick(int tab, int index);
    void FiltersChanged(int tab);
    void FiltersEnter(int tab);

    void CopyClick();
    void PasteClick();
    void TestClick();
    void ApplyTestHelp(int tab);
    int Message(std::string_view text, int style, std::string_view caption);

    forms::TextBox* Box(std::string_view name, int index = -1) const;
    std::string BoxText(std::string_view name, int index = -1) const;
    bool Checked(std::string_view name, int index = -1) const;
    CheckList& FilterList(int tab);

    ServerState& m_state;
    int32_t m_helpNumber = 20;
    std::array<CheckList, 6> m_lists;
    bool m_syncingFilters = false;
};

// The designer of the server process, made on first use.
CMDialogFrm& TheCommonDialogDesigner(ServerState& state);
// Opens the designer, or brings it forward when it shows.
void ShowCommonDialogDesigner(ServerState& state);

// Both designers' Browse for a help file: an Open dialog titled TITLE inside the modal bracket;
// the file chosen goes into BOX, and a cancelled dialog leaves BOX's text as it was.
void BrowseForHelpFile(ServerState& state, forms::CommonDialog& dialog, forms::Control& box, std::string_view title);

} // namespace server::generators
