// The code window as the tools drive it: keystrokes in procedure and full-module view, Cut, Copy
// and Paste through the clipboard, and the object and procedure lists.
#include "IdeFixture.h"

#include "ide/CodeEditor.h"

#include <gmock/gmock.h>

namespace {

using namespace idetest;
using namespace win;

class CodeWindowTest : public IdeFixture {
protected:
    void SetFullModuleView(bool on)
    {
        m_registry.SetDword(reg::HKEY_CURRENT_USER, "Software\\Microsoft\\VBA\\Microsoft Visual Basic", "FullModuleView", on ? 1 : 0);
    }

    // Puts the caret, sends the keys to the focused code window and copies: what the clipboard holds.
    std::string KeysThenCopy(ide::CodeWindow& code, ide::TextPos caret, std::string_view keys)
    {
        code.Editor().SetCaret(caret);
        m_desktop.SetFocus(code.Handle());
        m_desktop.SetClipboardText("(nothing)");
        auto sent = m_desktop.SendKeys(keys);
        EXPECT_TRUE(sent) << (sent ? "" : sent.error());
        m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Copy, 0);
        return m_desktop.GetClipboardText().value_or("");
    }

    std::string ModuleCode() { return (*m_ide->ActiveProject()->FindComponent("Module1"))->Code(); }
};

// Module1's lines: 0 Option Explicit, 1 Dim, 2 blank, 3 comment, 4 Sub AddOne, 5-6 body,
// 7 End Sub, 8 blank, 9 Function Total, 10 body, 11 End Function.
TEST_F(CodeWindowTest, KeystrokesTheToolsSendSelectWhatTheyExpectInBothViews)
{
    struct Case {
        ide::TextPos caret;
        const char* keys;
        const char* procedureView;
        const char* fullModuleView;
    };
    const Case cases[] = {
        {{5, 4}, "{HOME}+{END}", "    mCount = mCount + 1", "    mCount = mCount + 1"},
        {{5, 8}, "+{HOME}", "    mCou", "    mCou"},
        {{5, 0}, "{UP}{HOME}+{END}", "Public Sub AddOne()", "Public Sub AddOne()"},
        {{5, 0}, "{DOWN}{HOME}+{END}", "    Debug.Print mCount", "    Debug.Print mCount"},
        {{5, 0}, "{End}+{Left}+{Left}", " 1", " 1"},
        {{7, 7}, "+{RIGHT}+{RIGHT}", "\r\n\r\n", "\r\n\r\n"},
        // To the first line of the current procedure; from that line on to the one before.
        {{6, 0}, "{DOWN}^{PGUP}+{END}", "Public Sub AddOne()", "Public Sub AddOne()"},
        {{4, 0}, "^{PGUP}+{END}", "Option Explicit", "Option Explicit"},
        {{10, 0}, "^{PGUP}+{END}", "Public Function Total() As Integer", "Public Function Total() As Integer"},
        // The block a bookmark copies: a page from the procedure's first line, or through its end.
        {{5, 0}, "{DOWN}^{PGUP}+{PGDN}", "Public Sub AddOne()\r\n    mCount = mCount + 1\r\n    Debug.Print mCount\r\nEnd Sub\r\n",
            "Public Sub AddOne()\r\n    mCount = mCount + 1\r\n    Debug.Print mCount\r\nEnd Sub\r\n\r\nPublic Function Total() As Integer\r\n"
            "    Total = mCount\r\nEnd Function"},
        {{5, 0}, "{DOWN}^{PGUP}^+{PGDN}", "Public Sub AddOne()\r\n    mCount = mCount + 1\r\n    Debug.Print mCount\r\nEnd Sub\r\n\r\n",
            "Public Sub AddOne()\r\n    mCount = mCount + 1\r\n    Debug.Print mCount\r\nEnd Sub\r\n\r\n"},
        // Page Down at a procedure's end goes on to the next procedure only in procedure view.
        {{8, 0}, "{PGDN}{HOME}+{END}", "Public Function Total() As Integer", "End Function"},
        {{10, 0}, "{PGUP}+{END}", "Public Function Total() As Integer", "Option Explicit"},
        {{8, 0}, "{DOWN}+{END}", "Public Function Total() As Integer", "Public Function Total() As Integer"},
    };
    StartIde();
    for (bool full : {false, true}) {
        SetFullModuleView(full);
        ide::CodeWindow& code = Code("Module1");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(full ? "full module view: " : "procedure view: ") + c.keys + " from line " + std::to_string(c.caret.line));
            EXPECT_EQ(KeysThenCopy(code, c.caret, c.keys), full ? c.fullModuleView : c.procedureView);
        }
        EXPECT_FALSE((*m_ide->ActiveProject()->FindComponent("Module1"))->IsDirty());
    }
}

