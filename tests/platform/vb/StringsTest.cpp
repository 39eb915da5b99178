// The string functions.
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace {

using vb::CompareMethod;

// Str puts a blank before numbers that are not negative and drops the zero before a decimal point.
// Numeric text is converted, Empty gives " 0", and other text is error 13.
TEST(Strings, StrLeadsNonNegativeNumbersWithABlank)
{
    struct Case {
        vb::Variant value;
        const char* text;
    };
    const Case cases[] = {
        {vb::Variant(5), " 5"},
        {vb::Variant(-3), "-3"},
        {vb::Variant(0), " 0"},
        {vb::Variant(1.5), " 1.5"},
        {vb::Variant(0.5), " .5"},
        {vb::Variant(-0.25), "-.25"},
        {vb::Variant("12"), " 12"},
        {vb::Variant(), " 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*vb::Str(c.value), c.text);
    EXPECT_EQ(vb::Str(vb::Variant("abc")).error().number, 13);
}

TEST(Strings, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Val skips blanks, tabs and newlines even between digits, so "  12  34abc" gives 1234. It
    // stops at the first other character, such as a comma or a second point. &H values are 16-bit
    // (&HFFFF is -1), D works as an exponent, and an exponent with no digits is ignored.
    const Case cases[] = {
        {"  12  34abc", 1234}, {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15}, {"1e3", 1000}, {"", 0},
        {"-.5", -0.5}, {"abc", 0}, {"3.14.15", 3.14}, {"1,000", 1}, {"12e", 12}, {"\t7\n2", 72},
        {"- 4", -4}, {"1D2", 100}, {".", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Strings, TrimAndCase)
{
    // Only spaces are trimmed, never tabs.
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
    EXPECT_EQ(vb::LTrim("  a "), "a ");
    EXPECT_EQ(vb::RTrim("  a "), "  a");
    EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(vb::Trim("   "), "");
    // Case mapping also covers bytes above 127, and LCase leaves some of those bytes as they are.
    EXPECT_EQ(vb::UCase("abc\xe9\xff" "1"), "ABC\xc9\x9f" "1");
    EXPECT_EQ(vb::LCase("ABC\xc9\xd7"), "abc\xe9\xd7");
}

TEST(Strings, InStrFindsOneBasedPositions)
{
    // Positions are 1-based, with 0 for not found. The default Binary compare is case-sensitive,
    // and Text compare is not.
    EXPECT_EQ(vb::InStr("Hello World", "o"), 5);
    EXPECT_EQ(*vb::InStr(6, "Hello World", "o"), 8);
    EXPECT_EQ(vb::InStr("Hello", "L"), 0);
    EXPECT_EQ(vb::InStr("Hello", "L", CompareMethod::Text), 3);
    // An empty search string is found at the start position. A start past the end gives 0, and a
    // start of 0 is error 5.
    EXPECT_EQ(*vb::InStr(3, "Hello", ""), 3);
    EXPECT_EQ(*vb::InStr(9, "Hello", "o"), 0);
    EXPECT_EQ(vb::InStr("", ""), 0);
    EXPECT_EQ(vb::InStr(0, "Hello", "o").error().number, 5);
    EXPECT_EQ(*vb::InStrRev("a.b.c", "."), 4);
    // The start is where the backward search begins, so from 3 the last "." at or before it is at
    // 2.
    EXPECT_EQ(*vb::InStrRev("a.b.c", ".", 3), 2);
    EXPECT_EQ(*vb::InStrRev("a.b.c", "x"), 0);
}

TEST(Strings, LeftMidRight)
{
    EXPECT_EQ(*vb::Left("Hello", 2), "He");
    // Left and Right return the whole string when the length is too long. Mid starting past the
    // end gives "", while start 0 or a negative length is error 5.
    EXPECT_EQ(*vb::Left("Hello", 10), "Hello");
    EXPECT_EQ(*vb::Right("Hello", 3), "llo");
    EXPECT_EQ(*vb::Right("Hello", 10), "Hello");
    EXPECT_EQ(*vb::Mid("Hello", 2), "ello");
    EXPECT_EQ(*vb::Mid("Hello", 2, 3), "ell");
    EXPECT_EQ(*vb::Mid("Hello", 9, 3), "");
    EXPECT_EQ(vb::Mid("Hello", 0).error().number, 5);
    EXPECT_EQ(vb::Left("Hello", -1).error().number, 5);
}

// Covers *, ?, #, lists, negated lists and ranges. A "-" at the end of a list is a literal. "[*]"
// matches only a star, and "[]" matches nothing and consumes no character. Text compare makes
// letters and ranges ignore case.
TEST(Strings, LikeMatchesEachPatternKind)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
        CompareMethod compare = CompareMethod::Binary;
    };
    const Case cases[] = {
        {"ID_START", "ID_*", true},
        {"id_start", "ID_*", false},
        {"id_start", "ID_*", true, CompareMethod::Text},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a1c", "a#c", true},
        {"abc", "a#c", false},
        {"F", "[A-Z]", true},
        {"f", "[A-Z]", false},
        {"f", "[A-Z]", true, CompareMethod::Text},
        {"b", "[abc]", true},
        {"b", "[!abc]", false},
        {"x", "[!abc]", true},
        {"-", "[a-]", true},
        {"*", "[*]", true},
        {"x", "[*]", false},
        {"ab", "a[]b", true},
        {"aXbXc", "a*b*c", true},
        {"abcabd", "*abd", true},
        {"abcab", "*abd", false},
        {"", "*", true},
        {"", "?", false},
        {"Text12", "Text##", true},
        {"Text1", "Text##", false},
    };
    for (const Case& c : cases) {
        auto result = vb::Like(c.text, c.pattern, c.compare);
        ASSERT_TRUE(result) << c.pattern;
        EXPECT_EQ(*result, c.matches) << '"' << c.text << "\" Like \"" << c.pattern << '"';
    }
    // An unclosed bracket or a reversed range is error 93.
    EXPECT_EQ(vb::Like("a", "[a").error().number, 93);
    EXPECT_EQ(vb::Like("a", "[z-a]").error().number, 93);
}

TEST(Strings, CharactersAndRepeats)
{
    EXPECT_EQ(*vb::Chr(65), "A");
    // Chr takes 0..255, and Asc reads the first byte, so an empty string is error 5.
    EXPECT_EQ(vb::Chr(256).error().number, 5);
    EXPECT_EQ(*vb::Asc("\xe9t\xe9"), 0xe9);
    EXPECT_EQ(vb::Asc("").error().number, 5);
    EXPECT_EQ(*vb::Space(3), "   ");
    // String repeats the first character of its text, and a negative count is error 5.
    EXPECT_EQ(*vb::String(3, "xyz"), "xxx");
    EXPECT_EQ(vb::String(-1, 'x').error().number, 5);
}

TEST(Strings, ReplaceSplitJoin)
{
    EXPECT_EQ(*vb::Replace("a-b-c", "-", "+"), "a+b+c");
    // The arguments after the replacement are start, count and compare. A count of 1 changes only
    // the first match.
    EXPECT_EQ(*vb::Replace("a-b-c", "-", "+", 1, 1), "a+b-c");
    EXPECT_EQ(*vb::Replace("aXbxc", "x", "", 1, -1, CompareMethod::Text), "abc");
    // A start of 3 also drops the text before position 3, so "a-b-c" becomes "b+c".
    EXPECT_EQ(*vb::Replace("a-b-c", "-", "+", 3), "b+c");
    EXPECT_EQ(vb::Split("a,b,,c", ","), (std::vector<std::string> {"a", "b", "", "c"}));
    // Split keeps empty fields. A limit of 2 leaves the rest, separators included, in the last
    // field, and empty text gives no fields at all.
    EXPECT_EQ(vb::Split("a,b,c", ",", 2), (std::vector<std::string> {"a", "b,c"}));
    EXPECT_TRUE(vb::Split("", ",").empty());
    EXPECT_EQ(vb::Join({"a", "b", "c"}, ", "), "a, b, c");
}

TEST(Strings, ParseNumericRejectsWhatCDblRejects)
{
    // ParseNumeric is stricter than Val: it rejects inner blanks, a bare exponent or "&H", a
    // doubled sign, and a second point. Hex digits past 32 bits are also rejected, so nine F's
    // fail while eight give -1.
    for (const char* text : {"", " ", "1 2", "1e", "--1", "&H", "&HFFFFFFFFF", ".", "1.2.3", ",1"})
        EXPECT_FALSE(vb::ParseNumeric(text)) << '"' << text << '"';
    // Blanks around the number and a blank after the minus sign are allowed.
    EXPECT_DOUBLE_EQ(*vb::ParseNumeric(" .5 "), 0.5);
    EXPECT_DOUBLE_EQ(*vb::ParseNumeric("- 2"), -2);
    EXPECT_DOUBLE_EQ(*vb::ParseNumeric("&HFFFFFFFF"), -1);
}

} // namespace
