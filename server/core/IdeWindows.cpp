// Finding and classifying the IDE's windows.
#include "server/core/IdeWindows.h"

#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"

#include <string>

namespace server {

namespace {

// Class names are read with at most 79 characters.
constexpr int ClassNameBuffer = 80;

constexpr std::string_view MainWindowClass = "wndclass_desked_gsk";
constexpr std::string_view CodeWindowClass = "VBCodeWin";
constexpr std::string_view FormWindowClass = "ThunderForm";
constexpr std::string_view MdiFormWindowClass = "ThunderMDIForm";

// Unlike ClassContains, this test is case-sensitive and anchored at the start of the class name.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

bool ClassContains(std::string_view className, std::string_view part)
{
    // Any position above zero is a match, wherever the part sits in the class name.
    return vb::InStr(className, part, vb::CompareMethod::Text) > 0;
}

bool WindowList::Contains(win::HWND hwnd) const
{
    // Only entries 1 to count are checked, so older handles left past the count never match.
    for (int i = 1; i <= m_count; ++i) {
        if (m_entries[i] == hwnd)
            return true;
    }
    return false;
}

void WindowList::Add(win::HWND hwnd)
{
    // With 255 entries listed the test is 256 >= 256, so later windows are dropped.
    if (m_count + 1 >= Capacity)
        return;
    ++m_count;
    m_entries[m_count] = hwnd;
}

std::string IdeWindows::ClassOf(win::HWND hwnd) const { return m_desktop.GetClassName(hwnd, ClassNameBuffer); }

win::HWND IdeWindows::FindMainWindow(win::ThreadId ideThread) const
{
    win::HWND found = 0;
    // Returning false ends the enumeration, so the first matching window in enumeration order is
    // the one kept; found stays 0 when none matches.
    m_desktop.EnumThreadWindows(ideThread, [&](win::HWND hwnd) {
        if (!ClassContains(ClassOf(hwnd), MainWindowClass))
            return true;
        found = hwnd;
        return false;
    });
    return found;
}

int16_t IdeWindows::Fill(WindowList& list, std::initializer_list<std::string_view> classes)
{
    list.Clear();
    m_desktop.EnumThreadWindows(m_handles.thread, [&](win::HWND hwnd) {
        std::string name = ClassOf(hwnd);
        // The break lists a window once, even when its class name contains several of the kinds.
        for (std::string_view kind : classes) {
            if (ClassContains(name, kind)) {
                list.Add(hwnd);
                break;
            }
        }
        return true;
    });
    return list.Count();
}

int16_t IdeWindows::FindFormWindows() { return Fill(m_formWindows, {FormWindowClass, MdiFormWindowClass}); }
int16_t IdeWindows::FindCodeWindows() { return Fill(m_codeWindows, {CodeWindowClass}); }
int16_t IdeWindows::FindEditorWindows()
{
    return Fill(m_editorWindows, {FormWindowClass, MdiFormWindowClass, CodeWindowClass});
}

void IdeWindows::FindToolWindows()
{
    m_desktop.EnumThreadWindows(m_handles.thread, [&](win::HWND hwnd) {
        // Windows owned by another thread are skipped; this needs m_handles.thread to be set
        // before the call.
        if (m_desktop.GetWindowThreadProcessId(hwnd) != m_handles.thread)
            return true;
        std::string name = ClassOf(hwnd);
        // A handle changes only when a matching window is found. A missing tool window keeps its
        // earlier handle, and a later match of a kind replaces an earlier one.
        if (StartsWith(name, "wndclass_pbrs"))
            m_handles.properties = hwnd;
        else if (StartsWith(name, "PROJECT"))
            m_handles.project = hwnd;
        else if (StartsWith(name, "CPal"))
            m_handles.colorPalette = hwnd;
        else if (StartsWith(name, "ToolsPalette"))
            m_handles.toolbox = hwnd;
        return true;
    });
}

WindowKind IdeWindows::ClassifyIDEWindow(win::HWND& hwnd)
{
    if (m_desktop.IsIconic(hwnd))
        return WindowKind::Other;

    WindowKind kind = WindowKind::Other;
    win::HWND at = hwnd;
    // Walks up the parents, testing code before form at each level, until one matches or the top
    // is passed.
    while (at) {
        std::string name = ClassOf(at);
        if (ClassContains(name, CodeWindowClass)) {
            kind = WindowKind::Code;
            break;
        }
        if (ClassContains(name, FormWindowClass) || ClassContains(name, MdiFormWindowClass)) {
            kind = WindowKind::Form;
            break;
        }
        at = m_desktop.GetParent(at);
    }
    if (kind != WindowKind::Other)
        hwnd = at;
    // A form-class ancestor counts only when the refreshed list of the IDE thread's top-level form
    // windows holds it; otherwise the kind is Other, yet hwnd stays replaced.
    if (kind == WindowKind::Form) {
        FindFormWindows();
        if (!m_formWindows.Contains(hwnd))
            kind = WindowKind::Other;
    }
    // The IDE needs a moment to finish activating the window before callers act on it.
    m_desktop.Sleep(300);
    return kind;
}

} // namespace server
