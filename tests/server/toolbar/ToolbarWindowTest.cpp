// The toolbar docked into the IDE: its layout, the press of a button, the height of the IDE main
// window, minimise and restore, the close box and Lock Controls, with the whole system running.
#include "ide/IdeWindows.h"
#include "platform/forms/PictureBox.h"
#include "server/core/ServerForms.h"
#include "server/toolbar/ToolCatalogue.h"
#include "tests/server/toolbar/ToolbarFixture.h"

namespace {

using server::toolbar::TWKMain;
class ToolbarWindow : public toolbartest::ToolbarFixture { };

TEST_F(ToolbarWindow, TheRowsTakeThePlaceOfTheIdeToolbar)
{
    win::Desktop& d = Desktop();
    for (int i = 0; i < 2; ++i) {
        forms::PictureBox* row = m_toolbar->Row(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(d.GetParent(row->hWnd()), Main()) << "row " << i;
        EXPECT_TRUE(d.IsWindowVisible(row->hWnd())) << "row " << i;
        EXPECT_EQ(row->HeightTwips(), 430) << "row " << i;
    }
    EXPECT_EQ(m_toolbar->Row(0)->TopTwips(), 50);
    EXPECT_EQ(m_toolbar->Row(1)->TopTwips(), 430);
    EXPECT_FALSE(d.IsWindowVisible(State().Handles().ideToolbar));
    EXPECT_FALSE(m_toolbar->Visible() && d.IsWindowVisible(m_toolbar->hWnd()) && d.WindowRect(m_toolbar->hWnd()).top < win::ScreenHeight);
    EXPECT_EQ(State().captureWindow, m_toolbar->hWnd());

    const server::toolbar::Buttons& buttons = m_toolbar->ToolbarButtons();
    ASSERT_EQ(buttons.Count(), 33);
    EXPECT_EQ(buttons.Height, 810);
    // The stand-in shows the toolbox, the properties and the project window, not the palette.
    for (auto [id, value] : {std::pair {"ID_TOOLBOX", -1}, {"ID_PROPERTIES", -1}, {"ID_PROJECT", -1}, {"ID_COLOR", 0}, {"ID_FORM", 0}})
        EXPECT_EQ(m_toolbar->GetButtonValue(id), value) << id;
    // Row 1 ends at the left margin, its sixteen buttons and three gaps between categories.
    forms::Image* last = m_toolbar->ImageAt(15);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->LeftTwips() + last->WidthTwips(), 50 + 16 * 345 + 3 * 100);
    EXPECT_EQ(last->Container(), m_toolbar->Row(0));
    EXPECT_EQ(m_toolbar->ImageAt(16)->Container(), m_toolbar->Row(1));
    EXPECT_EQ(m_toolbar->ImageAt(16)->LeftTwips(), 50);
}

TEST_F(ToolbarWindow, GroupSpacingFallsBetweenCategoriesOfOneRowOnly)
{
    server::toolbar::Buttons& set = m_toolbar->ToolbarButtons();
    set.Clear();
    // Form (0) and Module (0), then Open Project (1): one gap; Toolbox (4) opens row 2 without one.
    ASSERT_TRUE(set.StdAdd(0, 0, 1).has_value());
    ASSERT_TRUE(set.StdAdd(1, 1, 1).has_value());
    ASSERT_TRUE(set.StdAdd(2, 2, 1).has_value());
    ASSERT_TRUE(set.StdAdd(17, 3, 2).has_value());
    m_toolbar->ShowToolbar();
    EXPECT_EQ(m_toolbar->ImageAt(0)->LeftTwips(), 50);
    EXPECT_EQ(m_toolbar->ImageAt(1)->LeftTwips(), 50 + 345);
    EXPECT_EQ(m_toolbar->ImageAt(2)->LeftTwips(), 50 + 2 * 345 + 100);
    EXPECT_EQ(m_toolbar->ImageAt(3)->LeftTwips(), 50);
    EXPECT_EQ(m_toolbar->ImageAt(4), nullptr) << "the images of the former layout are unloaded";
}

// A push button dispatches once when released where it was pressed; the cursor may leave and
// come back, but a release outside does nothing and leaves the up face.
TEST_F(ToolbarWindow, APushButtonDispatchesOnReleaseOverIt)
{
    struct Case {
        const char* name;
        std::string_view id;
        bool leave;
        bool comeBack;
        int dispatches;
    };
    // The state timer would re-state the buttons as the IDE follows them: it rests here.
    m_toolbar->StopTimer();
    const Case cases[] = {
        {"press and release", "ID_CASCWINDOWS", false, false, 1},
        {"leave and come back", "ID_CASCWINDOWS", true, true, 1},
        {"release outside", "ID_CASCWINDOWS", true, false, 0},
        {"first button of row 1", "ID_FORM", false, false, 1},
        {"first button of row 2, released outside", "ID_TOOLBOX", true, false, 0},
    };
    for (const Case& c : cases) {
        m_dispatched.clear();
        win::Point centre = Centre(c.id);
        int16_t position = m_toolbar->ToolbarButtons().imageIndex(c.id);
        int16_t toolNum = m_toolbar->ToolbarButtons().toolNum(c.id);
        if (std::string_view(c.id) == "ID_TOOLBOX") {
            // A toggle is not tracked: make the row-2 case a push button.
            m_toolbar->ToolbarButtons().Item(c.id)->toggle = 0;
        }
        User().MoveTo(centre);
        User().Press();
        Settle();
        EXPECT_EQ(m_toolbar->ShownCell(position), 41 + toolNum) << c.name << ": the down face while held";
        if (c.leave) {
            User().MoveTo(win::Point {centre.x, centre.y + 300});
            Settle();
            EXPECT_EQ(m_toolbar->ShownCell(position), toolNum) << c.name << ": the up face once the cursor leaves";
        }
        if (c.comeBack) {
            User().MoveTo(centre);
            Settle();
        }
        User().Release();
        Settle();
        EXPECT_EQ(static_cast<int>(m_dispatched.size()), c.dispatches) << c.name;
        EXPECT_EQ(m_toolbar->ShownCell(position), toolNum) << c.name << ": the up face after the release";
        EXPECT_EQ(Desktop().GetCapture(), win::HWND {0}) << c.name;
    }
}

TEST_F(ToolbarWindow, AToggleDispatchesAtThePressWithItsNewValue)
{
    m_toolbar->StopTimer();
    win::Point centre = Centre("ID_COLOR");
    User().MoveTo(centre);
    User().Press();
    Settle();
    ASSERT_EQ(m_dispatched.size(), 1u);
    EXPECT_EQ(m_dispatched[0], (std::pair<std::string, int16_t> {"ID_COLOR", -1}));
    User().Release();
    Settle();
    EXPECT_EQ(m_dispatched.size(), 1u) << "the release of a toggle does nothing";

    m_dispatched.clear();
    Desktop().RunFor(1000);
    User().DoubleClick(centre);
    Settle();
    ASSERT_EQ(m_dispatched.size(), 2u) << "a double-click is one more press";
    EXPECT_EQ(m_dispatched[0].second, 0);
    EXPECT_EQ(m_dispatched[1].second, -1);
}

TEST_F(ToolbarWindow, ADisabledButtonDoesNothing)
{
    m_toolbar->StopTimer();
    m_toolbar->SetButtonEnable("ID_END", 0);
    int16_t position = m_toolbar->ToolbarButtons().imageIndex("ID_END");
    EXPECT_EQ(m_toolbar->ShownCell(position), 2 * 41 + 11);
    User().Click(Centre("ID_END"));
    Settle();
    EXPECT_TRUE(m_dispatched.empty());
    EXPECT_EQ(m_toolbar->ShownCell(position), 2 * 41 + 11);
    m_toolbar->SetButtonEnable("ID_END", -1);
    EXPECT_EQ(m_toolbar->ShownCell(position), 11);
    // An id that is not on the toolbar is ignored and reads as 0.
    m_toolbar->SetButtonValue("ID_AUTOSAVE", -1);
    EXPECT_EQ(m_toolbar->GetButtonValue("ID_AUTOSAVE"), 0);
    EXPECT_EQ(m_toolbar->GetButtonEnable("ID_AUTOSAVE"), 0);
}

// The IDE main window keeps the height of its caption, frame and menu bar, and of the two rows
// while the IDE shows its toolbar area, whatever height it is given.
TEST_F(ToolbarWindow, TheIdeMainWindowKeepsItsHeight)
{
    win::Desktop& d = Desktop();
    int base = d.GetSystemMetrics(win::SM_CYCAPTION) + 2 * d.GetSystemMetrics(win::SM_CYFRAME) + d.GetSystemMetrics(win::SM_CYMENU);
    for (bool toolbarShown : {true, false}) {
        State().ideToolbarShown = toolbarShown;
        for (int asked : {40, 300, 700}) {
            win::Rect before = d.WindowRect(Main());
            d.SetWindowPos(Main(), 0, before.left, before.top, before.Width() - 10, asked, win::SWP_NOZORDER);
            Settle();
            win::Rect after = d.WindowRect(Main());
            EXPECT_EQ(after.Height(), base + (toolbarShown ? 57 : 0)) << "asked " << asked << ", rows " << toolbarShown;
            EXPECT_EQ(after.Width(), before.Width() - 10) << "the width is the user's";
        }
    }
}

TEST_F(ToolbarWindow, MinimiseHidesTheServersWindowsAndRestoreShowsExactlyThose)
{
    win::Desktop& d = Desktop();
    server::WaitForm& shown = State().Wait();
    shown.Show();
    server::HintBox& hidden = State().Hint();
    hidden.Load();
    ASSERT_TRUE(shown.Visible());
    ASSERT_FALSE(hidden.Visible());
    const server::IdeHandles& handles = State().Handles();
    d.ShowWindow(handles.colorPalette, win::SW_HIDE);
    bool toolboxVisible = d.IsWindowVisible(handles.toolbox);

    d.SendMessage(Main(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
    Settle();
    EXPECT_TRUE(d.IsIconic(Main()));
    EXPECT_FALSE(shown.Visible());
    // Meanwhile the IDE hides its tool windows, as the system does for a minimised owner.
    d.ShowWindow(handles.toolbox, win::SW_HIDE);

    d.SendMessage(Main(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Settle();
    EXPECT_FALSE(d.IsIconic(Main()));
    EXPECT_TRUE(shown.Visible());
    EXPECT_FALSE(hidden.Visible()) << "a form hidden before the minimise stays hidden";
    EXPECT_EQ(d.IsWindowVisible(handles.toolbox), toolboxVisible);
    EXPECT_FALSE(d.IsWindowVisible(handles.colorPalette)) << "a tool window hidden before stays hidden";
    EXPECT_EQ(m_toolbar->GetButtonValue("ID_TOOLBOX"), toolboxVisible ? -1 : 0);

    // A form unloaded while the IDE is minimised is skipped on restore.
    d.SendMessage(Main(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
    Settle();
    shown.Unload();
    d.SendMessage(Main(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Settle();
    EXPECT_FALSE(shown.IsLoaded());
}

TEST_F(ToolbarWindow, TheCloseBoxClosesTheIdeThroughItsExitCommand)
{
    Desktop().QueueMessageBoxAnswer(7); // "No" to saving, should the IDE ask
    User().PickSystemMenu(Main(), "&Close");
    Desktop().RunFor(500);
    EXPECT_FALSE(m_session->Ide()->IsRunning());
}

// With Lock Controls on, a form's caption cannot be dragged unless Alt is held, and an Alt-drag
// of a control moves it with Lock Controls on again afterwards.
TEST_F(ToolbarWindow, LockControlsYieldsToAnAltDrag)
{
    win::Desktop& d = Desktop();
    ide::Ide& ide = *m_session->Ide();
    auto designer = ide.ShowDesigner("frmEntry");
    ASSERT_TRUE(designer.has_value());
    d.SendMessage(Main(), win::WM_COMMAND, ide::cmd::LockControls, 0);
    Settle();
    ASSERT_TRUE(ide.LockControls());

    win::Rect before = d.WindowRect(*designer);
    win::Point caption {before.left + 60, before.top + 8};
    User().Drag(caption, {caption.x + 40, caption.y + 30});
    Settle();
    EXPECT_EQ(d.WindowRect(*designer), before) << "a locked form does not move";
    d.RunFor(1000); // so that the next press is no double-click on the caption

    User().KeyDown(win::VK_MENU);
    User().Drag(caption, {caption.x + 40, caption.y + 30});
    User().KeyUp(win::VK_MENU);
    Settle();
    EXPECT_EQ(d.WindowRect(*designer).left, before.left + 40) << "with Alt held it does";
    EXPECT_TRUE(ide.LockControls());

    // A control: a plain drag leaves it, an Alt-drag moves it and locks again at the release.
    auto* window = d.GetWindowAs<ide::DesignerWindow>(*designer);
    ASSERT_NE(window, nullptr);
    ide::ControlModel* ok = *window->Form().FindControl("cmdOK");
    auto left = [&] { return ok->GetProperty("Left")->AsNumber(); };
    double leftBefore = left();
    win::Rect r = window->ControlRect(*ok);
    win::Point from {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    d.ClientToScreen(*designer, from);
    User().Drag(from, {from.x + 10, from.y});
    Settle();
    EXPECT_EQ(left(), leftBefore);
    d.RunFor(1000);
    User().KeyDown(win::VK_MENU);
    User().Drag(from, {from.x + 10, from.y});
    User().KeyUp(win::VK_MENU);
    Settle();
    EXPECT_EQ(left(), leftBefore + 10 * 15);
    EXPECT_TRUE(ide.LockControls());
    EXPECT_FALSE(m_toolbar->IsTemporarilyUnlocked());
}

} // namespace
