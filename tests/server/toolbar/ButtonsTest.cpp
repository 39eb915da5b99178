// The button set: arguments, keys, positions through inserts and deletes, lookups; the catalogue.
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using server::toolbar::Button;
using server::toolbar::Buttons;
using server::toolbar::OptionalArg;
using vb::Variant;

// Collects the keys in the set's own iteration order, so whole layouts can be compared with one
// vector equality; an empty set gives an empty vector.
std::vector<std::string> Ids(const Buttons& set)
{
    std::vector<std::string> ids;
    for (const Button& button : set)
        ids.push_back(button.id);
    return ids;
}

// The k-th button in insertion order holds position k.
void ExpectPositionsInOrder(const Buttons& set, const std::string& step)
{
    // Counting from 0 means the check passes only when positions are dense from 0, with no gap and
    // no repeat, and follow the iteration order exactly.
    int16_t expected = 0;
    for (const Button& button : set)
        EXPECT_EQ(button.imageIndex, expected++) << step << ": " << button.id;
}

TEST(ButtonsTest, AddFillsLeftOutAndNonNumericArguments)
{
    // Each case pairs the five optional arguments of Add with the values the stored button should
    // end up with.
    struct Case {
        const char* name;
        OptionalArg tip, group, enabled, toggle, value;
        const char* expectedTip;
        int16_t expectedGroup, expectedEnabled, expectedToggle, expectedValue;
    };
    // Traces: when all are left out, the tip becomes "0", group 0, enabled -1, toggle 0 and Value
    // 0. Bool(false) for enabled is stored as 0, Bool(true) for toggle as -1, and the text "-1" as
    // Value -1. Missing, "abc", "" and an empty Variant all fall back to the defaults. A numeric
    // tip is kept as its text "12", and an int32_t 4 is accepted because it fits 16 bits.
    const Case cases[] = {
        {"all left out", {}, {}, {}, {}, {}, "0", 0, -1, 0, 0},
        {"all given", Variant("Go"), Variant(int16_t {3}), Variant::Bool(false), Variant::Bool(true),
            Variant("-1"), "Go", 3, 0, -1, -1},
        {"given but not numeric", Variant::Missing(), Variant("abc"), Variant::Missing(), Variant(""),
            Variant(), "0", 0, -1, 0, 0},
        {"a number as tip", Variant(int16_t {12}), Variant(int32_t {4}), {}, {}, {}, "12", 4, -1, 0, 0},
    };
    for (const Case& c : cases) {
        Buttons set;
        // The arguments are key, position 0, tool number 9 and row 2, then the five optional
        // values. A fresh set per case keeps one case's Rows from leaking into the next.
        ASSERT_TRUE(set.Add("ID_X", 0, 9, 2, c.tip, c.group, c.enabled, c.toggle, c.value)) << c.name;
        const Button* button = set.Item("ID_X");
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->tip, c.expectedTip) << c.name;
        EXPECT_EQ(button->group, c.expectedGroup) << c.name;
        EXPECT_EQ(button->enabled, c.expectedEnabled) << c.name;
        EXPECT_EQ(button->toggle, c.expectedToggle) << c.name;
        EXPECT_EQ(button->Value, c.expectedValue) << c.name;
        EXPECT_EQ(button->toolNum, 9) << c.name;
        EXPECT_EQ(button->row, 2) << c.name;
        // One button in row 2 is enough to raise Rows to 2.
        EXPECT_EQ(set.Rows, 2) << c.name;
    }

    // Adding a row-1 button after a row-2 one must leave Rows at 2.
    Buttons set;
    ASSERT_TRUE(set.Add("ID_A", 0, 0, 2));
    ASSERT_TRUE(set.Add("ID_B", 1, 0, 1));
    EXPECT_EQ(set.Rows, 2) << "Rows only grows";
}

