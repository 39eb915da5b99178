// Starting programs and opening documents: the shell's open verb with the system's result codes,
// the association of document extensions with programs, and WinExec. Every start is recorded
// and runs as a simulated process with a top-level window titled after what it shows.
#pragma once

#include "platform/win/Types.h"

#include <string_view>

namespace win {
class Desktop;
}

namespace shell {

// Results of ShellExecute and WinExec; anything above 32 is success.
constexpr int SE_ERR_OOM = 0;
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int ERROR_BAD_FORMAT = 11;
constexpr int SE_ERR_NOASSOC = 31;
// The value a successful start returns (the started program's instance, as the system gives it).
constexpr int ShellExecuteSuccess = 42;

constexpr const char* ProgramWindowClassName = "TwkProgramWindow";
constexpr const char* FolderWindowClassName = "TwkFolderWindow";

// Opens `file` with `operation` ("open" when empty; "print", "explore" and "edit" are also
// known). A relative file is looked for in `directory`, else in the current folder. Programs
// (.EXE, .COM, .BAT, .PIF, .LNK) start themselves; documents start the program associated with
// their extension; a folder opens a folder window. Returns 2 when the file is missing, 3 when
// its folder or drive is, 31 when no program is associated with it or the verb is unknown, and
// ShellExecuteSuccess otherwise.
int ShellExecute(win::Desktop& desktop, win::HWND owner, std::string_view operation, std::string_view file,
    std::string_view parameters, std::string_view directory, int showCmd);

// Starts the program named first on the command line (".EXE" added when it has no extension),
// looked for as given, then in the Windows and system folders. Returns 2, 3, 11 for a file that
// is not a program, or ShellExecuteSuccess.
int WinExec(win::Desktop& desktop, std::string_view commandLine, int showCmd);

} // namespace shell
