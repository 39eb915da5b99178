// The PNG reader: a picture it reads is written as screen shots are written, and reads back with
// the same pixels.
#include "fuzz/Harness.h"
#include "fuzz/harness/ImageHarness.h"
#include "platform/gfx/ImageFile.h"

namespace {

void Check(std::string_view bytes)
{
    auto picture = gfx::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!picture) {
        TWK_FUZZ_REQUIRE(!picture.error().empty());
        return;
    }
    // Writing is the harness's measure, not the reader's: pictures past a screen's worth of pixels
    // are only read, so that the time-out keeps measuring the reader.
    if (static_cast<int64_t>(picture->Width()) * picture->Height() > fuzz::RoundTripPixels)
        return;
    auto encoded = gfx::EncodePng(*picture);
    TWK_FUZZ_REQUIRE(encoded.has_value());
    auto again = gfx::DecodePng(*encoded);
    TWK_FUZZ_REQUIRE(again.has_value());
    TWK_FUZZ_REQUIRE(fuzz::SamePixels(*picture, *again));
}

} // namespace

TWK_FUZZ_HARNESS(png, Check)
