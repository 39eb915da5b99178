// Controls: list entries and their item data, control arrays loaded at run time and moved into
// other windows, dragging between controls, option groups, timers, and the scenario runner's view.
#include "FormsFixture.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/ScriptAccess.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"

#include <vector>

namespace formstest {
namespace {

using namespace forms;

// Windows laid into a list box scroll with its lines, whether the list scrolls by a new top
// index, a key or its scroll bar; a window that is not a control of the form moves too.
TEST_F(FormsTest, ChildWindowsOfAListScrollWithItsLines)
{
    auto form = MakeForm("frmList", R"(   Caption = "List"
   Begin VB.ListBox lstLines
      Height          =   1000
      Left            =   120
      Top             =   120
      Width           =   2000
   End
   Begin VB.CommandButton cmdOnLine
      Height          =   200
      Width           =   600
   End
)");
    form->Show();
    auto* list = form->Control<ListBox>("lstLines");
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(list->AddItem("line " + std::to_string(i)));
    auto* button = form->Control<CommandButton>("cmdOnLine");
    // The button becomes a child of the list's own window, so it lies over the entries rather than
    // over the form.
    ASSERT_TRUE(button->SetParentWindow(list->hWnd()));
    gfx::Rect line3 = list->ItemRect(3);
    button->MoveTwips(line3.left * TwipsPerPixel, line3.top * TwipsPerPixel, 600, 200);
    win::HWND plain = desk.CreateWindowEx(std::make_unique<win::Window>(), 0, "Static", "", win::WS_CHILD | win::WS_VISIBLE,
        2, list->ItemRect(5).top, 10, 10, list->hWnd(), 0);
    // Gives a window's top in the list's client coordinates.
    auto topOf = [&](win::HWND hwnd) {
        win::Rect r;
        desk.GetWindowRect(hwnd, r);
        win::Point p {r.left, r.top};
        desk.ScreenToClient(list->hWnd(), p);
        return p.y;
    };
    // ItemRect follows the current top index, so matching it after each scroll means the windows
    // moved with their lines, and the button's TopTwips was kept in step.
    auto expectOnLines = [&](const char* how) {
        EXPECT_EQ(topOf(button->hWnd()), list->ItemRect(3).top) << how;
        EXPECT_EQ(button->TopTwips(), list->ItemRect(3).top * TwipsPerPixel) << how;
        EXPECT_EQ(topOf(plain), list->ItemRect(5).top) << how;
    };
    list->SetTopIndex(2);
    expectOnLines("a new top index");
    desk.SendMessage(list->hWnd(), win::LB_SETTOPINDEX, 4, 0);
    expectOnLines("LB_SETTOPINDEX");
    list->SetFocus();
    win::ScriptedUser user(desk);
    // End scrolls to the last page, so with 20 entries the top index becomes 20 minus the visible
    // lines.
    ASSERT_TRUE(user.TypeKeys("{END}"));
    desk.RunFor(50);
    EXPECT_EQ(list->TopIndex(), 20 - list->VisibleLines());
    expectOnLines("the End key");
    win::Rect r;
    desk.GetWindowRect(list->hWnd(), r);
    // A click 10 pixels in from the right edge near the top hits the scroll bar's up arrow, which
    // moves up one line, to 19 minus the visible lines.
    user.Click(list->hWnd(), {r.Width() - 10, 10});
    desk.RunFor(50);
    EXPECT_EQ(list->TopIndex(), 19 - list->VisibleLines());
    expectOnLines("the scroll bar's up arrow");
    list->Clear();
    EXPECT_EQ(topOf(button->hWnd()), line3.top) << "an emptied list is back at its top";
}

TEST_F(FormsTest, SortedListKeepsItemDataWithItsEntries)
{
    auto form = MakeForm("frmList", R"(   Caption = "List"
   Begin VB.ListBox lstButtons
      Height          =   1500
      Left            =   120
      Sorted          =   -1  'True
      Top             =   120
      Width           =   2000
   End
)");
    form->Show();
    auto* list = form->Control<ListBox>("lstButtons");
    // The entries are added out of order, one in lower case, so sorting moves them and ItemData
    // must follow each one.
    const std::vector<std::pair<std::string, int>> categories = {{"Run", 1}, {"Bookmarks", 7}, {"Layout", 3}, {"alignment", 9}};
    for (const auto& [text, data] : categories) {
        ASSERT_TRUE(list->AddItem(text));
        // NewIndex is where the last AddItem placed its entry in sorted order, so the data
        // attaches to that entry and not to the last position.
        list->SetItemData(list->NewIndex(), data);
    }
    std::vector<std::string> order;
    for (int i = 0; i < list->ListCount(); ++i) {
        order.push_back(list->List(i));
        for (const auto& [text, data] : categories) {
            if (text == list->List(i)) {
                EXPECT_EQ(list->ItemData(i), data) << text;
            }
        }
    }
    EXPECT_EQ(order, (std::vector<std::string> {"alignment", "Bookmarks", "Layout", "Run"})) << "sorted without regard to case";

    int clicks = 0;
    list->Click = [&] { ++clicks; };
    // A start of -1 searches the whole list, and the match ignores case, so "layout" finds
    // "Layout" at 2.
    EXPECT_EQ(desk.SendMessage(list->hWnd(), win::LB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                  reinterpret_cast<win::LPARAM>("layout")), 2);
    // LB_SELECTSTRING matches the prefix "Bo" to "Bookmarks" at 1 and selects it, which changes
    // ListIndex.
    EXPECT_EQ(desk.SendMessage(list->hWnd(), win::LB_SELECTSTRING, static_cast<win::WPARAM>(-1), reinterpret_cast<win::LPARAM>("Bo")), 1);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(clicks, 0) << "messages do not raise Click";
    // Setting ListIndex through the control, unlike the messages above, raises Click.
    list->SetListIndex(3);
    EXPECT_EQ(clicks, 1);

    gfx::Rect first;
    gfx::Rect second;
    // The rows touch: the second starts where the first ends and is ItemHeight tall.
    desk.SendMessage(list->hWnd(), win::LB_GETITEMRECT, 0, reinterpret_cast<win::LPARAM>(&first));
    desk.SendMessage(list->hWnd(), win::LB_GETITEMRECT, 1, reinterpret_cast<win::LPARAM>(&second));
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(second.Height(), list->ItemHeight());

    // Removing index 0 shifts the entries up together with their data, and the selected "Run"
    // moves from 3 to 2.
    ASSERT_TRUE(list->RemoveItem(0));
    EXPECT_EQ(list->List(0), "Bookmarks");
    EXPECT_EQ(list->ItemData(0), 7);
    EXPECT_EQ(list->ListIndex(), 2) << "the selection stays on its entry";
    // With three entries left, index 9 is out of range and the removal is refused.
    EXPECT_FALSE(list->RemoveItem(9));
}

// Tab stops set the columns of a list's entries; a script names such an entry by its first
// column.
TEST_F(FormsTest, ListTabStopsMoveTheColumnsAndScriptsNameTheFirst)
{
    auto form = MakeForm("frmColumns", R"(   Caption = "Columns"
   Begin VB.ListBox lstWindows
      Height          =   1500
      Left            =   0
      Top             =   0
      Width           =   5000
   End
)");
    form->Show();
    auto* list = form->Control<ListBox>("lstWindows");
    ASSERT_TRUE(list->AddItem("Mod01 (Code)\t[Code]"));
    ASSERT_TRUE(list->AddItem("Mod02 (Code)\t[Code]"));
    // The right end of the text painted in the second entry's row (the first has the focus
    // rectangle round it).
    auto rightmostInk = [&] {
        desk.UpdateScreen();
        gfx::Rect item;
        desk.SendMessage(list->hWnd(), win::LB_GETITEMRECT, 1, reinterpret_cast<win::LPARAM>(&item));
        win::Point origin {0, 0};
        desk.ClientToScreen(list->hWnd(), origin);
        const gfx::Bitmap& screen = desk.Screen();
        gfx::Color background = screen.GetPixel(origin.x + item.left + 1, origin.y + item.top + 1);
        int right = -1;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right - 20; ++x) // short of the scroll bar
                if (screen.GetPixel(origin.x + x, origin.y + y) != background)
                    right = std::max(right, x);
        return right;
    };
    int32_t stop = 80;
    // One tab stop is passed as a count of 1 and a pointer to it; the return of 1 means it was
    // accepted.
    EXPECT_EQ(desk.SendMessage(list->hWnd(), win::LB_SETTABSTOPS, 1, reinterpret_cast<win::LPARAM>(&stop)), 1);
    int nearStop = rightmostInk();
    stop = 160;
    desk.SendMessage(list->hWnd(), win::LB_SETTABSTOPS, 1, reinterpret_cast<win::LPARAM>(&stop));
    int farStop = rightmostInk();
    EXPECT_GT(nearStop, 0);
    // Raising the stop from 80 to 160 must push the second column more than 20 pixels to the
    // right.
    EXPECT_GT(farStop - nearStop, 20) << "the second column moved right with the tab stop";

