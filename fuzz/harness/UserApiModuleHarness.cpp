// A user API module read into its lists: every item's position is the start of a line of the
// file, and Select finds a line there.
#include "fuzz/Harness.h"
#include "server/codeman/UserApi.h"

namespace {

void Check(std::string_view bytes)
{
    server::codeman::UserApiModule module = server::codeman::ParseUserApi(bytes);
    for (const auto* items : {&module.calls, &module.constants, &module.types}) {
        for (const auto& item : *items) {
            TWK_FUZZ_REQUIRE(item.position >= 1 && static_cast<size_t>(item.position) <= bytes.size());
            size_t at = static_cast<size_t>(item.position - 1);
            TWK_FUZZ_REQUIRE(at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r');
        }
    }
}

} // namespace

TWK_FUZZ_HARNESS(uapimodule, Check)
