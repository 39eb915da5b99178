// The reading-flow order's view of the active form, read through the bridge's members: each
// control's size in twips, its container, whether it can take the focus (it has a TabStop) and
// whether its caption has an access key. AutoTab reads it when "Keep labels with their controls"
// is on.
#pragma once

#include "server/layout/TabFlow.h"
#include "server/layout/TabOrderTable.h"

namespace server::layout {

// The controls of the table (read with the form in twips) with what FlowOrder needs besides.
std::vector<FlowControl> ReadFlowTable(vb::Object& bridge, const TabTable& table);

// Whether the active form reads right to left.
FlowDirection ReadFlowDirection(vb::Object& bridge);

// The access key of a caption: whether a single "&" is followed by a character ("&&" is a plain "&").
bool HasAccessKey(std::string_view caption);

} // namespace server::layout
