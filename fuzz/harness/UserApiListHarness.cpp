// The user API list reader: every entry it keeps has a title without "|" and a file without "|";
// writing the entries and reading them back gives the same entries.
#include "fuzz/Harness.h"
#include "fuzz/harness/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "server/codeman/UserApi.h"

namespace {

void Check(std::string_view bytes)
{
    const std::filesystem::path root = fuzz::TempFolder() / "uapilist";
    std::error_code ec;
    std::filesystem::create_directories(root / "TARNWICK", ec);
    TWK_FUZZ_REQUIRE(fs::WriteFileAtomically(root / "TARNWICK" / "TWKUAPI.TDF", bytes).has_value());
    fs::FileSystem files;
    TWK_FUZZ_REQUIRE(files.Mount('C', root).has_value());

    server::codeman::UserApiList list = server::codeman::ReadUserApiList(files, "C:\\TARNWICK\\");
    for (const auto& entry : list.entries) {
        TWK_FUZZ_REQUIRE(!entry.title.empty());
        TWK_FUZZ_REQUIRE(entry.title.find('|') == std::string::npos && entry.file.find('|') == std::string::npos);
    }
    TWK_FUZZ_REQUIRE(server::codeman::WriteUserApiList(files, "C:\\TARNWICK\\", list.entries).has_value());
    server::codeman::UserApiList back = server::codeman::ReadUserApiList(files, "C:\\TARNWICK\\");
    TWK_FUZZ_REQUIRE(back.entries.size() == list.entries.size());
    for (size_t i = 0; i < back.entries.size(); ++i) {
        TWK_FUZZ_REQUIRE(back.entries[i].file == list.entries[i].file);
        TWK_FUZZ_REQUIRE(back.entries[i].title == list.entries[i].title);
    }
}

} // namespace

TWK_FUZZ_HARNESS(uapilist, Check)
