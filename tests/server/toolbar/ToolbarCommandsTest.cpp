// What the buttons and commands do, the modal bracket, and the toolbar and menus following the
// IDE's mode, with the whole system running.
#include "platform/shell/Shell.h"
#include "server/core/ServerForms.h"
#include "tests/server/toolbar/ToolbarFixture.h"

namespace {

class ToolbarCommands : public toolbartest::ToolbarFixture {
protected:
    // One tick of the state timer and the posted commands before it.
    void Tick() { Desktop().RunFor(100); }
    int Mode() { return State().ideMode; }
    std::string Caption() { return Desktop().GetWindowText(Main()); }
    bool ServerMenuGreyed()
    {
        win::HMENU bar = Desktop().GetMenu(Main());
        for (int i = 0; i < Desktop().GetMenuItemCount(bar); ++i)
            if (Desktop().GetSubMenu(bar, i) == State().menus.tarnwick)
                return Desktop().GetMenuState(bar, static_cast<win::UINT>(i), win::MF_BYPOSITION) & win::MF_GRAYED;
        ADD_FAILURE() << "no server menu";
        return false;
    }
};

TEST_F(ToolbarCommands, NestedBracketsKeepTheIdeDisabledUntilTheLastClose)
{
    win::Desktop& d = Desktop();
    const server::IdeHandles& handles = State().Handles();
    Tick();
    m_toolbar->EnterModalBracket();
    m_toolbar->EnterModalBracket();
    EXPECT_FALSE(d.IsWindowEnabled(Main()));
    EXPECT_FALSE(d.IsWindowEnabled(handles.project));
    EXPECT_TRUE(ServerMenuGreyed());
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_FORM"), 0);
    m_toolbar->LeaveModalBracket();
    EXPECT_FALSE(d.IsWindowEnabled(Main())) << "the inner close changes nothing";
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_FORM"), 0);
    m_toolbar->LeaveModalBracket();
    EXPECT_TRUE(d.IsWindowEnabled(Main()));
    EXPECT_TRUE(d.IsWindowEnabled(handles.toolbox));
    EXPECT_FALSE(ServerMenuGreyed());
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_FORM"), -1);
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_END"), 0) << "a button disabled before stays disabled";
    m_toolbar->LeaveModalBracket();
    EXPECT_EQ(m_toolbar->ModalDepth(), 0) << "an unpaired close does not go below nothing";
}

// A dialog of the server opened while the program runs must not leave the server's menu usable.
TEST_F(ToolbarCommands, TheBracketPutsTheRunModeMenuBackAsItWas)
{
    Desktop().PostMessage(Main(), win::WM_COMMAND, 1300, 0);
    Tick();
    ASSERT_EQ(Mode(), 2);
    ASSERT_TRUE(ServerMenuGreyed());
    m_toolbar->EnterModalBracket();
    m_toolbar->LeaveModalBracket();
    EXPECT_TRUE(ServerMenuGreyed());
    EXPECT_TRUE(m_toolbar->greyed);
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_FORM"), 0);
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_END"), -1);
}

TEST_F(ToolbarCommands, MakeExeOnlyInDesignModeAndBreakIsTheStartCommand)
{
    std::vector<int> commands;
    server::SubClass spy(Desktop());
    spy.SetMessages({win::WM_COMMAND});
    spy.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) { commands.push_back(static_cast<int>(win::LOWORD(msg.wParam))); };
    spy.AddHwnd(Main());

    Desktop().PostMessage(Main(), win::WM_COMMAND, 1300, 0);
    Tick();
    ASSERT_EQ(Mode(), 2);
    commands.clear();
    m_toolbar->MakeEXEBtn();
    EXPECT_TRUE(commands.empty()) << "no Make EXE while the program runs";
    m_toolbar->BreakBtn();
    Tick();
    EXPECT_EQ(commands, std::vector<int> {1300});
    EXPECT_EQ(Mode(), 3) << "the IDE takes Start while running as Break";
    m_toolbar->EndBtn();
    EXPECT_EQ(Mode(), 1) << "End sets design mode at once";
    Tick();
    commands.clear();
    m_toolbar->MakeEXEBtn();
    EXPECT_EQ(commands, std::vector<int> {1015});
}

