// A small API database for the Code Manager's tests: three call groups, two constant groups and
// two types, with the cases the searches and the Select must tell apart.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace codemantest {

// Lines numbered from 1; group Files starts at line 4, Processes at 8, Windows at 12, Messages
// at 18, Styles at 22; the types section at 26. "SleepEx" stands before "Sleep", and the Sub
// "Notify" says "function" in its description.
inline constexpr std::string_view FixtureLines[] = {
    "Fixture API database",
    "[Calls]",
    "[Files]",
    "Function CreateFile Lib \"kernel32\" Alias \"CreateFileA\" (ByVal lpFileName As String) As Long#Opens a file",
    "Function FreeLibrary Lib \"kernel32\" (ByVal hLibModule As Long) As Long#Unloads a library",
    "Function LoadLibrary Lib \"kernel32\" Alias \"LoadLibraryA\" (ByVal lpLibFileName As String) As Long#Loads a library",
    "[Processes]",
    "Function SleepEx Lib \"kernel32\" (ByVal dwMilliseconds As Long, ByVal bAlertable As Long) As Long#Sleeps, alertable",
    "Sub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)#Suspends the thread",
    "Sub Notify Lib \"user32\" (ByVal x As Long)#Calls a function back",
    "[Windows]",
    "Function GetAThing Lib \"user32\" () As Long#A plain name",
    "Function Get?Thing Lib \"user32\" () As Long#A name with a question mark",
    "Function FindWindow Lib \"user32\" Alias \"FindWindowA\" (ByVal lpClassName As String, ByVal lpWindowName As String) As Long#Finds a window",
    "[End Calls]",
    "[Constants]",
    "[Messages]",
    "WM_SETTEXT = &HC",
    "WM_SETTEXTEX= &H100",
    "WM_SET = 7",
    "[Styles]",
    "WS_HLIMITX= 9",
    "WS_HLIMIT= 5",
    "[End Constants]",
    "[Types]",
    "Type POINT #A point",
    "    x As Long",
    "    y As Long",
    "End Type",
    "Type RECT #A rectangle",
    "    left As Long",
    "    top As Long",
    "    right As Long",
    "    bottom As Long",
    "End Type",
    "[End Types]",
};

inline std::string Joined(std::string_view lineEnd)
{
    std::string text;
    for (std::string_view line : FixtureLines)
        text.append(line).append(lineEnd);
    return text;
}

inline std::string FromLines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace codemantest
