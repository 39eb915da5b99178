// The Collection: order, keys, insertion before and after, errors.
#include "platform/vb/Collection.h"

#include <gtest/gtest.h>

namespace {

using vb::Variant;

// Concatenates each item's raw string in iteration order, so a result of "abcde" checks positions
// as well as contents.
std::string Order(const vb::Collection& collection)
{
    std::string order;
    for (const Variant& item : collection)
        order += item.RawString();
    return order;
}

TEST(Collection, KeepsOrderAndFindsKeysWithoutRegardToCase)
{
    vb::Collection tools;
    ASSERT_TRUE(tools.Add(Variant("b"), Variant("ID_B")));
    ASSERT_TRUE(tools.Add(Variant("d")));
    // The third argument inserts before, and the fourth inserts after. Indexes are 1-based, so
    // before 1 puts "a" first.
    ASSERT_TRUE(tools.Add(Variant("a"), Variant("ID_A"), Variant(1)));        // before the first
    // "id_b" finds the key "ID_B", so "c" goes right after "b".
    ASSERT_TRUE(tools.Add(Variant("c"), Variant("ID_C"), {}, Variant("id_b"))); // after a key
    // After index 4, with four items present, appends at the end.
    ASSERT_TRUE(tools.Add(Variant("e"), {}, {}, Variant(4)));                 // after the last
    EXPECT_EQ(Order(tools), "abcde");
    EXPECT_EQ(tools.Count(), 5);
    EXPECT_EQ(*tools.Item(Variant("Id_C")), Variant("c"));
    // A Double index counts like an integer, and position 2 holds "b".
    EXPECT_EQ(*tools.Item(Variant(2.0)), Variant("b"));
    EXPECT_TRUE(tools.HasKey("id_a"));

    ASSERT_TRUE(tools.Remove(Variant("ID_B")));
    // Once "b" is removed, index 1 refers to "a".
    ASSERT_TRUE(tools.Remove(Variant(1)));
    EXPECT_EQ(Order(tools), "cde");
    EXPECT_FALSE(tools.HasKey("ID_B"));
    // A removed key may be used again.
    EXPECT_TRUE(tools.Add(Variant("b"), Variant("id_b")));
}

TEST(Collection, ReportsDuplicateKeysAndMissingItems)
{
    vb::Collection tools;
    ASSERT_TRUE(tools.Add(Variant("a"), Variant("Key")));
    struct Case {
        const char* name;
        vb::Expected<void> result;
        int error;
    };
    // Each call runs as the array is built, in order, and each one fails. Error 457 is the
    // duplicate key. Every other case, including giving both before and after, is error 5.
    Case cases[] = {
        {"duplicate key in another case", tools.Add(Variant("x"), Variant("KEY")), 457},
        {"before an unknown key", tools.Add(Variant("x"), {}, Variant("nope")), 5},
        {"after an index past the end", tools.Add(Variant("x"), {}, {}, Variant(2)), 5},
        {"both before and after", tools.Add(Variant("x"), {}, Variant(1), Variant(1)), 5},
        {"remove index 0", tools.Remove(Variant(0)), 5},
        {"remove unknown key", tools.Remove(Variant("nope")), 5},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(c.result.error().number, c.error) << c.name;
    }
    EXPECT_EQ(tools.Item(Variant(2)).error().number, 5);
    EXPECT_EQ(tools.Item(Variant("missing")).error().number, 5);
    // None of the failed calls added anything, so only the first item remains.
    EXPECT_EQ(tools.Count(), 1);
}

// Late-bound member names ignore case. A failing Add comes back as an Exception carrying the error
// number, while an unknown member such as Clear gives MemberNotFound.
TEST(Collection, AnswersLateBoundCalls)
{
    vb::Collection tools;
    std::vector<vb::Arg> add {vb::Arg(Variant("a")), vb::Arg(Variant("K"))};
    EXPECT_TRUE(tools.Invoke("add", vb::CallKind::Method, add).Ok());
    auto duplicate = tools.Invoke("Add", vb::CallKind::Method, add);
    EXPECT_EQ(duplicate.status, vb::CallStatus::Exception);
    EXPECT_EQ(duplicate.error.number, 457);

    std::vector<vb::Arg> key {vb::Arg(Variant("k"))};
    EXPECT_EQ(tools.Invoke("Item", vb::CallKind::Method, key).value, Variant("a"));
    EXPECT_EQ(tools.Invoke("Count", vb::CallKind::Method, {}).value, Variant(1));
    EXPECT_EQ(tools.Invoke("Clear", vb::CallKind::Method, {}).status, vb::CallStatus::MemberNotFound);
}

} // namespace
