// The window lists, the Activate Window dialog, the paste-to pop-up and the comment commands'
// refusal without a code window, with the whole system running.
#include "ide/IdeWindows.h"
#include "platform/forms/Button.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScriptAccess.h"
#include "server/utilities/ActivateFrm.h"
#include "server/utilities/PasteTo.h"
#include "server/utilities/Utilities.h"
#include "server/utilities/WindowList.h"
#include "tests/server/toolbar/ToolbarFixture.h"

namespace {

using namespace server::utilities;

class Utilities : public toolbartest::ToolbarFixture {
protected:
    // The server's own thread, as its commands run.
    win::Desktop::ThreadScope AsServer() { return win::Desktop::ThreadScope(Desktop(), State().Handles().serverThread); }

    // The sample's four components in code windows, and `extra` new modules with theirs.
    std::vector<win::HWND> OpenCodeWindows(int extra)
    {
        // Opens the four named components' code windows. Each posted command adds one new module
        // with its own window, so extra = 8 gives 12 windows.
        for (const char* name : {"frmMain", "frmEntry", "frmAbout", "modAddress"})
            EXPECT_TRUE(m_session->Ide()->ShowCodeWindow(name).has_value()) << name;
        for (int i = 0; i < extra; ++i)
            Desktop().PostMessage(Main(), win::WM_COMMAND, 1006, 0);
        Settle();
        // The code window list is refreshed after Settle and indexed from 1 to Count().
        State().Ide().FindCodeWindows();
        const server::WindowList& list = State().Ide().CodeWindows();
        std::vector<win::HWND> windows;
        for (int i = 1; i <= list.Count(); ++i)
            windows.push_back(list[i]);
        return windows;
    }

    std::vector<std::string> Entries(win::HMENU menu)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Desktop().GetMenuItemCount(menu); ++i)
            texts.push_back(Desktop().GetMenuString(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION));
        return texts;
    }

    // Gives an empty string when the handle is no longer a code window, for example after it was
    // closed.
    std::string CodeText(win::HWND hwnd)
    {
        auto* code = Desktop().GetWindowAs<ide::CodeWindow>(hwnd);
        return code ? code->Editor().Text() : std::string();
    }

    // Answers the next pop-up menu with the entry at `position`, after `before` has run.
    void AnswerPopupWith(size_t position, std::function<void()> before = {})
    {
        // The items are copied before `before` runs, so m_popup records what the menu showed. A
        // position past the end dismisses the menu instead of choosing.
        Desktop().ScheduleWhen([this] { return Desktop().IsPopupOpen(); },
            [this, position, before] {
                m_popup = Desktop().LastPopup().items;
                if (before)
                    before();
                if (position < m_popup.size())
                    Desktop().AnswerPopup({m_popup[position].text});
                else
                    Desktop().DismissPopup();
            });
    }

    std::vector<win::MenuItemInfo> m_popup;
};

