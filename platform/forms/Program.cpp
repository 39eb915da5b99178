// A process's forms runtime: the registry of programs, the forms in load order, App and Screen,
// the window classes and LoadPicture.
#include "platform/forms/Program.h"

#include "platform/forms/Form.h"
#include "platform/fs/FileSystem.h"
#include "platform/gfx/ImageFile.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <map>

namespace forms {

using namespace win;

namespace {

// The registry is keyed by desktop and process together, so the same process id on two desktops
// maps to two separate programs. The map is a function-local static, built on first use.
std::map<std::pair<const Desktop*, ProcessId>, Program*>& Programs()
{
    static std::map<std::pair<const Desktop*, ProcessId>, Program*> programs;
    return programs;
}

// There is one fallback service for every program that has set none of its own. Dialogs reads it
// at each call, so a service registered later still reaches programs that already exist.
std::shared_ptr<DialogService>& RegisteredService()
{
    static std::shared_ptr<DialogService> service;
    return service;
}

} // namespace

void RegisterDialogService(std::shared_ptr<DialogService> service) { RegisteredService() = std::move(service); }
std::shared_ptr<DialogService> RegisteredDialogService() { return RegisteredService(); }

// ---- App ----

std::string App::Path() const
{
    // Each App query asks the desktop afresh. When the desktop no longer knows the process, the
    // path is empty.
    auto info = m_program.Desk().GetProcessInfo(m_program.Process());
    std::string dir = info ? info->programDir : std::string();
    // Trailing separators are trimmed only while more than three characters remain, so "C:\APP\"
    // becomes "C:\APP" but "C:\" keeps its backslash.
    while (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/'))
        dir.pop_back();
    return dir;
}

int App::Major() const
{
    // Missing process info gives 0 for Major, Minor and Revision alike.
    auto info = m_program.Desk().GetProcessInfo(m_program.Process());
    return info ? info->version.major : 0;
}

int App::Minor() const
{
    auto info = m_program.Desk().GetProcessInfo(m_program.Process());
    return info ? info->version.minor : 0;
}

int App::Revision() const
{
    auto info = m_program.Desk().GetProcessInfo(m_program.Process());
    return info ? info->version.revision : 0;
}

std::string App::EXEName() const
{
    auto info = m_program.Desk().GetProcessInfo(m_program.Process());
    std::string name = info ? info->name : std::string();
    // Keeps the text after the last slash or backslash, then drops an ".exe" ending only when the
    // name is longer than the ending. So "C:\DIR\Calc.exe" gives "Calc", while a bare ".exe" stays
    // as it is.
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.size() > 4 && NamesEqual(std::string_view(name).substr(name.size() - 4), ".exe"))
        name.resize(name.size() - 4);
    return name;
}

ThreadId App::ThreadID() const { return m_program.Thread(); }

// ---- Screen ----

double Screen::Width() const { return m_program.Desk().GetSystemMetrics(SM_CXSCREEN) * double(TwipsPerPixel); }
// Both sizes are in twips: the desktop's pixel metric times TwipsPerPixel, returned as double.
double Screen::Height() const { return m_program.Desk().GetSystemMetrics(SM_CYSCREEN) * double(TwipsPerPixel); }

// Null when no window is active or the active window's object is not a HostWindow.
Form* Screen::ActiveForm() const { return m_program.FormFromWindow(m_program.Desk().GetActiveWindow()); }

Control* Screen::ActiveControl() const
{
    Form* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

// ---- Program ----

Program::Program(Desktop& desktop, ProcessId process, fs::FileSystem* files)
    : m_desktop(desktop)
    , m_process(process)
    , m_thread(desktop.GetProcessThread(process))
    , m_files(files)
    , m_app(*this)
    , m_screen(*this)
{
    auto info = desktop.GetProcessInfo(process);
    // The title starts as the process name, or empty when the desktop has no info for the process.
    m_app.Title = info ? info->name : std::string();
    m_app.OleServerBusyMsgText = "";
    // From here until the destructor erases this entry, Of finds this program by its desktop and
    // process.
    Programs()[{&desktop, process}] = this;
    RegisterClasses();
}

Program::~Program()
{
    // Forms belong to their owners and go before their program; a form still alive here is
    // our own bug in the order of destruction.
    m_forms.clear();
    // The owner window is destroyed only if it was created and the desktop still has it.
    if (m_ownerWindow && m_desktop.IsWindow(m_ownerWindow))
        m_desktop.DestroyWindow(m_ownerWindow);
    Programs().erase({&m_desktop, m_process});
}

Program* Program::Of(const Desktop& desktop, ProcessId process)
{
    auto it = Programs().find({&desktop, process});
    return it == Programs().end() ? nullptr : it->second;
}

void Program::RegisterClasses()
{
    // Class names live on the desktop, so a name that is already registered is skipped. Each new
    // class gets CS_DBLCLKS and no class background.
    for (const char* name : {"TwkForm", "TwkControl", "TwkCommandButton", "TwkLabel", "TwkTextBox", "TwkListBox",
             "TwkComboBox", "TwkCheckBox", "TwkOptionButton", "TwkFrame", "TwkPanel3D", "TwkPictureBox", "TwkImage",
             "TwkPictureClip", "TwkBRPict", "TwkTimer", "TwkHScrollBar", "TwkVScrollBar", "TwkSpinButton", "TwkTabStrip",
             "TwkTreeView", "TwkImageList", "TwkCommonDialog", "TwkDropList", "TwkProgramOwner"}) {
        if (m_desktop.GetClassInfo(name))
            continue;
        WindowClass cls;
        cls.name = name;
        cls.style = CS_DBLCLKS;
        cls.background = std::nullopt;
        m_desktop.RegisterClass(std::move(cls));
    }
}

HWND Program::OwnerWindow()
{
    // The owner window is created lazily and created again if it was destroyed since.
    if (m_ownerWindow && m_desktop.IsWindow(m_ownerWindow))
        return m_ownerWindow;
    // Creation runs inside a ThreadScope for the program's thread, the same scope that SetText and
    // Press open before they touch windows.
    Desktop::ThreadScope scope(m_desktop, m_thread);
    m_ownerWindow = m_desktop.CreateWindowEx(0, "TwkProgramOwner", m_app.Title, WS_POPUP, 0, 0, 0, 0);
    return m_ownerWindow;
}

void Program::FormLoaded(Form& form)
{
    // Erasing first keeps each form in m_forms once. A form that is loaded again moves to the end,
    // so the order is that of the latest load.
    std::erase(m_forms, &form);
    m_forms.push_back(&form);
}

// Unloading removes the form only from the loaded list. FormDestroyed removes it from both lists.
void Program::FormUnloaded(Form& form) { std::erase(m_forms, &form); }

void Program::FormDestroyed(Form& form)
{
    std::erase(m_forms, &form);
    std::erase(m_allForms, &form);
}

bool Program::UnloadAll(int unloadMode)
{
    bool all = true;
    // The loop walks a reversed copy because Unload may change m_forms. The find skips forms that
    // an earlier Unload in this loop already removed.
    for (Form* form : std::vector<Form*>(m_forms.rbegin(), m_forms.rend()))
        if (std::find(m_forms.begin(), m_forms.end(), form) != m_forms.end())
            all = form->Unload(unloadMode) && all;
    return all;
}

Form* Program::FindForm(std::string_view caption) const
{
    // Searches in load order, so when two forms share a caption the earlier loaded one wins.
    for (Form* form : m_forms)
        if (form->Caption() == caption)
            return form;
    return nullptr;
}

Form* Program::FormFromWindow(HWND hwnd) const
{
    if (!hwnd)
        return nullptr;
    auto* host = dynamic_cast<HostWindow*>(m_desktop.GetWindowObject(hwnd));
    return host ? host->OwnerForm() : nullptr;
}

Control* Program::ControlFromWindow(HWND hwnd) const
{
    if (!hwnd)
        return nullptr;
    auto* host = dynamic_cast<HostWindow*>(m_desktop.GetWindowObject(hwnd));
    return host ? host->OwnerControl() : nullptr;
}

std::shared_ptr<DialogService> Program::Dialogs() const { return m_dialogs ? m_dialogs : RegisteredService(); }

vb::Expected<Picture> Program::LoadPicture(std::string_view path) const
{
    // An empty path gives an empty Picture with no error, without touching the file system.
    if (path.empty())
        return Picture {};
    if (!m_files)
        return std::unexpected(vb::MakeError(53, "File not found"));
    // Read errors from the file system pass through unchanged.
    auto bytes = m_files->ReadAllBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    std::vector<uint8_t> data(bytes->begin(), bytes->end());
    auto bitmap = gfx::DecodeBmp(data);
    // Only BMP data decodes; anything DecodeBmp rejects becomes error 481.
    if (!bitmap)
        return std::unexpected(vb::MakeError(481, "Invalid picture"));
    return std::make_shared<gfx::Bitmap>(std::move(*bitmap));
}

} // namespace forms
