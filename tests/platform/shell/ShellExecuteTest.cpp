// Opening documents and starting programs: the result codes, the associations, and the
// simulated processes with their windows.
#include "platform/shell/ShellExecute.h"

#include "ShellFixture.h"

using namespace shell;
using namespace win;

namespace {

using ShellExecuteTest = ShellFixture;

// Each path shows one result code. A missing file in an existing folder and an empty name give
// FNF. A missing folder or drive gives PNF. An unknown extension gives NOASSOC. A program, a
// relative document and a folder succeed.
TEST_F(ShellExecuteTest, ResultCodes)
{
    struct Case {
        const char* file;
        const char* directory;
        int expected;
    };
    const std::vector<Case> cases {
        {"C:\\DOCS\\MISSING.TXT", "", SE_ERR_FNF},
        {"C:\\NOWHERE\\A.TXT", "", SE_ERR_PNF},
        {"Q:\\A.TXT", "", SE_ERR_PNF}, // a drive that is not there
        {"C:\\DOCS\\NOTES.XYZ", "", SE_ERR_NOASSOC},
        {"", "", SE_ERR_FNF},
        {"C:\\TOOLS\\CALC.EXE", "c:\\", ShellExecuteSuccess},
        {"README.TXT", "C:\\DOCS", ShellExecuteSuccess},
        {"C:\\DOCS", "", ShellExecuteSuccess}, // a folder opens a folder window
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellExecute(desktop, owner, "", c.file, "", c.directory, SW_SHOWNORMAL), c.expected) << c.file;
    // The table has three successes, and each adds one Launch. None of the five failures adds one.
    EXPECT_EQ(shell.Launches().size(), 3u) << "only successes start something";
    // The file exists and is a program, but the unknown verb "fly" still gives SE_ERR_NOASSOC.
    EXPECT_EQ(ShellExecute(desktop, owner, "fly", "C:\\TOOLS\\CALC.EXE", "", "", SW_SHOWNORMAL), SE_ERR_NOASSOC);
}

// A .TXT document starts the associated program. ShellExecute's result above 32 means success.
TEST_F(ShellExecuteTest, DocumentStartsItsAssociatedProgramWithAWindow)
{
    ASSERT_GT(ShellExecute(desktop, owner, "open", "c:\\docs\\readme.txt", "", "c:\\", SW_SHOWNORMAL), 32);
    const Launch& launch = shell.Launches().back();
    EXPECT_EQ(launch.program, "C:\\WINDOWS\\NOTEPAD.EXE");
    // The name was given in lower case, but the launch records the case the file has on disk.
    EXPECT_EQ(launch.document, "C:\\DOCS\\README.TXT") << "named as on disk";
    // The directory is kept exactly as passed, lower case included.
    EXPECT_EQ(launch.directory, "c:\\");
    EXPECT_TRUE(desktop.IsProcessAlive(launch.process));
    EXPECT_EQ(desktop.GetProcessInfo(launch.process)->name, "NOTEPAD");
    // The caption joins the document's file name with the process name NOTEPAD.
    EXPECT_EQ(desktop.GetWindowText(launch.window), "README.TXT - NOTEPAD");
    EXPECT_TRUE(desktop.IsWindowVisible(launch.window));
    bool listed = false;
    // The callback returns false to stop at the launched window and true to go on, setting listed
    // as a side effect.
    desktop.EnumWindows([&](HWND h) { return !(listed = h == launch.window); });
    EXPECT_TRUE(listed) << "window lists show the started program";

    // Sending WM_CLOSE to the program's only window ends its process.
    desktop.SendMessage(launch.window, WM_CLOSE);
    EXPECT_FALSE(desktop.IsProcessAlive(launch.process)) << "closing its window ends the program";
}

TEST_F(ShellExecuteTest, AssociationsCanBeSetAndRemoved)
{
    // The extension is set with a leading dot and removed below as "XYZ" with no dot and in
    // another case. Both name the same association.
    shell.SetAssociation(".xyz", "C:\\TOOLS\\CALC.EXE");
    ASSERT_GT(ShellExecute(desktop, owner, "", "C:\\DOCS\\NOTES.XYZ", "", "", SW_SHOWMINIMIZED), 32);
    // The launched window honours SW_SHOWMINIMIZED and is iconic.
    EXPECT_TRUE(desktop.IsIconic(shell.Launches().back().window));
    shell.RemoveAssociation("XYZ");
    EXPECT_EQ(ShellExecute(desktop, owner, "", "C:\\DOCS\\NOTES.XYZ", "", "", SW_SHOWNORMAL), SE_ERR_NOASSOC);
}

// A bare program name is looked up as C:\WINDOWS\<name>.EXE. The rest of the command line becomes
// the parameters, a quoted path is taken as one program name, and a document that is not a program
// gives ERROR_BAD_FORMAT.
TEST_F(ShellExecuteTest, WinExecFindsProgramsInTheWindowsFolder)
{
    EXPECT_EQ(WinExec(desktop, "EDIT /r notes", SW_SHOWNORMAL), ShellExecuteSuccess);
    EXPECT_EQ(shell.Launches().back().program, "C:\\WINDOWS\\EDIT.EXE");
    EXPECT_EQ(shell.Launches().back().parameters, "/r notes");
    EXPECT_EQ(desktop.GetWindowText(shell.Launches().back().window), "EDIT");
    EXPECT_EQ(WinExec(desktop, "\"C:\\TOOLS\\CALC.EXE\"", SW_HIDE), ShellExecuteSuccess);
    // SW_HIDE leaves the launched window invisible.
    EXPECT_FALSE(desktop.IsWindowVisible(shell.Launches().back().window));
    EXPECT_EQ(WinExec(desktop, "NOSUCH", SW_SHOWNORMAL), SE_ERR_FNF);
    EXPECT_EQ(WinExec(desktop, "C:\\NOWHERE\\X.EXE", SW_SHOWNORMAL), SE_ERR_PNF);
    EXPECT_EQ(WinExec(desktop, "C:\\DOCS\\README.TXT", SW_SHOWNORMAL), ERROR_BAD_FORMAT);
}

} // namespace
