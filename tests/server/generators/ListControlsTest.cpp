// A list box that scrolls a column of check boxes: every box stays on its line through adding,
// focus changes, scroll-bar clicks and the keys, and the list box itself never keeps the focus.
#include "server/generators/ListControls.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "tests/platform/forms/FormsFixture.h"

#include <gtest/gtest.h>

namespace {

using server::generators::ControlArrayRef;
using server::generators::ListControls;

// Sixteen lines at five per page make the list scroll through more than three pages, so every
// scroll case has room to happen.
constexpr int Entries = 16;
// The constructor sizes the list so that exactly this many lines are visible, and PageSize() is
// expected to report the same number once items exist.
constexpr int Page = 5;

class CheckList : public formstest::FormsTest {
protected:
    CheckList()
    {
        // chkFlag(0) and txtCell(0) are hidden template elements, and AddItem creates elements
        // from 1 upward, so element k shows line k-1. The tab indexes place chkFlag before
        // lstFlags and cmdAfter after it, which the tab-order test relies on.
        form = MakeForm("frmList",
            "   Caption = \"List\"\r\n   ClientWidth = 4000\r\n   ClientHeight = 4000\r\n"
            "   Begin VB.TextBox txtBefore\r\n      TabIndex = 0\r\n      Top = 120\r\n   End\r\n"
            "   Begin VB.CheckBox chkFlag\r\n      Index = 0\r\n      Visible = 0\r\n      TabIndex = 1\r\n  "
            " End\r\n"
            "   Begin VB.ListBox lstFlags\r\n      Left = 120\r\n      Top = 600\r\n      Width = 3000\r\n"
            "      Height = 1500\r\n      TabIndex = 2\r\n   End\r\n"
            "   Begin VB.CommandButton cmdAfter\r\n      Top = 3000\r\n      TabIndex = 3\r\n   End\r\n"
            "   Begin VB.TextBox txtCell\r\n      Index = 0\r\n      Visible = 0\r\n      TabIndex = 4\r\n   "
            "End\r\n"
            "   Begin VB.ListBox lstCells\r\n      Top = 3500\r\n      TabIndex = 5\r\n   End\r\n");
        form->Show();
        list = form->Control<forms::ListBox>("lstFlags");
        // Exactly five whole lines inside the border.
        list->SetHeight((Page * list->ItemHeight() + 4) * forms::TwipsPerPixel);
        // Each element's handlers capture that element's own index, so a focus change or key press
        // on box k reaches ListControls together with k.
        form->OnArrayElement("chkFlag", [this](forms::Control& c) {
            auto index = static_cast<int16_t>(c.Index());
            c.GotFocus = [this, index] { controls.ListControlFocusHandler(*list, Array(), index); };
            c.KeyDown = [this, index](int& key, int) {
                controls.ListControlKeydownHandler(*list, Array(), index, static_cast<int16_t>(key));
            };
        });
        // The list's own focus handler is what passes the focus on, as
        // TabAndShiftTabPassOverTheListBox expects.
        list->GotFocus = [this] { controls.ListFocusHandler(*list); };
    }

    ControlArrayRef Array() { return {*form, "chkFlag"}; }
    // Returns null when element k does not exist, which ExpectLaid asserts against.
    forms::Control* Box(int k) { return form->FindControl("chkFlag", k); }

    void Fill()
    {
        for (int k = 1; k <= Entries; ++k) {
            controls.AddItem(*list, Array(), "Flag " + std::to_string(k), 0);
            // Checking after every add catches a box that is moved by a later add, not only the
            // final layout.
            ExpectLaid("after adding " + std::to_string(k));
        }
    }

    // Each box's window lies on its line's rectangle, in the list window's pixels.
    void ExpectLaid(const std::string& when)
    {
        for (int line = 0; line < list->ListCount(); ++line) {
            forms::Control* box = Box(line + 1);
            ASSERT_TRUE(box && box->HasWindow()) << when;
            // The box must be a child of the list window, so its origin can be compared in the
            // list's client pixels.
            ASSERT_EQ(desk.GetParent(box->hWnd()), list->hWnd()) << when;
            win::Rect r;
            desk.GetWindowRect(box->hWnd(), r);
            win::Point origin {r.left, r.top};
            desk.ScreenToClient(list->hWnd(), origin);
            gfx::Rect expected = list->ItemRect(line);
            EXPECT_EQ(origin.y, expected.top) << when << ", line " << line;
            EXPECT_EQ(origin.x, expected.left) << when << ", line " << line;
            EXPECT_EQ(r.Width(), expected.Width()) << when << ", line " << line;
            EXPECT_EQ(r.Height(), expected.Height()) << when << ", line " << line;
        }
    }

    int Focused()
    {
        forms::Control* active = form->ActiveControl();
        // Gives -1 whenever focus is anywhere else, including on a chkFlag element that is active
        // but does not hold the focus.
        return active && active->Name() == "chkFlag" && active->HasFocus() ? active->Index() : -1;
    }