    // A script can name an entry by its text before the tab or by its whole text; "Mod01" alone
    // matches neither.
    ASSERT_TRUE(inspect::SetText(*list, "Mod02 (Code)"));
    EXPECT_EQ(list->ListIndex(), 1);
    ASSERT_TRUE(inspect::SetText(*list, "Mod01 (Code)\t[Code]"));
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_FALSE(inspect::SetText(*list, "Mod01"));
}

// Two Toolbar picture boxes form array elements 0 and 1; element 0 measures in pixels and holds
// Image1(0), while element 1 sets no ScaleMode and measures in twips.
const char* ToolbarBody = R"(   Caption = "Toolbar"
   ClientHeight = 3000
   ClientWidth = 6000
   Begin VB.PictureBox Toolbar
      BorderStyle     =   0  'None
      Height          =   480
      Index           =   0
      Left            =   0
      ScaleMode       =   3  'Pixel
      Top             =   0
      Width           =   6000
      Begin VB.Image Image1
         Height          =   330
         Index           =   0
         Left            =   15
         Tag             =   "0"
         Top             =   2
         Width           =   345
      End
   End
   Begin VB.PictureBox Toolbar
      BorderStyle     =   0  'None
      Height          =   480
      Index           =   1
      Left            =   0
      Top             =   600
      Width           =   6000
   End
)";

