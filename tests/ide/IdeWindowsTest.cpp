// The IDE's windows as the tools see them: the main window's caption, menus and children, the
// commands, the designer's mouse, context menus, the project window's keys and the Options keys.
#include "IdeFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace idetest;
using namespace win;


class IdeWindowsTest : public IdeFixture { };

// Keeps the order of the given list, so ElementsAre also checks selection order.
std::vector<std::string> Names(const std::vector<ide::ControlModel*>& controls)
{
    std::vector<std::string> names;
    for (const ide::ControlModel* control : controls)
        names.push_back(control->Name());
    return names;
}

TEST_F(IdeWindowsTest, MainWindowHasTheClassMenusAndChildrenTheToolsRelyOn)
{
    StartIde();
    HWND main = m_ide->MainWindow();
    EXPECT_EQ(m_desktop.GetClassName(main), "wndclass_desked_gsk");
    EXPECT_EQ(m_desktop.GetWindowText(main), "Tiny - Workbench [design]");
    Rect r = m_desktop.WindowRect(main);
    // The main window sits at the top of the screen and spans its full width. Only a range is
    // checked for the height.
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.Width(), ScreenWidth);
    EXPECT_GE(r.Height(), 60);
    EXPECT_LE(r.Height(), 110);

    HMENU bar = m_desktop.GetMenu(main);
    // Eight top-level menus, counted from 0, with Help last at position 7. GetMenuState returns
    // 0xFFFFFFFF for an item that is not there, so the next check proves that Edit, at position 1,
    // holds the Lock Controls command.
    ASSERT_EQ(m_desktop.GetMenuItemCount(bar), 8);
    EXPECT_EQ(m_desktop.GetMenuString(bar, 7, MF_BYPOSITION), "&Help");
    HMENU edit = m_desktop.GetSubMenu(bar, 1);
    EXPECT_NE(m_desktop.GetMenuState(edit, ide::cmd::LockControls, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_NE(m_desktop.GetSystemMenu(main, false), 0u);

    std::vector<HWND> children;
    // Walks the main window's children in order, starting from GW_CHILD and following GW_HWNDNEXT.
    // The toolbar is expected as the third of them.
    for (HWND c = m_desktop.GetWindow(main, GW_CHILD); c; c = m_desktop.GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    ASSERT_GE(children.size(), 5u);
    EXPECT_EQ(children[2], m_ide->Window(ide::WindowKind::Toolbar));

    // The tool windows are top-level windows of their own classes.
    EXPECT_EQ(m_desktop.GetClassName(m_ide->Window(ide::WindowKind::Properties)).substr(0, 13), "wndclass_pbrs");
    EXPECT_EQ(m_desktop.GetClassName(m_ide->Window(ide::WindowKind::Project)).substr(0, 7), "PROJECT");
    EXPECT_EQ(m_desktop.GetClassName(m_ide->Window(ide::WindowKind::ColorPalette)).substr(0, 4), "CPal");
    EXPECT_EQ(m_desktop.GetClassName(m_ide->Window(ide::WindowKind::Toolbox)).substr(0, 12), "ToolsPalette");
    EXPECT_EQ(m_desktop.GetClassName(m_ide->Window(ide::WindowKind::Debug)), "OEBDebug");
    // The project list is the first child of the project window.
    EXPECT_EQ(m_desktop.GetWindow(m_ide->Window(ide::WindowKind::Project), GW_CHILD), m_ide->Window(ide::WindowKind::ProjectList));
    EXPECT_EQ(m_desktop.GetClassName(m_ide->DesignerOf("Form1")), "ThunderForm");

    // Command runs the command directly, without sending WM_COMMAND. The browser is then found by
    // its title alone.
    m_ide->Command(ide::cmd::ObjectBrowser);
    EXPECT_NE(m_desktop.FindWindow(nullptr, "Object Browser"), 0u);
}

TEST_F(IdeWindowsTest, ToolbarCommandHidesAndShowsTheToolbar)
{
    StartIde();
    HWND toolbar = m_ide->Window(ide::WindowKind::Toolbar);
    int height = m_desktop.WindowRect(m_ide->MainWindow()).Height();
    // Hiding the toolbar shrinks the main window. Showing it again restores exactly the same
    // height, not just a larger one.
    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Toolbar, 0);
    EXPECT_FALSE(m_desktop.IsWindowVisible(toolbar));
    EXPECT_LT(m_desktop.WindowRect(m_ide->MainWindow()).Height(), height);
    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::Toolbar, 0);
    EXPECT_TRUE(m_desktop.IsWindowVisible(toolbar));
    EXPECT_EQ(m_desktop.WindowRect(m_ide->MainWindow()).Height(), height);
}

