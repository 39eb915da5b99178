// The Code Manager window: its three Win API tabs over the two API declaration databases, the
// Code Editor box they append to, and the window's opening and closing.
#pragma once

#include "platform/forms/Form.h"
#include "server/codeman/CodeLibrary.h"
#include "server/codeman/UserApi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class ComboBox;
class CommandButton;
class ListBox;
class Panel3D;
class TabStrip;
class TextBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::codeman {

class AddForm;
class APIDefineForm;
class FindFrm;

// The tabs of tabMain.
enum class ApiTab : int { Calls = 0, Constants = 1, Types = 2 };

class CodeForm : public forms::Form {
public:
    explicit CodeForm(ServerState& state);
    ~CodeForm() override;

    // Loads the database of platform rnWinVer (16 or 32) into the three tabs at once.
    void SetWinVer(int16_t rnWinVer);
    // The four line searches over the open file rnFileNum, from its current position on; each
    // stores the line it found as the last found line.
    int32_t FindLine(int16_t rnFileNum, std::string_view rsFindStr);
    int32_t FindCall(int16_t rnFileNum, std::string_view rnFiindStr);
    int32_t FindType(int16_t rnFileNum, std::string_view rsFindStr);
    int32_t FindConst(int16_t rnFileNum, std::string_view rsFindStr);
    // Opens the 16-bit API help on the selected call (0), constant (1) or type (2).
    void DoAPIHelp(int16_t rnHelpType);

    // The program directory with a final "\", the loaded database, and the Find protocol.
    std::string psPathName;
    std::string psCurWinAPIFile;
    std::string psFindStr;
    int16_t pnCancelFind = 0;

    // ---- The user code library (the User Code tab) ----
    std::string psCurUserCodeFile;
    // Sets the library path and fills the title list; selects the first entry.
    void LoadUserCode();
    // Refills the title list after a change; selects nothing.
    void GetFiles();
    // Removes the selected routine; asks first when rnPromptFlag is not 0.
    void DeleteRoutine(int16_t rnPromptFlag);
    // Rotates TWKCODE.TMP, TWKCODE.TDF and TWKCODE.BAK; false (told to the user) on a failure.
    bool CleanUpFiles();
    // Rewrites the library with the shown record replaced by the shown title, description and code.
    void LibSave();
    // Offers LibSave when the entry-modified flag is set.
    void Check_Changes();
    // Shows the selected entry (Titles Click) and appends its code (Select).
    void ShowUserCodeEntry();
    void SelectUserCode();
    void NewUserCode();
    void EditUserCode();
    // After AddForm saved: the list refilled and the routine saved last selected.
    void UserCodeSaved();
    CodeLibrary& Library() { return m_library; }
    int16_t RecordCount() const { return m_library.RecordCount(); }
    int16_t SelectedEntry() const { return m_selectedEntry; }
    bool entryModified = false;
    // True while AddForm edits the selected routine, false when it adds one.
    bool editMode = false;
    // The Add/Edit dialog and the API Manager, made on first use.
    AddForm& UserCodeDialog();

    // ---- User API files (the User APIs tab) ----
    std::string psCurUserAPIFile;
    int16_t pnCurUserAPIIndex = 0;
    // The registered files; entries 0 to count - 1.
    std::vector<UserApi> userApis;
    void LoadUserAPIList();
    // False (told to the user) when TWKUAPI.TDF could not be written.
    bool SaveUserAPIList();
    // Loads the file of entry rnIndex into the three lists: 0 when it was refused, else -1.
    int16_t LoadUserAPI(int16_t rnIndex);
    void UpdateUserAPIButtons(forms::ListBox* lstUserAPI);
    void UserApiComboClick();
    void UserApiTabClick();
    void SelectUserApi();
    void FindUserApi(int index);
    void UserApiHelp();
    void ShowApiManager();
    APIDefineForm& ApiManager();
    forms::ComboBox* UserApiCombo() const;
    forms::ListBox* UserApiListBox(int tab) const;
    forms::ListBox* Titles() const;

    // ---- The Code Editor box ----
    // Paste is enabled on a repaint and a change of the text under the four conditions.
    void UpdatePasteButton();
    void StorageChanged();
    void ClearStorage();
    void CopyStorage();
    void PasteStorage();
    // Pastes the Code Editor's text into the module of a code window: its declarations at the
    // end of the declarations section (Private in a form or a class), its procedures at the end.
    void PasteIntoModule(win::HWND window);
    bool IsObjectModuleWindow(win::HWND window);