TEST_F(FormsTest, ArrayElementsLoadedAtRunTimeCopyTheLowestAndMoveIntoOtherWindows)
{
    auto form = MakeForm("TWKMain", ToolbarBody);
    std::vector<int> bound;
    // Runs for each Image1 element as it is bound, recording its index: 0 at Load and 2 when it is
    // loaded later.
    form->OnArrayElement<Image>("Image1", [&](Image& image) { bound.push_back(image.Index()); });
    form->Load();
    auto* row0 = form->ControlArray<PictureBox>("Toolbar", 0);
    auto* row1 = form->ControlArray<PictureBox>("Toolbar", 1);
    auto* first = form->ControlArray<Image>("Image1", 0);
    ASSERT_TRUE(row0 && row1 && first);
    EXPECT_EQ(first->Left(), 15) << "in the pixel scale of its picture box";
    // 15 pixels times 15 twips per pixel gives 225.
    EXPECT_EQ(first->LeftTwips(), 225);

    // A new element copies element 0's Tag and Width, starts hidden and is placed in element 0's
    // container, row0.
    auto loaded = form->LoadElement("Image1", 2);
    ASSERT_TRUE(loaded);
    auto* image = dynamic_cast<Image*>(*loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Tag(), "0");
    EXPECT_EQ(image->Width(), first->Width());
    EXPECT_FALSE(image->Visible()) << "a loaded element starts hidden";
    EXPECT_EQ(bound, (std::vector<int> {0, 2}));
    EXPECT_EQ(desk.GetParent(image->hWnd()), row0->hWnd());

    ASSERT_TRUE(image->SetContainer(row1));
    image->SetVisible(true);
    EXPECT_EQ(desk.GetParent(image->hWnd()), row1->hWnd());
    // After the move, the same 15 pixels read as 225 in row1's twip scale.
    EXPECT_EQ(image->Left(), 15 * 15) << "row 1 measures in twips";

    // The rows become children of another process's window, as the toolbar docks into the IDE.
    win::ProcessId ide = desk.CreateProcess("VB32.EXE");
    win::HWND ideMain = 0;
    {
        // While the scope lasts, the class and window are created on the other process's thread.
        win::Desktop::ThreadScope ideThread(desk, desk.GetProcessThread(ide));
        desk.RegisterClass("wndclass_desked_gsk", nullptr);
        ideMain = desk.CreateWindowEx(0, "wndclass_desked_gsk", "Project1 - Microsoft Visual Basic [design]",
            win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 800, 120);
    }
    ASSERT_TRUE(row1->SetParentWindow(ideMain));
    row1->Move(0, 50);
    EXPECT_EQ(desk.GetParent(row1->hWnd()), ideMain);
    // Move(0, 50) works in twips, so the offset is 50 / 15 = 3 pixels in integer division, below a
    // client area that begins a caption and a frame below the window's top.
    EXPECT_EQ(desk.WindowRect(row1->hWnd()).top - desk.WindowRect(ideMain).top, 50 / 15 + desk.GetSystemMetrics(win::SM_CYCAPTION)
            + desk.GetSystemMetrics(win::SM_CYFRAME));
    // The image stays inside row1, so it is now a descendant of the other process's window too.
    EXPECT_TRUE(desk.IsChild(ideMain, image->hWnd()));

    // The error numbers differ by case: 360 for loading an index already loaded, 340 for an
    // unknown array, 362 for unloading an element present at design time.
    EXPECT_EQ(form->LoadElement("Image1", 2).error().number, 360);
    EXPECT_EQ(form->LoadElement("cmdNone", 1).error().number, 340);
    EXPECT_EQ(form->UnloadElement("Image1", 0).error().number, 362);
    // Only an element loaded at run time can be unloaded, and afterwards it no longer exists.
    EXPECT_TRUE(form->UnloadElement("Image1", 2));
    EXPECT_EQ(form->ControlArray<Image>("Image1", 2), nullptr);
}

