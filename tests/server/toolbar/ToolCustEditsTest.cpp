// The edits the Customize Toolbar dialog makes to its working copy: where an inserted tool lands,
// which drops are refused, and that a refused edit leaves the copy as it was.
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"
#include "server/toolbar/ToolCustEdits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace server::toolbar;

// "id row" for every position in order.
std::vector<std::string> Layout(const Buttons& set)
{
    std::vector<std::string> lines;
    for (int16_t p = 0; p < set.Count(); ++p) {
        const Button* b = nullptr;
        for (const Button& candidate : set)
            if (candidate.imageIndex == p)
                b = &candidate;
        lines.push_back(b ? b->id + " " + std::to_string(b->row) : "<none>");
    }
    return lines;
}

const Tool& ToolOf(std::string_view id) { return ToolCatalogue()[static_cast<size_t>(FindTool(id))]; }

void Standard(Buttons& set) { LoadDefaultToolbar(set); }

// The default layout with every button of one row taken off.
void WithoutRow(Buttons& set, int16_t row)
{
    LoadDefaultToolbar(set);
    for (int16_t p = static_cast<int16_t>(set.Count() - 1); p >= 0; --p)
        if (const Button* b = set.AtPosition(p); b && b->row == row)
            set.Delete(p);
}

TEST(ToolCustEdits, TheWorkingCopyHasEveryButtonUpAtItsPosition)
{
    Buttons toolbar;
    LoadDefaultToolbar(toolbar);
    toolbar.AtPosition(16)->Value = -1;
    toolbar.AtPosition(7)->enabled = 0;
    Buttons copy;
    MakeWorkingCopy(toolbar, copy);
    EXPECT_EQ(Layout(copy), Layout(toolbar));
    for (const Button& b : copy)
        EXPECT_EQ(b.Value, 0) << b.id;
    EXPECT_EQ(copy.AtPosition(7)->enabled, 0) << "the copy keeps each button's enabled state";
    EXPECT_EQ(copy.GroupSpacing, toolbar.GroupSpacing);
}

TEST(ToolCustEdits, InsertAndRemoveOnAWorkingCopy)
{
    struct Case {
        const char* name;
        std::function<void(Buttons&)> setUp;
        bool insert; // else remove
        std::string_view tool;
        int16_t row, index;
        bool before;
        EditOutcome outcome;
        int16_t landsAt; // the tool's position after an insert
    };
    const Case cases[] = {
        {"before the third button of row 1", Standard, true, "ID_CLIPBRD", 1, 2, true, EditOutcome::Done, 2},
        {"after the third button of row 1", Standard, true, "ID_AUTOSAVE", 1, 2, false, EditOutcome::Done, 3},
        {"between two of one category, past the edge", Standard, true, "ID_CLIPBRD", 1, 2, false, EditOutcome::RowFull, -1},
        {"after the last button of row 1", Standard, true, "ID_AUTOSAVE", 1, 15, false, EditOutcome::Done, 16},
        {"before the first button of row 2", Standard, true, "ID_CLIPBRD", 2, 16, true, EditOutcome::Done, 16},
        {"after the last button of row 2", Standard, true, "ID_CLIPBRD", 2, 32, false, EditOutcome::Done, 33},
        {"the first button of an empty row 1", [](Buttons& s) { WithoutRow(s, 1); }, true, "ID_CLIPBRD", 1, 0, true,
            EditOutcome::Done, 0},
        {"the only button of an empty row 2", [](Buttons& s) { WithoutRow(s, 2); }, true, "ID_CLIPBRD", 2, 15, false,
            EditOutcome::Done, 16},
        {"remove a button of a full row", Standard, false, "", 0, 3, false, EditOutcome::Done, -1},
        {"remove the last button of row 2",
            [](Buttons& s) {
                WithoutRow(s, 2);
                (void)s.StdAdd(FindTool("ID_TOOLBOX"), static_cast<int16_t>(s.Count()), 2);
            },
            false, "", 0, 16, false, EditOutcome::LastOfRow, -1},
        {"remove the last button of row 1",
            [](Buttons& s) {
                LoadDefaultToolbar(s);
                for (int16_t p = 15; p >= 1; --p)
                    s.Delete(p);
            },
            false, "", 0, 0, false, EditOutcome::LastOfRow, -1},
    };
    for (const Case& c : cases) {
        Buttons copy;
        c.setUp(copy);
        std::vector<std::string> before = Layout(copy);
        EditOutcome outcome = c.insert ? InsertTool(copy, ToolOf(c.tool), c.row, c.index, c.before) : RemoveButton(copy, c.index);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        std::vector<std::string> after = Layout(copy);
        if (outcome != EditOutcome::Done) {
            EXPECT_EQ(after, before) << c.name << ": a refused edit changes nothing";
            continue;
        }
        std::vector<std::string> expected = before;
        if (c.insert)
            expected.insert(expected.begin() + c.landsAt, std::string(c.tool) + " " + std::to_string(c.row));
        else
            expected.erase(expected.begin() + c.index);
        EXPECT_EQ(after, expected) << c.name;
        // Row 1 comes first, so the file's order stays the rows' order.
        EXPECT_TRUE(std::is_sorted(after.begin(), after.end(), [](const std::string& a, const std::string& b) {
            return a.back() < b.back();
        })) << c.name;
    }
}

