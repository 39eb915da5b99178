// The jpeg reader of picture properties: any bytes give a picture or an error that says why.
#include "fuzz/Harness.h"
#include "platform/gfx/PictureFile.h"

namespace {

void Check(std::string_view bytes)
{
    auto picture = gfx::DecodeJpeg(bytes);
    if (!picture) {
        TWK_FUZZ_REQUIRE(!picture.error().empty());
        return;
    }
    TWK_FUZZ_REQUIRE(!picture->IsNull());
    // Through the dispatch by first bytes, the same picture.
    auto again = gfx::DecodePicture(bytes, gfx::RGB(192, 192, 192));
    TWK_FUZZ_REQUIRE(again.has_value() && *again == *picture);
}

} // namespace

TWK_FUZZ_HARNESS(jpeg, Check)