TEST_F(FormsTest, DropReportsTheSourceAndThePointInTheTarget)
{
    auto form = MakeForm("frmDrag", R"(   Caption = "Drag"
   ClientHeight = 3000
   ClientWidth = 6000
   Begin VB.PictureBox picFrom
      DragMode        =   1  'Automatic
      Height          =   600
      Left            =   300
      Top             =   300
      Width           =   600
   End
   Begin VB.PictureBox picTo
      BorderStyle     =   0  'None
      Height          =   1500
      Left            =   3000
      ScaleMode       =   3  'Pixel
      Top             =   300
      Width           =   1500
   End
   Begin VB.Label lblTo
      Caption         =   "drop here"
      Height          =   600
      Left            =   300
      Top             =   2000
      Width           =   2000
   End
)");
    form->Show();
    auto* from = form->Control<PictureBox>("picFrom");
    auto* to = form->Control<PictureBox>("picTo");
    auto* label = form->Control<Label>("lblTo");
    struct Drop {
        Control* target;
        Control* source;
        double x;
        double y;
    };
    std::vector<Drop> drops;
    // Each target records itself, the source and the point it was given.
    for (Control* target : std::vector<Control*> {to, label})
        target->DragDrop = [&drops, target](Control& source, double x, double y) { drops.push_back({target, &source, x, y}); };
    int overs = 0;
    to->DragOver = [&](Control&, double, double, int) { ++overs; };

    // picFrom has DragMode 1, so the user's drag alone carries it; no code starts the drag.
    gfx::Point start = desk.User().CentreOf(from->hWnd());
    gfx::Point end {10, 20};
    // The drop point is 10,20 in picTo's client pixels, which is also its scale because of
    // ScaleMode 3.
    desk.ClientToScreen(to->hWnd(), end);
    desk.User().Drag(start, end);
    gfx::Point onLabel {5, 6};
    desk.ClientToScreen(label->hWnd(), onLabel);
    desk.User().Drag(start, onLabel);

    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].target, to);
    EXPECT_EQ(drops[0].source, from);
    EXPECT_EQ(drops[0].x, 10) << "in the target's pixel scale";
    EXPECT_EQ(drops[0].y, 20);
    EXPECT_EQ(drops[1].target, label);
    // The drop is 5,6 pixels into the label, which the handler receives as twips, 5 × 15 and 6 ×
    // 15.
    EXPECT_EQ(drops[1].x, 75) << "twips of the label's container";
    EXPECT_EQ(drops[1].y, 90);
    EXPECT_GT(overs, 0);
    // Once the drops are done, the program no longer holds a drag source.
    EXPECT_EQ(program.DragSource(), nullptr);
}