TEST_F(CodeWindowTest, EnterAndTypingEditTheComponentsCode)
{
    StartIde();
    ide::CodeWindow& code = Code("Module1");
    code.Editor().SetCaret({6, 0});
    m_desktop.SetFocus(code.Handle());
    // The header-comment paste: a new empty line above the procedure's first line, caret on it.
    ASSERT_TRUE(m_desktop.SendKeys("{DOWN}^{PGUP}{ENTER}{UP}' Header"));
    std::string text = ModuleCode();
    EXPECT_NE(text.find("' Adds one\r\n' Header\r\nPublic Sub AddOne()\r\n"), std::string::npos) << text;
    EXPECT_TRUE((*m_ide->ActiveProject()->FindComponent("Module1"))->IsDirty());

    ASSERT_TRUE(m_desktop.SendKeys("{HOME}+{END}{BS}{BS}"));
    EXPECT_NE(ModuleCode().find("' Adds one\r\nPublic Sub AddOne()\r\n"), std::string::npos);
}

TEST_F(CodeWindowTest, CutCopyAndPasteGoThroughTheClipboard)
{
    StartIde();
    ide::CodeWindow& code = Code("Module1");
    std::string original = ModuleCode();
    code.Editor().SetCaret({5, 0});
    m_desktop.SetFocus(code.Handle());
    ASSERT_TRUE(m_desktop.SendKeys("+{DOWN}"));
    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Cut, 0);
    EXPECT_EQ(m_desktop.GetClipboardText(), "    mCount = mCount + 1\r\n");
    EXPECT_EQ(ModuleCode().find("mCount + 1"), std::string::npos);

    // Copy with nothing selected leaves the clipboard alone.
    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Copy, 0);
    EXPECT_EQ(m_desktop.GetClipboardText(), "    mCount = mCount + 1\r\n");

    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Paste, 0);
    EXPECT_EQ(ModuleCode(), original);

    // Paste replaces the selection; the commands act on the last active code window even when
    // the focus is elsewhere.
    m_desktop.SetClipboardText("    mCount = 0");
    code.Editor().SetCaret({5, 0});
    code.Editor().SetCaret({5, 23}, true);
    m_desktop.SetFocus(m_ide->Window(ide::WindowKind::ProjectList));
    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Paste, 0);
    EXPECT_NE(ModuleCode().find("Public Sub AddOne()\r\n    mCount = 0\r\n    Debug.Print"), std::string::npos);
}

TEST_F(CodeWindowTest, ObjectAndProcedureListsShowAndChooseTheCode)
{
    StartIde();
    ide::CodeWindow& code = Code("Form1");
    HWND objects = m_desktop.GetDlgItem(code.Handle(), ide::ObjectListId);
    HWND procedures = m_desktop.GetDlgItem(code.Handle(), ide::ProcedureListId);
    ASSERT_NE(objects, 0u);
    ASSERT_NE(procedures, 0u);
    EXPECT_EQ(m_desktop.GetWindowText(objects), "(General)");
    EXPECT_EQ(m_desktop.GetWindowText(procedures), "(declarations)");

    auto choose = [&](HWND list, const char* text) {
        m_desktop.SetFocus(list);
        LRESULT index = m_desktop.SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        EXPECT_NE(index, CB_ERR) << text;
        m_desktop.SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ASSERT_TRUE(m_desktop.SendKeys("{ENTER}"));
    };
    choose(objects, "form");
    EXPECT_EQ(m_desktop.GetWindowText(objects), "Form");
    EXPECT_EQ(m_desktop.GetWindowText(procedures), "Load");
    EXPECT_EQ(m_desktop.GetFocus(), code.Handle());

    choose(objects, "cmdA");
    choose(procedures, "Click");
    EXPECT_EQ(m_desktop.GetWindowText(procedures), "Click");
    EXPECT_EQ(code.Editor().Lines()[code.Editor().Caret().line], "    txtC.Text = \"A\"");

    EXPECT_EQ(m_desktop.SendMessage(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cmdZ")), CB_ERR);
}

TEST(CodeEditor, SavesTextUnchangedAndFindsProceduresOfObjects)
{
    std::string code = "Option Explicit\r\n\r\nPrivate Sub cmdA_Click()\r\nEnd Sub\r\nPrivate Sub Helper_Run()\r\nEnd Sub\r\n";
    ide::CodeEditor editor(code, {"Form", "cmdA"});
    EXPECT_EQ(editor.Text(), code);
    ASSERT_EQ(editor.Procedures().size(), 2u);
    EXPECT_EQ(editor.Procedures()[0].object, "cmdA");
    EXPECT_EQ(editor.Procedures()[0].name, "Click");
    // An underscore that does not name an object leaves the procedure general.
    EXPECT_EQ(editor.Procedures()[1].object, "(General)");
    EXPECT_EQ(editor.Procedures()[1].name, "Helper_Run");
    EXPECT_THAT(editor.ObjectEntries(), testing::ElementsAre("(General)", "cmdA"));
    EXPECT_THAT(editor.ProcedureEntries("(General)"), testing::ElementsAre("(declarations)", "Helper_Run"));

    ide::CodeEditor noBreak("Sub A()\r\nEnd Sub", {});
    EXPECT_EQ(noBreak.Text(), "Sub A()\r\nEnd Sub");
}

} // namespace
