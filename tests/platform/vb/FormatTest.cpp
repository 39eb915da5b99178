// Format with named formats and patterns.
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace {

using vb::Variant;

// Builds a serial from a date and a time, with the time as the fraction.
double At(int y, int mo, int d, int h, int mi, int s)
{
    return *vb::DateSerial(y, mo, d) + *vb::TimeSerial(h, mi, s);
}

// Named formats ignore case, and Short Time uses a 24-hour clock. In patterns, mm right after hh
// means minutes, nn is minutes, and text in quotes is copied as it is.
TEST(Format, NamedDateAndTimeFormats)
{
    struct Case {
        double date;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {At(1996, 4, 9, 0, 0, 0), "Short Date", "4/9/96"},
        {At(2005, 12, 31, 0, 0, 0), "Short Date", "12/31/05"},
        {At(1996, 4, 9, 0, 0, 0), "Long Time", "12:00:00 AM"},
        {At(1996, 4, 9, 12, 0, 0), "Long Time", "12:00:00 PM"},
        {At(1996, 4, 9, 9, 5, 7), "Long Time", "9:05:07 AM"},
        {At(1996, 4, 9, 23, 59, 59), "long time", "11:59:59 PM"},
        {At(1996, 4, 9, 13, 4, 0), "Short Time", "13:04"},
        {At(1996, 4, 9, 13, 4, 0), "General Date", "4/9/96 1:04:00 PM"},
        {At(1996, 4, 9, 0, 0, 0), "Long Date", "Tuesday, April 09, 1996"},
        {At(1996, 4, 9, 13, 4, 5), "yyyy-mm-dd hh:mm:ss", "1996-04-09 13:04:05"},
        {At(1996, 4, 9, 13, 4, 5), "d mmm yy h:nn am/pm", "9 Apr 96 1:04 pm"},
        {At(1996, 4, 9, 13, 4, 5), "dddd \"the\" d", "Tuesday the 9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*vb::Format(Variant::Date(c.date), c.format), c.text) << c.format;
    // A string that parses as a date is formatted as a date.
    EXPECT_EQ(*vb::Format(Variant("4/19/96"), "Short Date"), "4/19/96");
}

TEST(Format, NumberPatterns)
{
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // "0" rounds halves to even (2.5 gives 2, 3.5 gives 4). The second section is for negatives
    // and the third is for zero. "%" multiplies by 100, so 0.256 gives 26%. E+ always shows the
    // exponent's sign, and Currency puts negatives in parentheses.
    const Case cases[] = {
        {5, "0", "5"},
        {2.5, "0", "2"},
        {3.5, "0", "4"},
        {5, "000", "005"},
        {1234.567, "#,##0.00", "1,234.57"},
        {1234567, "#,##0", "1,234,567"},
        {0.5, "0.00", "0.50"},
        {0.5, "#.##", ".5"},
        {-1234.5, "#,##0.0", "-1,234.5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {0.256, "0%", "26%"},
        {12, "\"Item \"0", "Item 12"},
        {1234.5, "Standard", "1,234.50"},
        {2, "Fixed", "2.00"},
        {0.125, "Percent", "12.50%"},
        {-3.5, "Currency", "($3.50)"},
        {1500, "0.00E+00", "1.50E+03"},
        {0.00015, "0.0E-00", "1.5E-04"},
        {1, "Yes/No", "Yes"},
        {0, "On/Off", "Off"},
        {1.5, "General Number", "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*vb::Format(Variant(c.value), c.format), c.text) << c.value << " with " << c.format;
}

TEST(Format, WithoutAFormatGivesThePlainText)
{
    // Without a format, a value gives its plain text, and Empty gives "".
    EXPECT_EQ(*vb::Format(Variant(1.5)), "1.5");
    EXPECT_EQ(*vb::Format(Variant()), "");
    EXPECT_EQ(*vb::Format(Variant("abc"), "0.00"), "abc");
    // Text that is not a number comes back unchanged. Numeric text is formatted as a number. An
    // object reference is error 13.
    EXPECT_EQ(*vb::Format(Variant("12.5"), "0.00"), "12.50");
    EXPECT_EQ(vb::Format(Variant::Object(nullptr), "0").error().number, 13);
}

} // namespace
