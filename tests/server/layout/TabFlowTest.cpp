// The reading-flow order: rows with a tolerance, captions before their controls, containers kept
// together, right-to-left forms and control arrays, on tables of controls.
#include "server/layout/TabFlow.h"
#include "server/layout/TabOrderEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using server::layout::FlowControl;
using server::layout::FlowDirection;

// Tests reading-flow tab order on hand-built tables of controls. Named pairs a display name with a
// FlowControl, and Box, Label and Frame fill in a control's tab index, position, size, container,
// and whether it takes the focus or has an access key. Order runs FlowOrder and prints the names
// in the order it returns; StrictOrder does the same for ReadingOrder, which gets only each
// control's tab index, left and top. Because each case compares whole strings, a failure shows the
// full order at once. A second test checks which control a label may caption and that a caption
// with a known target stays next to it in the order.
struct Named {
    std::string name;
    FlowControl control;
};

// A text box (or button) that takes the focus, and a label with an access key.
Named Box(std::string name, int32_t tab, int32_t left, int32_t top, int container = -1, int32_t width = 1500)
{
    // A box is 1500 wide and 285 high unless changed; container −1 places it on the form, and any
    // other value is the position of its container in the same table, as 0 is for the frame in the
    // container case.
    FlowControl c;
    c.tabIndex = tab;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = 285;
    c.container = container;
    c.canFocus = true;
    return {std::move(name), c};
}

Named Label(std::string name, int32_t tab, int32_t left, int32_t top, int container = -1)
{
    // A label is a narrower, shorter box that cannot take the focus and has an access key.
    Named n = Box(std::move(name), tab, left, top, container, 900);
    n.control.height = 195;
    n.control.canFocus = false;
    n.control.accessKey = true;
    return n;
}

Named Frame(std::string name, int32_t tab, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // A frame sits on the form at any size and cannot take the focus, but unlike a label it has no
    // access key.
    Named n = Box(std::move(name), tab, left, top, -1, width);
    n.control.height = height;
    n.control.canFocus = false;
    return n;
}

std::string Order(const std::vector<Named>& named, FlowDirection direction = FlowDirection::LeftToRight)
{
    std::vector<FlowControl> controls;
    for (const Named& n : named)
        controls.push_back(n.control);
    std::string out;
    // The returned order holds positions in the input, which are mapped back to names and joined
    // with single spaces.
    for (int p : server::layout::FlowOrder(controls, direction).order)
        out += (out.empty() ? "" : " ") + named[static_cast<size_t>(p)].name;
    return out;
}

std::string StrictOrder(const std::vector<Named>& named)
{
    // ReadingOrder sees only the tab index, left and top, so captions, containers and arrays play
    // no part in it.
    std::vector<server::layout::TabPlace> places;
    for (const Named& n : named)
        places.push_back({n.control.tabIndex, n.control.left, n.control.top});
    std::string out;
    for (int p : server::layout::ReadingOrder(places))
        out += (out.empty() ? "" : " ") + named[static_cast<size_t>(p)].name;
    return out;
}

