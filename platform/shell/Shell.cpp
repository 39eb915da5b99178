// The shell's per-desktop state and its records.
#include "platform/shell/Shell.h"

#include "platform/win/Desktop.h"

#include <cctype>
#include <cstdio>
#include <memory>

namespace shell {

namespace {

// The mark a shell leaves on its desktop window, so that a later desktop at the same address is
// told apart from the one the shell was made for.
constexpr const char* ShellMarkProp = "TwkShellMark";

// Pairs a shell with the mark it wrote on its desktop's window; the map owns the shell through the
// unique pointer.
struct Attached {
    std::unique_ptr<Shell> shell;
    intptr_t mark = 0;
};

// A function-local static, so the map is built on first use rather than at static initialization.
std::map<win::Desktop*, Attached>& AttachedShells()
{
    static std::map<win::Desktop*, Attached> shells;
    return shells;
}

} // namespace

Shell::Shell()
{
    // What a fresh Windows 95 installation opens documents with.
    SetAssociation("txt", "C:\\WINDOWS\\NOTEPAD.EXE");
    SetAssociation("ini", "C:\\WINDOWS\\NOTEPAD.EXE");
    SetAssociation("log", "C:\\WINDOWS\\NOTEPAD.EXE");
    SetAssociation("bas", "C:\\WINDOWS\\NOTEPAD.EXE");
    SetAssociation("wri", "C:\\WINDOWS\\WRITE.EXE");
    SetAssociation("doc", "C:\\WINDOWS\\WRITE.EXE");
    SetAssociation("hlp", "C:\\WINDOWS\\WINHELP.EXE");
    SetAssociation("bmp", "C:\\WINDOWS\\PBRUSH.EXE");
}

Shell& Shell::Of(win::Desktop& desktop)
{
    // A stored shell is reused only while the desktop window still carries that shell's mark. A
    // different desktop at a recycled address reads some other value, so a fresh shell is made and
    // written into the map, and that assignment destroys the shell held there before. Marks start
    // at 1 and only grow, so no two shells share one.
    static intptr_t nextMark = 1;
    auto& shells = AttachedShells();
    win::HWND root = desktop.GetDesktopWindow();
    auto it = shells.find(&desktop);
    if (it != shells.end() && desktop.GetProp(root, ShellMarkProp) == it->second.mark)
        return *it->second.shell;
    Attached attached {std::make_unique<Shell>(), nextMark++};
    desktop.SetProp(root, ShellMarkProp, attached.mark);
    // The reference is taken before the move; moving the unique pointer leaves the Shell object
    // where it is, so the reference stays good once it sits in the map.
    Shell& shell = *attached.shell;
    shells[&desktop] = std::move(attached);
    return shell;
}

void Shell::Report(std::string line)
{
    // A set sink takes the place of standard error, never both; either way the line is kept
    // afterwards, so Reports() holds every line in order.
    if (m_reportSink)
        m_reportSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    m_reports.push_back(std::move(line));
}

std::optional<DialogAnswer> Shell::TakeDialogAnswer()
{
    // Answers are taken first in, first out; nullopt when none is queued.
    if (m_dialogAnswers.empty())
        return std::nullopt;
    DialogAnswer answer = std::move(m_dialogAnswers.front());
    m_dialogAnswers.pop_front();
    return answer;
}

std::string Shell::ExtensionKey(std::string_view extension)
{
    // Only one leading dot is dropped and the rest is upper-cased byte by byte: ".txt" and "Txt"
    // both give "TXT", while "..txt" gives ".TXT".
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    std::string key;
    for (char c : extension)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void Shell::SetAssociation(std::string_view extension, std::string program)
{
    // Replaces any program already set for the extension, the constructor's defaults included.
    m_associations[ExtensionKey(extension)] = std::move(program);
}

void Shell::RemoveAssociation(std::string_view extension) { m_associations.erase(ExtensionKey(extension)); }

std::optional<std::string> Shell::Association(std::string_view extension) const
{
    auto it = m_associations.find(ExtensionKey(extension));
    if (it == m_associations.end())
        return std::nullopt;
    return it->second;
}

size_t Shell::AddBox(BoxRecord record)
{
    m_boxes.push_back(std::move(record));
    // The returned index is what SetBoxResult takes later to record the pressed button.
    return m_boxes.size() - 1;
}

void Shell::SetBoxResult(size_t index, int result)
{
    // An index that AddBox never handed out is ignored.
    if (index < m_boxes.size())
        m_boxes[index].result = result;
}

std::string FormatBoxLine(const BoxRecord& box)
{
    // Only CR, LF and backspace are escaped; every other character is copied as it is.
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == '\r')
                out += "\\r";
            else if (c == '\n')
                out += "\\n";
            else if (c == '\b')
                out += "\\b";
            else
                out += c;
        }
        return out;
    };
    // For caption "Error", style 16 and text "Bad", LF, "file" the line reads Error|16|Bad\nfile,
    // with the style in decimal.
    return escape(box.caption) + "|" + std::to_string(box.style) + "|" + escape(box.text);
}

} // namespace shell