TEST(ToolCustEdits, RowOneTakesNoButtonPastItsRightEdge)
{
    Buttons copy;
    LoadDefaultToolbar(copy);
    EXPECT_LE(RowRight(copy, 1), RowOneRightEdge);
    // Tools not in the default layout go onto the end of row 1 until one no longer fits.
    int added = 0;
    EditOutcome outcome = EditOutcome::Done;
    std::string_view refused;
    for (std::string_view id : {"ID_AUTOSAVE", "ID_CLIPBRD"}) {
        if (copy.Item(id))
            continue;
        std::vector<std::string> before = Layout(copy);
        int16_t last = static_cast<int16_t>(ButtonsInRow(copy, 1) - 1);
        outcome = InsertTool(copy, ToolOf(id), 1, last, false);
        if (outcome != EditOutcome::Done) {
            EXPECT_EQ(Layout(copy), before) << id;
            refused = id;
            break;
        }
        ++added;
        EXPECT_LE(RowRight(copy, 1), RowOneRightEdge) << id;
    }
    ASSERT_EQ(outcome, EditOutcome::RowFull);
    EXPECT_GE(added, 1) << "the default row 1 has room for one more button";
    // Row 2 reaches across the whole IDE window and takes the tool row 1 refused.
    EXPECT_EQ(InsertTool(copy, ToolOf(refused), 2, static_cast<int16_t>(copy.Count() - 1), false), EditOutcome::Done);
}

TEST(ToolCustEdits, ButtonsPastRowOnesEdgeStartRowTwo)
{
    Buttons set;
    LoadDefaultToolbar(set);
    std::vector<std::string> before = Layout(set);
    EXPECT_EQ(FitRowOne(set, RowOneRightEdge), 0) << "the default layout fits";
    EXPECT_EQ(Layout(set), before);

    // Half the room: the last buttons of row 1 go to row 2, in their order, ahead of its own.
    double edge = RowOneRightEdge / 2;
    int16_t moved = FitRowOne(set, edge);
    ASSERT_GT(moved, 0);
    EXPECT_LE(RowRight(set, 1), edge);
    int16_t firstMoved = static_cast<int16_t>(16 - moved);
    for (int16_t p = 0; p < 16; ++p)
        EXPECT_EQ(set.AtPosition(p)->row, p < firstMoved ? 1 : 2) << p;
    for (int16_t p = 16; p < set.Count(); ++p)
        EXPECT_EQ(set.AtPosition(p)->row, 2) << p;

    // Row 1 keeps one button however narrow the bar.
    FitRowOne(set, 0);
    EXPECT_EQ(ButtonsInRow(set, 1), 1);
}

TEST(ToolCustEdits, TheLayoutWidensTheGapBetweenCategoriesOfOneRow)
{
    Buttons copy;
    LoadDefaultToolbar(copy);
    std::vector<double> lefts = LayoutLefts(copy);
    // ID_MODULE and ID_OPENPROJECT are of two categories; ID_OPENPROJECT and ID_SAVEPROJECT of one.
    EXPECT_EQ(lefts[2] - lefts[1], ButtonImageTwips + copy.GroupSpacing);
    EXPECT_EQ(lefts[3] - lefts[2], ButtonImageTwips);
    EXPECT_EQ(lefts[16], copy.Left + copy.BtnSpacing) << "row 2 starts at the left again";
}

} // namespace
