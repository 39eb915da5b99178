// Variant conversions, equality and copies.
#include "platform/vb/Dispatch.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace {

using vb::Variant;

TEST(Variant, ConvertsToNumbersWithTheRuntimeRules)
{
    struct Case {
        const char* name;
        Variant value;
        int32_t expectedLong; // 0 when `error` is set
        int error;
    };
    // ToLong rounds halves to even. It reads hex and octal text, where a 16-bit &HFFFF is -1 and
    // the & suffix makes it 65535. It takes separators and True or False text (True is -1). Other
    // text and Missing give 13, Nothing gives 91, and values outside 32 bits give 6.
    const Case cases[] = {
        {"Empty", Variant(), 0, 0},
        {"Double 2.5", Variant(2.5), 2, 0},
        {"Double 3.5", Variant(3.5), 4, 0},
        {"blanks around", Variant("  42  "), 42, 0},
        {"hex", Variant("&HFF"), 255, 0},
        {"hex 16-bit", Variant("&HFFFF"), -1, 0},
        {"hex long suffix", Variant("&HFFFF&"), 65535, 0},
        {"octal", Variant("&O17"), 15, 0},
        {"fraction", Variant("-12.5"), -12, 0},
        {"exponent", Variant("1.5E3"), 1500, 0},
        {"thousands", Variant("1,234"), 1234, 0},
        {"True text", Variant("true"), -1, 0},
        {"False text", Variant(" FALSE "), 0, 0},
        {"Boolean", Variant::Bool(true), -1, 0},
        {"word", Variant("abc"), 0, 13},
        {"trailing junk", Variant("12abc"), 0, 13},
        {"empty text", Variant(""), 0, 13},
        {"Nothing", Variant::Object(nullptr), 0, 91},
        {"Missing", Variant::Missing(), 0, 13},
        {"too large", Variant(3e9), 0, 6},
    };
    for (const Case& c : cases) {
        auto result = c.value.ToLong();
        if (c.error) {
            ASSERT_FALSE(result) << c.name;
            EXPECT_EQ(result.error().number, c.error) << c.name;
        } else {
            ASSERT_TRUE(result) << c.name << ": error " << result.error().number;
            EXPECT_EQ(*result, c.expectedLong) << c.name;
        }
    }
    // ToInteger has the 16-bit range, so 40000 overflows while -32768 fits.
    EXPECT_EQ(Variant(40000).ToInteger().error().number, 6);
    EXPECT_EQ(*Variant("-32768").ToInteger(), -32768);
    EXPECT_EQ(Variant("x").ToDouble().error().description, "Type mismatch");
}

TEST(Variant, ConvertsToText)
{
    struct Case {
        Variant value;
        const char* text;
    };
    // Doubles print with up to 15 significant digits, so 0.1 + 0.2 gives "0.3". Singles print with
    // 7. 1e15 switches to E notation, -0 prints as "0", and a Date with no fraction prints the
    // date alone.
    const Case cases[] = {
        {Variant(), ""},
        {Variant(1.5), "1.5"},
        {Variant(-3), "-3"},
        {Variant::Integer(7), "7"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant::Single(1.0f / 3.0f), "0.3333333"},
        {Variant::Single(1.1f), "1.1"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(-0.0), "0"},
        {Variant::Bool(true), "True"},
        {Variant::Bool(false), "False"},
        {Variant::Date(35174.5), "4/19/96 12:00:00 PM"},
        {Variant::Date(35174.0), "4/19/96"},
        {Variant("text"), "text"},
    };
    for (const Case& c : cases) {
        auto text = c.value.ToString();
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(*text, c.text);
    }
    EXPECT_EQ(Variant::Object(nullptr).ToString().error().number, 91);
}

TEST(Variant, ConvertsToBooleanAndDate)
{
    // Text matches True and False in any case. Any nonzero number is True, and Empty is False.
    EXPECT_EQ(*Variant("True").ToBoolean(), vb::True);
    EXPECT_EQ(*Variant("false").ToBoolean(), vb::False);
    EXPECT_EQ(*Variant(0.5).ToBoolean(), vb::True);
    EXPECT_EQ(*Variant().ToBoolean(), vb::False);
    EXPECT_EQ(Variant("maybe").ToBoolean().error().number, 13);

    EXPECT_DOUBLE_EQ(*Variant("4/19/96").ToDate(), 35174.0);
    EXPECT_DOUBLE_EQ(*Variant("4/19/1996 6:00 PM").ToDate(), 35174.75);
    // An impossible date is 13, and a serial past the date range is 6.
    EXPECT_EQ(Variant("13/45/96").ToDate().error().number, 13);
    EXPECT_EQ(Variant(1e9).ToDate().error().number, 6);
}