TEST_F(Utilities, TwelveCodeWindowsListNineAndMoreWindows)
{
    std::vector<win::HWND> windows = OpenCodeWindows(8);
    ASSERT_EQ(windows.size(), 12u);
    ASSERT_TRUE(m_session->Ide()->ShowDesigner("frmEntry").has_value());
    win::HMENU serverWindows = State().menus.windows;
    auto scope = AsServer();

    // The server menu keeps its four fixed entries, then lists only nine of the twelve windows,
    // numbered &1 to &9 with IDs 10080 to 10088, then a More Windows entry with ID 10038.
    AppendWindowsToPopupMenu(State(), 3, serverWindows);
    std::vector<std::string> texts = Entries(serverWindows);
    ASSERT_EQ(texts.size(), 4u + 9u + 1u);
    EXPECT_EQ(texts[2], "Close &All Windows") << "the server menu keeps its four fixed entries";
    std::vector<ListedWindow> sorted = SortedByCaption(Desktop(), State().Ide().CodeWindows());
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(texts[static_cast<size_t>(3 + n)], "&" + std::to_string(n) + " " + sorted[static_cast<size_t>(n - 1)].caption + "\b       [Code]");
        EXPECT_EQ(Desktop().GetMenuItemID(serverWindows, 3 + n), static_cast<win::UINT>(10079 + n));
    }
    EXPECT_EQ(texts.back(), "&More Windows...") << "no form follows a list that did not fit";
    EXPECT_EQ(Desktop().GetMenuItemID(serverWindows, 13), 10038u);
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(sorted[i - 1].caption, sorted[i].caption);

    // The designer's "&Window" holds the list alone, rebuilt from nothing at each opening.
    win::HMENU designer = Desktop().CreatePopupMenu();
    Desktop().AppendMenu(designer, win::MF_STRING, 1, "left over");
    for (int opening = 0; opening < 2; ++opening) {
        AppendWindowsToPopupMenu(State(), 2, designer);
        texts = Entries(designer);
        ASSERT_EQ(texts.size(), 10u);
        EXPECT_EQ(texts.front(), "&1 " + sorted[0].caption + "\b       [Code]");
    }
    Desktop().DestroyMenu(designer);

    // Entry 9 is the last of the table: 10089 names nothing and does nothing.
    win::HWND ninth = sorted[8].hwnd;
    ActivateListedWindow(State(), 10);
    EXPECT_NE(Desktop().GetActiveWindow(), ninth);
    ActivateListedWindow(State(), 9);
    EXPECT_EQ(Desktop().GetActiveWindow(), ninth);
}

TEST_F(Utilities, ActivateWindowReturnsTheChosenWindowOrNothing)
{
    struct Case {
        const char* name;
        bool withWindows;
        const char* press; // a button, or nullptr for the close box
        bool expectPreselected;
    };
    const Case cases[] = {
        {"no windows, OK", false, "cmdOK", false},
        {"OK takes the preselected line", true, "cmdOK", true},
        {"Cancel", true, "cmdCancel", false},
        {"the close box", true, nullptr, false},
    };
    // Every case starts by closing all windows, so the dialog lists only what the case opens. The
    // preselected handle is the last entry of the refreshed list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto scope = AsServer();
            CloseBtn(State());
        }
        win::HWND preselect = 0;
        if (c.withWindows)
            preselect = OpenCodeWindows(0).back();
        std::vector<std::string> lines;
        Desktop().ScheduleWhen(User().WindowAppears("Activate Window"), [&] {
            win::HWND hwnd = Desktop().FindWindow(nullptr, "Activate Window");
            auto* dialog = dynamic_cast<ActivateFrm*>(State().FormsProgram().FormFromWindow(hwnd));
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->LstWindows()->ListCount(); ++i)
                lines.push_back(dialog->LstWindows()->List(i));
            if (c.press)
                ASSERT_TRUE(forms::inspect::Press(*dialog->FindControl(c.press)));
            else
                Desktop().PostMessage(hwnd, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        });
        // The chosen handle is the preselected one only when OK is pressed with windows listed. An
        // empty list, Cancel and the close box all give 0.
        win::HWND chosen = 0;
        {
            auto scope = AsServer();
            chosen = ChooseWindow(State(), WindowChoice::Both, preselect);
        }
        EXPECT_EQ(chosen, c.expectPreselected ? preselect : 0);
        if (c.withWindows) {
            ASSERT_FALSE(lines.empty());
            // Dialog lines put a tab before "[Code]", while menu entries use "\b".
            EXPECT_NE(lines.front().find("\t       [Code]"), std::string::npos) << lines.front();
        } else {
            EXPECT_TRUE(lines.empty());
        }
        EXPECT_EQ(Desktop().FindWindow(nullptr, "Activate Window"), 0u) << "the dialog is unloaded";
    }
}