TEST(ButtonsTest, FailedAddReachesTheCallerAndChangesNothing)
{
    // The lambda wraps the one failing call, so every case runs against the same one-button
    // starting set.
    struct Case {
        const char* name;
        std::function<vb::Expected<void>(Buttons&)> add;
        int32_t error;
    };
    // Key comparison ignores case, so "id_start" collides with ID_START. 40000 is above the
    // int16_t maximum of 32767. Index 35 is one past the last of the catalogue's 35 entries, 0 to
    // 34.
    const Case cases[] = {
        {"Add, key in another case", [](Buttons& s) { return s.Add("id_start", 1, 0, 2); }, 457},
        {"StdAdd of a tool already in", [](Buttons& s) { return s.StdAdd(6, 1, 2); }, 457},
        {"Insert of a key already in", [](Buttons& s) { return s.Insert("ID_START", "ID_START", 0, 0, 2); },
            457},
        {"Insert before an unknown key", [](Buttons& s) { return s.Insert("ID_NONE", "ID_NEW", 0, 0, 2); },
            5},
        {"a number beyond 16 bits",
            [](Buttons& s) { return s.Add("ID_NEW", 1, 0, 2, {}, Variant(int32_t {40000})); }, 6},
        {"StdAdd past the catalogue", [](Buttons& s) { return s.StdAdd(35, 1, 2); }, 9},
    };
    for (const Case& c : cases) {
        Buttons set;
        // Catalogue tool 6 is placed at position 0 in row 1. The checks below show that its key is
        // ID_START.
        ASSERT_TRUE(set.StdAdd(6, 0, 1));
        auto added = c.add(set);
        ASSERT_FALSE(added) << c.name;
        EXPECT_EQ(added.error().number, c.error) << c.name;
        // Key list, position and Rows are all compared, so a failing call must leave no partial
        // change behind.
        EXPECT_EQ(Ids(set), std::vector<std::string> {"ID_START"}) << c.name;
        EXPECT_EQ(set.imageIndex("ID_START"), 0) << c.name;
        EXPECT_EQ(set.Rows, 1) << c.name;
    }
}

TEST(ButtonsTest, InsertAndDeleteKeepPositionsInInsertionOrder)
{
    Buttons set;
    // The default layout holds 33 buttons at positions 0 to 32, with ID_FORM at 0 and ID_RUNNER at
    // 32.
    server::toolbar::LoadDefaultToolbar(set);
    const std::vector<std::string> defaults = Ids(set);

    // Inserting at position 0 shifts every button up by one: ID_FORM goes from 0 to 1 and
    // ID_RUNNER from 32 to 33.
    ASSERT_TRUE(set.Insert("ID_FORM", "ID_FIRST", 0, 40, 1));
    ExpectPositionsInOrder(set, "insert at 0");
    EXPECT_EQ(set.imageIndex("ID_FORM"), 1);
    EXPECT_EQ(set.imageIndex("ID_RUNNER"), 33);

    // start is read after the first insert. Inserting there moves ID_START and every later button
    // up by one.
    int16_t start = set.imageIndex("ID_START");
    ASSERT_TRUE(set.Insert("ID_START", "ID_MIDDLE", start, 41, 1));
    ExpectPositionsInOrder(set, "insert in the middle");
    EXPECT_EQ(set.imageIndex("ID_MIDDLE"), start);
    EXPECT_EQ(set.imageIndex("ID_START"), start + 1);
    EXPECT_EQ(set.imageIndex("ID_EXE"), start - 1) << "the button before it stays";

    // The set now holds 35 buttons, so position 35 is the end. "-1" is passed as the key to insert
    // before.
    ASSERT_TRUE(set.Insert("-1", "ID_LAST", static_cast<int16_t>(set.Count()), 42, 2));
    ExpectPositionsInOrder(set, "insert at the end");
    EXPECT_EQ(set.imageIndex("ID_RUNNER"), 34) << "appending moves nothing";
    EXPECT_EQ(set.imageIndex("ID_LAST"), 35);

    // Delete takes a position, and the later buttons close the gap.
    set.Delete(start);
    ExpectPositionsInOrder(set, "delete in the middle");
    EXPECT_EQ(set.Item("ID_MIDDLE"), nullptr);
    set.Delete(99);
    // 33 defaults, plus three inserted, minus one deleted, gives 35.
    EXPECT_EQ(set.Count(), 35) << "a position that holds no button changes nothing";
    // Removing position 0 (ID_FIRST) and then the last position (ID_LAST) must restore the default
    // keys in their default order.
    set.Delete(0);
    set.Delete(static_cast<int16_t>(set.Count() - 1));
    ExpectPositionsInOrder(set, "delete the first and the last");
    EXPECT_EQ(Ids(set), defaults);
}

