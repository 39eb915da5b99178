// The working copy's edits: inserting a catalogue tool and taking a button off.
#include "server/toolbar/ToolCustEdits.h"

#include "platform/vb/Math.h"
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"

#include <algorithm>
#include <array>
#include <string>

namespace server::toolbar {

// Each position from 0 to Count()-1 is looked up by imageIndex. The copy therefore receives its
// buttons in position order and at the same positions, and a position that no button holds is
// skipped.
void MakeWorkingCopy(const Buttons& from, Buttons& copy)
{
    copy.Clear();
    copy.Top = from.Top;
    copy.Left = from.Left;
    copy.BtnSpacing = from.BtnSpacing;
    copy.GroupSpacing = from.GroupSpacing;
    copy.RowSpacing = from.RowSpacing;
    for (int16_t p = 0; p < from.Count(); ++p) {
        const Button* b = nullptr;
        for (const Button& candidate : from) {
            if (candidate.imageIndex == p) {
                b = &candidate;
                break;
            }
        }
        if (!b)
            continue;
        (void)copy.Add(b->id, p, b->toolNum, b->row, vb::Variant(b->tip), vb::Variant(b->group), vb::Variant(b->enabled),
            vb::Variant(b->toggle), vb::Variant(int16_t {0}));
    }
}

std::vector<double> LayoutLefts(const Buttons& set)
{
    // The same walk as the toolbar's own layout: a change of category between neighbours in one
    // row widens the gap.
    int16_t count = static_cast<int16_t>(set.Count());
    std::vector<double> lefts(static_cast<size_t>(count), -1);
    // The array is indexed by row 1 to 10, and slot 0 is unused. Each row keeps its own next free
    // left edge, starting at Left.
    std::array<double, 11> nextLeft {};
    nextLeft.fill(set.Left);
    int16_t previousGroup = 0;
    int16_t previousRow = 0;
    for (int16_t p = 0; p < count; ++p) {
        const Button* b = nullptr;
        for (const Button& candidate : set) {
            if (candidate.imageIndex == p) {
                b = &candidate;
                break;
            }
        }
        if (!b)
            continue;
        // The group is seeded from position 0, so the first button never counts as the start of a
        // new category.
        if (p == 0)
            previousGroup = b->group;
        // With Left 50, BtnSpacing 0 and GroupSpacing 100, two group-0 buttons in row 1 get lefts
        // 50 and 395. A following group-1 button gets 740 + 100 = 840. A change of row between
        // neighbours never adds the category gap.
        bool newGroup = previousRow == b->row && previousGroup != b->group;
        previousRow = b->row;
        // Rows outside 1 to 10 are clamped, so a row 0 shares the slot of row 1.
        size_t r = static_cast<size_t>(std::clamp<int>(b->row, 1, 10));
        double left = nextLeft[r] + set.BtnSpacing + (newGroup ? set.GroupSpacing : 0);
        lefts[static_cast<size_t>(p)] = left;
        nextLeft[r] = vb::RoundHalfEven(left + ButtonImageTwips);
        previousGroup = b->group;
    }
    return lefts;
}

// The result is the greatest left + 345 among the row's buttons, or Left for an empty row. The
// default row 1 (16 buttons, 3 category changes) ends at 50 + 16×345 + 3×100 = 5870.
double RowRight(const Buttons& set, int16_t row)
{
    std::vector<double> lefts = LayoutLefts(set);
    double right = set.Left;
    for (const Button& b : set) {
        if (b.row == row && b.imageIndex >= 0 && static_cast<size_t>(b.imageIndex) < lefts.size())
            right = std::max(right, lefts[static_cast<size_t>(b.imageIndex)] + ButtonImageTwips);
    }
    return right;
}

// Every button with that row counts, whatever its position.
int16_t ButtonsInRow(const Buttons& set, int16_t row)
{
    return static_cast<int16_t>(std::count_if(set.begin(), set.end(), [row](const Button& b) { return b.row == row; }));
}

namespace {

vb::Expected<void> InsertInto(Buttons& set, const Tool& tool, int16_t row, int16_t q)
{
    // The new button goes before the button now at position q. When no button holds q, as for a
    // drop past the end, the key "-1" is passed instead.
    std::string before = set.IDByImageIndex(q).value_or("-1");
    return set.Insert(before, tool.id, q, tool.toolNum, row, vb::Variant(std::string(tool.tip)), vb::Variant(tool.group),
        vb::Variant(int16_t {-1}), vb::Variant(int16_t {0}), vb::Variant(int16_t {0}));
}

} // namespace

EditOutcome InsertTool(Buttons& copy, const Tool& tool, int16_t row, int16_t index, bool before, double rowEdge)
{
    // Before puts the tool at the position given; after puts it one place later.
    int16_t q = before ? index : static_cast<int16_t>(index + 1);
    // Only row 1 has an edge to check. A drop into row 2 goes straight to the real insert.
    if (row == 1) {
        // Tried on a copy first: a refused drop leaves the working copy as it was.
        Buttons trial;
        MakeWorkingCopy(copy, trial);
        if (!InsertInto(trial, tool, row, q))
            return EditOutcome::NoButton;
        // On the default layout, one tool added at the end of row 1 takes 5870 to 6215, or 6315 if
        // it starts a new category. A second tool would pass 6400 and be refused.
        if (RowRight(trial, 1) > rowEdge)
            return EditOutcome::RowFull;
    }
    if (!InsertInto(copy, tool, row, q))
        return EditOutcome::NoButton;
    return EditOutcome::Done;
}

int16_t FitRowOne(Buttons& set, double rowEdge)
{
    int16_t moved = 0;
    // The loop stops while one button remains in row 1, even if that button still passes the edge,
    // so row 1 never empties.
    while (ButtonsInRow(set, 1) > 1 && RowRight(set, 1) > rowEdge) {
        Button* last = nullptr;
        for (Button& b : set) {
            // The row-1 button with the highest position is chosen. The loop runs only while row 1
            // holds more than one button, so one is always found.
            if (b.row == 1 && (!last || b.imageIndex > last->imageIndex))
                last = &b;
        }
        last->row = 2;
        ++moved;
    }
    // Rows is raised so that the new row 2 is counted when the set had only one row.
    if (moved && set.Rows < 2)
        set.Rows = 2;
    return moved;
}

EditOutcome RemoveButton(Buttons& copy, int16_t position)
{
    const Button* b = copy.AtPosition(position);
    if (!b)
        return EditOutcome::NoButton;
    // Refusing here keeps every row with at least one button, which is the rule LastButtonText
    // tells the user.
    if (ButtonsInRow(copy, b->row) <= 1)
        return EditOutcome::LastOfRow;
    copy.Delete(position);
    return EditOutcome::Done;
}

} // namespace server::toolbar
