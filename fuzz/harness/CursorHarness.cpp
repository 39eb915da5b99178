// The cursor reader: a cursor it reads is written again and reads back with the same hot spot,
// mask and colours.
#include "fuzz/Harness.h"
#include "platform/gfx/Cursor.h"

namespace {

void Check(std::string_view bytes)
{
    auto cursor = gfx::DecodeCursor(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!cursor) {
        TWK_FUZZ_REQUIRE(!cursor.error().empty());
        return;
    }
    TWK_FUZZ_REQUIRE(cursor->hotSpot.x < cursor->Width() && cursor->hotSpot.y < cursor->Height());
    auto again = gfx::DecodeCursor(gfx::EncodeCursor(*cursor));
    TWK_FUZZ_REQUIRE(again.has_value());
    TWK_FUZZ_REQUIRE(again->hotSpot == cursor->hotSpot && again->mask == cursor->mask && again->image == cursor->image);
}

} // namespace

TWK_FUZZ_HARNESS(cursor, Check)
