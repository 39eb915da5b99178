// Finding, listing and classifying the IDE's windows.
#include "server/core/IdeWindows.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class IdeWindowsTest : public ::testing::Test {
protected:
    // The lists only take windows of the IDE thread, so the thread must be set before any Find
    // call.
    IdeWindowsTest() { windows.Handles().thread = machine.ideThread; }

    servertest::Machine machine;
    server::IdeWindows windows {machine.desktop};
};

TEST_F(IdeWindowsTest, ListsFollowTheZOrderFromEntryOne)
{
    servertest::FakeIde ide = machine.MakeIde();
    win::HWND code1 = machine.MakeWindow("VBCodeWin", "Form1 (Code)");
    win::HWND form1 = machine.MakeWindow("ThunderForm", "Form1");
    win::HWND mdi = machine.MakeWindow("ThunderMDIForm", "MDIForm1");
    win::HWND code2 = machine.MakeWindow("vbcodewin", "Module1 (Code)");
    // A window of another thread is never listed.
    win::HWND foreign = machine.desktop.CreateWindowEx(0, "ThunderForm", "not the IDE's", win::WS_VISIBLE, 0, 0, 10, 10);

    EXPECT_EQ(windows.FindMainWindow(machine.ideThread), ide.main);
    // Both the ThunderForm and the ThunderMDIForm window count as forms; the window of the other
    // thread does not.
    EXPECT_EQ(windows.FindFormWindows(), 2);
    // "vbcodewin" is counted with "VBCodeWin", so the class name matches in any letter case.
    EXPECT_EQ(windows.FindCodeWindows(), 2);
    // The editor list holds the code and form windows together: 2 + 2 = 4.
    EXPECT_EQ(windows.FindEditorWindows(), 4);
    // The newest window is on top, so it comes first.
    EXPECT_EQ(windows.CodeWindows()[1], code2);
    EXPECT_EQ(windows.CodeWindows()[2], code1);
    EXPECT_EQ(windows.FormWindows()[1], mdi);
    EXPECT_EQ(windows.FormWindows()[2], form1);
    // Entry 0 is left empty; the lists start at entry 1.
    EXPECT_EQ(windows.FormWindows()[0], 0u);
    EXPECT_FALSE(windows.FormWindows().Contains(foreign));
    EXPECT_EQ(windows.EditorWindows()[1], code2);

    // With no form left the count is 0 and entry 1 keeps the old handle.
    machine.desktop.DestroyWindow(form1);
    machine.desktop.DestroyWindow(mdi);
    EXPECT_EQ(windows.FindFormWindows(), 0);
    EXPECT_EQ(windows.FormWindows()[1], mdi);

    // FindToolWindows fills the handles of the properties, project, colour palette and toolbox
    // windows; the palette is found though it was made hidden.
    windows.FindToolWindows();
    EXPECT_EQ(windows.Handles().properties, ide.properties);
    EXPECT_EQ(windows.Handles().project, ide.project);
    EXPECT_EQ(windows.Handles().colorPalette, ide.colorPalette);
    EXPECT_EQ(windows.Handles().toolbox, ide.toolbox);
}

TEST_F(IdeWindowsTest, ListsHoldAtMost255Windows)
{
    // The windows are made hidden, yet the count reaches the cap of 255, so being hidden does not
    // keep a code window out of the list.
    for (int i = 0; i < 260; ++i)
        machine.MakeWindow("VBCodeWin", "code", 0, false);
    EXPECT_EQ(windows.FindCodeWindows(), 255);
}

TEST_F(IdeWindowsTest, Classification)
{
    win::HWND code = machine.MakeWindow("VBCodeWin", "Form1 (Code)");
    // The editor and the caret window sit one and two levels under the code window, so the
    // classifier has to climb through parents.
    win::HWND editor = machine.MakeWindow("IdeChild", "editor", code);
    win::HWND inner = machine.MakeWindow("IdeChild", "caret", editor);
    win::HWND form = machine.MakeWindow("ThunderForm", "Form1");
    win::HWND control = machine.MakeWindow("IdeChild", "Text1", form);
    win::HWND other = machine.MakeWindow("PROJECT", "Project1");
    win::Clock& clock = machine.desktop.GetClock();

    struct Case {
        const char* what;
        win::HWND hwnd;
        server::WindowKind kind;
        win::HWND becomes;
    };
    const Case cases[] = {
        {"child of a code window", inner, server::WindowKind::Code, code},
        {"code window", code, server::WindowKind::Code, code},
        {"control on a form designer", control, server::WindowKind::Form, form},
        {"tool window", other, server::WindowKind::Other, other},
    };
    for (const Case& c : cases) {
        // ClassifyIDEWindow takes the handle by reference and rewrites it to the code or form
        // window it settled on, so a copy is passed and compared afterwards.
        win::HWND hwnd = c.hwnd;
        uint64_t before = clock.Now();
        EXPECT_EQ(windows.ClassifyIDEWindow(hwnd), c.kind) << c.what;
        EXPECT_EQ(hwnd, c.becomes) << c.what;
        // Each visible case moves the clock on by exactly 300, so classification waits that long
        // before it answers.
        EXPECT_EQ(clock.Now() - before, 300u) << c.what;
    }

    // A minimised window is "other" at once.
    machine.desktop.ShowWindow(code, win::SW_MINIMIZE);
    win::HWND hwnd = code;
    uint64_t before = clock.Now();
    EXPECT_EQ(windows.ClassifyIDEWindow(hwnd), server::WindowKind::Other);
    // A minimised window is answered without that wait: the clock has not moved.
    EXPECT_EQ(clock.Now(), before);
}

} // namespace
