// The IDE's windows: the main window with its menu bar and child strips, the tool windows, the
// project window and its list, form designers, code windows, the small dialogs, and the
// bookkeeping that creates, finds and refreshes them.
#pragma once

#include "ide/CodeEditor.h"
#include "ide/Component.h"
#include "ide/Ide.h"
#include "platform/win/Window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ide {

class IdeCore;

// Control identifiers of the code window's lists.
inline constexpr int ObjectListId = 2800;
inline constexpr int ProcedureListId = 2801;
// The notification a list sends its parent when Enter picks its entry.
inline constexpr int ListPicked = 9;

// Base of every IDE window: menu keys (Alt+letter) are taken before the window's own handler.
class IdeWindow : public win::Window {
public:
    explicit IdeWindow(IdeCore& core)
        : m_core(core)
    {
    }

protected:
    win::LRESULT WndProc(win::Message& msg) final;
    virtual win::LRESULT OnMessage(win::Message& msg) { return DefWindowProc(msg); }
    // Dialogs use Alt+letter for their own controls.
    virtual bool TakesMenuKeys() const { return true; }
    bool ShiftDown() const;
    bool CtrlDown() const;

    IdeCore& m_core;
};

// A drop-down list of entries showing the chosen one as its text; the code window's object and
// procedure lists. Answers CB_FINDSTRINGEXACT, CB_SETCURSEL, CB_GETCURSEL, CB_GETCOUNT and
// CB_GETLBTEXT; Enter reports the choice to the parent.
class ListCombo final : public IdeWindow {
public:
    using IdeWindow::IdeWindow;
    void SetEntries(std::vector<std::string> entries, std::string_view current);
    const std::vector<std::string>& Entries() const { return m_entries; }
    int Current() const { return m_current; }

protected:
    win::LRESULT OnMessage(win::Message& msg) override;

private:
    void Choose(int index);
    std::vector<std::string> m_entries;
    int m_current = -1;
};

// The code window of one component.
class CodeWindow final : public IdeWindow {
public:
    CodeWindow(IdeCore& core, Component& component);

    CodeEditor& Editor() { return *m_editor; }
    Component& GetComponent() { return *m_component; }
    // After the caret moved or the text changed: the lists follow, the text is saved into the
    // component, the window repaints.
    void Update();
    void ApplyViewOption();
    void Cut();
    void Copy();
    void Paste();

protected:
    win::LRESULT OnMessage(win::Message& msg) override;

private:
    void Paint();
    void OnListPicked(int id);
    void ScrollToCaret();
    int LineHeight() const;
    int TextTop() const;
    ListCombo* List(int id) const;

    Component* m_component;
    std::unique_ptr<CodeEditor> m_editor;
    uint64_t m_generation; // the project the component belongs to
    int m_scrollTop = 0;   // lines scrolled past the first visible one
    int m_visibleFirst = 0;
};

// The designer of one form: draws the form and its controls, selects and moves them.
class DesignerWindow final : public IdeWindow {
public:
    DesignerWindow(IdeCore& core, Component& component);

    Component& GetComponent() { return *m_component; }
    FormModel& Form() { return *m_component->Form(); }
    // The innermost control at a point of the client area, topmost first; null for the form.
    ControlModel* HitTest(win::Point client);
    // A control's rectangle in the client area, in pixels.
    win::Rect ControlRect(const DesignObject& control) const;

protected:
    win::LRESULT OnMessage(win::Message& msg) override;

private:
    void Paint();
    void Activated();
    void FinishDrag(win::Point client);
    win::Rect DrawnRect() const;

    Component* m_component;
    uint64_t m_generation;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_dragAllowed = false;
    bool m_pressedOnSelected = false;
    bool m_drawing = false; // a control being drawn with the toolbox's tool
    ControlModel* m_pressedControl = nullptr;
    win::Point m_pressPoint;
    win::Point m_dragPoint;
};

// Creates and finds the IDE's windows.
class IdeWindows {
public:
    explicit IdeWindows(IdeCore& core);
    ~IdeWindows();

    void CreateAll();
    void DestroyAll();

    win::HWND OpenDesigner(Component& component);
    win::HWND OpenCodeWindow(Component& component);
    win::HWND DesignerOf(std::string_view name) const;
    win::HWND CodeWindowOf(std::string_view name) const;
    // The code window Cut, Copy and Paste work on: the one with the focus, else the last active.
    CodeWindow* ActiveCodeWindow() const;
    DesignerWindow* ActiveDesigner() const;
    std::vector<win::HWND> Designers() const;
    std::vector<win::HWND> CodeWindows() const;

    // A new project: its designers and code windows close, the lists and caption follow.
    void ProjectReplaced();
    void UpdateCaption();
    void UpdateMenus();
    void RefreshProjectList();
    void RefreshProperties();
    void RepaintDesigners();
    void CodeOptionChanged();
    void ModeChanged();
    void ShowToolbar(bool show);
    void LayoutMain();
    // Where the IDE's windows open, in screen pixels from the top.
    int WorkAreaTop() const;

    // The minor windows the commands open (shown again when they exist).
    win::HWND ShowToolWindow(WindowKind kind);
    void ShowSplash(uint32_t ms);
    void ShowOptions();
    void CloseOptions(bool apply, bool grid);
    void ShowTextWindow(win::HWND& slot, const std::string& className, const std::string& title, std::vector<std::string> lines);

    win::HWND Get(WindowKind kind) const;
    void Forget(win::HWND hwnd);

    win::HMENU menuBar = 0;
    win::HMENU designerMenu = 0;
    win::HMENU codeMenu = 0;
    win::HMENU codeMenuBreak = 0;
    win::HWND main = 0, filler = 0, status = 0, toolbar = 0, toolboxHost = 0, pictureStrip = 0;
    win::HWND properties = 0, project = 0, projectList = 0, palette = 0, toolbox = 0, debug = 0;
    win::HWND objectBrowser = 0, splash = 0, options = 0, menuEditor = 0, watch = 0, calls = 0;
    win::HWND lastCodeWindow = 0;
    win::HWND focusBeforeDialog = 0;

private:
    void RegisterClasses();
    void CreateMenus();
    win::HWND MakeTopLevel(std::unique_ptr<win::Window> object, const std::string& className, const std::string& title,
        win::Rect rect, uint32_t style, uint32_t exStyle = 0);

    IdeCore& m_core;
    std::map<std::string, win::HWND, win::CaseInsensitiveLess> m_designers;
    std::map<std::string, win::HWND, win::CaseInsensitiveLess> m_codeWindows;
    int m_opened = 0; // cascades new designers and code windows
};

// The pixel size of twips on the screen, rounded to the nearest pixel.
int TwipsToPixels(double twips);

} // namespace ide
