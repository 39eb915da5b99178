// Run Programs: a launcher of programs, help files and documents kept in TWKPROG.TDF, one tab
// each, and the dialog that adds or edits one entry.
#pragma once

#include "platform/forms/Form.h"
#include "server/core/SpyControls.h"
#include "server/utilities/RunPrograms.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class CommandButton;
class Label;
class ListBox;
class TabStrip;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::utilities {

class AddProgFrm;

class ProgMan : public forms::Form {
public:
    explicit ProgMan(ServerState& state);
    ~ProgMan() override;

    ServerState& State() const { return m_state; }

    forms::TabStrip* TabMain() const;
    forms::ListBox* List(RunKind kind) const;
    forms::CommandButton* LaunchButton(RunKind kind) const;
    forms::Label* Location() const;
    // The kind of the tab that shows.
    RunKind CurrentKind() const;

    // The file's path in the program directory.
    std::string FilePath() const;
    // Reads the file into the lists and their list boxes; a missing file gives three empty lists.
    void LoadRunProgs();
    // Replaces the file with `lists` at once. On failure a stop box names the file, the old file
    // stays and false is returned.
    bool SaveRunProgs(const RunLists& lists);
    bool SaveRunProgs() { return SaveRunProgs(m_lists); }
    // The launch error box for a shell-open result.
    void RunError(int32_t rlRet);
    const RunLists& Lists() const { return m_lists; }

    // The entry (its position in its kind's list) of the item selected on the tab; nullopt when
    // nothing is selected.
    std::optional<size_t> SelectedEntry(RunKind kind) const;
    // The tab's launch, Edit and Remove buttons follow whether its list has entries; the launch
    // button is the default when it has, Add when not; the first item is selected when none is.
    void EnableTabButtons();
    // "Location: " and the selected entry's path.
    void ShowLocation();
    // Selects the first item of the tab, then the first whose text is `description` exactly.
    void SelectDescription(const std::string& description);
    // Launches the entry selected on the tab.
    void Launch(RunKind kind);
    // Add (edit false) or Edit: the add dialog, modal inside the modal bracket.
    void OpenAddProg(bool edit);
    // What dropping these files on the window does.
    void DropFiles(const std::vector<std::string>& files);

    AddProgFrm& AddDialog() { return *m_addProg; }

private:
    void Bind();
    void LoadWindow();
    void TabChanged();
    void Remove();
    void CloseWindow();
    void ShowAddDialog(bool edit, const std::string& path, const std::string& description);

    ServerState& m_state;
    RunLists m_lists;
    std::unique_ptr<AddProgFrm> m_addProg;
    SubClass m_dropTarget;
    std::vector<std::string> m_dropped;
};

// The process's Run Programs window, made on first use.
ProgMan& TheProgMan(ServerState& state);
// Opens Run Programs modeless, or brings it forward when it shows.
void ShowRunPrograms(ServerState& state);
// The Run Programs button (and its menu entry, which the toolbar turns into the button).
void InstallRunPrograms(ServerState& state);

} // namespace server::utilities