TEST_F(ToolbarCommands, AnIdWithoutAnActionGivesTheErrorReport)
{
    m_toolbar->StopTimer();
    server::toolbar::Buttons& set = m_toolbar->ToolbarButtons();
    ASSERT_TRUE(set.Add("ID_NOSUCH", static_cast<int16_t>(set.Count()), 0, 2).has_value());
    m_toolbar->ShowToolbar();
    Desktop().QueueMessageBoxAnswer(1);
    User().Click(Centre("ID_NOSUCH"));
    Desktop().RunFor(200);
    const std::vector<shell::BoxRecord>& boxes = shell::Shell::Of(Desktop()).Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("Description: Toolbar button action not defined for key."), std::string::npos) << boxes.back().text;
    EXPECT_EQ(boxes.back().caption, "Error");
    EXPECT_NE(boxes.back().text.find("ID_NOSUCH"), std::string::npos) << boxes.back().text;
    // A tool that is not built yet has no action and no report.
    size_t before = boxes.size();
    User().Click(Centre("ID_CMDIALOG"));
    Desktop().RunFor(200);
    EXPECT_EQ(shell::Shell::Of(Desktop()).Boxes().size(), before);
}

// The IDE's caption is read whole: a long project name must not cut off the mode's marker.
TEST_F(ToolbarCommands, ALongDesignCaptionKeepsDesignMode)
{
    std::string caption = std::string(90, 'P') + " - Workbench [design]";
    Desktop().SetWindowText(Main(), caption);
    Tick();
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_START"), -1);
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_END"), 0);
}

// The server's windows hide while the program runs and come back, all of them, at design time,
// also when a break came between two starts.
TEST_F(ToolbarCommands, RunningHidesTheServersWindowsUntilDesignMode)
{
    server::WaitForm& first = State().Wait();
    first.Show();
    Desktop().PostMessage(Main(), win::WM_COMMAND, 1300, 0); // run
    Tick();
    EXPECT_FALSE(first.Visible());
    Desktop().PostMessage(Main(), win::WM_COMMAND, 1300, 0); // break
    Tick();
    server::HintBox& second = State().Hint();
    second.Show();
    Desktop().PostMessage(Main(), win::WM_COMMAND, 1300, 0); // run again
    Tick();
    EXPECT_FALSE(second.Visible());
    Desktop().PostMessage(Main(), win::WM_COMMAND, 1301, 0); // end
    Tick();
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(first.Visible());
    EXPECT_TRUE(second.Visible());
}

TEST_F(ToolbarCommands, AutoTabOnAFormWithoutControlsSaysSo)
{
    // A new form has no controls.
    Desktop().PostMessage(Main(), win::WM_COMMAND, 1004, 0);
    Tick();
    Desktop().PostMessage(Main(), win::WM_COMMAND, 10125, 0);
    Desktop().RunFor(200);
    const std::vector<shell::BoxRecord>& boxes = shell::Shell::Of(Desktop()).Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "There are no controls on this form.");
    EXPECT_EQ(boxes.back().caption, "Tab Order");
    EXPECT_EQ(boxes.back().style, 48u);
}

} // namespace

namespace {

// A menu of the IDE's menu bar opened while a code window stays active is not the code window's
// menu: it gains none of the server's entries, while a menu with the code menu's own entries
// does, whatever window is active.
TEST_F(ToolbarCommands, TheCodeMenuIsKnownByItsEntriesNotByTheActiveWindow)
{
    auto code = m_session->Ide()->ShowCodeWindow("modAddress");
    ASSERT_TRUE(code.has_value());
    Tick();
    ASSERT_EQ(Desktop().GetClassName(Desktop().GetActiveWindow()).rfind("VBCodeWin", 0), 0u);
    win::HMENU edit = Desktop().GetSubMenu(Desktop().GetMenu(Main()), 1);
    int editEntries = Desktop().GetMenuItemCount(edit);
    Desktop().SendMessage(Main(), win::WM_INITMENUPOPUP, static_cast<win::WPARAM>(edit), win::MAKELPARAM(1, 0));
    EXPECT_EQ(Desktop().GetMenuItemCount(edit), editEntries) << "the Edit menu took the code menu's entries";

    win::HMENU codeMenu = Desktop().CreatePopupMenu();
    const std::pair<const char*, int> entries[] = {{"Cu&t", 1102}, {"&Copy", 1103}, {"&Paste", 1104}, {"-", 0},
        {"&Instant Watch...", 1401}, {"&Calls...", 1402}, {"-", 0}, {"Toggle &Breakpoint", 1310}};
    for (const auto& [text, id] : entries)
        Desktop().AppendMenu(codeMenu, id ? win::MF_STRING : win::MF_SEPARATOR, static_cast<win::UINT_PTR>(id), text);
    Desktop().SendMessage(Main(), win::WM_INITMENUPOPUP, static_cast<win::WPARAM>(codeMenu), 0);
    EXPECT_EQ(Desktop().GetMenuString(codeMenu, 9, win::MF_BYPOSITION), "&File");
    EXPECT_EQ(Desktop().GetMenuString(codeMenu, 10, win::MF_BYPOSITION), "&Insert");
}

} // namespace