TEST_F(FormsTest, OptionButtonsFormOneGroupPerContainer)
{
    // Two frames, each holding two OptWinVer elements: indexes 0 and 1 in fra0, 2 and 3 in fra1.
    std::string body = "   Caption = \"Options\"\r\n";
    for (int frame = 0; frame < 2; ++frame) {
        body += "   Begin VB.Frame fra" + std::to_string(frame) + "\r\n      Height = 1200\r\n      Left = " + std::to_string(120 + frame * 2000)
            + "\r\n      Top = 120\r\n      Width = 1800\r\n";
        for (int i = 0; i < 2; ++i)
            body += "      Begin VB.OptionButton OptWinVer\r\n         Height = 255\r\n         Index = " + std::to_string(frame * 2 + i)
                + "\r\n         Left = 120\r\n         Top = " + std::to_string(300 + i * 400) + "\r\n         Width = 1500\r\n      End\r\n";
        body += "   End\r\n";
    }
    auto form = MakeForm("frmOptions", body);
    form->Show();
    auto option = [&](int i) { return form->ControlArray<OptionButton>("OptWinVer", i); };
    option(0)->SetValue(true);
    option(2)->SetValue(true);
    // Pressing 1 clears 0 in its own frame but leaves 2 alone.
    ASSERT_TRUE(inspect::Press(*option(1)));
    EXPECT_FALSE(option(0)->Value());
    EXPECT_TRUE(option(1)->Value());
    EXPECT_TRUE(option(2)->Value()) << "the other frame's group is untouched";
    // A real click on 3 clears only 2, its partner in fra1.
    desk.User().Click(option(3)->hWnd());
    EXPECT_TRUE(option(3)->Value());
    EXPECT_FALSE(option(2)->Value());
    EXPECT_TRUE(option(1)->Value());
}

TEST_F(FormsTest, TimersRunOnTheDesktopClock)
{
    auto form = MakeForm("frmTimer", R"(   Caption = "Timer"
   Begin VB.Timer Timer1
      Enabled         =   0   'False
      Interval        =   100
      Left            =   0
      Top             =   0
   End
)");
    // The form is loaded but not shown, and the timer is disabled at design time, so 500 ms pass
    // with no tick.
    form->Load();
    auto* timer = form->Control<Timer>("Timer1");
    int ticks = 0;
    // At 100 ms an enabled timer would tick about ten times in 1000 ms, so a count of exactly 3
    // shows that disabling from inside the handler stops later ticks.
    timer->OnTimer = [&] {
        if (++ticks == 3)
            timer->SetEnabled(false);
    };
    desk.RunFor(500);
    EXPECT_EQ(ticks, 0);
    timer->SetEnabled(true);
    desk.RunFor(1000);
    EXPECT_EQ(ticks, 3);
}

