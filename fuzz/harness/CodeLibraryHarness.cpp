// The user code library reader and its rewrites: whatever the file holds, the listing has its
// records numbered 1, 2, ... in order; every listed record reads or fails cleanly; deleting the
// first record either fails and leaves the file as it was or lists exactly one record fewer.
#include "fuzz/Harness.h"
#include "fuzz/harness/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "server/codeman/CodeLibrary.h"

namespace {

void Check(std::string_view bytes)
{
    const std::filesystem::path root = fuzz::TempFolder() / "codelib";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root / "TARNWICK", ec);
    TWK_FUZZ_REQUIRE(fs::WriteFileAtomically(root / "TARNWICK" / "TWKCODE.TDF", bytes).has_value());
    fs::FileSystem files;
    TWK_FUZZ_REQUIRE(files.Mount('C', root).has_value());

    server::codeman::CodeLibrary library(files, "C:\\TARNWICK\\");
    TWK_FUZZ_REQUIRE(library.Load());
    int16_t expected = 1;
    for (const auto& entry : library.Entries())
        TWK_FUZZ_REQUIRE(entry.number == expected++);
    for (const auto& entry : library.Entries())
        (void)library.ReadRecord(entry.number);
    int16_t count = library.RecordCount();
    if (count == 0)
        return;
    // The load may have put the file in order; loaded again it lists the same records.
    auto loaded = fs::ReadHostFile(root / "TARNWICK" / "TWKCODE.TDF");
    TWK_FUZZ_REQUIRE(loaded.has_value());
    TWK_FUZZ_REQUIRE(library.Load());
    TWK_FUZZ_REQUIRE(library.RecordCount() == count);
    auto deleted = library.Delete(1);
    auto after = fs::ReadHostFile(root / "TARNWICK" / "TWKCODE.TDF");
    TWK_FUZZ_REQUIRE(after.has_value());
    if (!deleted) {
        TWK_FUZZ_REQUIRE(*after == *loaded);
        return;
    }
    TWK_FUZZ_REQUIRE(library.Load());
    TWK_FUZZ_REQUIRE(library.RecordCount() == count - 1);
}

} // namespace

TWK_FUZZ_HARNESS(codelib, Check)