    std::unique_ptr<forms::Form> form;
    forms::ListBox* list = nullptr;
    ListControls controls;
    win::ScriptedUser user {desk};
};

TEST_F(CheckList, AddingLaysEachBoxOverItsLineInTabOrder)
{
    // PageSize stays 0 until the first item has been added.
    EXPECT_EQ(controls.PageSize(), 0);
    Fill();
    EXPECT_EQ(controls.PageSize(), Page);
    EXPECT_EQ(list->ListCount(), Entries);
    for (int k = 1; k <= Entries; ++k) {
        EXPECT_TRUE(Box(k)->Visible());
        EXPECT_EQ(Box(k)->Caption(), "Flag " + std::to_string(k));
        // Box k gets the template's tab index plus k, the list follows the last box and cmdAfter
        // follows the list, so adding renumbers the later controls.
        EXPECT_EQ(Box(k)->TabIndex(), Box(0)->TabIndex() + k);
    }
    EXPECT_EQ(list->TabIndex(), Box(Entries)->TabIndex() + 1);
    EXPECT_EQ(form->Control<forms::CommandButton>("cmdAfter")->TabIndex(), list->TabIndex() + 1);
}

TEST_F(CheckList, AnInitialStateSetsTheValueOrATextBoxsEnabled)
{
    // State 1 on a check box becomes its Value.
    controls.AddItem(*list, Array(), "on", 1);
    EXPECT_EQ(form->ControlArray<forms::CheckBox>("chkFlag", 1)->Value(), 1);
    ListControls cells;
    auto* cellList = form->Control<forms::ListBox>("lstCells");
    // For a text box, state 0 leaves it disabled, and the item text becomes its Text.
    forms::Control* cell = cells.AddItem(*cellList, {*form, "txtCell"}, "text", 0);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->Enabled());
    EXPECT_EQ(cell->Text(), "text");
}

TEST_F(CheckList, FocusScrollsTheLineIntoView)
{
    Fill();
    struct Step {
        int element;
        int top; // the list's top line afterwards
    };
    const Step steps[] = {
        {3, 0}, // visible: nothing moves
        {10, 5}, // below: line 9 becomes the last visible line
        {16, 11},
        {12, 11}, // visible
        {7, 2}, // above, line 6 is not below the page size: it becomes the last line
        {2, 1}, // above, line 1 is below the page size: it becomes the first line
        {1, 0},
    };
    for (const Step& step : steps) {
        Box(step.element)->SetFocus();
        EXPECT_EQ(list->TopIndex(), step.top) << "focus on " << step.element;
        ExpectLaid("focus on " + std::to_string(step.element));
    }
}

TEST_F(CheckList, TheScrollBarScrollsTheBoxes)
{
    Fill();
    win::Rect r;
    desk.GetWindowRect(list->hWnd(), r);
    // The down arrow at the bottom of the bar, then the track below the thumb.
    user.Click(list->hWnd(), {r.Width() - 2 - 8, r.Height() - 2 - 8});
    desk.RunFor(50);
    // The arrow scrolls by one line, from 0 to 1.
    EXPECT_EQ(list->TopIndex(), 1);
    ExpectLaid("after the down arrow");
    user.Click(list->hWnd(), {r.Width() - 2 - 8, r.Height() - 2 - 24});
    desk.RunFor(50);
    // A page click on the track moves by Page lines, from 1 to 6.
    EXPECT_EQ(list->TopIndex(), 6);
    ExpectLaid("after a page down on the track");
    // Setting the top index directly, without any click, must still lay out the boxes again and
    // bring box 1 back into view.
    list->SetTopIndex(0);
    ExpectLaid("after a new top index");
    EXPECT_TRUE(desk.IsWindowVisible(Box(1)->hWnd()));
}

TEST_F(CheckList, PageKeysHomeAndEndMoveTheFocus)
{
    Fill();
    struct Row {
        int from;
        win::UINT key;
        int to;
    };
    // PRIOR and NEXT move Page lines and clamp at the ends: 8 goes to 3 and 13, 1 goes to 6, and
    // 12 stops at 16, not 17.
    const Row rows[] = {
        {1, win::VK_HOME, 1},
        {8, win::VK_HOME, 1},
        {16, win::VK_HOME, 1},
        {1, win::VK_END, 16},
        {8, win::VK_END, 16},
        {16, win::VK_END, 16},
        {1, win::VK_PRIOR, 1},
        {8, win::VK_PRIOR, 3},
        {16, win::VK_PRIOR, 11},
        {1, win::VK_NEXT, 6},
        {8, win::VK_NEXT, 13},
        {16, win::VK_NEXT, 16},
        {12, win::VK_NEXT, 16},
    };
    for (const Row& row : rows) {
        Box(row.from)->SetFocus();
        user.KeyDown(row.key);
        user.KeyUp(row.key);
        desk.RunFor(50);
        EXPECT_EQ(Focused(), row.to) << "key " << row.key << " from " << row.from;
        int top = list->TopIndex();
        // The focused element is line to-1, and it must lie in [top, top+Page).
        EXPECT_TRUE(row.to - 1 >= top && row.to - 1 < top + Page) << "the focused line shows";
        ExpectLaid("after the key");
    }
}

TEST_F(CheckList, TabAndShiftTabPassOverTheListBox)
{
    Fill();
    Box(Entries)->SetFocus();
    // The list's tab index sits between the last box and cmdAfter, so Tab from box 16 skips the
    // list.
    ASSERT_TRUE(user.TypeKeys("{TAB}"));
    desk.RunFor(100);
    EXPECT_TRUE(form->Control<forms::CommandButton>("cmdAfter")->HasFocus());
    // Shift+Tab back from cmdAfter lands on the last box, again skipping the list.
    ASSERT_TRUE(user.TypeKeys("+{TAB}"));
    desk.RunFor(100);
    EXPECT_EQ(Focused(), Entries);
    ASSERT_TRUE(user.TypeKeys("+{TAB}"));
    desk.RunFor(100);
    EXPECT_EQ(Focused(), Entries - 1);
    // A click into the list's empty area passes the focus on too.
    list->SetFocus();
    desk.RunFor(100);
    EXPECT_FALSE(list->HasFocus());
}

} // namespace