TEST(ButtonsTest, LookupsOfAbsentButtonsGiveNothing)
{
    Buttons set;
    server::toolbar::LoadDefaultToolbar(set);
    ASSERT_NE(set.Item("id_properties"), nullptr) << "keys compare without regard to case";
    EXPECT_EQ(set.Item("id_properties")->id, "ID_PROPERTIES");
    // ID_AUTOSAVE is in the catalogue but not in the default layout, so the lookup by key gives
    // nullptr and the position and tool lookups give -1.
    EXPECT_EQ(set.Item("ID_AUTOSAVE"), nullptr);
    EXPECT_EQ(set.imageIndex("ID_AUTOSAVE"), -1);
    EXPECT_EQ(set.toolNum("ID_AUTOSAVE"), -1);
    // Item with a number counts from 1: Item(1) is position 0 and Item(33) is position 32. So 0
    // and 34 find nothing, and BtnGet(34) returns an error instead. IDByImageIndex and AtPosition
    // count from 0.
    EXPECT_EQ(set.Item(1)->id, "ID_FORM");
    EXPECT_EQ(set.Item(33)->id, "ID_RUNNER");
    EXPECT_EQ(set.Item(0), nullptr);
    EXPECT_EQ(set.Item(34), nullptr);
    EXPECT_EQ(set.BtnGet(34).error().number, 9);
    EXPECT_EQ(set.IDByImageIndex(32), "ID_RUNNER");
    EXPECT_EQ(set.IDByImageIndex(33), std::nullopt);
    EXPECT_EQ(set.AtPosition(33), nullptr);
}

TEST(ButtonsTest, ClearAndResetKeepRowsAndMetrics)
{
    // Both emptying members are run through member pointers on a freshly loaded set. Rows and
    // GroupSpacing must keep the values the load gave them.
    for (auto empty : {&Buttons::Clear, &Buttons::Reset}) {
        Buttons set;
        server::toolbar::LoadDefaultToolbar(set);
        (set.*empty)();
        EXPECT_EQ(set.Count(), 0);
        EXPECT_TRUE(set.begin() == set.end());
        EXPECT_EQ(set.Rows, 2);
        EXPECT_EQ(set.GroupSpacing, 100);
        // A row-1 add after emptying must not lower Rows.
        ASSERT_TRUE(set.StdAdd(6, 0, 1)) << "the set is usable again";
        EXPECT_EQ(set.Rows, 2);
    }
}

TEST(ToolCatalogueTest, IdsAreDistinctAndFoundExactly)
{
    // Every index from 0 to 34 must come back from FindTool for its own id, which also proves the
    // ids are distinct. Each tool's group must index CategoryNames.
    auto tools = server::toolbar::ToolCatalogue();
    ASSERT_EQ(tools.size(), 35u);
    for (size_t t = 0; t < tools.size(); ++t) {
        EXPECT_EQ(server::toolbar::FindTool(tools[t].id), static_cast<int16_t>(t)) << tools[t].id;
        EXPECT_LT(static_cast<size_t>(tools[t].group), server::toolbar::CategoryNames().size())
            << tools[t].id;
    }
    // Unlike the keys in Buttons, FindTool compares exactly, so a lower-case id and an empty id
    // both give -1.
    EXPECT_EQ(server::toolbar::FindTool("id_start"), -1);
    EXPECT_EQ(server::toolbar::FindTool(""), -1);
    // Only the first 60 characters of tool 4's description are compared.
    EXPECT_EQ(
        tools[4].description.substr(0, 60), "Toggles the Tarnwick AutoSave feature on and off.  AutoSave ");
}

} // namespace