// Numbers compare by value across types, so True equals -1. Empty equals both 0 and "". Text never
// equals a number, and text compares with case.
TEST(Variant, EqualityComparesNumbersAcrossTypes)
{
    EXPECT_EQ(Variant::Integer(3), Variant(3.0));
    EXPECT_EQ(Variant::Bool(true), Variant(-1));
    EXPECT_EQ(Variant(), Variant(0));
    EXPECT_EQ(Variant(), Variant(""));
    EXPECT_NE(Variant("3"), Variant(3));
    EXPECT_NE(Variant("a"), Variant("A"));
}

// Missing is an Error variant holding DISP_E_PARAMNOTFOUND. Other error values are not Missing,
// and a default Arg is Missing.
TEST(Variant, MissingIsTheParamNotFoundError)
{
    Variant missing = Variant::Missing();
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_EQ(missing.Type(), vb::VarType::Error);
    EXPECT_EQ(missing.RawInt(), vb::DISP_E_PARAMNOTFOUND);
    EXPECT_FALSE(Variant::ErrorValue(5).IsMissing());
    EXPECT_TRUE(vb::Arg().IsMissing());
}

TEST(Variant, ArraysAreCopiedWithTheVariant)
{
    // Bounds 0..2 give three elements, each set up as a String.
    vb::Array names(vb::VarType::String, 0, 2);
    EXPECT_EQ(names.UBound(), 2);
    EXPECT_EQ(names[0].Type(), vb::VarType::String);
    names[1] = Variant("Text1");
    Variant original = Variant::FromArray(std::move(names));
    // Copying the Variant copies its array, so the change made through the copy is not seen in the
    // original.
    Variant copy = original;
    (*copy.RawArray())[1] = Variant("Changed");
    EXPECT_EQ((*original.RawArray())[1], Variant("Text1"));

    vb::Array& array = *copy.RawArray();
    // At checks bounds and gives error 9 outside LBound..UBound.
    EXPECT_EQ(array.At(3).error().number, 9);
    EXPECT_EQ(array.At(-1).error().description, "Subscript out of range");
    // ReDim with preserve keeps the elements. Without it, elements reset to "" and the lower bound
    // moves.
    array.ReDim(0, 4, true);
    EXPECT_EQ(array.UBound(), 4);
    EXPECT_EQ(array[1], Variant("Changed"));
    array.ReDim(1, 2, false);
    EXPECT_EQ(array.LBound(), 1);
    EXPECT_EQ(array[1], Variant(""));
}

TEST(Variant, ErrorsCarryTheStandardDescriptions)
{
    // Each number maps to its standard description, and a description that is given replaces it.
    EXPECT_EQ(vb::MakeError(5).description, "Invalid procedure call or argument");
    EXPECT_EQ(vb::MakeError(75).description, "Path/File access error");
    EXPECT_EQ(vb::MakeError(457).description, "This key is already associated with an element of this collection");
    EXPECT_EQ(vb::MakeError(53, "Custom").description, "Custom");
}

TEST(Dispatch, ResultsMapToHResults)
{
    // Each call status maps to its HRESULT. A raised error becomes DISP_E_EXCEPTION and keeps the
    // error's description.
    EXPECT_EQ(vb::CallResult::Success().HResult(), vb::S_OK);
    EXPECT_EQ(vb::CallResult::Status(vb::CallStatus::Busy).HResult(), vb::RPC_E_CALL_REJECTED);
    EXPECT_EQ(vb::CallResult::Status(vb::CallStatus::MemberNotFound).HResult(), vb::DISP_E_MEMBERNOTFOUND);
    auto raised = vb::CallResult::Raise(53);
    EXPECT_EQ(raised.HResult(), vb::DISP_E_EXCEPTION);
    EXPECT_EQ(raised.error.description, "File not found");
}

} // namespace