TEST_F(IdeWindowsTest, CaptionFollowsStartBreakAndEnd)
{
    StartIde();
    struct Step {
        int command;
        ide::Mode mode;
        const char* marker; // nullptr: neither "[design]" nor "[run]"
    };
    // Start from Run enters Break, Start from Break resumes Run, End always returns to Design, and
    // StepInto from Design stops straight in Break. The caption shows a marker only in Design and
    // Run.
    const Step steps[] = {
        {ide::cmd::Start, ide::Mode::Run, "[run]"},
        {ide::cmd::Start, ide::Mode::Break, nullptr},
        {ide::cmd::Start, ide::Mode::Run, "[run]"},
        {ide::cmd::End, ide::Mode::Design, "[design]"},
        {ide::cmd::StepInto, ide::Mode::Break, nullptr},
        {ide::cmd::End, ide::Mode::Design, "[design]"},
    };
    int i = 0;
    for (const Step& step : steps) {
        // SendMessage handles each command before returning, so mode and caption can be read
        // straight away without pumping messages.
        m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, static_cast<WPARAM>(step.command), 0);
        std::string caption = m_desktop.GetWindowText(m_ide->MainWindow());
        SCOPED_TRACE("step " + std::to_string(i++) + ": " + caption);
        EXPECT_EQ(m_ide->GetMode(), step.mode);
        if (step.marker) {
            EXPECT_NE(caption.find(step.marker), std::string::npos);
        } else {
            EXPECT_EQ(caption.find("[design]"), std::string::npos);
            EXPECT_EQ(caption.find("[run]"), std::string::npos);
        }
    }
}

TEST_F(IdeWindowsTest, LockControlsShowsStateEightInTheEditMenu)
{
    StartIde();
    HMENU edit = m_desktop.GetSubMenu(m_desktop.GetMenu(m_ide->MainWindow()), 1);
    // MF_CHECKED is 8, so a checked item reads 8 and an unchecked one reads 0.
    auto state = [&] { return m_desktop.GetMenuState(edit, ide::cmd::LockControls, MF_BYCOMMAND) & MF_CHECKED; };
    EXPECT_EQ(state(), 0u);
    // The first toggle is posted and needs DoEvents. The second is sent and takes effect at once,
    // so both routes are covered.
    m_desktop.PostMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::LockControls, 0);
    m_desktop.DoEvents();
    EXPECT_EQ(state(), 8u);
    EXPECT_TRUE(m_ide->LockControls());
    m_desktop.SendMessage(m_ide->MainWindow(), WM_COMMAND, ide::cmd::LockControls, 0);
    EXPECT_EQ(state(), 0u);
}

