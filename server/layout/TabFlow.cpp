// Rows, captions, containers and arrays: the order a person reads a form in.
#include "server/layout/TabFlow.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace server::layout {

namespace {

// A tall first control (a list, a frame) does not pull a column of buttons beside it into its
// row: the row ends at most this far below its first control's top.
constexpr int32_t RowReachCap = 360;

// Widened to 64 bits so that left + width cannot overflow an int32.
int64_t Right(const FlowControl& c) { return int64_t {c.left} + c.width; }
int64_t Bottom(const FlowControl& c) { return int64_t {c.top} + c.height; }

// Half the height, clamped to 1 to 360 twips, below the top. For example, a box at top 1200 and
// height 285 reaches 1200 + 142 = 1342, so a label at top 1260 joins its row. A list 2000 tall
// reaches only top + 360. A height of 0 or 1 gives a reach of top + 1, so only controls with the
// same top join.
int64_t RowReach(const FlowControl& first)
{
    return int64_t {first.top} + std::clamp<int64_t>(first.height / 2, 1, RowReachCap);
}

bool SameRow(const FlowControl& a, const FlowControl& b)
{
    // The reach is always measured from the higher of the two, which makes the test symmetric. On
    // equal tops a is taken as the upper.
    const FlowControl& upper = a.top <= b.top ? a : b;
    const FlowControl& lower = a.top <= b.top ? b : a;
    return lower.top < RowReach(upper);
}

bool Inside(std::span<const FlowControl> controls, int control, int container)
{
    // The walk up is bounded by the number of controls, so a looped table cannot hang it.
    int at = controls[static_cast<size_t>(control)].container;
    // The walk starts at the control's container, not at the control itself. It stops with false
    // on reaching the form (-1) or an index outside the table, and gives up after size + 1 steps.
    for (size_t steps = 0; at >= 0 && steps <= controls.size(); ++steps) {
        if (at == container)
            return true;
        if (static_cast<size_t>(at) >= controls.size())
            return false;
        at = controls[static_cast<size_t>(at)].container;
    }
    return false;
}

// The state shared by the three passes that FlowOrder runs in order: Build fills children,
// takesPart, flow.row and flow.order, and the later passes only reorder flow.order. nextRow counts
// rows across all containers.
struct Builder {
    std::span<const FlowControl> controls;
    FlowDirection direction;
    std::vector<std::vector<int>> children; // by container position + 1 (0: the form)
    std::vector<bool> takesPart; // has a tab index or holds a control that has one
    Flow flow;
    int nextRow = 0;

    void Build()
    {
        size_t n = controls.size();
        children.assign(n + 1, {});
        takesPart.assign(n, false);
        flow.row.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            int container = controls[i].container;
            // An out-of-range or self-referring container is treated as the form, so every control
            // lands in exactly one children list.
            if (container < -1 || container >= static_cast<int>(n) || container == static_cast<int>(i))
                container = -1;
            children[static_cast<size_t>(container + 1)].push_back(static_cast<int>(i));
        }
        // Marks each control with a tab index together with every container above it. A frame
        // without a tab index is still walked into this way, so its controls are emitted. The walk
        // stops after n steps.
        for (size_t i = 0; i < n; ++i) {
            if (controls[i].tabIndex < 0)
                continue;
            takesPart[i] = true;
            int at = controls[i].container;
            for (size_t steps = 0; at >= 0 && static_cast<size_t>(at) < n && steps <= n; ++steps) {
                takesPart[static_cast<size_t>(at)] = true;
                at = controls[static_cast<size_t>(at)].container;
            }
        }
        // visited keeps a control from being placed twice.
        std::vector<bool> visited(n, false);
        Emit(-1, visited);
    }

