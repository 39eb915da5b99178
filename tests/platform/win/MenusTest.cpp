// Menus: editing by position and by command, item state, pop-ups and the menu bar driven by the
// scripted user.
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "platform/gfx/SystemColors.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace win {
namespace {

struct MenuFixture : ::testing::Test {
    Desktop d;
    std::vector<test::Seen> log;
    HMENU bar = 0;
    HMENU file = 0;
    HMENU help = 0;
    HMENU recent = 0;
    HWND ide = 0;
    void SetUp() override
    {
        test::RegisterRecorder(d, log);
        bar = d.CreateMenu();
        file = d.CreatePopupMenu();
        help = d.CreatePopupMenu();
        recent = d.CreatePopupMenu();
        d.AppendMenu(file, MF_STRING, 1001, "&New Project");
        d.AppendMenu(file, MF_STRING, 1002, "&Save Project");
        d.AppendMenu(file, MF_SEPARATOR, 0);
        d.AppendMenu(file, MF_POPUP, recent, "&Recent");
        d.AppendMenu(recent, MF_STRING, 1101, "1 PROJECT1.VBP");
        d.AppendMenu(file, MF_STRING, 1016, "E&xit");
        d.AppendMenu(help, MF_STRING, 2001, "&Contents");
        // File holds New Project 1001, Save Project 1002, a separator, the Recent pop-up with
        // 1101, and Exit 1016. Help holds 2001.
        d.AppendMenu(bar, MF_POPUP, file, "&File");
        d.AppendMenu(bar, MF_POPUP, help, "&Help");
        // The last argument attaches `bar` as the window's menu bar, so picks from it reach `ide`
        // as WM_COMMAND.
        ide = d.CreateWindowEx(0, "Recorder", "Microsoft Visual Basic", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 200, 0, bar);
        d.DoEvents();
        log.clear();
    }
    std::vector<WPARAM> Commands()
    {
        std::vector<WPARAM> out;
        for (const test::Seen& s : log)
            if (s.hwnd == ide && s.message == WM_COMMAND)
                out.push_back(s.wParam);
        return out;
    }
};

TEST_F(MenuFixture, EditedByPositionAndByCommandThroughSubMenus)
{
    EXPECT_TRUE(d.InsertMenu(file, 1, MF_BYPOSITION | MF_STRING, 1010, "&Open Project..."));
    EXPECT_EQ(d.GetMenuItemID(file, 1), 1010u);
    // A by-command edit on the bar searches down into its sub-menus. Id 1101 is found in Recent,
    // and the new entry goes before it.
    EXPECT_TRUE(d.InsertMenu(bar, 1101, MF_BYCOMMAND | MF_STRING, 1100, "0 Newer.vbp"));
    EXPECT_EQ(d.GetMenuItemCount(recent), 2);
    EXPECT_EQ(d.GetMenuItemID(recent, 0), 1100u) << "inserted before the command, inside the sub-menu";
    EXPECT_TRUE(d.ModifyMenu(bar, 1002, MF_BYCOMMAND | MF_STRING, 1003, "Save Project &As..."));
    EXPECT_EQ(d.GetMenuString(file, 1003, MF_BYCOMMAND), "Save Project &As...");
    EXPECT_TRUE(d.DeleteMenu(bar, 1016, MF_BYCOMMAND));
    EXPECT_EQ(d.GetMenuState(bar, 1016, MF_BYCOMMAND), 0xFFFFFFFFu);
    // After the earlier edits, File reads New, Open, Save As, separator, Recent, so position 4 is
    // Recent.
    EXPECT_TRUE(d.RemoveMenu(file, 4, MF_BYPOSITION)); // the Recent pop-up survives removal
    EXPECT_TRUE(d.IsMenu(recent));
    EXPECT_TRUE(d.DeleteMenu(bar, 1, MF_BYPOSITION)); // the Help pop-up does not survive deletion
    EXPECT_FALSE(d.IsMenu(help));
    EXPECT_EQ(d.GetMenuItemCount(bar), 1);
    // The bar has only one entry left, so position 7 does not exist.
    EXPECT_FALSE(d.DeleteMenu(bar, 7, MF_BYPOSITION));
}

TEST_F(MenuFixture, StatesUseTheSystemFlagValues)
{
    // Both calls return the previous state. The stored bits are the standard Windows flags: 8 for
    // checked, 1 for grayed, 0x800 for a separator.
    EXPECT_EQ(d.CheckMenuItem(bar, 1001, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(d.GetMenuState(bar, 1001, MF_BYCOMMAND), 8u);
    // Position 1 of File is Save Project, the same item as command 1002 checked next.
    EXPECT_EQ(d.EnableMenuItem(file, 1, MF_BYPOSITION | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(d.GetMenuState(file, 1002, MF_BYCOMMAND), 1u);
    EXPECT_EQ(d.EnableMenuItem(file, 1002, MF_BYCOMMAND | MF_DISABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(d.GetMenuState(file, 2, MF_BYPOSITION), 0x800u);
    // File has five entries: New, Save, separator, Recent, Exit. That count goes in the high byte,
    // with 0x10 marking a pop-up.
    EXPECT_EQ(d.GetMenuState(bar, 0, MF_BYPOSITION), (5u << 8) | 0x10u) << "a pop-up: its count in the high byte";
    EXPECT_EQ(d.GetMenuItemID(bar, 0), 0xFFFFFFFFu);
    EXPECT_EQ(d.GetSubMenu(bar, 1), help);
    // The limit of 3 includes the terminator, so only two characters come back.
    EXPECT_EQ(d.GetMenuString(bar, 0, MF_BYPOSITION, 3), "&F");
    // An id found nowhere gives -1 as an unsigned value.
    EXPECT_EQ(d.CheckMenuItem(bar, 9999, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(MenuFixture, PopupSendsInitMenuPopupBeforeTheScriptedPickReachesTheOwner)
{
    std::vector<std::string> seenInPopup;
    HMENU context = d.CreatePopupMenu();
    d.AppendMenu(context, MF_STRING, 10020, "Set &Bookmark");
    d.AppendMenu(context, MF_STRING | MF_GRAYED, 10021, "&Goto Bookmark...");
    d.RegisterClass("Owner", [&](Window& self, Message& msg) -> LRESULT {
        log.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam, 0});
        // The owner edits the menu as it opens. The appended entry must show among the items the
        // pop-up actually offers.
        if (msg.message == WM_INITMENUPOPUP)
            d.AppendMenu(static_cast<HMENU>(msg.wParam), MF_STRING, 10099, "Added &Late");
        if (msg.message == WM_RBUTTONUP) {
            // The pop-up is opened from inside the window procedure. The batched pick then acts on
            // it while it is open.
            d.TrackPopupMenu(context, TPM_RIGHTBUTTON, 300, 300, self.Handle());
            for (const MenuItemInfo& item : d.LastPopup().items)
                seenInPopup.push_back(item.text);
        }
        return self.DefWindowProc(msg);
    });
    HWND owner = d.CreateWindowEx(0, "Owner", "Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 250, 300, 200);
    {
        ScriptedUser::Batch batch(d.User());
        d.User().RightClick(owner);
        // The pick matches the text without its "&".
        d.User().PickMenu({"Added Late"});
    }
    std::vector<UINT> order = test::MessagesOf(log, owner, {WM_INITMENUPOPUP, WM_COMMAND});
    EXPECT_EQ(order, (std::vector<UINT> {WM_INITMENUPOPUP, WM_COMMAND}));
    EXPECT_EQ(seenInPopup, (std::vector<std::string> {"Set &Bookmark", "&Goto Bookmark...", "Added &Late"}));
    EXPECT_FALSE(d.IsPopupOpen());

    // A greyed entry cannot be picked: the pop-up closes with nothing chosen.
    log.clear();
    {
        ScriptedUser::Batch batch(d.User());
        d.User().RightClick(owner);
        d.User().PickMenu({"Goto Bookmark..."});
    }
    EXPECT_EQ(test::Count(log, owner, WM_COMMAND), 0);
    EXPECT_FALSE(d.IsPopupOpen());
}

TEST_F(MenuFixture, ReturnCmdGivesTheChoiceAndADismissalGivesZero)
{
    HMENU popup = d.CreatePopupMenu();
    d.AppendMenu(popup, MF_STRING, 5, "Cascade");
    // The pick is scheduled 10 ms ahead so that it runs while TrackPopupMenu is waiting. Matching
    // ignores case.
    d.User().After(10, [&] { d.User().PickMenu({"cascade"}); });
    // With TPM_RETURNCMD the chosen id is returned instead of being sent to the owner, which is
    // why no command is recorded below.
    EXPECT_EQ(d.TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, ide), 5u);
    d.User().After(10, [&] { d.User().DismissMenu(); });
    // A dismissal returns 0.
    EXPECT_EQ(d.TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, ide), 0u);
    d.DoEvents();
    EXPECT_EQ(Commands(), (std::vector<WPARAM> {}));
}

TEST_F(MenuFixture, MenuBarPickInitialisesEachLevelThenPostsTheCommand)
{
    // Each level is initialised as it opens, File first and then Recent, before the command is
    // sent.
    d.User().PickMenu({"File", "Recent", "1 PROJECT1.VBP"});
    std::vector<WPARAM> popups;
    for (const test::Seen& s : log)
        if (s.message == WM_INITMENUPOPUP)
            popups.push_back(s.wParam);
    EXPECT_EQ(popups, (std::vector<WPARAM> {file, recent}));
    EXPECT_EQ(Commands(), (std::vector<WPARAM> {1101}));
    log.clear();
    // A click on the menu bar opens the pop-up; the scripted user then picks in it.
    {
        ScriptedUser::Batch batch(d.User());
        // The point lands on File in the bar. The Exit pick that follows confirms File opened.
        d.User().Click({20, 4 + 18 + 5});
        d.User().PickMenu({"Exit"});
    }
    EXPECT_EQ(Commands(), (std::vector<WPARAM> {1016}));
}

// The File menu opens under its place on the menu bar; its entries follow one another down
// the pop-up's client area: New Project 0, Save Project 18, a separator 36, Recent 44, Exit 62.
struct PopupByHand : MenuFixture {
    Point FileOnBar()
    {
        Rect item;
        d.GetMenuItemRect(ide, bar, 0, item);
        // The middle of File's rectangle on the bar.
        return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    }
    // The middle of the entry whose row begins `rowTop` pixels down the open level.
    Point Entry(int rowTop)
    {
        Rect item;
        d.GetMenuItemRect(ide, bar, 0, item);
        int frame = d.GetSystemMetrics(SM_CXDLGFRAME);
        // Rows are 18 high, so adding 9 reaches a row's middle. The dialog frame and 1 pixel are
        // skipped from the bottom of the bar entry, and x stays 30 in from its left edge. Example:
        // Entry(62) hits Exit.
        return {item.left + frame + 30, item.bottom + frame + 1 + rowTop + 9};
    }
    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT vk : keys) {
            d.User().KeyDown(vk);
            d.User().KeyUp(vk);
        }
    }
};

TEST_F(PopupByHand, TheMouseAndTheKeyboardPickInAnOpenMenu)
{
    HWND edit = d.CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, ide, 5);
    d.DoEvents();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<WPARAM> commands;
    };
    const Case cases[] = {
        {"a click on the bar opens the menu, a click on an entry picks it",
            [&] {
                d.User().Click(FileOnBar());
                // Row 18 is Save Project.
                d.User().Click(Entry(18));
            },
            {1002}},
        {"a press on the bar dragged to an entry picks it where it is released",
            [&] {
                d.User().MoveTo(FileOnBar());
                d.User().Press();
                d.User().MoveTo(Entry(62));
                d.User().Release();
            },
            {1016}},
        {"a sub-menu opens in the pop-up's place and its entry is picked there",
            [&] {
                d.User().Click(FileOnBar());
                d.User().Click(Entry(44));
                // The sub-menu takes the pop-up's place, so its first row, at 0, is the Recent
                // entry 1101.
                d.User().Click(Entry(0));
            },
            {1101}},
        {"a separator is no entry and a press outside closes the menu",
            [&] {
                Point separator = Entry(36);
                // Entry(36) would be 9 below the separator row's top. Moving up 5 puts the click 4
                // into that row, clear of Recent at 44.
                separator.y -= 5;
                d.User().Click(FileOnBar());
                d.User().Click(separator);
                d.User().Click({500, 150});
            },
            {}},
        {"Down moves from entry to entry, Enter picks",
            [&] {
                d.User().Click(FileOnBar());
                // The first Down lights New Project and the second lights Save Project.
                Keys({VK_DOWN, VK_DOWN, VK_RETURN});
            },
            {1002}},
        {"Right opens the sub-menu, Escape goes back a level, then closes the menu",
            [&] {
                d.User().Click(FileOnBar());
                // From nothing lit, Up wraps to Exit and then skips the separator to Recent, which
                // Right opens.
                Keys({VK_UP, VK_UP, VK_RIGHT, VK_ESCAPE, VK_ESCAPE});
            },
            {}},
        {"an entry's underlined letter picks it",
            [&] {
                d.User().Click(FileOnBar());
                // "x" is the underlined letter of E&xit.
                d.User().TypeKeys("x");
            },
            {1016}},
        {"the scripted pick goes on from the level that shows",
            [&] {
                d.User().Click(FileOnBar());
                d.User().Click(Entry(44));
                d.User().PickMenu({"1 PROJECT1.VBP"});
            },
            {1101}},
    };
    for (const Case& c : cases) {
        // Each case starts with a press. Without this wait it could pair with the last press of
        // the case before and arrive as a double-click.
        d.Sleep(DoubleClickTime + 1); // no press makes a double-click with the case before
        d.SetFocus(edit);
        log.clear();
        {
            ScriptedUser::Batch batch(d.User());
            c.act();
        }
        EXPECT_EQ(Commands(), c.commands) << c.what;
        EXPECT_FALSE(d.IsPopupOpen()) << c.what;
        // While a menu is open it takes the mouse: the window under the menu gets no client
        // presses or non-client releases.
        EXPECT_EQ(test::Count(log, ide, WM_LBUTTONDOWN) + test::Count(log, ide, WM_NCLBUTTONUP), 0)
            << c.what << ": the open menu has the mouse";
        EXPECT_EQ(test::MessagesOf(log, edit, {WM_KEYDOWN, WM_CHAR}), (std::vector<UINT> {})) << c.what << ": and the keys";
    }
}

TEST_F(PopupByHand, TheEntryUnderTheMouseIsLitAndAGreyedOneCannotBePicked)
{
    d.EnableMenuItem(file, 1002, MF_BYCOMMAND | MF_GRAYED);
    gfx::Color lit = 0;
    gfx::Color unlit = 0;
    {
        ScriptedUser::Batch batch(d.User());
        d.User().Click(FileOnBar());
        d.User().MoveTo(Entry(0));
        // Left of the entries' texts, near the top of their rows.
        d.EnqueueUserStep([&] {
            // The pixels are taken 25 left of an entry's middle and 7 above it, at the moment the
            // menu shows. New Project, under the mouse, must be lit, and Exit must not be.
            lit = d.Screen().GetPixel(Entry(0).x - 25, Entry(0).y - 7);
            unlit = d.Screen().GetPixel(Entry(62).x - 25, Entry(62).y - 7);
        });
        // Save Project was greyed above, so this click picks nothing.
        d.User().Click(Entry(18));
        d.EnqueueUserStep([&] { EXPECT_TRUE(d.IsPopupOpen()) << "a click on a greyed entry leaves the menu open"; });
        d.User().DismissMenu();
    }
    EXPECT_EQ(lit, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
    EXPECT_EQ(unlit, gfx::SystemColor(gfx::COLOR_MENU));
    EXPECT_EQ(Commands(), (std::vector<WPARAM> {}));
}

TEST_F(MenuFixture, SystemMenuRevertsAndItsEntriesBecomeSystemCommands)
{
    // Passing false gives the window's system menu to edit.
    HMENU sys = d.GetSystemMenu(ide, false);
    ASSERT_NE(sys, 0u);
    d.DeleteMenu(sys, SC_CLOSE, MF_BYCOMMAND);
    EXPECT_EQ(d.GetMenuState(d.GetSystemMenu(ide, false), SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu);
    // Passing true reverts it to the default and returns 0. SC_CLOSE is back afterwards.
    EXPECT_EQ(d.GetSystemMenu(ide, true), 0u);
    EXPECT_NE(d.GetMenuState(d.GetSystemMenu(ide, false), SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu);
    d.User().PickSystemMenu(ide, "Minimize");
    EXPECT_TRUE(d.IsIconic(ide));
}

} // namespace
} // namespace win