TEST_F(IdeWindowsTest, ClicksSelectInnermostControlsAndShiftClicksKeepTheOrder)
{
    StartIde();
    ide::DesignerWindow& designer = Designer();
    ide::FormModel& form = designer.Form();

    ClickControl(designer, "cmdB");
    ClickControl(designer, "cmdA", true);
    ClickControl(designer, "txtC", true);
    // Shift-clicks add controls in click order after the plain click. Shift-clicking cmdA again
    // removes it and keeps the order of the rest.
    EXPECT_THAT(Names(form.SelectedControlTemplates()), testing::ElementsAre("cmdB", "cmdA", "txtC"));
    ClickControl(designer, "cmdA", true);
    EXPECT_THAT(Names(form.SelectedControlTemplates()), testing::ElementsAre("cmdB", "txtC"));

    // The innermost control under the point wins: a button in a frame in a picture box.
    ClickControl(designer, "cmdIn");
    EXPECT_THAT(Names(form.SelectedControlTemplates()), testing::ElementsAre("cmdIn"));
    ClickControl(designer, "fraIn");
    EXPECT_THAT(Names(form.SelectedControlTemplates()), testing::ElementsAre("fraIn"));
    ClickControl(designer, "linRule");
    EXPECT_THAT(Names(form.SelectedControlTemplates()), testing::ElementsAre("linRule"));

    // A click where no control is selects the form alone, also from the far-away point the
    // tools send.
    m_desktop.SendMessage(designer.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8192, 8192));
    m_desktop.SendMessage(designer.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(8192, 8192));
    EXPECT_TRUE(form.SelectedControlTemplates().empty());
    ClickControl(designer, "cmdA");
    // At 15 twips a pixel, the form's client area is 320 by 240 pixels. The picture box ends at y
    // 121 and the line is at y 176, so (300, 230) hits no control.
    User().Click(designer.Handle(), {300, 230});
    m_desktop.DoEvents();
    EXPECT_TRUE(form.SelectedControlTemplates().empty());
    // Clicking the bare form also leaves this form as the project's active form.
    EXPECT_EQ(*m_ide->ActiveProject()->ActiveForm(), &form);
}

TEST_F(IdeWindowsTest, DraggingMovesTheSelectionUnlessControlsAreLocked)
{
    StartIde();
    ide::DesignerWindow& designer = Designer();
    ide::ControlModel& button = **designer.Form().FindControl("cmdA");
    auto drag = [&](int dx, int dy) {
        Rect r = designer.ControlRect(button);
        Point from {r.left + 5, r.top + 5};
        // Drag takes screen points, while ControlRect is in client coordinates, hence the
        // conversion.
        m_desktop.ClientToScreen(designer.Handle(), from);
        User().Drag(from, {from.x + dx, from.y + dy});
        m_desktop.DoEvents();
    };
    drag(16, 8);
    // At 15 twips a pixel, a 16-by-8 pixel drag adds 240 to Left (360) and 120 to Top (240). Form1
    // is listed first in the project, so it is component 0.
    EXPECT_EQ(button.GetProperty("Left")->AsNumber(), 120 + 16 * 15);
    EXPECT_EQ(button.GetProperty("Top")->AsNumber(), 120 + 8 * 15);
    EXPECT_TRUE(m_ide->ActiveProject()->Components()[0]->IsDirty());

    m_ide->Command(ide::cmd::LockControls);
    // While controls are locked the same drag is ignored, and Left stays at 360.
    drag(16, 8);
    EXPECT_EQ(button.GetProperty("Left")->AsNumber(), 120 + 16 * 15);
}

TEST_F(IdeWindowsTest, ToolboxDoubleClickPlacesANewControlInTheMiddleOfTheActiveForm)
{
    StartIde();
    ide::DesignerWindow& designer = Designer();
    ide::FormModel& form = designer.Form();
    int before = form.ControlCount();
    // The command button is the sixth tool: second column, third row of 24-pixel cells.
    auto placeButton = [&] {
        // The point is the centre of that cell: x = 1 + 24 + 12 = 37 and y = 1 + 2 * 24 + 12 = 61.
        User().DoubleClick(Core().windows->toolbox, {1 + 24 + 12, 1 + 2 * 24 + 12});
        m_desktop.DoEvents();
    };
    placeButton();
    placeButton();
    ASSERT_EQ(form.ControlCount(), before + 2);
    ide::ControlModel& first = **form.FindControl("Command1");
    EXPECT_EQ(first.ClassName(), "VB.CommandButton");
    EXPECT_EQ(first.Container(), &form);
    EXPECT_EQ(first.GetProperty("Left")->AsNumber(), 1792) << "(4800 - 1215) / 2 on a whole twip, halves to even";
    // The form's existing controls use tab indexes 0 to 5, so the first new one gets 6.
    EXPECT_EQ(first.GetProperty("TabIndex")->AsNumber(), 6);
    EXPECT_TRUE(form.FindControl("Command2"));
    // Written back where the IDE writes a new control: last in the form block, with its own lines.
    std::string text = m_ide->ActiveProject()->Components()[0]->Write();
    EXPECT_NE(text.find("   Begin VB.CommandButton Command1 \r\n      Height          =   495\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      Width           =   1215\r\n   End\r\n   Begin VB.CommandButton Command2 "), std::string::npos);
    EXPECT_TRUE(m_ide->ActiveProject()->Components()[0]->IsDirty());
}

