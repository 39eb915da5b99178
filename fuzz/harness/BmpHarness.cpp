// The BMP reader: a picture it reads is written as the capture tool writes pictures, and reads
// back with the same pixels.
#include "fuzz/Harness.h"
#include "fuzz/harness/ImageHarness.h"
#include "platform/gfx/ImageFile.h"

namespace {

void Check(std::string_view bytes)
{
    auto picture = gfx::DecodeBmp(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!picture) {
        TWK_FUZZ_REQUIRE(!picture.error().empty());
        return;
    }
    TWK_FUZZ_REQUIRE(!picture->IsNull());
    if (static_cast<int64_t>(picture->Width()) * picture->Height() > fuzz::RoundTripPixels)
        return; // only read, as the PNG harness does
    auto again = gfx::DecodeBmp(gfx::EncodeBmp(*picture));
    TWK_FUZZ_REQUIRE(again.has_value());
    TWK_FUZZ_REQUIRE(fuzz::SamePixels(*picture, *again));
}

} // namespace

TWK_FUZZ_HARNESS(bmp, Check)
