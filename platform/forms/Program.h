// One simulated process's share of the forms runtime: its forms in load order, its App and
// Screen objects, the drag under way, and the dialogs service the common dialog control calls.
#pragma once

#include "platform/forms/Types.h"
#include "platform/vb/Variant.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}
namespace win {
class Desktop;
}

namespace forms {

class Control;
class Form;
class Program;

// ---- Common dialogs ----
// The common dialog control asks these of whatever implements the system's dialogs; the shell
// layer registers its implementation at start-up.
struct FileDialogRequest {
    win::HWND owner = 0;
    std::string title;
    std::string fileName;
    std::string filter; // "Bitmap Files (*.BMP)|*.BMP|"
    int filterIndex = 1;
    std::string initDir;
    std::string defaultExt;
    uint32_t flags = 0;
};
struct FileDialogResult {
    std::string fileName; // the full path
    std::string fileTitle;
    int filterIndex = 1;
    uint32_t flags = 0;
};
struct ColorDialogRequest {
    win::HWND owner = 0;
    uint32_t color = 0;
    uint32_t flags = 0;
};
struct FontDialogRequest {
    win::HWND owner = 0;
    std::string fontName;
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    uint32_t color = 0;
    uint32_t flags = 0;
};
struct PrinterDialogRequest {
    win::HWND owner = 0;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    int min = 0;
    int max = 0;
    bool printerDefault = true;
    uint32_t flags = 0;
};
struct HelpRequest {
    win::HWND owner = 0;
    std::string helpFile;
    int command = 0;
    int context = 0;
    std::string key;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // nullopt when the user cancelled.
    virtual std::optional<FileDialogResult> GetOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> GetSaveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<ColorDialogRequest> ChooseColor(const ColorDialogRequest& request) = 0;
    virtual std::optional<FontDialogRequest> ChooseFont(const FontDialogRequest& request) = 0;
    virtual std::optional<PrinterDialogRequest> PrintDialog(const PrinterDialogRequest& request) = 0;
    virtual bool WinHelp(const HelpRequest& request) = 0;
};

// Registers the dialogs every program uses unless it has its own (SetDialogService). Without
// one, file dialogs take the scripted user's queued answers and the others are cancelled.
void RegisterDialogService(std::shared_ptr<DialogService> service);
std::shared_ptr<DialogService> RegisteredDialogService();

// ---- App and Screen ----
class App {
public:
    explicit App(Program& program) : m_program(program) { }

    // The program directory, without a trailing "\".
    std::string Path() const;
    int Major() const;
    int Minor() const;
    int Revision() const;
    std::string EXEName() const;
    win::ThreadId ThreadID() const;
    bool PrevInstance() const { return m_prevInstance; }
    void SetPrevInstance(bool on) { m_prevInstance = on; }
    std::string Title;
    std::string HelpFile;
    std::string OleServerBusyMsgText;
    std::string OleRequestPendingMsgText;
    std::string OleServerBusyTitle;
    std::string OleRequestPendingTitle;

private:
    Program& m_program;
    bool m_prevInstance = false;
};

class Screen {
public:
    explicit Screen(Program& program) : m_program(program) { }

    int MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int pointer) { m_mousePointer = pointer; }
    int TwipsPerPixelX() const { return TwipsPerPixel; }
    int TwipsPerPixelY() const { return TwipsPerPixel; }
    double Width() const;
    double Height() const;
    // The program's form whose window is active; null when another program's window is.
    Form* ActiveForm() const;
    Control* ActiveControl() const;

private:
    Program& m_program;
    int m_mousePointer = vbDefault;
};

// ---- The program ----
class Program {
public:
    Program(win::Desktop& desktop, win::ProcessId process, fs::FileSystem* files = nullptr);
    ~Program(); // unloads the forms still loaded, the most recently loaded first
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The program of a process, while one exists.
    static Program* Of(const win::Desktop& desktop, win::ProcessId process);

    win::Desktop& Desk() const { return m_desktop; }
    win::ProcessId Process() const { return m_process; }
    win::ThreadId Thread() const { return m_thread; }
    fs::FileSystem* Files() const { return m_files; }
    App& GetApp() { return m_app; }
    Screen& GetScreen() { return m_screen; }

    // The loaded forms in load order.
    const std::vector<Form*>& Forms() const { return m_forms; }
    // Unloads every form, the most recently loaded first; false if one refused.
    bool UnloadAll(int unloadMode = vbFormCode);
    // The loaded form with this caption, or null.
    Form* FindForm(std::string_view caption) const;
    Form* FormFromWindow(win::HWND hwnd) const;
    Control* ControlFromWindow(win::HWND hwnd) const;

    // A hidden top-level window that owns the forms kept out of the taskbar.
    win::HWND OwnerWindow();

    void SetDialogService(std::shared_ptr<DialogService> service) { m_dialogs = std::move(service); }
    // The program's own service, else the registered one; may be null.
    std::shared_ptr<DialogService> Dialogs() const;

    // LoadPicture: a BMP file through the program's file system. Error 53 for a missing file,
    // 481 for a file that is not a picture.
    vb::Expected<Picture> LoadPicture(std::string_view path) const;

    // The control being dragged, if any.
    Control* DragSource() const { return m_dragSource; }

private:
    friend class Form;
    friend class Control;
    void FormLoaded(Form& form);
    void FormUnloaded(Form& form);
    void FormDestroyed(Form& form);
    void RegisterClasses();

    win::Desktop& m_desktop;
    win::ProcessId m_process;
    win::ThreadId m_thread;
    fs::FileSystem* m_files;
    App m_app;
    Screen m_screen;
    std::vector<Form*> m_forms;    // loaded, in load order
    std::vector<Form*> m_allForms; // every form object of the program
    std::shared_ptr<DialogService> m_dialogs;
    win::HWND m_ownerWindow = 0;
    Control* m_dragSource = nullptr;
    Control* m_dragOver = nullptr;
};

// The forms collection of a program, in load order.
inline const std::vector<Form*>& Forms(const Program& program) { return program.Forms(); }

} // namespace forms