TEST_F(IdeWindowsTest, ContextMenusHaveSevenAndTwelveEntries)
{
    StartIde();
    ide::DesignerWindow& designer = Designer();
    {
        ScriptedUser::Batch batch(User());
        // The right-click and the dismissal are scripted inside one Batch scope. The popup record
        // is read only after that scope ends.
        User().RightClick(designer.Handle(), {300, 230});
        User().DismissMenu();
    }
    const PopupRecord& designerMenu = m_desktop.LastPopup();
    ASSERT_EQ(designerMenu.items.size(), 7u);
    // Items are counted from 0, so Lock Controls is the fourth entry.
    EXPECT_EQ(designerMenu.items[3].text, "&Lock Controls");

    ide::CodeWindow& code = Code("Module1");
    {
        ScriptedUser::Batch batch(User());
        User().RightClick(code.Handle(), {100, 100});
        User().DismissMenu();
    }
    EXPECT_EQ(m_desktop.LastPopup().items.size(), 12u);
}

TEST_F(IdeWindowsTest, ProjectWindowKeysSelectComponentsAndOpenCodeOrDesigner)
{
    StartIde();
    HWND list = m_ide->Window(ide::WindowKind::ProjectList);
    auto current = [&] { return Path({"ActiveProject", "SelectedComponents"}); };

    m_desktop.SetFocus(list);
    // HOME then DOWN selects the second entry, Module1, because Form1 is listed first.
    // SelectedComponents.Item counts from 0.
    ASSERT_TRUE(m_desktop.SendKeys("{HOME}{DOWN}"));
    vb::CallResult name = com::Get(com::Get(current().value, "Item", vb::Variant::Integer(0)).value, "Name");
    EXPECT_EQ(name.value.RawString(), "Module1");

    ASSERT_TRUE(m_desktop.SendKeys("{F7}"));
    HWND code = m_ide->CodeWindowOf("Module1");
    ASSERT_NE(code, 0u);
    EXPECT_EQ(m_desktop.GetActiveWindow(), code);
    EXPECT_EQ(m_desktop.GetWindowText(code), "Module1 (Code)");

    m_desktop.SetFocus(list);
    // In SendKeys syntax "+" means Shift, so this selects Form1 and presses Shift+F7, which opens
    // its designer rather than its code.
    ASSERT_TRUE(m_desktop.SendKeys("{HOME}+{F7}"));
    EXPECT_EQ(m_desktop.GetActiveWindow(), m_ide->DesignerOf("Form1"));
}

TEST_F(IdeWindowsTest, OptionsKeysToggleTheDesignerGrid)
{
    StartIde();
    Designer();
    ASSERT_TRUE(m_ide->ShowGrid());
    // "%" means Alt. The sequence opens the Tools menu, chooses Options, toggles the grid with
    // Alt+G and closes with Enter. The Options window handle being 0 afterwards shows the dialog
    // closed.
    ASSERT_TRUE(m_desktop.SendKeys("%TO%G{ENTER}"));
    EXPECT_FALSE(m_ide->ShowGrid());
    EXPECT_EQ(m_ide->Window(ide::WindowKind::Options), 0u);
    ASSERT_TRUE(m_desktop.SendKeys("%TO%G{ENTER}"));
    EXPECT_TRUE(m_ide->ShowGrid());
}

} // namespace
