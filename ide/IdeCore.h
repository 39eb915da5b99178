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
    Expected<void> Open(const std::string& path);
    bool Exit();
    void Command(int id);
    // The IDE's Paste on a form designer with a picture on the clipboard.
    void PastePicture(Component& component);

    void SetMode(Mode newMode);
    void SetLockControls(bool on);
    void SetShowGrid(bool on);
    // A double-click on a tool of the toolbox (by its place, 0 being the pointer): a control of
    // that kind in the middle of the active form; nothing for a tool without one.
    void PlaceToolboxControl(int tool);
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
    bool showGrid = true;
    bool toolbarVisible = true;
    uint64_t generation = 1;
    std::vector<LoadedAddIn> addIns;
    std::vector<std::string> actionLog;
    // Breakpoint lines by component name.
    std::map<std::string, std::set<int>> breakpoints;
    win::HMENU keyboardMenu = 0; // the menu opened with Alt+letter, waiting for its entry's letter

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
