// The arithmetic of the alignment operations: the order of a stack, the centring offset and the
// number a spacing box gives.
#include "server/layout/AlignEngine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

namespace {

using server::layout::CentringOffset;
using server::layout::Extent;
using server::layout::SpacingDigits;
using server::layout::SpacingNumber;
using server::layout::StackSequence;

// Checks three pure functions of the alignment engine against tables of inputs and expected
// results, with no window or form involved. StackSequence turns a list of keys and an optional
// reference position into the order the controls are stacked in. CentringOffset turns control
// extents and a container size into the shift that centres the group. SpacingNumber and
// SpacingDigits read the text of a spacing box. Each table row carries a description that is
// printed when its expectation fails.
TEST(AlignEngineTest, StackOrderFollowsTheKeysWithoutKeepingEqualKeysInOrder)
{
    struct Case {
        const char* what;
        std::vector<int32_t> keys;
        // The position left out of the result; nullopt stacks every entry.
        std::optional<size_t> reference;
        std::vector<size_t> expected;
    };
    // In the fourth row the keys sort as 50, 100, 200, 300 at positions 3, 1, 2, 0; position 2 is
    // the reference, so it is skipped and {3, 1, 0} remains.
    const Case cases[] = {
        {"tops 5, 5, 3: the 3, then the second 5, then the first", {5, 5, 3}, std::nullopt, {2, 1, 0}},
        {"equal keys are never exchanged with each other", {7, 7, 7}, std::nullopt, {0, 1, 2}},
        {"already in order", {1, 2, 3}, std::nullopt, {0, 1, 2}},
        {"the reference in the middle is sorted but not placed", {300, 100, 200, 50}, size_t {2}, {3, 1, 0}},
        {"a reference above the others", {10, 20, 0}, size_t {2}, {0, 1}},
        {"a reference that is not among the selected", {4, 2}, std::nullopt, {1, 0}},
        {"negative keys", {-5, 0, -10}, std::nullopt, {2, 0, 1}},
        {"nothing selected", {}, std::nullopt, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackSequence(c.keys, c.reference), c.expected) << c.what;

    // More than the 513 entries of the original tables: every control is stacked, once.
    std::vector<int32_t> keys(600);
    // Keys run from 600 down to 1, so position i holds 600 − i and the smallest key sits at the
    // last position.
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<int32_t>(keys.size() - i);
    // Reference 0 holds the largest key, 600, so it is dropped and 599 positions remain, from 599
    // (key 1) at the front to 1 (key 599) at the back.
    std::vector<size_t> order = StackSequence(keys, size_t {0});
    ASSERT_EQ(order.size(), 599u);
    EXPECT_EQ(order.front(), 599u);
    EXPECT_EQ(order.back(), 1u);
    // Sorting a copy and comparing it with 1..599 shows that each position other than the
    // reference appears exactly once.
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<size_t> expected(599);
    std::iota(expected.begin(), expected.end(), size_t {1});
    EXPECT_EQ(sorted, expected);
}

TEST(AlignEngineTest, CentringOffsetCentresTheGroupAsAWhole)
{
    struct Case {
        const char* what;
        // Each Extent is a start and a size along the axis being centred.
        std::vector<Extent> controls;
        double container;
        double frame;
        double expected;
    };
    // The rows fit (container − 2 × frame − group width) / 2 − group start. In the first row the
    // group spans 120 to 3000, a width of 2880, so (6120 − 120 − 2880) / 2 = 1560, and 1560 − 120
    // = 1440.
    const Case cases[] = {
        // On the form the container is the window's outer width, one 4-pixel frame on each side.
        {"on the form", {{120, 1200}, {2000, 1000}}, 6120, 60, 1440},
        {"on the form, already centred", {{1560, 1200}, {3440, 1000}}, 6120, 60, 0},
        {"in a frame", {{240, 1500}}, 2100, 0, 60},
        {"one control wider than its container", {{0, 3000}}, 2000, 0, -500},
        {"a group wholly left of the origin", {{-3000, 1000}, {-1500, 500}}, 6000, 0, 5000},
        {"a group wholly above the origin on the form", {{-900, 300}, {-600, 300}}, 4200, 0, 2700},
    };
    for (const Case& c : cases) {
        std::optional<double> offset = CentringOffset(c.controls, c.container, c.frame);
        ASSERT_TRUE(offset) << c.what;
        EXPECT_DOUBLE_EQ(*offset, c.expected) << c.what;
    }
    // An empty selection has no group to centre, so no offset comes back.
    EXPECT_FALSE(CentringOffset({}, 1000, 0));
}

TEST(AlignEngineTest, SpacingIsTheValueOfTheLeadingDigitsAndTheBoxKeepsOnlyTwoDigits)
{
    struct Case {
        const char* text;
        int32_t number;
        const char* kept;
    };
    // For the number, only a run of digits at the very start counts, so a sign, a space or a
    // prefix gives 0. For the kept text, the digits stay and everything else is dropped, so "1e2"
    // keeps "12".
    const Case cases[] = {
        {"4", 4, "4"},
        {"12", 12, "12"},
        {"0", 0, "0"},
        {"", 0, ""},
        {"7x", 7, "7"},
        {"x7", 0, "7"},
        {"-3", 0, "3"},
        {" 5", 0, "5"},
        {"1e2", 1, "12"},
        {"&H10", 0, "10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpacingNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(SpacingDigits(c.text), c.kept) << '"' << c.text << '"';
    }
    // Fourteen nines are more than int32_t can hold; the result must still come out positive.
    EXPECT_GT(SpacingNumber("99999999999999"), 0) << "a long run of digits never overflows";
}

} // namespace