TEST(TabFlow, OrdersAsAPersonReads)
{
    // opt(1) is first in the table and sits to the left, and opt(0) is 10 twips lower to its
    // right, yet the flow expects index order for these neighbours.
    Named array1 = Box("opt(1)", 0, 120, 120);
    array1.control.array = "opt";
    array1.control.arrayIndex = 1;
    Named array0 = Box("opt(0)", 1, 1800, 130);
    array0.control.array = "opt";
    array0.control.arrayIndex = 0;
    // Between txtPart(0) and txtPart(1) in tab order sits txtOther, so the array is split and
    // reading order decides.
    Named split0 = Box("txtPart(0)", 0, 120, 120);
    split0.control.array = "txtpart";
    split0.control.arrayIndex = 0;
    Named split1 = Box("txtPart(1)", 2, 120, 900);
    split1.control.array = "txtpart";
    split1.control.arrayIndex = 1;
    Named splitBy = Box("txtOther", 1, 1800, 120);

    struct Case {
        const char* what;
        std::vector<Named> controls;
        FlowDirection direction;
        std::string flow;
        std::string strict; // the IDE's AutoTab order, for the cases where it differs
    };
    // In the first row the label's top, 150, is 30 below the box's 120, still the same row, and
    // the label goes first. In the second row the tops are 2000 and 2045; the flow treats them as
    // one row read left to right, while the strict order keeps cmdRight first. The tall list
    // reaches from 120 to 3120, yet cmdRemove at 600 and cmdClear at 1080 each stay in their own
    // row. A tab index of −1 leaves linRule out.
    std::vector<Case> cases {
        {"a label 30 twips below its box comes before it",
            {Box("txtUser", 0, 1200, 120), Label("lblUser", 1, 120, 150), Box("txtPass", 2, 1200, 600),
                Label("lblPass", 3, 120, 630)},
            FlowDirection::LeftToRight, "lblUser txtUser lblPass txtPass", "txtUser lblUser txtPass lblPass"},
        {"two buttons 45 twips apart are one row, read left to right",
            {Box("cmdRight", 0, 3000, 2000), Box("cmdLeft", 1, 1200, 2045)}, FlowDirection::LeftToRight,
            "cmdLeft cmdRight", "cmdRight cmdLeft"},
        {"a label above its box captions it",
            {Box("txtAddress", 0, 120, 400), Label("lblAddress", 1, 120, 120), Box("txtCity", 2, 1800, 400)},
            FlowDirection::LeftToRight, "lblAddress txtAddress txtCity", "lblAddress txtAddress txtCity"},
        {"a frame's contents follow it, not the control beside the frame",
            {Frame("fraKind", 0, 120, 120, 1800, 1500), Box("txtInside", 1, 120, 300, 0),
                Box("txtBeside", 2, 2400, 200), Box("txtInside2", 3, 120, 900, 0)},
            FlowDirection::LeftToRight, "fraKind txtInside txtInside2 txtBeside",
            "fraKind txtBeside txtInside txtInside2"},
        {"a right-to-left form reads right to left, its labels on the right",
            {Box("txtName", 0, 120, 120), Label("lblName", 1, 1800, 150), Box("txtCode", 2, 120, 600),
                Label("lblCode", 3, 1800, 630)},
            FlowDirection::RightToLeft, "lblName txtName lblCode txtCode", ""},
        {"neighbouring elements of an array keep index order",
            {array1, array0}, FlowDirection::LeftToRight, "opt(0) opt(1)", ""},
        {"an array split by another control keeps reading order",
            {split0, splitBy, split1}, FlowDirection::LeftToRight, "txtPart(0) txtOther txtPart(1)", ""},
        {"a tall list does not pull the buttons beside it into its row",
            {[] { Named n = Box("lstItems", 0, 120, 120); n.control.height = 3000; return n; }(),
                Box("cmdAdd", 1, 3000, 120), Box("cmdRemove", 2, 3000, 600), Box("cmdClear", 3, 3000, 1080)},
            FlowDirection::LeftToRight, "lstItems cmdAdd cmdRemove cmdClear", ""},
        {"controls without a tab index take no part",
            {Box("txtA", 0, 120, 120), Box("linRule", -1, 0, 0), Box("txtB", 1, 120, 600)},
            FlowDirection::LeftToRight, "txtA txtB", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Order(c.controls, c.direction), c.flow) << c.what;
        // An empty strict string means the row has no strict expectation, so only the flow order
        // is checked.
        if (!c.strict.empty()) {
            EXPECT_EQ(StrictOrder(c.controls), c.strict) << c.what << " (strict)";
        }
    }
}

TEST(TabFlow, CaptionTargets)
{
    // The label's right edge is at 1020. txtUser starts at 1200 on the same row, and txtBelow sits
    // under it at 500 with the same left, so both are plausible. txtFar at 4500 and txtLowBelow at
    // 1500 are not, and neither is the label itself, position 0.
    std::vector<Named> named {Label("lblUser", 0, 120, 150), Box("txtUser", 1, 1200, 120),
        Box("txtFar", 2, 4500, 120), Box("txtBelow", 3, 120, 500), Box("txtLowBelow", 4, 120, 1500)};
    std::vector<FlowControl> controls;
    for (const Named& n : named)
        controls.push_back(n.control);
    struct Case {
        int target;
        bool plausible;
    };
    for (auto [target, plausible] : std::vector<Case> {{1, true}, {2, false}, {3, true}, {4, false}, {0, false}}) {
        EXPECT_EQ(server::layout::PlausibleCaptionTarget(controls, 0, target, FlowDirection::LeftToRight), plausible)
            << named[static_cast<size_t>(target)].name;
    }
    // Both 1 and 3 are plausible targets; the one on the label's own row is chosen.
    EXPECT_EQ(server::layout::CaptionedControl(controls, 0, FlowDirection::LeftToRight), 1) << "the row before below";
    // On a right-to-left form the box to the label's left is the one it captions.
    EXPECT_FALSE(server::layout::PlausibleCaptionTarget(controls, 0, 1, FlowDirection::RightToLeft));

    // A caption whose target is known keeps it, even where another control would be nearer.
    controls[0].captions = 3;
    std::vector<int32_t> indexes = server::layout::FlowOrderIndexes(controls, FlowDirection::LeftToRight);
    // Each entry holds a control's place in the flow, so the label at place p puts txtBelow at p +
    // 1.
    EXPECT_EQ(indexes[0] + 1, indexes[3]);
}

} // namespace
