// The IDE: start-up, projects, the commands, file events to add-in sinks, add-ins and exit.
#include "ide/IdeCore.h"

#include "ide/IdeWindows.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cctype>

namespace ide {

namespace {

// The profile file that both the recent project and the add-in list are read from and written to.
constexpr std::string_view IniFile = "VB.INI";
constexpr std::string_view ProjectFilter = "Project Files (*.vbp;*.mak)|*.vbp;*.mak";

// Gives each file type the integer that the add-in sinks receive as their first argument. A value
// the switch does not list maps to 0, the same as a form.
int16_t FileTypeNumber(FileType type)
{
    switch (type) {
    case FileType::Form: return 0;
    case FileType::Module: return 1;
    case FileType::Class: return 2;
    case FileType::Project: return 3;
    case FileType::UserControl: return 4;
    }
    return 0;
}

// Builds a String array with bounds 0 to n - 1 from the names, in their order. For an empty list
// the bounds passed are 0 and -1, since the size is cast to a signed count before subtracting.
vb::Variant StringArray(const std::vector<std::string>& names)
{
    vb::Array array(vb::VarType::String, 0, static_cast<int32_t>(names.size()) - 1);
    for (size_t i = 0; i < names.size(); ++i)
        array[static_cast<int32_t>(i)] = vb::Variant::String(names[i]);
    return vb::Variant::FromArray(std::move(array));
}

} // namespace

// Carries the project's file events to an add-in's sink as late-bound calls.
class IdeCore::SinkAdapter final : public FileEvents {
public:
    // Holds the sink object for as long as the adapter lives. Every handler below wraps its
    // arguments in Variants and makes a late-bound call by name, ignoring the call's result.
    explicit SinkAdapter(std::shared_ptr<vb::Object> sink)
        : m_sink(std::move(sink))
    {
    }

