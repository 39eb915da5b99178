// The IDE's inner state shared by its windows: the environment, the project, the mode, the
// options, the commands, the event sinks and the add-ins. Only the IDE's own files include this.
#pragma once

#include "ide/DriveProjectFiles.h"
#include "ide/Ide.h"
#include "ide/ObjectModel.h"
#include "ide/ProjectHost.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace win {
class Desktop;
}

namespace ide {

namespace cmd {
// Edit > Delete: the selected controls of the active designer.
inline constexpr int Delete = 1105;
} // namespace cmd

class IdeWindows;
class Component;

// The name the IDE presents itself under, in captions and message boxes.
inline constexpr std::string_view ProductName = "Workbench";

// The IDE's registry key and its options.
inline constexpr std::string_view OptionsKey = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";

class IdeCore final : public ModelHost {
public:
    IdeCore(Ide& ide, IdeEnvironment environment);
    ~IdeCore() override;

    win::Desktop& Desk() { return env.desktop; }
    Project* Proj() const { return projects.ActiveProject(); }

    Expected<void> Start(const StartOptions& options);
    // Opens a project in place of the open one, asking first about the open one's unsaved
    // changes unless that was asked already.
    enum class UnsavedChanges { Ask, AskedAlready };
    Expected<void> Open(const std::string& path, UnsavedChanges unsaved = UnsavedChanges::Ask);
    bool Exit();
    // Before the project goes (another opened, the IDE closed): with unsaved changes, asks "Save
    // changes to the following files?" listing them. Yes saves (false when that fails), No
    // discards, Cancel returns false so that the project stays.
    bool AskToSaveChanges();
    void Command(int id);
    // The IDE's Paste on a form designer with a picture on the clipboard.
    void PastePicture(Component& component);

    void SetMode(Mode newMode);
    void SetLockControls(bool on);
    void SetShowGrid(bool on);
    // A double-click on a tool of the toolbox (by its place, 0 being the pointer): a control of
    // that kind in the middle of the active form; nothing for a tool without one.
    void PlaceToolboxControl(int tool);
    // The designer's edits (DesignerEdits.cpp). The toolbox's tool chosen with a click draws the
    // next control; 0 is the pointer.
    void SelectToolboxTool(int place);
    // A control of the tool at `place`: in the rectangle drawn on the designer (client pixels),
    // at a click's point with the tool's size, or without either in the form's middle. It
    // becomes the one selected control.
    Expected<ControlModel*> AddToolboxControl(FormModel& form, int place, std::optional<win::Rect> drawn);
    void DeleteSelectedControls(FormModel& form);
    void CopySelectedControls(FormModel& form, bool cut);
    // Pastes the controls the designer copied; false when the clipboard holds none. A name the
    // form has already asks whether to make a control array (Yes), give the copy a new name
    // (No), or stop (Cancel).
    bool PasteControls(FormModel& form);
    // Opens the code window at the object's default event procedure, which is written when the
    // module has none.
    void OpenDefaultEvent(Component& component, DesignObject& object);
    // True for the full-module view option of the code windows.
    bool FullModuleView() const;

    int MessageBox(const std::string& text, int style);
    std::optional<std::string> AskOpenFile(const std::string& title, const std::string& filter);
    std::optional<std::string> AskSaveFile(const std::string& title, const std::string& filter);
    void Log(std::string line) { actionLog.push_back(std::move(line)); }

    // Keyboard access to the menu bar (Alt+letter, then the entry's letter); true when the
    // message was a menu key and is used up.
    bool MenuKey(const win::Message& msg);

    // ModelHost
    Project* CurrentProject() override { return Proj(); }
    uint64_t Generation() const override { return generation; }
    Expected<void> LoadProjectFile(const std::string& path) override { return Open(path); }
    int32_t ConnectSink(std::shared_ptr<vb::Object> sink) override;
    bool DisconnectSink(int32_t cookie) override;
    void ModelChanged() override;

    Ide& ide;
    IdeEnvironment env;
    win::ProcessId process = 0;
    win::ThreadId thread = 0;
    DriveProjectFiles files;
    ProjectHost projects;
    std::unique_ptr<IdeWindows> windows;
    std::shared_ptr<vb::Object> application;

    bool running = false;
    Mode mode = Mode::Design;
    bool lockControls = false;
    int toolboxTool = 0; // the toolbox's chosen tool; 0 is the pointer
    bool showGrid = true;
    bool toolbarVisible = true;
    uint64_t generation = 1;
    std::vector<LoadedAddIn> addIns;
    std::vector<std::string> actionLog;
    // Breakpoint lines by component name.
    std::map<std::string, std::set<int>> breakpoints;

    // Calls DisconnectAddIn on every connected add-in.
    void DisconnectAddIns();

private:
    class SinkAdapter;
    void LoadAddIns();
    void RecordRecentFile();
    void ProjectReplaced();
    bool SaveProject(bool askName);
    std::map<int32_t, std::unique_ptr<SinkAdapter>> m_sinks;
    std::vector<std::unique_ptr<SinkAdapter>> m_retired;
};

} // namespace ide
