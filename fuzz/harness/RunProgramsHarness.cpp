// The launcher's list reader and the tips reader: every entry read is written back and read the
// same, and every tip step lands on a tip of the file.
#include "fuzz/Harness.h"
#include "server/core/Helpers.h"
#include "server/utilities/RunPrograms.h"
#include "server/utilities/Tips.h"

namespace {

void Check(std::string_view bytes)
{
    using namespace server::utilities;
    RunLists read = ParseRunPrograms(bytes);
    size_t entries = 0;
    for (const auto& list : read.lists)
        entries += list.size();
    // A line ends at CR LF, a lone CR or a lone LF.
    TWK_FUZZ_REQUIRE(entries <= server::TextLines(bytes).size());

    // Entries whose fields hold no separator or line break come back as they were; a removed
    // entry (empty description) is left out.
    RunLists clean;
    for (int kind = 0; kind < RunKindCount; ++kind)
        for (const RunEntry& entry : read.lists[static_cast<size_t>(kind)])
            if (!entry.description.empty() && entry.path.find('|') == std::string::npos)
                clean.lists[static_cast<size_t>(kind)].push_back(entry);
    RunLists again = ParseRunPrograms(FormatRunPrograms(clean));
    for (int kind = 0; kind < RunKindCount; ++kind) {
        const auto& a = clean.lists[static_cast<size_t>(kind)];
        const auto& b = again.lists[static_cast<size_t>(kind)];
        TWK_FUZZ_REQUIRE(a.size() == b.size());
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            TWK_FUZZ_REQUIRE(a[i].path == b[i].path && a[i].description == b[i].description);
    }

    std::vector<std::string> tips = TipLines(bytes);
    for (int32_t number : {-1, 0, 1, 32767}) {
        TipStep next = NextTip(tips, number);
        TWK_FUZZ_REQUIRE(next.available == !tips.empty());
        if (next.available) {
            TWK_FUZZ_REQUIRE(next.number >= 1 && static_cast<size_t>(next.number) <= tips.size());
            TWK_FUZZ_REQUIRE(next.line == tips[static_cast<size_t>(next.number - 1)]);
        }
    }
}

} // namespace

TWK_FUZZ_HARNESS(runprogs, Check)
