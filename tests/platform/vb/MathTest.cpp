// Rounding and the checked integer conversions.
#include "platform/vb/Math.h"

#include <gtest/gtest.h>

namespace {

// Exact halves go to the even neighbour in both signs. Values even slightly off a half round to
// the nearer integer, as 2.5000001 gives 3.
TEST(Math, RoundsHalvesToEven)
{
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {0.49999999, 0}, {2.5000001, 3}, {-2.6, -3}, {7.0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::RoundHalfEven(c.value), c.rounded) << "value " << c.value;
}

TEST(Math, IntegerConversionsOverflowOutsideTheirRange)
{
    struct Case {
        double value;
        int32_t expected; // 0 with overflow set means error 6
        bool overflow;
    };
    // CInt rounds first and then checks -32768..32767. 32767.5 rounds to 32768 and overflows.
    // -32768.5 rounds to the even -32768 and fits, while -32768.6 gives -32769 and overflows.
    const Case intCases[] = {
        {32767.4, 32767, false}, {32767.5, 0, true}, {-32768.4, -32768, false}, {-32768.5, -32768, false},
        {-32768.6, 0, true}, {1e10, 0, true},
    };
    for (const Case& c : intCases) {
        auto result = vb::CInt(c.value);
        if (c.overflow) {
            ASSERT_FALSE(result) << "CInt " << c.value;
            EXPECT_EQ(result.error().number, 6);
            EXPECT_EQ(result.error().description, "Overflow");
        } else {
            ASSERT_TRUE(result) << "CInt " << c.value;
            EXPECT_EQ(*result, c.expected) << "CInt " << c.value;
        }
    }
    // CLng follows the same rule: 2147483647.5 rounds to the even 2147483648 and overflows, and
    // 40000.5 rounds down to 40000.
    EXPECT_EQ(*vb::CLng(2147483647.4), 2147483647);
    EXPECT_EQ(*vb::CLng(-2147483648.5), -2147483648);
    EXPECT_EQ(vb::CLng(2147483647.5).error().number, 6);
    EXPECT_EQ(*vb::CLng(40000.5), 40000);
}

TEST(Math, FixTruncatesAndIntFloors)
{
    // Fix cuts toward zero, and Int goes toward minus infinity, so they differ only for negatives.
    EXPECT_EQ(vb::Fix(-2.5), -2);
    EXPECT_EQ(vb::Int(-2.5), -3);
    EXPECT_EQ(vb::Fix(2.9), 2);
    EXPECT_EQ(vb::Int(2.9), 2);
}

} // namespace
