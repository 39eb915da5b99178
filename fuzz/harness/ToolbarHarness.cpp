// The toolbar file reader: every entry it keeps names a tool once, in a row of the toolbar, and
// the file the writer makes of the layout reads back as the same layout.
#include "fuzz/Harness.h"
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"
#include "server/toolbar/ToolbarFile.h"

#include <set>

namespace {

void Check(std::string_view bytes)
{
    std::vector<std::pair<int16_t, int16_t>> entries = server::toolbar::ParseToolbarFile(bytes);
    std::set<int16_t> tools;
    server::toolbar::Buttons set;
    int16_t position = 0;
    for (const auto& [tool, row] : entries) {
        TWK_FUZZ_REQUIRE(tool >= 0 && tool < server::toolbar::ToolCount);
        TWK_FUZZ_REQUIRE(row == 1 || row == 2);
        TWK_FUZZ_REQUIRE(tools.insert(tool).second);
        TWK_FUZZ_REQUIRE(set.StdAdd(tool, position++, row).has_value());
    }
    std::vector<std::pair<int16_t, int16_t>> again = server::toolbar::ParseToolbarFile(server::toolbar::FormatToolbarFile(set));
    TWK_FUZZ_REQUIRE(again == entries);
}

} // namespace

TWK_FUZZ_HARNESS(toolbar, Check)
