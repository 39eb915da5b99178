// The tab order twk-forms proposes for a form, and what in it a reviewer would want to hear
// about: an access key that reaches the wrong control, a control the Tab key visits out of its
// row or out of its container. The proposal is also what --fix writes.
#pragma once

#include "apps/forms/FormFacts.h"
#include "server/layout/TabFlow.h"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace apps::formfacts {

enum class OrderRule {
    Flow, // rows with a tolerance, labels with their controls, containers together
    Strict, // the IDE's AutoTab: by Top, then by Left, exactly
};

// The order engine's view of a form's controls.
std::vector<server::layout::FlowControl> FlowControlsOf(const FormFacts& form);
server::layout::FlowDirection DirectionOf(const FormFacts& form);

// Whether a control is where a reader looks for what the caption at `label` names.
bool PlausibleTarget(const FormFacts& form, int label, int target);

// One access key of a control that cannot take the focus (a label, a frame).
struct KeyTarget {
    int control = -1;
    std::string key;
    int before = -1; // the control it reaches now
    int after = -1; // the control it reaches in the proposed order
    bool plausibleBefore = false;
    bool plausibleAfter = false;
};

struct OrderFinding {
    enum class Kind { AccessKey, OutOfContainer, OutOfRow, InRow, Index };
    Kind kind = Kind::Index;
    int control = -1;
    int line = 0;
    std::string message; // "Form1.lblUser: Alt+U reaches txtPassword, not txtUser it captions"
};

struct TabReview {
    OrderRule rule = OrderRule::Flow;
    std::vector<int32_t> proposed; // the tab index of each control in the proposed order
    std::vector<int> currentSequence; // the Tab key's walk now
    std::vector<int> proposedSequence;
    std::vector<KeyTarget> keys;
    std::vector<OrderFinding> findings; // empty: the form is not reported and not fixed
};

TabReview ReviewTabOrder(const FormFacts& form, OrderRule rule);

// The form file's bytes with the proposed tab indexes: only TabIndex lines change, every other
// byte (line ends, code-page bytes, a missing last line end) stays.
std::expected<std::string, FactsProblem> RenumberedBytes(
    std::string_view bytes, const FormFacts& form, const std::vector<int32_t>& proposed);

// "Form1.cmdOK" or "Form1.optKind(1)".
std::string QualifiedName(const FormFacts& form, int control);

} // namespace apps::formfacts