    // ---- State the tests and the scenario look at ----
    int16_t CurrentWinVer() const { return m_winVer; }
    // Group tables: entry k (0-based here) is the 1-based byte position of the first line after
    // the header of group k + 1.
    const std::vector<int32_t>& CallGroupTable() const { return m_callGroups; }
    const std::vector<int32_t>& ConstantGroupTable() const { return m_constantGroups; }
    int32_t TypesStart() const { return m_typesStart; }
    const std::string& LastFoundLine() const { return m_lastFound; }
    int32_t HelpNumber() const { return m_helpNumber; }
    struct FindState {
        int32_t resume = 0;     // where Find Next goes on
        int16_t matches = 0;    // matches since the last Find
        int32_t selectFrom = -1; // types only: the list entry the select-string search starts after
        std::string exact;       // the line of the item named exactly as asked, shown first
        int32_t exactResume = 0; // where Find Next stood after showing it
        int32_t searchStart = 0; // where the search proper starts
    };
    const FindState& FindStateOf(ApiTab tab) const { return m_find[static_cast<size_t>(tab)]; }
    FindFrm* FindDialog() const { return m_findForm.get(); }

    // The Find and Find Next buttons of a tab (index 0 Find, 1 Find Next), as a click runs them.
    void FindOrFindNext(ApiTab tab, int index);
    // The Select of a tab: the double click on its list.
    void SelectCall();
    void SelectConstant();
    void SelectType();
    // The tab change (tabMain Click).
    void TabChanged();

    forms::TabStrip* TabMain() const;
    forms::TextBox* Storage() const;
    forms::ComboBox* CallGroups() const;
    forms::ComboBox* ConstantGroups() const;
    forms::ListBox* CallList() const;
    forms::ListBox* ConstantList() const;
    forms::ListBox* TypeList() const;

private:
    void Bind();
    void LoadWindow();
    void UnloadWindow();
    void ShowPendingFault();
    void ShowFault(const std::string& text);
    // A message box that the mouse can answer while the window loads: the busy state is released
    // around it.
    int Box(std::string_view text, int style, std::string_view caption, win::HWND owner = 0);
    void BindUserParts();
    void FillTitles();
    void EnableUserCodeButtons();
    bool AskRemoveMissing(int16_t index, const std::string& path);

    void CallGroupClick();
    void ConstantGroupClick();
    void FillList(forms::ListBox* list, const std::vector<int32_t>& table, int group, bool constants);
    void CallListClick();
    void TypeListClick();
    void OptWinVerClick(int index);
    void HelpButton(int16_t helpType);
    std::string LocateHelpFile();

    // Appends text and CR LF to the Code Editor box, then the focus steps.
    void Append(std::string_view text, forms::Control* list);
    void FocusSteps(forms::Control* list);
    forms::CommandButton* FindNextButton(ApiTab tab) const;
    int FindMessage(std::string_view text);

    ServerState& m_state;
    std::unique_ptr<FindFrm> m_findForm;
    int16_t m_winVer = 16;
    std::vector<int32_t> m_callGroups;
    std::vector<int32_t> m_constantGroups;
    int32_t m_typesStart = 0;
    std::string m_lastFound;
    std::array<FindState, 3> m_find {};
    std::array<bool, 7> m_tabLoaded {};
    int32_t m_helpNumber = 60;
    std::string m_pendingFault; // a database fault found while the window was busy loading
    CodeLibrary m_library;
    int16_t m_selectedEntry = -1;
    bool m_libraryNoticeShown = false;
    bool m_userApiNoticeShown = false;
    std::unique_ptr<AddForm> m_addForm;
    std::unique_ptr<APIDefineForm> m_apiManager;
    struct UserApiFind {
        int16_t matches = 0;
        int lastMatch = -1;
    } m_userApiFind;
};

// Places the dialog top centred over the window bottom, kept on the screen (twips).
void CenterDialog(forms::Form& roTopForm, const forms::Form& roBottomForm);

// The shown Code Manager, made on first use and kept for the server process.
CodeForm& TheCodeForm(ServerState& state);
// Opens the Code Manager: modeless for the toolbar and the menu, modal for the Connector.
void ShowCodeManager(ServerState& state, forms::Modal modal);
// Fills the Code Manager's entries of the tool table: the "ID_CODEMAN" button, the menu command
// 10026 and the modal showing for the Connector's ShowModalDialog(1).
void InstallCodeManager(ServerState& state);

} // namespace server::codeman
