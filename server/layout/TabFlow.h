// The tab order a person reads a form in: rows with a tolerance, labels before the controls they
// caption, each container's controls together, right to left where the form reads so, and the
// neighbouring elements of a control array in index order. AutoTab uses it when "Keep labels with
// their controls" is on, and twk-forms proposes it; both call FlowOrder, so they never disagree.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace server::layout {

// One control of a form, by its position in the form's collection.
struct FlowControl {
    int32_t tabIndex = -1; // -1: the control has no tab index and takes no part
    // Twips from the form's client origin through its containers, as the form file keeps them.
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int container = -1; // the position of its container, -1 for the form itself
    bool canFocus = false; // a text box, button, list... rather than a label, frame or image
    bool accessKey = false; // its caption has an access key (an underlined letter)
    // The control this caption is known to name (kept by a fix where the key already reaches a
    // plausible control); -1 lets FlowOrder look for it.
    int captions = -1;
    std::string array; // the control array's name, empty outside an array
    int arrayIndex = -1;
};

enum class FlowDirection { LeftToRight, RightToLeft };

struct Flow {
    std::vector<int> order; // positions of the controls with a tab index, first stop first
    std::vector<int> row; // per position: a number shared by the controls of one row, -1 none
};

// The proposed order. Within each container (the form first) controls are gathered into rows:
// taken by Top, a control belongs to the current row when its top is above the middle of the
// row's first control, so a label set a few twips lower than its box to line up the text shares
// the box's row. A row reads left to right (right to left on a right-to-left form); a container
// is followed at once by its own controls. Then every control that cannot take the focus but has
// an access key moves to just before the control it captions, and runs of neighbouring elements
// of one control array are put in index order.
Flow FlowOrder(std::span<const FlowControl> controls, FlowDirection direction);

// The tab index FlowOrder gives each control, by position; -1 for a control without one.
std::vector<int32_t> FlowOrderIndexes(std::span<const FlowControl> controls, FlowDirection direction);

// Whether `target` is where a reader looks for the control a caption at `label` names: a control
// that can take the focus in the same container, to the label's right on its row (its left on a
// right-to-left form) within a short gap, or just below it and overlapping it across. A frame's
// plausible targets are the controls inside it.
bool PlausibleCaptionTarget(
    std::span<const FlowControl> controls, int label, int target, FlowDirection direction);

// The nearest plausible target of a caption, -1 when there is none: the one on its row first.
int CaptionedControl(std::span<const FlowControl> controls, int label, FlowDirection direction);

// The widest gap between a caption and the box to its right, and the deepest one between a
// caption and the box below it, in twips (100 and 40 pixels).
inline constexpr int32_t CaptionGapRight = 1500;
inline constexpr int32_t CaptionGapBelow = 600;

} // namespace server::layout
