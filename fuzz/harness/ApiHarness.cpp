// The API database reader: whatever the file holds, the load ends; a fault names a line of the
// file; every group it lists starts at a byte position inside the file, in file order.
#include "fuzz/Harness.h"
#include "fuzz/harness/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "server/codeman/ApiFile.h"
#include "server/core/Helpers.h"

#include <cstdlib>

namespace {

void Check(std::string_view bytes)
{
    const std::filesystem::path root = fuzz::TempFolder() / "drive";
    std::error_code ec;
    std::filesystem::create_directories(root / "TARNWICK", ec);
    TWK_FUZZ_REQUIRE(fs::WriteFileAtomically(root / "TARNWICK" / "TWKAPI32.TDF", bytes).has_value());
    fs::FileSystem files;
    TWK_FUZZ_REQUIRE(files.Mount('C', root).has_value());

    server::codeman::ApiIndex index = server::codeman::ReadApiIndex(files, "C:\\TARNWICK\\", "TWKAPI32.TDF");
    int32_t size = static_cast<int32_t>(bytes.size());
    for (const auto* groups : {&index.callGroups, &index.constantGroups}) {
        int32_t previous = 0;
        for (const auto& group : *groups) {
            TWK_FUZZ_REQUIRE(group.start >= 1 && group.start <= size + 1);
            TWK_FUZZ_REQUIRE(group.start >= previous);
            previous = group.start;
        }
    }
    if (index.fault) {
        // "TWKAPI32.TDF, line N: ...": N is a line of the file (or the one after its last).
        size_t at = index.fault->find(", line ");
        if (at != std::string::npos) {
            long line = std::strtol(index.fault->c_str() + at + 7, nullptr, 10);
            // Lines end at CR LF, a lone CR or a lone LF, as the reader counts them.
            long lines = static_cast<long>(server::TextLines(bytes).size());
            TWK_FUZZ_REQUIRE(line >= 1 && line <= lines + 1);
        }
    }
}

} // namespace

TWK_FUZZ_HARNESS(apidb, Check)