    // Takes this container's participating, unvisited children and sorts them by top, then left.
    // It then cuts them into rows, each starting at the highest remaining item and taking the
    // items whose top is above that item's reach. Each row is re-sorted across. For example, a box
    // at (top 1200, left 1500) and a label at (1260, 120) sort box first, with a reach of 1342;
    // the label joins, and the row reads label then box.
    void Emit(int container, std::vector<bool>& visited)
    {
        std::vector<int> items;
        for (int child : children[static_cast<size_t>(container + 1)]) {
            if (takesPart[static_cast<size_t>(child)] && !visited[static_cast<size_t>(child)])
                items.push_back(child);
        }
        auto place = [&](int p) -> const FlowControl& { return controls[static_cast<size_t>(p)]; };
        std::stable_sort(items.begin(), items.end(), [&](int a, int b) {
            return place(a).top != place(b).top ? place(a).top < place(b).top : place(a).left < place(b).left;
        });
        size_t start = 0;
        while (start < items.size()) {
            int64_t reach = RowReach(place(items[start]));
            size_t end = start + 1;
            while (end < items.size() && place(items[end]).top < reach)
                ++end;
            // On a left-to-right form this sorts by left edge; on a right-to-left form it sorts by
            // right edge, largest first. Equal edges fall back to top.
            std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start),
                items.begin() + static_cast<std::ptrdiff_t>(end), [&](int a, int b) {
                    if (direction == FlowDirection::RightToLeft) {
                        if (Right(place(a)) != Right(place(b)))
                            return Right(place(a)) > Right(place(b));
                    } else if (place(a).left != place(b).left) {
                        return place(a).left < place(b).left;
                    }
                    return place(a).top < place(b).top;
                });
            int row = nextRow++;
            for (size_t k = start; k < end; ++k) {
                int item = items[k];
                visited[static_cast<size_t>(item)] = true;
                flow.row[static_cast<size_t>(item)] = row;
                // A container without a tab index gets a row number but no place in the order.
                if (place(item).tabIndex >= 0)
                    flow.order.push_back(item);
                // The container's own controls are emitted right after it, before the next item of
                // its row.
                Emit(item, visited);
            }
            start = end;
        }
    }

    // Scans the order for runs of consecutive entries with the same non-empty array name and the
    // same container, and sorts each run by arrayIndex. Other entries form runs of one. For
    // example, opt(2), opt(0), opt(1), Text1 becomes opt(0), opt(1), opt(2), Text1. Elements split
    // by another control stay in separate runs.
    void ArraysInIndexOrder()
    {
        std::vector<int>& order = flow.order;
        size_t start = 0;
        while (start < order.size()) {
            const FlowControl& first = controls[static_cast<size_t>(order[start])];
            size_t end = start + 1;
            while (!first.array.empty() && end < order.size()) {
                const FlowControl& next = controls[static_cast<size_t>(order[end])];
                if (next.array != first.array || next.container != first.container)
                    break;
                ++end;
            }
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                order.begin() + static_cast<std::ptrdiff_t>(end), [&](int a, int b) {
                    return controls[static_cast<size_t>(a)].arrayIndex < controls[static_cast<size_t>(b)].arrayIndex;
                });
            start = end;
        }
    }

    // A control counts as a container only when some control was filed under it in Build, so an
    // empty frame does not count.
    bool IsContainer(int p) const { return !children[static_cast<size_t>(p + 1)].empty(); }

    void CaptionsBeforeTheirControls()
    {
        // The labels are collected first, so that moving them does not disturb this scan.
        // Containers are kept out, which leaves a frame with an access key where the rows put it.
        std::vector<int> labels;
        for (int p : flow.order) {
            const FlowControl& c = controls[static_cast<size_t>(p)];
            if (c.accessKey && !c.canFocus && !IsContainer(p))
                labels.push_back(p);
        }
        for (int label : labels) {
            const FlowControl& c = controls[static_cast<size_t>(label)];
            int target = c.captions;
            // A stored captions entry is used unless it is out of range or the label itself;
            // otherwise the nearest plausible control is searched for.
            if (target < 0 || static_cast<size_t>(target) >= controls.size() || target == label)
                target = CaptionedControl(controls, label, direction);
            if (target < 0 || controls[static_cast<size_t>(target)].tabIndex < 0)
                continue;
            std::vector<int>& order = flow.order;
            // The label is erased before the target is searched, and is then inserted just before
            // it.
            order.erase(std::find(order.begin(), order.end(), label));
            order.insert(std::find(order.begin(), order.end(), target), label);
        }
    }
};

} // namespace

