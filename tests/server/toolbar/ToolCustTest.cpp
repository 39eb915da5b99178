// The Customize Toolbar dialog with the whole system running: its drop windows over the rows, the
// category pictures, drags between the dialog and the rows, OK, and the IDE held still meanwhile.
#include "ide/Project.h"
#include "platform/forms/Button.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "server/toolbar/DropFrm.h"
#include "server/toolbar/ToolCatalogue.h"
#include "server/toolbar/ToolCustEdits.h"
#include "server/toolbar/ToolCustFrm.h"
#include "server/toolbar/ToolbarFile.h"
#include "tests/server/toolbar/ToolbarFixture.h"

#include <algorithm>

namespace {

using namespace server::toolbar;

// WM_COMMAND id that the main window handles by opening the Customize Toolbar dialog. Both Open
// and the second-opening check post it.
constexpr int CustomizeCommand = 10041;

// The fixture supplies the desktop, IDE state, the running toolbar and the session that these
// tests drive.
class ToolCust : public toolbartest::ToolbarFixture {
protected:
    // The dialog offers the Clipboard Manager only once something opens it: the tests that drag
    // it give it a stand-in.
    ToolCustFrm& Open(bool clipboardManager = true)
    {
        // A no-op handler under ID_CLIPBRD in the tools' button table is enough. The Open(false)
        // test shows the tool left out of its category without one.
        if (clipboardManager)
            State().Tools().buttons["ID_CLIPBRD"] = [](int16_t) {};
        // The command is posted rather than sent, so the dialog exists only after Settle has
        // pumped the queue.
        Desktop().PostMessage(Main(), win::WM_COMMAND, CustomizeCommand, 0);
        Settle();
        // EXPECT rather than ASSERT lets the helper still return the dialog reference when loading
        // fails.
        ToolCustFrm& dialog = CustomizeDialog(State());
        EXPECT_TRUE(dialog.IsLoaded());
        return dialog;
    }
    win::Point CentreOf(const forms::Control& control)
    {
        // These are screen coordinates, and the integer halves round toward zero.
        win::Rect r = Desktop().WindowRect(control.hWnd());
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::vector<std::string> ToolbarLayout()
    {
        std::vector<std::string> lines;
        // This reads the live toolbar, not the dialog's working copy, so it shows what OK has
        // applied. Positions with no button are skipped.
        Buttons& set = m_toolbar->ToolbarButtons();
        for (int16_t p = 0; p < set.Count(); ++p)
            if (const Button* b = set.AtPosition(p))
                lines.push_back(b->id + " " + std::to_string(b->row));
        return lines;
    }
    std::string ToolbarFileText()
    {
        vb::Expected<std::string> text = m_session->Files().ReadAllBytes(ToolbarFilePath(State().Program().programDir));
        return text.value_or("<none>");
    }
    // Shows the category of a tool and gives its picture's index.
    int PictureOf(ToolCustFrm& dialog, std::string_view id)
    {
        // The category must be shown first: ShownTools lists only the current category's tools.
        // The returned slot index is what PicBtn and PicCell take.
        int16_t tool = FindTool(id);
        dialog.ShowCategoryNumber(ToolCatalogue()[static_cast<size_t>(tool)].group);
        const std::vector<int16_t>& shown = dialog.ShownTools();
        auto at = std::find(shown.begin(), shown.end(), tool);
        EXPECT_NE(at, shown.end()) << id;
        return static_cast<int>(at - shown.begin());
    }
    forms::Image* ImageAtPosition(ToolCustFrm& dialog, int16_t position)
    {
        // Both drop windows are searched. Each visible image's Tag holds its position as text, and
        // hidden images are ignored.
        for (int16_t row : {1, 2}) {
            DropFrm* window = dialog.DropWindow(row);
            for (forms::Control* c : window->ArrayElements("Image1"))
                if (c->Visible() && c->Tag() == std::to_string(position))
                    return dynamic_cast<forms::Image*>(c);
        }
        return nullptr;
    }
    // Every message box the shell has recorded, in order; the tests compare its size and its last
    // entry.
    const std::vector<shell::BoxRecord>& Boxes() { return shell::Shell::Of(Desktop()).Boxes(); }
    // The toolbar with every button of row 1 taken off, or all but the first of row 2.
    void ToolbarWithout(int16_t row, bool keepOne)
    {
        Buttons& set = m_toolbar->ToolbarButtons();
        bool kept = false;
        // Walking from the last position down keeps each Delete from shifting buttons not yet
        // visited.
        for (int16_t p = static_cast<int16_t>(set.Count() - 1); p >= 0; --p) {
            const Button* b = set.AtPosition(p);
            if (!b || b->row != row)
                continue;
            // The button kept is the one whose predecessor is missing or in another row, which is
            // the row's first button; walking backwards, it is met last.
            if (keepOne && !kept && (p == 0 || !set.AtPosition(p - 1) || set.AtPosition(p - 1)->row != row)) {
                kept = true;
                continue;
            }
            set.Delete(p);
        }
        // Redraws the rows from the changed set, so the dialog opened afterwards lays its drop
        // windows over the new rows.
        m_toolbar->ShowToolbar();
    }
};

TEST_F(ToolCust, OpeningLaysTheWorkingCopyOverTheRows)
{
    win::Desktop& d = Desktop();
    ToolCustFrm& dialog = Open();
    EXPECT_EQ(dialog.Caption(), "Customize Toolbar");
    EXPECT_EQ(dialog.LstButtons()->Text(), "Bookmarks");
    EXPECT_TRUE(State().customising);
    EXPECT_TRUE(dialog.InputHookEnabled());

    // Row(0) is row 1 and Row(1) is row 2. Drop window 1 covers row 1 exactly. Drop window 2
    // shares row 2's left, top and height but spans the main window's width less 10.
    win::Rect row0 = d.WindowRect(m_toolbar->Row(0)->hWnd());
    win::Rect row1 = d.WindowRect(m_toolbar->Row(1)->hWnd());
    EXPECT_EQ(d.WindowRect(dialog.DropWindow(1)->hWnd()), row0);
    win::Rect drop2 = d.WindowRect(dialog.DropWindow(2)->hWnd());
    EXPECT_EQ(drop2.left, row1.left);
    EXPECT_EQ(drop2.top, row1.top);
    EXPECT_EQ(drop2.Height(), row1.Height());
    EXPECT_EQ(drop2.Width(), d.WindowRect(Main()).Width() - 10);

    Buttons* copy = dialog.WorkingCopy();
    ASSERT_NE(copy, nullptr);
    // 33 is the size of the default layout.
    ASSERT_EQ(copy->Count(), 33);
    for (const Button& b : *copy) {
        forms::Image* image = ImageAtPosition(dialog, b.imageIndex);
        ASSERT_NE(image, nullptr) << b.id;
        EXPECT_EQ(&image->Parent(), dialog.DropWindow(b.row)) << b.id << " shows in its row's window";
        // A cell equal to the button's tool number is its up face, and every Value in the working
        // copy is 0.
        EXPECT_EQ(dialog.ImageCell(b.row, image->Index()), b.toolNum) << b.id << " shows its up face";
        EXPECT_EQ(b.Value, 0) << b.id;
    }
    // Row 2 of the default layout does not start at position 0, so window 2's image 0 stays hidden
    // and blank, while row 1's image 0 carries tag "0".
    forms::Image* unused = dialog.DropWindow(2)->Image1(0);
    EXPECT_FALSE(unused->Visible());
    EXPECT_EQ(unused->GetPicture(), nullptr);
    EXPECT_EQ(dialog.DropWindow(1)->Image1(0)->Tag(), "0");

    // A second opening only brings the dialog to the front.
    d.SetActiveWindow(Main());
    // The main window is activated first, so the dialog becoming active again proves that this
    // opening only brought it forward.
    Desktop().PostMessage(Main(), win::WM_COMMAND, CustomizeCommand, 0);
    Settle();
    EXPECT_EQ(d.GetActiveWindow(), dialog.hWnd());
    EXPECT_EQ(dialog.WorkingCopy(), copy) << "the working copy is not made again";
}

TEST_F(ToolCust, PositionZeroInRowTwoUsesTheSecondWindowsFirstImage)
{
    // With row 1 emptied, position 0 belongs to row 2 and is shown by window 2's image 0, while
    // row 1's image 0 is hidden and blank.
    ToolbarWithout(1, false);
    ToolCustFrm& dialog = Open();
    forms::Image* first = dialog.DropWindow(2)->Image1(0);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Tag(), "0");
    EXPECT_FALSE(dialog.DropWindow(1)->Image1(0)->Visible());
    EXPECT_EQ(dialog.DropWindow(1)->Image1(0)->GetPicture(), nullptr);
}

TEST_F(ToolCust, ACategoryGreysTheToolsAlreadyOnTheToolbar)
{
    ToolCustFrm& dialog = Open();
    // Each category from 0 to 9 is shown in turn and all twelve picture slots are checked. Slots
    // past the category's tools hold -1. A tool already in the working copy shows its tool number
    // plus 2 * 41, and the others show the plain tool number.
    for (int16_t category = 0; category < 10; ++category) {
        dialog.ShowCategoryNumber(category);
        const std::vector<int16_t>& tools = dialog.ShownTools();
        for (int i = 0; i < 12; ++i) {
            if (static_cast<size_t>(i) >= tools.size()) {
                EXPECT_EQ(dialog.PicCell(i), -1) << "category " << category << " picture " << i;
                continue;
            }
            const Tool& tool = ToolCatalogue()[static_cast<size_t>(tools[static_cast<size_t>(i)])];
            bool onToolbar = dialog.WorkingCopy()->Item(tool.id) != nullptr;
            EXPECT_EQ(dialog.PicCell(i), (onToolbar ? 2 * 41 : 0) + tool.toolNum) << tool.id;
        }
    }
}

TEST_F(ToolCust, ADragBeginsOnlyPastOneHundredAndFiftyTwips)
{
    ToolCustFrm& dialog = Open();
    int index = PictureOf(dialog, "ID_AUTOSAVE");
    forms::PictureBox* box = dialog.PicBtn(index);
    struct Case {
        double dx, dy;
        bool drags;
    };
    // A move of exactly 150 along either axis, in either direction, must not start a drag, while
    // 151 must. Each case cancels and releases, and pnInsBtn must be back at -1 before the next
    // case.
    for (Case c : {Case {150, 0, false}, Case {0, -150, false}, Case {151, 0, true}, Case {0, 151, true}}) {
        box->MouseDown(forms::vbLeftButton, 0, 200, 200);
        box->MouseMove(forms::vbLeftButton, 0, 200 + c.dx, 200 + c.dy);
        EXPECT_EQ(dialog.GetProgram().DragSource() == box, c.drags) << c.dx << ", " << c.dy;
        box->Drag(forms::vbCancel);
        box->MouseUp(forms::vbLeftButton, 0, 200, 200);
        EXPECT_EQ(dialog.pnInsBtn, -1);
    }
}

TEST_F(ToolCust, ADroppedToolGoesWhereItFallsAndOkWritesAndRebuilds)
{
    ToolCustFrm& dialog = Open();
    int index = PictureOf(dialog, "ID_CLIPBRD");
    forms::Image* third = ImageAtPosition(dialog, 2);
    ASSERT_NE(third, nullptr);
    win::Rect target = Desktop().WindowRect(third->hWnd());
    // The drop point is 3 in from the left of the image at position 2, inside its left half.
    // ID_CLIPBRD therefore takes position 2 and the old occupant moves to 3, but only in the
    // working copy.
    User().Drag(CentreOf(*dialog.PicBtn(index)), {target.left + 3, target.top + 11});
    Settle();
    ASSERT_NE(dialog.WorkingCopy()->Item("ID_CLIPBRD"), nullptr);
    EXPECT_EQ(dialog.WorkingCopy()->imageIndex("ID_CLIPBRD"), 2) << "the left half of an image means before it";
    // The greyed face follows the same rule as in the category test, 2 * 41 added to the tool
    // number, here 35.
    EXPECT_EQ(dialog.PicCell(index), 2 * 41 + 35) << "the tool now shows greyed";
    EXPECT_EQ(ToolbarLayout()[2], "ID_OPENPROJECT 1") << "the toolbar waits for OK";

    std::vector<std::string> before = ToolbarLayout();
    // OK applies the working copy to the toolbar, writes the file, unloads the dialog and its drop
    // windows, and ends customising.
    dialog.Control<forms::CommandButton>("cmdOK")->FireClick();
    Settle();
    std::vector<std::string> after = ToolbarLayout();
    before.insert(before.begin() + 2, "ID_CLIPBRD 1");
    EXPECT_EQ(after, before);
    // Only the start of the file is compared; on failure the whole text is printed.
    EXPECT_TRUE(ToolbarFileText().starts_with(" 0 \r\n 1 \r\n 24 \r\n 2 \r\n")) << ToolbarFileText();
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_FALSE(dialog.DropWindow(1)->IsLoaded());
    EXPECT_FALSE(State().customising);
    EXPECT_FALSE(dialog.InputHookEnabled());
}

TEST_F(ToolCust, ToolsThatCouldNotActAreLeftOutAndHelpIsGreyed)
{
    // With no ID_CLIPBRD handler, that tool's category shows only two tools, picture slot 2 is
    // empty and cmdHelp is disabled.
    ToolCustFrm& dialog = Open(false);
    dialog.ShowCategoryNumber(ToolCatalogue()[static_cast<size_t>(FindTool("ID_CLIPBRD"))].group);
    std::vector<std::string> shown;
    for (int16_t tool : dialog.ShownTools())
        shown.push_back(std::string(ToolCatalogue()[static_cast<size_t>(tool)].id));
    EXPECT_EQ(shown, (std::vector<std::string> {"ID_COMMENT", "ID_CODEMAN"}));
    EXPECT_EQ(dialog.PicCell(2), -1) << "no picture where the Clipboard Manager was";
    EXPECT_FALSE(dialog.Control<forms::CommandButton>("cmdHelp")->Enabled());
}

TEST_F(ToolCust, DropsOnARowsBackgroundAppendOrPutFirst)
{
    ToolCustFrm& dialog = Open();
    // Positions run from 0 to count - 1, so a drop 30 to the right of the last image appends at
    // position count in row 2.
    int16_t count = static_cast<int16_t>(dialog.WorkingCopy()->Count());
    // Right of row 2's last image: the end of row 2.
    int index = PictureOf(dialog, "ID_CLIPBRD");
    forms::Image* last = ImageAtPosition(dialog, static_cast<int16_t>(count - 1));
    win::Rect lastRect = Desktop().WindowRect(last->hWnd());
    User().Drag(CentreOf(*dialog.PicBtn(index)), {lastRect.right + 30, lastRect.top + 5});
    Settle();
    EXPECT_EQ(dialog.WorkingCopy()->imageIndex("ID_CLIPBRD"), count);
    EXPECT_EQ(dialog.WorkingCopy()->Item("ID_CLIPBRD")->row, 2);
    // Left of row 1's first image: position 0.
    index = PictureOf(dialog, "ID_AUTOSAVE");
    win::Rect drop1 = Desktop().WindowRect(dialog.DropWindow(1)->hWnd());
    // A point just inside drop window 1, left of every image, gives position 0, and ID_FORM moves
    // to 1.
    User().Drag(CentreOf(*dialog.PicBtn(index)), {drop1.left + 1, drop1.top + 2});
    Settle();
    EXPECT_EQ(dialog.WorkingCopy()->imageIndex("ID_AUTOSAVE"), 0);
    EXPECT_EQ(dialog.WorkingCopy()->imageIndex("ID_FORM"), 1);
}

TEST_F(ToolCust, StaleMarkersChangeNothing)
{
    ToolCustFrm& dialog = Open();
    std::vector<std::string> before;
    for (int16_t p = 0; p < dialog.WorkingCopy()->Count(); ++p)
        before.push_back(dialog.WorkingCopy()->AtPosition(p)->id);
    // The lambda re-reads the working copy's keys by position on each call, while before is
    // captured once.
    auto layout = [&] {
        std::vector<std::string> ids;
        for (int16_t p = 0; p < dialog.WorkingCopy()->Count(); ++p)
            ids.push_back(dialog.WorkingCopy()->AtPosition(p)->id);
        return ids;
    };
    // A tool pressed and released without a drag; then a toolbar image dragged onto the other row.
    int index = PictureOf(dialog, "ID_CLIPBRD");
    // A click without a drag must leave pnInsBtn at -1. Otherwise the image drag that follows
    // would insert the clicked tool onto row 2.
    User().Click(CentreOf(*dialog.PicBtn(index)));
    Settle();
    EXPECT_EQ(dialog.pnInsBtn, -1);
    win::Rect drop2 = Desktop().WindowRect(dialog.DropWindow(2)->hWnd());
    User().Drag(CentreOf(*ImageAtPosition(dialog, 3)), {drop2.right - 20, drop2.top + 5});
    Settle();
    EXPECT_EQ(layout(), before) << "no tool inserted";
    // A toolbar image pressed and released; then a dialog tool dragged back onto the dialog.
    User().Click(CentreOf(*ImageAtPosition(dialog, 3)));
    Settle();
    EXPECT_EQ(dialog.pnDelBtn, -1);
    index = PictureOf(dialog, "ID_CLIPBRD");
    User().Drag(CentreOf(*dialog.PicBtn(index)), CentreOf(*dialog.Control<forms::CommandButton>("cmdHelp")));
    Settle();
    EXPECT_EQ(layout(), before) << "no button removed";
    // A drag that ends outside the dialog and its rows leaves no marker behind either.
    win::Rect project = Desktop().WindowRect(State().Handles().project);
    // The project window lies outside the dialog and both drop windows, so the drop lands nowhere
    // the dialog handles.
    User().Drag(CentreOf(*dialog.PicBtn(index)), {(project.left + project.right) / 2, (project.top + project.bottom) / 2});
    Settle();
    EXPECT_EQ(dialog.pnInsBtn, -1);
    EXPECT_EQ(layout(), before);
}

TEST_F(ToolCust, ButtonsDraggedOffTheRowsLeaveTheWorkingCopyButNeverTheLastOfARow)
{
    // The layout is the 16 buttons of row 1 plus the first button of row 2, which gives 17.
    ToolbarWithout(2, true);
    ToolCustFrm& dialog = Open();
    int16_t count = static_cast<int16_t>(dialog.WorkingCopy()->Count());
    ASSERT_EQ(count, 17);
    // A button of the full row goes.
    User().Drag(CentreOf(*ImageAtPosition(dialog, 4)), CentreOf(*dialog.LstButtons()));
    Settle();
    EXPECT_EQ(dialog.WorkingCopy()->Count(), count - 1);
    EXPECT_EQ(dialog.WorkingCopy()->Item("ID_EXE"), nullptr);
    // The only button of row 2 stays, with the message.
    size_t boxes = Boxes().size();
    // The answer is queued before the drag, so the message box the refusal shows returns at once.
    // After the earlier removal, count - 2 is the last position, row 2's only button.
    Desktop().QueueMessageBoxAnswer(1);
    User().Drag(CentreOf(*ImageAtPosition(dialog, static_cast<int16_t>(count - 2))), CentreOf(*dialog.LstButtons()));
    Settle();
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(Boxes().back().text,
        "Each toolbar lnRow must contain at least one button.\n\nIf you wish to hide the toolbar, select \"View...  Toolbar\"\n"
        "from Visual Basic's main menu.");
    EXPECT_EQ(Boxes().back().caption, "Customize Toolbar");
    EXPECT_EQ(Boxes().back().style, 48u);
    // The count is still one below the start, so the refused removal changed nothing, and pnDelBtn
    // is cleared.
    EXPECT_EQ(dialog.WorkingCopy()->Count(), count - 1);
    EXPECT_EQ(dialog.pnDelBtn, -1);
}

TEST_F(ToolCust, OkThatCannotWriteTheFileLeavesEverythingAsItWas)
{
    ToolCustFrm& dialog = Open();
    // Setting pnInsBtn to a picture slot marks which tool InsertButton adds, without a drag.
    dialog.pnInsBtn = static_cast<int16_t>(PictureOf(dialog, "ID_CLIPBRD"));
    dialog.InsertButton(1, 2, -1);
    ASSERT_NE(dialog.WorkingCopy()->Item("ID_CLIPBRD"), nullptr);
    fs::FileSystem& files = m_session->Files();
    // Saving first makes the file exist with known text to compare against.
    ASSERT_TRUE(SaveToolbarFile(m_toolbar->ToolbarButtons(), files, State().Program().programDir));
    std::string fileBefore = ToolbarFileText();
    std::vector<std::string> toolbarBefore = ToolbarLayout();
    // Another program holds the file open, so it cannot be replaced.
    ASSERT_TRUE(files.Open(ToolbarFilePath(State().Program().programDir), fs::OpenMode::Input, 7));
    Desktop().QueueMessageBoxAnswer(1);
    dialog.Control<forms::CommandButton>("cmdOK")->FireClick();
    Settle();
    (void)files.Close(7);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().caption, "Customize Toolbar");
    EXPECT_EQ(Boxes().back().style, 48u);
    // Neither the file nor the toolbar changes, and the dialog stays open and customising with its
    // edit intact.
    EXPECT_EQ(ToolbarFileText(), fileBefore);
    EXPECT_EQ(ToolbarLayout(), toolbarBefore);
    EXPECT_TRUE(dialog.IsLoaded());
    EXPECT_NE(dialog.WorkingCopy()->Item("ID_CLIPBRD"), nullptr) << "the working copy keeps the change";
    EXPECT_TRUE(State().customising);
}

