// The tab-order tool's rules without windows: reading order, the restore order under the IDE's
// renumbering, the typed index, and the blanks before a painted number.
#include "server/layout/TabOrderEngine.h"
#include "ide/Control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

namespace {

using server::layout::TabPlace;

TEST(ReadingOrder, TopFirstThenLeftAsThirtyTwoBitNumbers)
{
    struct Case {
        const char* what;
        std::vector<TabPlace> places;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"equal Tops go left to right", {{0, 2400, 240}, {1, 240, 240}, {2, 1200, 240}}, {1, 2, 0}},
        {"one twip lower comes after one further right", {{0, 120, 241}, {1, 2400, 240}}, {1, 0}},
        {"controls without an index take no place", {{-1, 0, 0}, {3, 50, 50}, {-1, 10, 10}, {0, 10, 40}},
            {3, 1}},
        {"a Left parked at -75000 stays within its Top",
            {{0, 240, 1200}, {1, -74760, 1500}, {2, 360, 1500}, {3, 0, 1499}}, {0, 3, 1, 2}},
        {"Tops beyond 16 bits in a pixel-scale box",
            {{0, 2520, 34200}, {1, 2400, 1200}, {2, 0, 32767}, {3, 0, -32769}}, {3, 1, 2, 0}},
        {"a key of Top x 65536 + Left would wrap here", {{0, 0, 40000}, {1, 0, -40000}}, {1, 0}},
        {"a far Left does not spill into the Top", {{0, -75000, 241}, {1, 70000, 240}}, {1, 0}},
        {"the tool's exchange sort with ties", {{0, 5, 5}, {1, 5, 5}, {2, 1, 1}}, {2, 1, 0}},
        {"nothing to number", {{-1, 0, 0}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(server::layout::ReadingOrder(c.places), c.order) << c.what;
}

TEST(ReadingOrder, MoreThanAThousandAndOneControlsAreAllNumbered)
{
    std::vector<TabPlace> places;
    for (int i = 0; i < 1500; ++i)
        places.push_back({i, 0, 1500 - i});
    std::vector<int32_t> indexes = server::layout::ReadingOrderIndexes(places);
    ASSERT_EQ(indexes.size(), 1500u);
    EXPECT_EQ(indexes.front(), 1499);
    EXPECT_EQ(indexes.back(), 0);
}

// A form of n text boxes, each with the given tab index, as the IDE keeps it.
struct Form {
    std::unique_ptr<forms::FormFile> file;
    std::unique_ptr<ide::FormModel> model;
};

Form MakeForm(const std::vector<int>& indexes)
{
    std::ostringstream text;
    text << "VERSION 4.00\r\nBegin VB.Form frmTest \r\n   Caption = \"Test\"\r\n";
    for (size_t i = 0; i < indexes.size(); ++i) {
        text << "   Begin VB.TextBox Text" << i
             << " \r\n      Height = 285\r\n      Left = 120\r\n      TabIndex = " << indexes[i]
             << "\r\n      Top = " << 300 * i << "\r\n      Width = 1000\r\n   End\r\n";
    }
    text << "End\r\n";
    auto parsed = forms::FormFile::Parse(text.str(), "Test.frm");
    EXPECT_TRUE(parsed) << parsed.error().Message();
    Form form;
    form.file = std::make_unique<forms::FormFile>(std::move(*parsed));
    form.model = std::make_unique<ide::FormModel>(*form.file);
    return form;
}

std::vector<int32_t> IndexesOf(const ide::FormModel& form)
{
    std::vector<int32_t> out;
    for (const ide::ControlModel* control : form.ControlTemplates())
        out.push_back(static_cast<int32_t>(control->GetProperty("TabIndex")->AsNumber()));
    return out;
}

// Whatever a run did, setting the saved indexes lowest first gives every control its own back,
// with the IDE renumbering the others after each set. Setting them by position from the last,
// as the tool once did, fails for the form 0, 1, 3, 2.
TEST(RestoreOrder, GivesEveryControlItsSavedIndexBackUnderTheIdesRenumbering)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        int n = 2 + static_cast<int>(random() % 9);
        std::vector<int> saved(static_cast<size_t>(n));
        std::iota(saved.begin(), saved.end(), 0);
        std::shuffle(saved.begin(), saved.end(), random);
        Form form = MakeForm(saved);
        std::vector<int32_t> before = IndexesOf(*form.model);

        // Some clicks of a run: a control gets the next index, as the IDE takes it.
        int clicks = 1 + static_cast<int>(random() % static_cast<unsigned>(2 * n));
        for (int k = 0; k < clicks; ++k) {
            ide::ControlModel* control = form.model->ControlTemplates()[random() % static_cast<unsigned>(n)];
            ASSERT_TRUE(
                control->SetProperty("TabIndex", ide::Value::Number(random() % static_cast<unsigned>(n))));
        }
        for (int position : server::layout::RestoreOrder(before))
            ASSERT_TRUE(form.model->ControlTemplates()[static_cast<size_t>(position)]->SetProperty(
                "TabIndex", ide::Value::Number(before[static_cast<size_t>(position)])));
        EXPECT_EQ(IndexesOf(*form.model), before) << "round " << round;
    }
}

TEST(RestoreOrder, SkipsControlsWithoutAnIndex)
{
    EXPECT_EQ(server::layout::RestoreOrder(std::vector<int32_t> {3, -1, 0, 2, -1, 1}),
        (std::vector<int> {2, 5, 3, 0}));
}

// The keys of a run, each a table row: what went before, the key, and what the run holds after.
TEST(TypedIndex, KeysOfTheRun)
{
    using server::layout::KeyEffect;
    using server::layout::TypedIndex;
    struct Key {
        uint32_t vk;
        bool up;
    };
    auto press = [](uint32_t vk) { return std::vector<Key> {{vk, false}, {vk, true}}; };
    struct Case {
        const char* what;
        TypedIndex before;
        std::vector<Key> keys;
        std::string digits;
        int16_t next;
        int16_t remembered;
        KeyEffect last;
        bool markLeft = false;
    };
    const Case cases[] = {
        {"a key-up without a key-down counts for nothing", {4, "", 0, false}, {{'7', true}}, "", 4, 0,
            KeyEffect::None},
        {"a key-down alone only marks", {4, "", 0, false}, {{'7', false}}, "", 4, 0, KeyEffect::None, true},
        {"a main-key digit remembers the next index", {4, "", 0, false}, press('7'), "7", 4, 4,
            KeyEffect::DigitsChanged},
        {"a keypad digit counts as its digit", {4, "", 0, false}, press(96 + 5), "5", 4, 4,
            KeyEffect::DigitsChanged},
        {"the second digit keeps what the first remembered", {9, "1", 4, false}, press('2'), "12", 9, 4,
            KeyEffect::DigitsChanged},
        {"a fourth digit is not taken", {9, "123", 4, false}, press('4'), "123", 9, 4,
            KeyEffect::DigitsChanged},
        {"Backspace with no digits leaves the next index (a stale remembered one is not taken)",
            {6, "", 2, false}, press(8), "", 6, 2, KeyEffect::None},
        {"Backspace with one digit restores the index before it", {6, "3", 6, false}, press(8), "", 6, 6,
            KeyEffect::NextRestored},
        {"Backspace with two digits drops the last", {6, "31", 6, false}, press(8), "3", 6, 6,
            KeyEffect::DigitsChanged},
        {"Esc with digits drops them all", {6, "31", 2, false}, press(27), "", 2, 2, KeyEffect::NextRestored},
        {"Esc without digits does nothing", {6, "", 2, false}, press(27), "", 6, 2, KeyEffect::None},
        {"another key does nothing", {6, "3", 2, false}, press('A'), "3", 6, 2, KeyEffect::None},
        {"a held key repeats its down but counts once", {6, "", 0, false},
            {{'1', false}, {'1', false}, {'1', true}, {'1', true}}, "1", 6, 6, KeyEffect::None},
    };
    for (const Case& c : cases) {
        TypedIndex typed = c.before;
        KeyEffect last = KeyEffect::None;
        for (const Key& key : c.keys)
            last = server::layout::ApplyTabOrderKey(typed, key.vk, key.up);
        EXPECT_EQ(typed.digits, c.digits) << c.what;
        EXPECT_EQ(typed.next, c.next) << c.what;
        EXPECT_EQ(typed.remembered, c.remembered) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(typed.keyDown, c.markLeft) << c.what;
    }
}

TEST(TabNumber, BlanksByTheNumberOfControlsAndTheTextAfterThem)
{
    const std::pair<int, int> padding[] = {{0, 2}, {1, 2}, {9, 2}, {10, 6}, {99, 6}, {100, 8}, {1200, 8}};
    for (auto [controls, blanks] : padding)
        EXPECT_EQ(server::layout::TabNumberPadding(controls), blanks) << controls << " controls";
    EXPECT_EQ(server::layout::TabNumberText(0), " 0  ");
    EXPECT_EQ(server::layout::TabNumberText(17), " 17  ");
}

} // namespace

#include "server/layout/TabOrderPaint.h"

namespace {

// A number's patch goes left of its control's corner, clear of the control's text; above it at
// the form's left edge; on the corner only in the form's top-left corner.
TEST(TabNumberPatch, LeftOfTheCornerElseAboveElseOnIt)
{
    struct Case {
        const char* what;
        gfx::Point corner;
        gfx::Rect patch;
    };
    const gfx::Point origin {100, 50};
    const Case cases[] = {
        {"room on the left", {140, 90}, {128, 90, 140, 99}},
        {"exactly room on the left", {112, 90}, {100, 90, 112, 99}},
        {"at the left edge: above", {105, 90}, {105, 81, 117, 90}},
        {"in the top-left corner: on it", {105, 55}, {105, 55, 117, 64}},
    };
    for (const Case& c : cases) {
        gfx::Rect patch = server::layout::TabNumberPatch(c.corner, origin, 12, 9);
        EXPECT_EQ(patch.left, c.patch.left) << c.what;
        EXPECT_EQ(patch.top, c.patch.top) << c.what;
        EXPECT_EQ(patch.right, c.patch.right) << c.what;
        EXPECT_EQ(patch.bottom, c.patch.bottom) << c.what;
    }
}

} // namespace