    void AfterAddFile(const std::string& fileName) override
    {
        vb::Variant name = vb::Variant::String(fileName);
        com::Call(m_sink, "AfterAddFile", com::Ref(name));
    }
    // The file type goes out as its integer from FileTypeNumber, followed by the new name and then
    // the old name.
    void AfterChangeFileName(FileType type, const std::string& newName, const std::string& oldName) override
    {
        vb::Variant t = vb::Variant::Integer(FileTypeNumber(type));
        vb::Variant n = vb::Variant::String(newName);
        vb::Variant o = vb::Variant::String(oldName);
        com::Call(m_sink, "AfterChangeFileName", com::Ref(t), com::Ref(n), com::Ref(o));
    }
    // The closed names go out as one String array, built by StringArray.
    void AfterCloseFile(const std::vector<std::string>& fileNames) override
    {
        vb::Variant names = StringArray(fileNames);
        com::Call(m_sink, "AfterCloseFile", com::Ref(names));
    }
    void AfterNewProject(const std::string& projectName) override
    {
        vb::Variant name = vb::Variant::String(projectName);
        com::Call(m_sink, "AfterNewProject", com::Ref(name));
    }
    void AfterOpenProject(const std::string& projectFileName) override
    {
        vb::Variant name = vb::Variant::String(projectFileName);
        com::Call(m_sink, "AfterOpenProject", com::Ref(name));
    }
    void AfterRemoveFile(const std::string& fileName) override
    {
        vb::Variant name = vb::Variant::String(fileName);
        com::Call(m_sink, "AfterRemoveFile", com::Ref(name));
    }
    void AfterWriteFile(const std::string& fileName, int16_t success) override
    {
        vb::Variant name = vb::Variant::String(fileName);
        vb::Variant ok = vb::Variant::Integer(success);
        com::Call(m_sink, "AfterWriteFile", com::Ref(name), com::Ref(ok));
    }
    void BeforeLoadFile(const std::vector<std::string>& fileNames) override
    {
        vb::Variant names = StringArray(fileNames);
        com::Call(m_sink, "BeforeLoadFile", com::Ref(names));
    }
    // The cancel flag is passed by reference so the sink can set it. When the returned Variant
    // converts to a boolean, any non-zero value cancels; when it does not convert, cancel keeps
    // the value it came in with.
    void RequestChangeFileName(FileType type, const std::string& newName, const std::string& oldName, bool& cancel) override
    {
        vb::Variant t = vb::Variant::Integer(FileTypeNumber(type));
        vb::Variant n = vb::Variant::String(newName);
        vb::Variant o = vb::Variant::String(oldName);
        vb::Variant c = vb::Variant::Bool(cancel);
        com::Call(m_sink, "RequestChangeFileName", com::Ref(t), com::Ref(n), com::Ref(o), com::Ref(c));
        if (auto value = c.ToBoolean())
            cancel = *value != 0;
    }

private:
    std::shared_ptr<vb::Object> m_sink;
};

// The steps run in this order: the desktop process first, then its thread, then the windows, which
// take this core, and last the application object handed to add-ins.
IdeCore::IdeCore(Ide& owner, IdeEnvironment environment)
    : ide(owner)
    , env(std::move(environment))
    , files(env.files)
    , projects(files)
{
    process = env.desktop.CreateProcess(std::string(ProductName), "C:\\WORKBNCH", {4, 0, 0});
    thread = env.desktop.GetProcessThread(process);
    windows = std::make_unique<IdeWindows>(*this);
    application = MakeApplicationObject(*this);
}

IdeCore::~IdeCore() = default;

// True only when the DWORD exists and equals exactly 1; a missing value or any other number means
// off.
bool IdeCore::FullModuleView() const
{
    auto value = env.registry.GetDword(reg::HKEY_CURRENT_USER, OptionsKey, "FullModuleView");
    return value && *value == 1;
}

// Calling Start while running does nothing and reports success. The windows are created before any
// project loads, so that ProjectReplaced has somewhere to open a designer.
Expected<void> IdeCore::Start(const StartOptions& options)
{
    if (running)
        return {};
    running = true;
    windows->CreateAll();
    if (options.showSplash)
        windows->ShowSplash(options.splashMs);
    Expected<void> opened;
    if (!options.projectPath.empty())
        opened = Open(options.projectPath);
    // When opening fails, a new project is put in its place, but the open's error is still
    // returned to the caller. With no path given, `opened` stays default-constructed, so the
    // result is success.
    if (options.projectPath.empty() || !opened) {
        projects.NewProject();
        ProjectReplaced();
    }
    if (options.loadAddIns)
        LoadAddIns();
    return opened;
}

// Runs after any project swap. It bumps the generation, returns to design mode, lets the windows
// drop what they showed, and clears the active form.
void IdeCore::ProjectReplaced()
{
    ++generation;
    mode = Mode::Design;
    windows->ProjectReplaced();
    if (Project* project = Proj()) {
        project->ClearActiveForm();
        // The first form's designer opens, as the IDE shows a project's start-up form.
        for (Component* component : project->Components()) {
            if (component->Form()) {
                windows->OpenDesigner(*component);
                break;
            }
        }
    }
}

// If the user cancels the save prompt, nothing is loaded and a Cancelled error comes back. A load
// error is passed on before ProjectReplaced, so the windows are not reset in that case.
Expected<void> IdeCore::Open(const std::string& path, UnsavedChanges unsaved)
{
    if (unsaved == UnsavedChanges::Ask && !AskToSaveChanges())
        return Fail(ErrorCode::Cancelled, "The project stays open: saving its changes was cancelled");
    auto loaded = projects.LoadProject(path);
    if (!loaded)
        return std::unexpected(loaded.error());
    ProjectReplaced();
    RecordRecentFile();
    // The forms are open; what their companion files could not give is told once, all together.
    std::vector<std::string> notices;
    for (const Component* component : (*loaded)->Components())
        notices.insert(notices.end(), component->CompanionNotices().begin(), component->CompanionNotices().end());
    if (!notices.empty()) {
        std::string text = "Some pictures and lists of the forms could not be read; they show empty and are kept as they are:";
        // At most eight notices are listed. For example, 11 notices give eight lines followed by
        // "(3 more)".
        constexpr size_t Shown = 8;
        for (size_t i = 0; i < std::min(notices.size(), Shown); ++i)
            text += "\r\n" + notices[i];
        if (notices.size() > Shown)
            text += "\r\n(" + std::to_string(notices.size() - Shown) + " more)";
        MessageBox(text, 48);
    }
    return {};
}

// Records the project only when it has a file name. A new project that has never been saved leaves
// RecentFile1 unchanged.
void IdeCore::RecordRecentFile()
{
    if (Proj() && !Proj()->FileName().empty())
        env.profile.WritePrivateProfileString("Visual Basic", "RecentFile1", Proj()->FileName(), IniFile);
}

// The answer is chosen in this order: an injected dialog, then an answer queued on the desktop,
// then a default taken from the low four bits of style. For example, 35 & 0xF is 3, which gives 6;
// 48 & 0xF is 0, which gives 1.
int IdeCore::MessageBox(const std::string& text, int style)
{
    if (env.dialogs.messageBox)
        return env.dialogs.messageBox(windows->main, text, std::string(ProductName), style);
    if (auto answer = env.desktop.TakeMessageBoxAnswer())
        return *answer;
    int buttons = style & 0xF;
    return buttons == 3 || buttons == 4 ? 6 : 1; // Yes, or OK
}

// Without an injected dialog, it consumes one queued desktop answer. No answer, or a cancelled
// one, gives nullopt.
std::optional<std::string> IdeCore::AskOpenFile(const std::string& title, const std::string& filter)
{
    if (env.dialogs.openFile)
        return env.dialogs.openFile(windows->main, title, filter);
    auto answer = env.desktop.TakeFileDialogAnswer();
    if (!answer || answer->cancelled)
        return std::nullopt;
    return answer->path;
}

// With no save dialog injected, it falls back to AskOpenFile, so the same queue of desktop answers
// serves both kinds of prompt.
std::optional<std::string> IdeCore::AskSaveFile(const std::string& title, const std::string& filter)
{
    if (env.dialogs.saveFile)
        return env.dialogs.saveFile(windows->main, title, filter);
    return AskOpenFile(title, filter);
}

// Setting the current mode again returns early, so the windows are told only about real changes.
void IdeCore::SetMode(Mode newMode)
{
    if (mode == newMode)
        return;
    mode = newMode;
    windows->ModeChanged();
}

// The menus are updated as well as the designers, presumably because the menus show the lock
// state.
void IdeCore::SetLockControls(bool on)
{
    lockControls = on;
    windows->UpdateMenus();
    windows->RepaintDesigners();
}

void IdeCore::SetShowGrid(bool on)
{
    showGrid = on;
    windows->RepaintDesigners();
}

// Acts only in design mode with an active form. A missing project, an error, or a null form all
// return quietly, and the result of placing the control is discarded.
void IdeCore::PlaceToolboxControl(int tool)
{
    Project* project = Proj();
    Expected<FormModel*> form = project ? project->ActiveForm() : Expected<FormModel*>(nullptr);
    if (mode != Mode::Design || !form || !*form)
        return;
    (void)AddToolboxControl(**form, tool, std::nullopt);
}

void IdeCore::ModelChanged()
{
    windows->RepaintDesigners();
    windows->RefreshProperties();
    windows->RefreshProjectList();
}

// The project host keeps only a reference to the adapter. The map owns the adapter under its
// cookie, so the object stays at the same address for as long as it is connected.
int32_t IdeCore::ConnectSink(std::shared_ptr<vb::Object> sink)
{
    auto adapter = std::make_unique<SinkAdapter>(std::move(sink));
    int32_t cookie = projects.ConnectEvents(*adapter);
    m_sinks[cookie] = std::move(adapter);
    return cookie;
}

// An unknown cookie returns false and leaves both m_sinks and m_retired as they are.
bool IdeCore::DisconnectSink(int32_t cookie)
{
    if (!projects.DisconnectEvents(cookie))
        return false;
    // The adapter may be the caller's own event handler: it is kept until the IDE ends.
    auto it = m_sinks.find(cookie);
    if (it != m_sinks.end()) {
        m_retired.push_back(std::move(it->second));
        m_sinks.erase(it);
    }
    return true;
}

// The section holds entries separated by NUL characters. The part of each entry before '=' is
// taken as the ProgID, with trailing spaces trimmed; an entry without '=' is used whole, and empty
// entries are skipped.
void IdeCore::LoadAddIns()
{
    std::string section = env.profile.GetPrivateProfileSection("Add-Ins32", 32767, IniFile);
    size_t at = 0;
    while (at < section.size()) {
        size_t end = section.find('\0', at);
        if (end == std::string::npos)
            end = section.size();
        std::string entry = section.substr(at, end - at);
        // Setting `at` past the NUL before the checks below ensures that the `continue` for an
        // empty ProgID still moves forward.
        at = end + 1;
        size_t equals = entry.find('=');
        std::string progId = entry.substr(0, equals);
        while (!progId.empty() && std::isspace(static_cast<unsigned char>(progId.back())))
            progId.pop_back();
        if (progId.empty())
            continue;
        LoadedAddIn addIn;
        addIn.progId = progId;
        auto object = env.automation.CreateObject(progId);
        // An add-in that cannot be created is still listed, with its error and no object.
        if (!object) {
            addIn.error = object.error().description;
            addIns.push_back(std::move(addIn));
            continue;
        }
        addIn.object = *object;
        // A copy is pushed, so `addIn.object` is still at hand afterwards for matching the entry
        // again.
        addIns.push_back(addIn);
        vb::CallResult result = com::Call(addIn.object, "ConnectAddIn", vb::Variant::Object(application));
        // The list may have grown while the add-in ran: find the entry again.
        for (LoadedAddIn& loaded : addIns) {
            // Entries are matched by object, so every entry that holds this same object gets the
            // connect result. A failed call with no description is recorded as "ConnectAddIn
            // failed".
            if (loaded.object == addIn.object) {
                loaded.connected = result.Ok();
                if (!result.Ok())
                    loaded.error = result.error.description.empty() ? "ConnectAddIn failed" : result.error.description;
            }
        }
    }
}

// Iterates over a copy, so that a DisconnectAddIn call that changes addIns cannot disturb the
// loop. Afterwards every entry is marked disconnected, including any added during the calls.
void IdeCore::DisconnectAddIns()
{
    std::vector<LoadedAddIn> loaded = addIns;
    for (LoadedAddIn& addIn : loaded) {
        if (addIn.connected && addIn.object)
            com::Call(addIn.object, "DisconnectAddIn", vb::Variant::Integer(0));
    }
    for (LoadedAddIn& addIn : addIns)
        addIn.connected = false;
}

// A name is asked for when askName is set or the project has never been saved; cancelling that
// dialog returns false. Errors are shown as "file: message" when a file is named.
bool IdeCore::SaveProject(bool askName)
{
    Project* project = Proj();
    if (!project)
        return false;
    if (askName || project->FileName().empty()) {
        auto path = AskSaveFile("Save Project As", std::string(ProjectFilter));
        if (!path)
            return false;
        if (auto saved = project->SaveAs(*path); !saved) {
            MessageBox(saved.error().file.empty() ? saved.error().message : saved.error().file + ": " + saved.error().message, 48);
            return false;
        }
        RecordRecentFile();
    } else if (auto saved = project->Save(); !saved) {
        MessageBox(saved.error().file.empty() ? saved.error().message : saved.error().file + ": " + saved.error().message, 48);
        return false;
    }
    windows->RefreshProjectList();
    windows->UpdateCaption();
    return true;
}

// Returns true when there is nothing to save or the user declines. The project is listed when it
// is dirty itself or when any component is dirty, because saving goes through the whole project.
bool IdeCore::AskToSaveChanges()
{
    Project* project = Proj();
    if (!project)
        return true;
    std::vector<std::string> unsaved;
    for (Component* component : project->Components())
        if (component->IsDirty())
            unsaved.push_back(component->FileName().empty() ? component->Name() : files.FileNameOf(component->FileName()));
    if (project->IsDirty() || !unsaved.empty())
        unsaved.push_back(project->FileName().empty() ? project->Name() : files.FileNameOf(project->FileName()));
    if (unsaved.empty())
        return true;
    std::string text = "Save changes to the following files?\r\n";
    for (const std::string& name : unsaved)
        text += "\r\n" + name;
    int answer = MessageBox(text, 35); // Yes, No and Cancel, with the question mark
    // An answer of 2 stops the action. A 6 saves and passes on whether the save worked. Any other
    // answer goes ahead without saving.
    if (answer == 2)
        return false;
    return answer != 6 || SaveProject(false);
}

// If the save prompt is cancelled, the IDE stays running and Exit returns false. When already
// stopped, it returns true at once.
bool IdeCore::Exit()
{
    if (!running)
        return true;
    if (!AskToSaveChanges())
        return false;
    RecordRecentFile();
    DisconnectAddIns();
    windows->DestroyAll();
    running = false;
    return true;
}

// Returns true when the key was turned into a posted SC_KEYMENU, so the caller should not go on to
// dispatch it.
bool IdeCore::MenuKey(const win::Message& msg)
{
    // The keys of the menu bar work in every window of the IDE and open the main window's menus:
    // Alt+letter, F10 and Alt alone. Alt+Space opens the system menu of the window it was typed in.
    win::Desktop& desktop = env.desktop;
    win::HWND main = windows->main;
    // Only printable characters count here. Alt+letter posts the lowercase letter to the main
    // window.
    if (msg.message == win::WM_SYSCHAR && msg.wParam >= ' ') {
        bool space = msg.wParam == ' ';
        win::HWND target = space ? desktop.GetTopLevel(msg.hwnd) : main;
        desktop.PostMessage(target, win::WM_SYSCOMMAND, win::SC_KEYMENU,
            static_cast<win::LPARAM>(std::tolower(static_cast<unsigned char>(msg.wParam))));
        return true;
    }
    // F10 down or a lone Alt released posts SC_KEYMENU with 0 to the main window.
    bool markBar = (msg.message == win::WM_SYSKEYDOWN && msg.wParam == win::VK_F10)
        || (msg.message == win::WM_SYSKEYUP && msg.wParam == win::VK_MENU);
    if (markBar) {
        desktop.PostMessage(main, win::WM_SYSCOMMAND, win::SC_KEYMENU, 0);
        return true;
    }
    return false;
}

// The clipboard is closed right after the bitmap is read. Only the first selected control is
// considered, and a selection of any other class returns without pasting.
void IdeCore::PastePicture(Component& component)
{
    // A picture on the clipboard goes to the selected picture box or image, or to the form when
    // the form itself is selected; other controls take no picture.
    win::Desktop& desktop = Desk();
    std::optional<win::ClipboardData> data;
    if (desktop.OpenClipboard(windows->main)) {
        data = desktop.GetClipboardData(win::CF_BITMAP);
        desktop.CloseClipboard();
    }
    const gfx::Bitmap* picture = data ? std::get_if<gfx::Bitmap>(&*data) : nullptr;
    FormModel* form = component.Form();
    if (!picture || !form)
        return;
    std::string target = form->Name();
    if (!form->SelectedControlTemplates().empty()) {
        ControlModel* selected = form->SelectedControlTemplates().front();
        if (!forms::NamesEqual(selected->ClassName(), "VB.PictureBox") && !forms::NamesEqual(selected->ClassName(), "VB.Image"))
            return;
        target = selected->Name();
    }
    // The paste is logged only when SetPicture succeeds, but the designers are repainted either
    // way.
    if (component.SetPicture(target, *picture))
        Log("Paste picture " + component.Name() + "." + target);
    windows->RepaintDesigners();
}

void IdeCore::Command(int id)
{
    Project* project = Proj();
    // The current component is the first selected one, or null when there is no project or nothing
    // is selected.
    auto currentComponent = [&]() -> Component* {
        if (!project)
            return nullptr;
        auto selected = project->SelectedComponents();
        return selected.empty() ? nullptr : selected.front();
    };
    switch (id) {
    // Changes are asked about before the file dialog opens. Open then gets AskedAlready, so the
    // user is not asked twice.
    case cmd::OpenProject: {
        if (!AskToSaveChanges())
            break;
        auto path = AskOpenFile("Open Project", std::string(ProjectFilter));
        if (!path)
            break;
        if (auto opened = Open(*path, UnsavedChanges::AskedAlready); !opened) {
            const Error& e = opened.error();
            // Gives "file line N: " when the error names a file and a line, and just "file: " when
            // the line is 0.
            std::string where = e.file.empty() ? "" : e.file + (e.line ? " line " + std::to_string(e.line) : "") + ": ";
            MessageBox(where + e.message, 48);
        }
        break;
    }
    case cmd::SaveProject:
        SaveProject(false);
        break;
    case cmd::SaveProjectAs:
        SaveProject(true);
        break;
    case cmd::SaveFile:
    case cmd::SaveFileAs: {
        Component* component = currentComponent();
        Log(std::string(id == cmd::SaveFile ? "Save File " : "Save File As ") + (component ? component->Name() : ""));
        // Both commands save the whole project. A name is asked for only when the project has no
        // file yet.
        SaveProject(id == cmd::SaveFileAs && project && project->FileName().empty());
        break;
    }
    case cmd::NewForm:
    case cmd::NewModule: {
        // New components are added only in design mode. A form opens in its designer and a module
        // in its code window.
        if (!project || mode != Mode::Design)
            break;
        auto added = project->AddNewComponent(id == cmd::NewForm ? ComponentKind::Form : ComponentKind::Module);
        if (!added)
            break;
        if (id == cmd::NewForm)
            windows->OpenDesigner(**added);
        else
            windows->OpenCodeWindow(**added);
        windows->RefreshProjectList();
        break;
    }
    case cmd::Print: {
        Component* component = currentComponent();
        Log("Print " + (component ? component->Name() : std::string()));
        break;
    }
    case cmd::MakeExe:
        if (mode == Mode::Design)
            Log("Make " + (project ? project->File().Value("ExeName32").value_or(project->Name() + ".exe") : std::string()));
        break;
    case cmd::Exit:
        Exit();
        break;
    case cmd::Cut:
    case cmd::Copy:
    case cmd::Paste:
        // An active code window takes these commands first. Otherwise, a designer in design mode
        // pastes controls and falls back to a picture when no controls were pasted.
        if (CodeWindow* code = windows->ActiveCodeWindow()) {
            if (id == cmd::Cut)
                code->Cut();
            else if (id == cmd::Copy)
                code->Copy();
            else
                code->Paste();
        } else if (DesignerWindow* designer = windows->ActiveDesigner(); designer && mode == Mode::Design) {
            if (id == cmd::Paste) {
                if (!PasteControls(designer->Form()))
                    PastePicture(designer->GetComponent());
            } else {
                CopySelectedControls(designer->Form(), id == cmd::Cut);
            }
        }
        break;
    case cmd::Delete:
        if (DesignerWindow* designer = windows->ActiveDesigner(); designer && mode == Mode::Design)
            DeleteSelectedControls(designer->Form());
        break;
    case cmd::LockControls:
        SetLockControls(!lockControls);
        break;
    case cmd::ViewCode:
        if (DesignerWindow* designer = windows->ActiveDesigner())
            windows->OpenCodeWindow(designer->GetComponent());
        else if (Component* component = currentComponent())
            windows->OpenCodeWindow(*component);
        break;
    case cmd::ViewObject:
        if (Component* component = currentComponent(); component && component->Form())
            windows->OpenDesigner(*component);
        break;
    case cmd::ProjectWindow:
        windows->ShowToolWindow(WindowKind::Project);
        break;
    case cmd::PropertiesWindow:
        windows->ShowToolWindow(WindowKind::Properties);
        break;
    case cmd::ObjectBrowser:
        windows->ShowToolWindow(WindowKind::ObjectBrowser);
        break;
    case cmd::Toolbar:
        toolbarVisible = !toolbarVisible;
        windows->ShowToolbar(toolbarVisible);
        break;
    case cmd::DebugWindow:
        windows->ShowToolWindow(WindowKind::Debug);
        break;
    case cmd::ColorPalette:
        windows->ShowToolWindow(WindowKind::ColorPalette);
        break;
    case cmd::Toolbox:
        windows->ShowToolWindow(WindowKind::Toolbox);
        break;
    // Start toggles between Run and Break, and from Design it goes to Run. For example, Design
    // goes to Run, Run goes to Break, and Break goes back to Run.
    case cmd::Start:
        SetMode(mode == Mode::Run ? Mode::Break : Mode::Run);
        break;
    case cmd::End:
        SetMode(Mode::Design);
        break;
    case cmd::InstantWatch:
        Log("Instant Watch");
        if (mode == Mode::Break)
            windows->ShowTextWindow(windows->watch, "IdeWatch", "Instant Watch", {"Expression:", "", "Value:", "<Out of context>"});
        break;
    case cmd::Calls:
        Log("Calls");
        if (mode == Mode::Break)
            windows->ShowTextWindow(windows->calls, "IdeCalls", "Calls", {"Project.Module.Function", project ? project->Name() : ""});
        break;
    // Stepping only logs the command and enters break mode when not already in it.
    case cmd::StepInto:
    case cmd::StepOver:
        Log(id == cmd::StepInto ? "Step Into" : "Step Over");
        if (mode != Mode::Break)
            SetMode(Mode::Break);
        break;
    case cmd::ToggleBreakpoint:
        // Breakpoints are held per component name as zero-based caret lines. If erase finds the
        // line it is removed, otherwise it is added; the log shows the line number plus one.
        if (CodeWindow* code = windows->ActiveCodeWindow()) {
            int line = code->Editor().Caret().line;
            std::set<int>& lines = breakpoints[code->GetComponent().Name()];
            if (!lines.erase(line))
                lines.insert(line);
            Log("Toggle Breakpoint " + code->GetComponent().Name() + " " + std::to_string(line + 1));
            code->Update();
        }
        break;
    case cmd::MenuEditor:
        // Opens the menu editor only when a designer is active or the project reports an active
        // form.
        if (windows->ActiveDesigner() || (project && project->ActiveForm()))
            windows->ShowToolWindow(WindowKind::MenuEditor);
        break;
    case cmd::Options:
        windows->ShowOptions();
        break;
    case cmd::About:
        MessageBox(std::string(ProductName) + " 4.0", 64);
        break;
    default:
        break;
    }
}

// ---- Ide ----

namespace {

// Runs the caller as the IDE's UI thread for its lifetime.
class OnIdeThread {
public:
    // The thread scope is entered when this object is built and left when it is destroyed. Every
    // public call of Ide that works on the core creates one first.
    explicit OnIdeThread(IdeCore& core)
        : m_scope(core.env.desktop, core.thread)
    {
    }

private:
    win::Desktop::ThreadScope m_scope;
};

} // namespace

Ide::Ide(IdeEnvironment environment)
    : m_core(std::make_unique<IdeCore>(*this, std::move(environment)))
{
}

// Ending without Exit skips the save prompt and the recent-file record. It still disconnects the
// add-ins and destroys the windows, and it runs on the IDE thread.
Ide::~Ide()
{
    if (m_core->running) {
        // Closing without the save prompt still unloads the add-ins, so their servers shut down
        // and let go of the objects they hold in this process.
        OnIdeThread scope(*m_core);
        m_core->DisconnectAddIns();
        m_core->windows->DestroyAll();
        m_core->running = false;
    }
}

Expected<void> Ide::Start(const StartOptions& options)
{
    OnIdeThread scope(*m_core);
    return m_core->Start(options);
}

Expected<void> Ide::OpenProject(const std::string& path)
{
    OnIdeThread scope(*m_core);
    return m_core->Open(path);
}

bool Ide::Exit()
{
    OnIdeThread scope(*m_core);
    return m_core->Exit();
}

// These read-only accessors return the core's state directly, without entering the IDE thread.
bool Ide::IsRunning() const { return m_core->running; }
win::ProcessId Ide::Process() const { return m_core->process; }
win::ThreadId Ide::Thread() const { return m_core->thread; }
win::HWND Ide::MainWindow() const { return m_core->windows->main; }
win::HWND Ide::Window(WindowKind kind) const { return m_core->windows->Get(kind); }
win::HWND Ide::DesignerOf(std::string_view formName) const { return m_core->windows->DesignerOf(formName); }
win::HWND Ide::CodeWindowOf(std::string_view componentName) const { return m_core->windows->CodeWindowOf(componentName); }

// Fails in three cases: when no project is open, when FindComponent gives an error (passed on as
// it is), or when the component has no form.
Expected<win::HWND> Ide::ShowDesigner(std::string_view formName)
{
    OnIdeThread scope(*m_core);
    Project* project = m_core->Proj();
    if (!project)
        return Fail(ErrorCode::NoProject, "No project is open");
    auto component = project->FindComponent(formName);
    if (!component)
        return std::unexpected(component.error());
    if (!(*component)->Form())
        return Fail(ErrorCode::NoSuchComponent, std::string(formName) + " has no designer");
    return m_core->windows->OpenDesigner(**component);
}

// Any component can be shown this way, because a code window does not need a form.
Expected<win::HWND> Ide::ShowCodeWindow(std::string_view componentName)
{
    OnIdeThread scope(*m_core);
    Project* project = m_core->Proj();
    if (!project)
        return Fail(ErrorCode::NoProject, "No project is open");
    auto component = project->FindComponent(componentName);
    if (!component)
        return std::unexpected(component.error());
    return m_core->windows->OpenCodeWindow(**component);
}

void Ide::Command(int id)
{
    OnIdeThread scope(*m_core);
    m_core->Command(id);
}

Mode Ide::GetMode() const { return m_core->mode; }
bool Ide::LockControls() const { return m_core->lockControls; }
bool Ide::ShowGrid() const { return m_core->showGrid; }
bool Ide::ToolbarVisible() const { return m_core->toolbarVisible; }
Project* Ide::ActiveProject() const { return m_core->Proj(); }
ProjectHost& Ide::Projects() { return m_core->projects; }
std::shared_ptr<vb::Object> Ide::Application() { return m_core->application; }
const std::vector<LoadedAddIn>& Ide::AddIns() const { return m_core->addIns; }
const std::vector<std::string>& Ide::ActionLog() const { return m_core->actionLog; }

} // namespace ide
