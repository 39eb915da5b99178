// System colours and the language's colour values that name them.
#include "platform/gfx/SystemColors.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

TEST(SystemColorsTest, ResolvesSystemColourValuesAndPlainColours)
{
    EXPECT_EQ(SystemColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(ResolveColor(0x8000000F), RGB(192, 192, 192));
    EXPECT_EQ(ResolveColor(0x80000005), RGB(255, 255, 255));
    EXPECT_EQ(ResolveColor(0x80000018), RGB(255, 255, 225));
    EXPECT_EQ(ResolveColor(0x00E0E0E0), RGB(224, 224, 224));
    EXPECT_EQ(ResolveColor(0x800000FF), RGB(0, 0, 0)) << "an index outside the table";
}

} // namespace
} // namespace gfx
