// Literals, the runtime's number text, and whole filters in a filters text.
#include "server/generators/CodeText.h"
#include "server/generators/DialogCode.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace server::generators;

// QuotedText only replaces each double quote with a close, Chr$(34) and a reopen, and keeps line
// breaks as they are. MessageText also turns each line break into Chr$(10).
TEST(CodeText, LiteralsCloseAndReopenAroundQuotesAndLineBreaks)
{
    struct Case {
        std::string_view text;
        std::string quoted;
        std::string message;
    };
    // Traced from the cases, "a\r\nb" gives one Chr$(10) and "a\rb\nc" gives two. So a CR LF pair
    // counts as one break, and a lone CR or a lone LF counts as one each.
    const Case cases[] = {
        {"abc", "abc", "abc"},
        {"say \"hi\"", "say \" + Chr$(34) + \"hi\" + Chr$(34) + \"",
            "say \" + Chr$(34) + \"hi\" + Chr$(34) + \""},
        {"a\r\nb", "a\r\nb", "a\" + Chr$(10) + \"b"},
        {"a\rb\nc", "a\rb\nc", "a\" + Chr$(10) + \"b\" + Chr$(10) + \"c"},
        {"\r\n\r\n", "\r\n\r\n", "\" + Chr$(10) + \"\" + Chr$(10) + \""},
        {"\"\r\n", "\" + Chr$(34) + \"\r\n", "\" + Chr$(34) + \"\" + Chr$(10) + \""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotedText(c.text), c.quoted) << c.text;
        EXPECT_EQ(MessageText(c.text), c.message) << c.text;
    }
    // Literal wraps QuotedText's form in outer quotes, so a text that ends in a quote ends with an
    // empty + "" piece.
    EXPECT_EQ(Literal("My \"Files\""), "\"My \" + Chr$(34) + \"Files\" + Chr$(34) + \"\"");
}

TEST(CodeText, StrWritesABlankBeforeNonNegativeNumbers)
{
    // As with the runtime's Str$, a non-negative number gets a leading blank where a sign would
    // go, and a negative number does not.
    EXPECT_EQ(StrText(0), " 0");
    EXPECT_EQ(StrText(8.25), " 8.25");
    EXPECT_EQ(StrText(-3), "-3");
    // The largest 32-bit unsigned value comes out whole, with no exponent and no decimal point.
    EXPECT_EQ(StrText(4294967295.0), " 4294967295");
    // ValOf reads the leading number and stops at the first character that cannot continue it. An
    // empty text gives 0.
    EXPECT_EQ(ValOf("12abc"), 12);
    EXPECT_EQ(ValOf(""), 0);
    // IsNumericText refuses a constant name and the empty text, so a number can be told apart from
    // a name such as vbRed.
    EXPECT_TRUE(IsNumericText("12"));
    EXPECT_FALSE(IsNumericText("vbRed"));
    EXPECT_FALSE(IsNumericText(""));
}

// A whole filter is a caption that starts where a name|pattern| pair starts in the text. Text that
// only contains the caption does not count.
TEST(CodeText, AFilterCountsOnlyAsAWholeFilter)
{
    const std::string text = "My Text Files (*.TXT)|*.TXT|";
    // The caption is a suffix of this text, but "My " moves where the pair starts, so the caption
    // is neither found nor removed.
    EXPECT_FALSE(HasWholeFilter(text, "Text Files (*.TXT)|*.TXT|"));
    EXPECT_EQ(RemoveWholeFilter(text, "Text Files (*.TXT)|*.TXT|"), text);
    EXPECT_TRUE(HasWholeFilter("A|a|Text Files (*.TXT)|*.TXT|", "Text Files (*.TXT)|*.TXT|"));
    // After the "|" that only separates a name from its pattern, a caption is not a whole filter.
    EXPECT_FALSE(HasWholeFilter("X|All Files (*.*)|*.*|", "All Files (*.*)|*.*|"));
    // AddWholeFilter appends only when the filter is not already whole in the text, so adding a
    // present filter leaves a single copy.
    EXPECT_EQ(AddWholeFilter("", "All Files (*.*)|*.*|"), "All Files (*.*)|*.*|");
    EXPECT_EQ(AddWholeFilter("All Files (*.*)|*.*|", "All Files (*.*)|*.*|"), "All Files (*.*)|*.*|");
    // Removal drops every whole copy, not just the first. When the text holds only copies, the
    // result is empty.
    EXPECT_EQ(RemoveWholeFilter("A|a|B|b|A|a|C|c|", "A|a|"), "B|b|C|c|");
    EXPECT_EQ(RemoveWholeFilter("A|a|A|a|", "A|a|"), "");
}

// After any sequence of checks, unchecks and typing, checking or unchecking one entry changes
// only that entry's whole filters: every other entry stays as present or absent as it was, and
// the text changes only by copies of the entry's caption.
TEST(CodeText, FilterCheckListChangesOnlyItsOwnEntry)
{
    const std::vector<std::string_view>& captions = StandardFilters();
    // "x" and "|" put the pair boundaries out of step, so captions appended later may no longer
    // start a pair.
    const std::string_view typed[] = {"My Text Files (*.TXT)|*.TXT|", "Foo|*.foo|", "All Files (*.*)|*.*|",
        "x", "Text Files (*.TXT)|*.TXT|", "|"};
    // A fixed seed makes every run repeat the same steps, so a failure can be reproduced.
    std::mt19937 random(19);
    auto presence = [&](const std::string& text) {
        std::vector<bool> present;
        for (std::string_view caption : captions)
            present.push_back(HasWholeFilter(text, caption));
        return present;
    };
    // There are 300 runs of 12 steps each, and each run starts from an empty text.
    for (int run = 0; run < 300; ++run) {
        std::string text;
        for (int step = 0; step < 12; ++step) {
            size_t k = random() % captions.size();
            std::string before = text;
            std::vector<bool> was = presence(text);
            int action = static_cast<int>(random() % 3);
            if (action == 0) {
                text = AddWholeFilter(text, captions[k]);
                // A check either leaves the text alone or appends exactly one copy of the caption.
                // It appends only when the caption was not already a whole filter.
                EXPECT_TRUE(text == before || (text == before + std::string(captions[k]) && !was[k]))
                    << before;
            } else if (action == 1) {
                text = RemoveWholeFilter(text, captions[k]);
                EXPECT_FALSE(HasWholeFilter(text, captions[k])) << before;
                // Only whole copies of the caption are removed, so the number of characters lost
                // is a multiple of the caption's length.
                EXPECT_EQ((before.size() - text.size()) % captions[k].size(), 0u) << before;
            } else {
                // Typed text may change any entry's state, so the comparison with the other
                // entries is skipped for this step.
                text += typed[random() % std::size(typed)];
                continue;
            }
            std::vector<bool> now = presence(text);
            for (size_t j = 0; j < captions.size(); ++j) {
                if (j == k)
                    continue;
                EXPECT_EQ(now[j], was[j]) << "entry " << j << " after "
                                          << (action == 0 ? "check " : "uncheck ") << k << " of " << before;
            }
        }
    }
}

} // namespace
