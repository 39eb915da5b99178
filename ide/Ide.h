// The IDE itself: one per desktop, running in a process of its own with its own UI thread. It
// owns the open project, every IDE window (main window, tool windows, form designers, code
// windows), the IDE commands, the automation object model handed to add-ins, and the add-ins.
#pragma once

#include "ide/Project.h"
#include "ide/ProjectHost.h"
#include "ide/ProjectTypes.h"
#include "platform/vb/Dispatch.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {
class Desktop;
}
namespace fs {
class FileSystem;
}
namespace reg {
class Registry;
class Profile;
}
namespace com {
class Runtime;
}

namespace ide {

class IdeCore;
class IdeWindows;

// The mode the IDE is in, numbered as the IDE reports it.
enum class Mode { Design = 1, Run = 2, Break = 3 };

// The IDE's windows that tests and the host reach by kind.
enum class WindowKind {
    Main,          // "wndclass_desked_gsk"
    Toolbar,       // the IDE's own toolbar, the main window's third child
    Properties,    // "wndclass_pbrs"
    Project,       // "PROJECT"; its first child is the list of components
    ProjectList,   // that list
    ColorPalette,  // "CPal"
    Toolbox,       // "ToolsPalette"
    Debug,         // "OEBDebug"
    ObjectBrowser, // titled "Object Browser"
    Splash,        // "VBSplash", while it shows
    Options,       // the Options dialog, while it shows
    MenuEditor,    // the Menu Editor, while it shows
};

// IDE command identifiers, as WM_COMMAND to the main window carries them.
namespace cmd {
inline constexpr int OpenProject = 1001;
inline constexpr int SaveProject = 1002;
inline constexpr int SaveProjectAs = 1003;
inline constexpr int NewForm = 1004;
inline constexpr int NewModule = 1006;
inline constexpr int SaveFile = 1009;
inline constexpr int SaveFileAs = 1010;
inline constexpr int Print = 1013;
inline constexpr int MakeExe = 1015;
inline constexpr int Exit = 1016;
inline constexpr int Cut = 1102;
inline constexpr int Copy = 1103;
inline constexpr int Paste = 1104;
inline constexpr int LockControls = 1114;
inline constexpr int ViewCode = 1201;
inline constexpr int ViewObject = 1202;
inline constexpr int ProjectWindow = 1203;
inline constexpr int PropertiesWindow = 1204;
inline constexpr int ObjectBrowser = 1205;
inline constexpr int Toolbar = 1206;
inline constexpr int DebugWindow = 1207;
inline constexpr int ColorPalette = 1208;
inline constexpr int Toolbox = 1209;
inline constexpr int Start = 1300;
inline constexpr int End = 1301;
inline constexpr int InstantWatch = 1401;
inline constexpr int Calls = 1403;
inline constexpr int StepInto = 1406;
inline constexpr int StepOver = 1407;
inline constexpr int ToggleBreakpoint = 1408;
inline constexpr int MenuEditor = 1503;
inline constexpr int Options = 1505;
inline constexpr int About = 1601;
} // namespace cmd

// How the IDE shows a message box and the common file dialog. The host wires these to the
// system's shell; left empty, the IDE takes the scripted user's queued answers from the desktop
// (the box's default button, or a cancelled dialog, when none is queued).
struct IdeDialogs {
    // Returns the number of the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
    std::function<int(win::HWND owner, const std::string& text, const std::string& caption, int style)> messageBox;
    // Returns the chosen path, or nullopt when the user cancelled.
    std::function<std::optional<std::string>(win::HWND owner, const std::string& title, const std::string& filter)> openFile;
    std::function<std::optional<std::string>(win::HWND owner, const std::string& title, const std::string& filter)> saveFile;
};

// What the IDE runs on. Everything is owned by the caller and outlives the IDE.
struct IdeEnvironment {
    win::Desktop& desktop;
    fs::FileSystem& files;
    reg::Registry& registry;
    reg::Profile& profile;
    com::Runtime& automation;
    IdeDialogs dialogs {};
};

struct StartOptions {
    bool showSplash = false;       // the start-up splash "VBSplash"
    uint32_t splashMs = 1200;      // how long it shows, in clock time
    bool loadAddIns = true;        // read the add-in list from VB.INI and connect each add-in
    std::string projectPath;       // a drive path; empty opens a new project
};

// One add-in the IDE loaded: its ProgID, the object, and whether ConnectAddIn succeeded.
struct LoadedAddIn {
    std::string progId;
    std::shared_ptr<vb::Object> object;
    bool connected = false;
    std::string error; // why it failed to load or connect
};

class Ide {
public:
    // Creates the IDE's process and UI thread; no window exists until Start.
    explicit Ide(IdeEnvironment environment);
    ~Ide();
    Ide(const Ide&) = delete;
    Ide& operator=(const Ide&) = delete;

    // Every public call below switches to the IDE's UI thread for its duration, so the host may
    // call from any thread of the desktop.

    // Creates the windows, shows the splash when asked, opens the project (or a new one) and
    // loads the add-ins. A project that fails to load leaves a new project open and is reported.
    Expected<void> Start(const StartOptions& options = {});
    // Opens a project by its drive path, as File > Open does once the file is chosen.
    Expected<void> OpenProject(const std::string& path);
    // The Exit command: asks "Save changes to ...?" when something is unsaved (Yes saves, No
    // discards, Cancel keeps the IDE open), disconnects the add-ins and closes every window.
    // Returns true when the IDE closed.
    bool Exit();
    bool IsRunning() const;

    win::ProcessId Process() const;
    win::ThreadId Thread() const;

    // Windows. 0 for a window that does not exist (now).
    win::HWND MainWindow() const;
    win::HWND Window(WindowKind kind) const;
    // The designer of a form or the code window of a component, 0 when not open.
    win::HWND DesignerOf(std::string_view formName) const;
    win::HWND CodeWindowOf(std::string_view componentName) const;
    // Opens (or brings to the front and activates) a form's designer or a component's code
    // window, as the project window's Shift+F7 and F7 do.
    Expected<win::HWND> ShowDesigner(std::string_view formName);
    Expected<win::HWND> ShowCodeWindow(std::string_view componentName);
    // Runs an IDE command as WM_COMMAND sent to the main window does.
    void Command(int id);

    Mode GetMode() const;
    bool LockControls() const;
    bool ShowGrid() const;
    bool ToolbarVisible() const;

    // The model.
    Project* ActiveProject() const;
    ProjectHost& Projects();
    // The application object an add-in is given (VBInst).
    std::shared_ptr<vb::Object> Application();

    const std::vector<LoadedAddIn>& AddIns() const;
    // Minor commands (print, make, instant watch, breakpoints...) leave a line here, e.g.
    // "Print frmMain", "Toggle Breakpoint modAddress 12".
    const std::vector<std::string>& ActionLog() const;

    // The IDE's inner state, for its own windows.
    IdeCore& Core() { return *m_core; }

private:
    std::unique_ptr<IdeCore> m_core;
};

} // namespace ide
