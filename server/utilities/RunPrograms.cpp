// Reading and writing TWKPROG.TDF, the kind of a dropped file and the launch errors' texts.
#include "server/utilities/RunPrograms.h"

#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"
#include "server/core/Helpers.h"

#include <cctype>
#include <optional>

namespace server::utilities {

namespace {

// The number a text begins with, as the runtime's Val reads it: blanks skipped, a sign, digits,
// a fraction. nullopt when the number is not a whole one.
std::optional<int64_t> LeadingWholeNumber(std::string_view text)
{
    // Leading spaces and tabs are skipped, then at most one sign, so " -2" reads as -2 and "+1" as
    // 1.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Once the value reaches 1,000,000,000, later digits are still passed over but no longer
        // added. This keeps the number far inside int64_t, and any such kind fails the range check
        // in ParseRunPrograms.
        if (value < 1'000'000'000)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    // A fraction of zeros keeps the number whole: "1.00" gives 1 and "1.5" gives nullopt. Anything
    // after the digits is ignored, so "2abc" gives 2.
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            if (text[i] != '0')
                return std::nullopt;
    }
    // Text with no digits, such as "x" or a lone "-", reads as 0.
    return negative ? -value : value;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

} // namespace

RunLists ParseRunPrograms(std::string_view fileText)
{
    RunLists result;
    // TextLines splits on CR LF, CR or LF, so a file written on any of these reads the same.
    for (std::string_view line : TextLines(fileText)) {
        size_t first = line.find('|');
        // The second "|" is looked for only after the first; with no first "|", second stays npos
        // and the line is skipped.
        size_t second = first == std::string_view::npos ? first : line.find('|', first + 1);
        if (second == std::string_view::npos)
            continue;
        // Only the number that starts the rest is read, so "a|b|1|x" is a help file with path "a"
        // and description "b".
        std::optional<int64_t> kind = LeadingWholeNumber(line.substr(second + 1));
        // A negative kind, or 3 and above, drops the line; nullopt (such as "1.5") does the same.
        if (!kind || *kind < 0 || *kind >= RunKindCount)
            continue;
        // "C:\\E.EXE|Editor|0" adds path "C:\\E.EXE" and description "Editor" to the program list.
        // "a||2" adds a document with an empty description.
        result.lists[static_cast<size_t>(*kind)].push_back(
            RunEntry {std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1))});
    }
    return result;
}

std::string FormatRunPrograms(const RunLists& lists)
{
    std::string text;
    // The outer loop over kinds writes the file grouped by kind, whatever order the lines were
    // read in.
    for (int kind = 0; kind < RunKindCount; ++kind) {
        for (const RunEntry& entry : lists.lists[static_cast<size_t>(kind)]) {
            // Removed entries stay in memory, so positions held by SelectedEntry still match, but
            // they never reach the file.
            if (entry.removed)
                continue;
            // The kind is written as 0, 1 or 2, the same numbers ParseRunPrograms accepts, so a
            // written file reads back into the same lists.
            text += entry.path + "|" + entry.description + "|" + std::to_string(kind) + "\r\n";
        }
    }
    return text;
}

vb::Expected<void> WriteRunPrograms(fs::FileSystem& files, std::string_view path, const RunLists& lists)
{
    return files.WriteAllBytes(path, FormatRunPrograms(lists));
}

RunKind DroppedFileKind(std::string_view name)
{
    std::string upper = vb::UCase(name);
    // Documents are tested first, so "NOTES.TXT.EXE" counts as a document. Because the test looks
    // anywhere in the name, "MY.DOCS\\RUN.EXE" counts as one too.
    if (Contains(upper, ".TXT") || Contains(upper, ".WRI") || Contains(upper, ".DOC"))
        return RunKind::Document;
    if (Contains(upper, ".HLP"))
        return RunKind::HelpFile;
    if (Contains(upper, ".EXE") || Contains(upper, ".PIF") || Contains(upper, ".LNK") || Contains(upper, ".BAT"))
        return RunKind::Program;
    return RunKind::Document;
}

std::string_view RunErrorDescription(int32_t code)
{
    switch (code) {
    case 0: return "System was out of memory, executable file was corrupt, or relocations were invalid.";
    case 2: return "File was not found.";
    case 3: return "Path was not found.";
    case 5: return "Attempt was made to dynamically link to a task, or there was a sharing or network-protection error.";
    case 6: return "Library required separate data segments for each task.";
    case 8: return "There was insufficient memory to start the application.";
    case 10: return "Windows version was incorrect.";
    case 11:
        return "Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image.";
    case 12: return "Application was designed for a different operating system.";
    case 13: return "Application was designed for MS-DOS 4.0.";
    case 14: return "Type of executable file was unknown.";
    case 15: return "Attempt was made to load a real-mode application (developed for an earlier version of Windows).";
    case 16:
        return "Attempt was made to load a second instance of an executable file containing multiple data segments that "
               "were not marked read-only.";
    case 19:
        return "Attempt was made to load a compressed executable file. The file must be decompressed before it can be "
               "loaded.";
    case 20:
        return "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was "
               "corrupt.";
    case 21: return "Application requires Microsoft Windows 32-bit extensions.";
    case 31: return "No program is associated with this kind of file.";
    // Codes without a text, including every result above 31, give an empty view.
    default: return {};
    }
}

std::string RunErrorText(int32_t code)
{
    // For a code without a description, the box shows only this heading and the blank line.
    return "The file could not be run or opened because of the following error:\n\n" + std::string(RunErrorDescription(code));
}

} // namespace server::utilities