TEST_F(ToolCust, CancelDropsTheChanges)
{
    // The baseline is taken before opening, so Cancel must leave the file and toolbar exactly as
    // they were before the dialog appeared.
    std::string fileBefore = ToolbarFileText();
    std::vector<std::string> toolbarBefore = ToolbarLayout();
    ToolCustFrm& dialog = Open();
    dialog.pnInsBtn = static_cast<int16_t>(PictureOf(dialog, "ID_CLIPBRD"));
    dialog.InsertButton(1, 2, -1);
    dialog.Control<forms::CommandButton>("cmdCancel")->FireClick();
    Settle();
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(ToolbarFileText(), fileBefore);
    EXPECT_EQ(ToolbarLayout(), toolbarBefore);
    EXPECT_EQ(dialog.WorkingCopy(), nullptr) << "the working copy is released";
}

TEST_F(ToolCust, TheIdeTakesNoInputWhileTheDialogIsOpenButStillPaints)
{
    win::HWND project = State().Handles().project;
    ASSERT_TRUE(Desktop().IsWindowVisible(project));
    int clicks = 0;
    int paints = 0;
    // The spy counts button-down clicks and paints on whichever window it is attached to below.
    server::SubClass spy(Desktop());
    spy.SetMessages({win::WM_LBUTTONDOWN, win::WM_LBUTTONDBLCLK, win::WM_PAINT});
    spy.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) { ++(msg.message == win::WM_PAINT ? paints : clicks); };
    // Whichever window of the project window lies under its centre takes the click.
    win::Rect r = Desktop().WindowRect(project);
    win::Point inside {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    win::HWND list = Desktop().WindowFromPoint(inside);
    // The window under the point must belong to the IDE's thread, not to some other process's
    // window.
    ASSERT_EQ(Desktop().GetWindowThreadProcessId(list), State().Handles().thread);
    spy.AddHwnd(list);
    User().Click(inside);
    Settle();
    // This baseline proves that the spy sees clicks at all, so the zero count after opening means
    // input was withheld.
    ASSERT_EQ(clicks, 1) << "the window under the point takes a click before the dialog opens";
    clicks = 0;

    ToolCustFrm& dialog = Open();
    User().Click(inside);
    Settle();
    EXPECT_EQ(clicks, 0);
    // Invalidating forces a WM_PAINT, so a nonzero count shows that painting goes on while clicks
    // are held back.
    Desktop().InvalidateRect(list, nullptr, true);
    Settle();
    EXPECT_GT(paints, 0);

    // Keys typed into a code window brought up meanwhile change nothing either.
    ASSERT_TRUE(m_session->Ide()->ShowCodeWindow("modAddress").has_value());
    Settle();
    ASSERT_TRUE(User().TypeKeys("' typed while customising{ENTER}").has_value());
    Settle();
    EXPECT_FALSE(m_session->Ide()->ActiveProject()->FindComponent("modAddress").value()->IsDirty());

    dialog.Control<forms::CommandButton>("cmdCancel")->FireClick();
    Desktop().RunFor(1000); // no double-click with the click before
    // After Cancel, clicks and typed keys reach the IDE again, and typing now marks the module
    // dirty.
    User().Click(inside);
    Settle();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(m_session->Ide()->ShowCodeWindow("modAddress").has_value());
    Settle();
    ASSERT_TRUE(User().TypeKeys("' typed after{ENTER}").has_value());
    Settle();
    EXPECT_TRUE(m_session->Ide()->ActiveProject()->FindComponent("modAddress").value()->IsDirty());
}

} // namespace
