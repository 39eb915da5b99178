// The IDE's windows as the server finds them from outside: the handles recorded at start-up, the
// lists of form designer, code and editor windows, and the classification of a window.
#pragma once

#include "platform/win/Types.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace win {
class Desktop;
}

namespace server {

// Handles recorded once during the start-up and used by the whole server.
struct IdeHandles {
    win::HWND mainWindow = 0;   // class contains "wndclass_desked_gsk"
    win::ThreadId thread = 0;   // owns the main window; enumerations run over its windows
    win::HWND properties = 0;   // class begins with "wndclass_pbrs"
    win::HWND project = 0;      // class begins with "PROJECT"
    win::HWND projectList = 0;  // the project window's first child
    win::HWND colorPalette = 0; // class begins with "CPal"
    win::HWND toolbox = 0;      // class begins with "ToolsPalette"
    win::HWND ideToolbar = 0;   // the main window's third child, hidden while the server runs
    win::HMENU systemMenu = 0;
    win::HMENU menuBar = 0;
    std::array<win::HMENU, 8> subMenus {}; // 7 is the Help menu
    win::ThreadId serverThread = 0;
};

// One list of IDE windows: entries 1 to count in enumeration order (top of the z-order first);
// entry 0 is never used. A refill overwrites only the entries it finds, so entries past the new
// count keep older handles. Windows beyond the 255th of a kind are not listed.
class WindowList {
public:
    static constexpr int Capacity = 256;

    int16_t Count() const { return m_count; }
    win::HWND operator[](int index) const { return index >= 0 && index < Capacity ? m_entries[index] : 0; }
    bool Contains(win::HWND hwnd) const;

    void Clear() { m_count = 0; }
    void Add(win::HWND hwnd);

private:
    std::array<win::HWND, Capacity> m_entries {};
    int16_t m_count = 0;
};

enum class WindowKind : int16_t { Other = 0, Code = 1, Form = 2 };

class IdeWindows {
public:
    explicit IdeWindows(win::Desktop& desktop)
        : m_desktop(desktop)
    {
    }

    IdeHandles& Handles() { return m_handles; }
    const IdeHandles& Handles() const { return m_handles; }

    // Finds the IDE main window among the top-level windows of a thread; 0 when there is none.
    win::HWND FindMainWindow(win::ThreadId ideThread) const;

    // Each refills its list from the IDE thread's top-level windows and returns the new count.
    int16_t FindFormWindows();
    int16_t FindCodeWindows();
    int16_t FindEditorWindows();
    // Sets the properties window, project window, color palette and toolbox handles.
    void FindToolWindows();

    const WindowList& FormWindows() const { return m_formWindows; }
    const WindowList& CodeWindows() const { return m_codeWindows; }
    const WindowList& EditorWindows() const { return m_editorWindows; }

    // Whether a window, or the window it sits in, is a code window or a form designer. hwnd is
    // replaced by that ancestor when one is found. Takes 300 ms of clock time, except for a
    // minimised window, which is "other" at once.
    WindowKind ClassifyIDEWindow(win::HWND& hwnd);

private:
    int16_t Fill(WindowList& list, std::initializer_list<std::string_view> classes);
    std::string ClassOf(win::HWND hwnd) const;

    win::Desktop& m_desktop;
    IdeHandles m_handles;
    WindowList m_formWindows;
    WindowList m_codeWindows;
    WindowList m_editorWindows;
};

// Class-name test without regard to case.
bool ClassContains(std::string_view className, std::string_view part);

} // namespace server
