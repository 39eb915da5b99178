// The send-keys notation: every key a text presses is released again, in the reverse order of
// the modifiers, and an error names a position inside the text.
#include "fuzz/Harness.h"
#include "platform/win/SendKeys.h"

#include <map>

namespace {

void Check(std::string_view bytes)
{
    auto strokes = win::ParseSendKeys(bytes);
    if (!strokes) {
        // "send-keys text at position 12: ..."; one past the end names the end of the text.
        const std::string& text = strokes.error();
        const std::string prefix = "send-keys text at position ";
        TWK_FUZZ_REQUIRE(text.starts_with(prefix));
        size_t position = std::stoul(text.substr(prefix.size()));
        TWK_FUZZ_REQUIRE(position >= 1 && position <= bytes.size() + 1);
        return;
    }
    std::map<win::UINT, int> held;
    for (const win::KeyStroke& stroke : *strokes) {
        int& count = held[stroke.vk];
        count += stroke.up ? -1 : 1;
        TWK_FUZZ_REQUIRE(count >= 0); // never released before it was pressed
    }
    for (const auto& [key, count] : held)
        TWK_FUZZ_REQUIRE(count == 0); // nothing left held down
}

} // namespace

TWK_FUZZ_HARNESS(sendkeys, Check)
