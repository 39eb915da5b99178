// The tab table of the active form as the bridge's members give it: every control's tab index and
// its place in twips through its containers. The server reads it through its Connector; the
// command-line checker reads it from the add-in's own object over a form it loaded. Both call the
// same members, so both see the same table.
#pragma once

#include "server/layout/TabOrderEngine.h"

#include <cstdint>
#include <vector>

namespace vb {
class Object;
class Variant;
} // namespace vb

namespace server::layout {

struct TabTable {
    std::vector<TabPlace> places; // one per control position
    // How many controls have a tab index: valid indexes run from 0 to count - 1.
    int32_t CountIndexed() const;
    std::vector<int32_t> TabIndexes() const;
    std::vector<int32_t> Lefts() const;
    std::vector<int32_t> Tops() const;
};

// A tab index as the bridge hands it: a whole number from 0 to 32767, else -1 (no tab index).
int32_t TabIndexOf(const vb::Variant& value);

// The number of controls on the active form; -1 when it cannot be told (no active form).
int32_t ControlCount(vb::Object& bridge);

// Whether the bridge's last call failed.
bool OleFailed(vb::Object& bridge);

// Reads the positions and then the tab indexes of all `count` controls of the active form.
// positionsFailed tells that the positions could not be read.
TabTable ReadTabTable(vb::Object& bridge, int32_t count, bool* positionsFailed = nullptr);

} // namespace server::layout