TEST_F(FormsTest, ScriptAccessListsControlsInTabOrderAndActsAsAUser)
{
    auto form = MakeForm("frmFind", R"(   Caption = "Find"
   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
      Default         =   -1  'True
      Enabled         =   0   'False
      Height          =   375
      Left            =   3000
      TabIndex        =   2
      Top             =   120
      Width           =   1095
   End
   Begin VB.CheckBox chkHideMe
      Caption         =   "&Hide this Window During Capture"
      Height          =   255
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   2800
   End
   Begin VB.TextBox txtWidth
      Height          =   300
      Left            =   120
      TabIndex        =   0
      Text            =   "1"
      Top             =   120
      Width           =   1000
   End
   Begin VB.Timer tmrWait
      Interval        =   0
      Left            =   0
      Top             =   0
   End
)");
    form->Show();
    // The form is found by its caption.
    EXPECT_EQ(inspect::FindForm(program, "Find"), form.get());
    auto* width = form->Control<TextBox>("txtWidth");
    // Codes above 30 that are not digits are set to 0, which drops them; SetText types through
    // KeyPress, so "3x2" ends as "32" in the listing below.
    width->KeyPress = [](int& key) {
        if (key > 30 && (key < '0' || key > '9'))
            key = 0;
    };
    ASSERT_TRUE(inspect::SetText(*width, "3x2"));
    // Pressing the check box checks it, which the listing shows as value 1.
    ASSERT_TRUE(inspect::Press(*form->Control<CheckBox>("chkHideMe")));
    EXPECT_FALSE(inspect::Press(*form->Control<CommandButton>("cmdOK"))) << "a disabled button cannot be pressed";
    // A check box takes no text, so SetText fails.
    EXPECT_FALSE(inspect::SetText(*form->Control<CheckBox>("chkHideMe"), "x"));

    std::vector<std::string> lines;
    // Controls come in TabIndex order with the timer last; fields are name, type, text, enabled, a
    // flag that is False only for the timer, and the value.
    for (const auto& info : inspect::DescribeForm(*form))
        lines.push_back(inspect::FormatLine(info));
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "txtWidth|TextBox|32|True|True|",
                         "chkHideMe|CheckBox|&Hide this Window During Capture|True|True|1",
                         "cmdOK|CommandButton|OK|False|True|",
                         "tmrWait|Timer||True|False|",
                     }));
}

TEST_F(FormsTest, ScriptAccessListsItemsAndChoosesTreeNodesAndScrollValues)
{
    auto form = MakeForm("frmPick", R"(   Caption = "Pick"
   Begin VB.ListBox lstNames
      Height          =   900
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2000
   End
   Begin ComctlLib.TreeView tvMarks
      Height          =   900
      Left            =   2200
      TabIndex        =   1
      Top             =   120
      Width           =   2000
   End
   Begin VB.HScrollBar scrZoom
      Height          =   255
      Left            =   120
      Max             =   15
      Min             =   1
      TabIndex        =   2
      Top             =   1200
      Value           =   1
      Width           =   2000
   End
)");
    form->Show();
    auto* list = form->Control<ListBox>("lstNames");
    ASSERT_TRUE(list->AddItem("Alpha"));
    ASSERT_TRUE(list->AddItem("Beta"));
    list->SetListIndex(1);
    auto* tree = form->Control<TreeView>("tvMarks");
    // A root node keyed "a", then a child of it keyed "b" with the tvwChild relation.
    ASSERT_TRUE(tree->AddNode("", 0, "a", "Top"));
    ASSERT_TRUE(tree->AddNode("a", tvwChild, "b", "Inner"));
    std::vector<std::string> clicked;
    tree->NodeClick = [&](Node& node) { clicked.push_back(node.Key()); };

    // The selected entry is marked "* " and the others get two spaces.
    EXPECT_EQ(inspect::Items(*list), (std::vector<std::string> {"  Alpha", "* Beta"}));
    // A tree node is chosen by its text, and NodeClick receives that node, whose key is "b".
    ASSERT_TRUE(inspect::SetText(*tree, "Inner"));
    EXPECT_EQ(clicked, std::vector<std::string> {"b"});
    // A child is indented two more spaces after the marker.
    EXPECT_EQ(inspect::Items(*tree), (std::vector<std::string> {"  Top", "*   Inner"}));
    EXPECT_FALSE(inspect::SetText(*tree, "Nowhere"));
    EXPECT_FALSE(inspect::Items(*form->Control<HScrollBar>("scrZoom"))) << "a scroll bar has no items";

    auto* bar = form->Control<HScrollBar>("scrZoom");
    int changes = 0;
    bar->Change = [&] { ++changes; };
    // The text must be a whole number between Min and Max; it sets Value and raises Change once.
    ASSERT_TRUE(inspect::SetText(*bar, "7"));
    EXPECT_EQ(bar->Value(), 7);
    EXPECT_EQ(changes, 1);
    // Above Max, below Min, not a number, or a fraction: each is refused and Value stays 7.
    for (const char* bad : {"16", "0", "x", "7.5"})
        EXPECT_FALSE(inspect::SetText(*bar, bad)) << bad;
    EXPECT_EQ(bar->Value(), 7);
}

} // namespace
} // namespace formstest