TEST_F(Utilities, PasteToListsFiveWindowsAndPastesIntoTheOneChosen)
{
    // Six windows, but the popup offers five lettered entries, A to E, with IDs 10200 to 10204,
    // then More Windows. Entry A is the first window of the list, shown with its caption and
    // current procedure.
    std::vector<win::HWND> windows = OpenCodeWindows(2);
    ASSERT_EQ(windows.size(), 6u);
    std::vector<std::string> before;
    for (win::HWND hwnd : windows)
        before.push_back(CodeText(hwnd));
    ASSERT_TRUE(Desktop().SetClipboardText("' pasted by the test"));

    AnswerPopupWith(0);
    {
        auto scope = AsServer();
        ShowPasteToPopup(State(), 6, PasteTarget::CodeWindows);
    }
    Settle();
    ASSERT_EQ(m_popup.size(), 6u);
    for (size_t k = 0; k < 5; ++k) {
        std::string prefix = "&" + std::string(1, static_cast<char>('A' + k)) + " - ";
        EXPECT_EQ(m_popup[k].text.rfind(prefix, 0), 0u) << m_popup[k].text;
        EXPECT_EQ(m_popup[k].id, 10200u + k);
    }
    EXPECT_EQ(m_popup[0].text, "&A - " + Desktop().GetWindowText(windows[0]) + " - "
        + ProcedureName(Desktop(), windows[0])) << "A is the first window of the list";
    EXPECT_EQ(m_popup[5].text, "&More Windows...");
    EXPECT_EQ(m_popup[5].id, 10038u);
    EXPECT_NE(CodeText(windows[0]).find("' pasted by the test"), std::string::npos);
    for (size_t i = 1; i < windows.size(); ++i)
        EXPECT_EQ(CodeText(windows[i]), before[i]) << "only the window chosen takes the paste";

    // A target that closes before the choice arrives gets nothing, and nobody else does either.
    before.clear();
    for (win::HWND hwnd : windows)
        before.push_back(CodeText(hwnd));
    // The target is closed inside the menu wait, before the choice is answered. The focus is read
    // after the close, so the check below shows that the paste step does not move it.
    win::HWND doomed = windows[0];
    win::HWND focus = 0;
    AnswerPopupWith(0, [&] {
        Desktop().SendMessage(doomed, win::WM_CLOSE, 0, 0);
        focus = Desktop().GetFocus();
    });
    {
        auto scope = AsServer();
        ShowPasteToPopup(State(), 6, PasteTarget::CodeWindows);
    }
    Settle();
    ASSERT_FALSE(Desktop().IsWindow(doomed));
    for (size_t i = 1; i < windows.size(); ++i)
        EXPECT_EQ(CodeText(windows[i]), before[i]);
    EXPECT_EQ(Desktop().GetFocus(), focus) << "the focus is not moved";
}

// On a form designer the IDE's Cut takes the selected controls: without a code window the
// comment commands send nothing and beep.
TEST_F(Utilities, CommentCommandsWithoutACodeWindowOnlyBeep)
{
    // The form designer is active, so no code window is there to receive a command. Each of the
    // three posted commands must beep once, and the clipboard text and the control count must stay
    // as they were.
    ASSERT_TRUE(m_session->Ide()->ShowDesigner("frmEntry").has_value());
    Settle();
    auto controls = [&] { return (*m_session->Ide()->ActiveProject()->FindComponent("frmEntry"))->Form()->ControlTemplates().size(); };
    size_t before = controls();
    ASSERT_GT(before, 0u);
    ASSERT_TRUE(Desktop().SetClipboardText("kept"));
    size_t beeps = Desktop().Beeps().size();
    for (int command : {10014, 10015, 10016})
        Desktop().PostMessage(Main(), win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
    Settle();
    EXPECT_EQ(Desktop().Beeps().size(), beeps + 3);
    EXPECT_EQ(Desktop().GetClipboardText(), "kept");
    EXPECT_EQ(controls(), before);
}

} // namespace