bool PlausibleCaptionTarget(std::span<const FlowControl> controls, int label, int target, FlowDirection direction)
{
    if (label < 0 || target < 0 || label == target || static_cast<size_t>(label) >= controls.size()
        || static_cast<size_t>(target) >= controls.size())
        return false;
    const FlowControl& l = controls[static_cast<size_t>(label)];
    const FlowControl& t = controls[static_cast<size_t>(target)];
    // The checks run in order. A target inside the label (a frame) needs only to take the focus;
    // any other target must share the label's container.
    if (!t.canFocus)
        return false;
    if (Inside(controls, target, label))
        return true;
    if (t.container != l.container)
        return false;
    if (SameRow(l, t)) {
        if (direction == FlowDirection::RightToLeft)
            return Right(t) < Right(l) && l.left - Right(t) <= CaptionGapRight;
        // An overlap gives a negative gap, which passes. For example, a label at left 120 and
        // width 900 ends at 1020: a box at left 1500 leaves a gap of 480 and passes, while one at
        // 2700 leaves 1680 and fails.
        return t.left > l.left && t.left - Right(l) <= CaptionGapRight;
    }
    // The target's top must be at or below the label's middle and at most 600 twips under its
    // bottom. It must also overlap the label across.
    bool below = t.top >= int64_t {l.top} + l.height / 2 && t.top - Bottom(l) <= CaptionGapBelow;
    bool across = t.left < Right(l) && Right(t) > l.left;
    return below && across;
}

int CaptionedControl(std::span<const FlowControl> controls, int label, FlowDirection direction)
{
    if (label < 0 || static_cast<size_t>(label) >= controls.size())
        return -1;
    const FlowControl& l = controls[static_cast<size_t>(label)];
    int best = -1;
    int64_t bestDistance = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        int candidate = static_cast<int>(i);
        const FlowControl& t = controls[i];
        // Candidates are limited to controls with a tab index in the label's own container.
        if (t.tabIndex < 0 || t.container != l.container
            || !PlausibleCaptionTarget(controls, label, candidate, direction))
            continue;
        // A control on the label's row is nearer than any below it.
        int64_t distance = SameRow(l, t)
            ? (direction == FlowDirection::RightToLeft ? Right(l) - Right(t) : int64_t {t.left} - l.left)
            : 1'000'000 + (int64_t {t.top} - l.top) * 4 + std::abs(int64_t {t.left} - l.left);
        // The comparison is strict, so on equal distances the earliest position wins.
        if (best < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

Flow FlowOrder(std::span<const FlowControl> controls, FlowDirection direction)
{
    // The pass order matters: array runs are sorted before captions move, so a label moved between
    // two elements of an array does not reorder them.
    Builder builder {controls, direction, {}, {}, {}, 0};
    builder.Build();
    builder.ArraysInIndexOrder();
    builder.CaptionsBeforeTheirControls();
    return std::move(builder.flow);
}

std::vector<int32_t> FlowOrderIndexes(std::span<const FlowControl> controls, FlowDirection direction)
{
    // This inverts the order into a table by position. For example, an order of {3, 0, 2} gives
    // indexes[3] = 0, indexes[0] = 1, indexes[2] = 2, and indexes[1] stays -1.
    std::vector<int32_t> indexes(controls.size(), -1);
    Flow flow = FlowOrder(controls, direction);
    for (size_t i = 0; i < flow.order.size(); ++i)
        indexes[static_cast<size_t>(flow.order[i])] = static_cast<int32_t>(i);
    return indexes;
}

} // namespace server::layout
