// Comment lines, lines over CR LF, the marker toggle and the template placeholders.
#include "server/utilities/CommentText.h"

#include <gtest/gtest.h>

namespace {

using namespace server::utilities;

std::string Shown(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

TEST(CommentText, LinesOverCrLfAndCommentLines)
{
    struct Case {
        std::string_view text;
        std::string_view comment;
        int count;
        std::optional<std::string> first;
        std::optional<std::string> second;
    };
    const Case cases[] = {
        {"", "'", 0, std::nullopt, std::nullopt},
        {"a", "'a", 1, "a", std::nullopt},
        // The empty piece after a final line break is a comment line but not a line of the text.
        {"a\r\n", "'a\r\n'", 1, "a", std::nullopt},
        {"a\r\nb", "'a\r\n'b", 2, "a", "b"},
        // A lone LF ends a comment line, but lines of the text end only at CR LF.
        {"a\nb", "'a\r\n'b", 1, "a\nb", std::nullopt},
        {"a\rb\r\n\r\nc", "'a\r\n'b\r\n'\r\n'c", 3, "a\rb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.text));
        EXPECT_EQ(MakeCommentLines(c.text), c.comment);
        EXPECT_EQ(CountLines(c.text), c.count);
        EXPECT_EQ(PickLine(c.text, 1), c.first);
        EXPECT_EQ(PickLine(c.text, 2), c.second);
        EXPECT_EQ(PickLine(c.text, 0), std::nullopt);
    }
}

TEST(CommentText, ToggleTakesAwayOnlyTheMarkerItPuts)
{
    struct Case {
        std::string_view line;
        std::string_view toggled;
    };
    const Case cases[] = {
        {"x = 1", "':x = 1"},
        {"  x", "':  x"},
        {"':x = 1", "x = 1"},
        {"  ':x", "  x"},
        {"' a note", "':' a note"},
        {"':' a note", "' a note"},
        {"'x", "':'x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        EXPECT_EQ(ToggleCommentLines(c.line), c.toggled);
    }
    // Each line on its own; the text keeps a final CR LF only when it had one.
    EXPECT_EQ(ToggleCommentLines("a\r\n  ':b\r\n"), "':a\r\n  b\r\n");
    EXPECT_EQ(ToggleCommentLines("a\r\n  b"), "':a\r\n':  b");
    EXPECT_EQ(ToggleCommentLines(""), "");
    // Twice is the text as it was, blanks included.
    for (std::string_view text : {"a\r\n  b\r\n", "    If x Then\r\n' note", "\tx"})
        EXPECT_EQ(ToggleCommentLines(ToggleCommentLines(text)), text) << Shown(text);
}

TEST(CommentText, PlaceholdersInAnyCaseAndNeverInTheirOwnValues)
{
    PlaceholderValues values {"12/13/26", "3:04:05 PM", "C:\\%project%\\Sample.vbp"};
    EXPECT_EQ(FillPlaceholders("On %date% at %Time%, %PROJECT% and %Project%", values),
        "On 12/13/26 at 3:04:05 PM, C:\\%project%\\Sample.vbp and C:\\%project%\\Sample.vbp");
    EXPECT_EQ(FillPlaceholders("%DATE%%DATE", values), "12/13/26%DATE");
    EXPECT_EQ(FillPlaceholders("", values), "");
}

TEST(CommentText, RevisionTextPutsBothCommentsOnLinesOfTheirOwn)
{
    struct Case {
        const char* name;
        const char* selection;
        const char* head;
        const char* tail;
        const char* expected;
    };
    const Case cases[] = {
        {"whole lines", "x = 1\r\ny = 2\r\n", "", "next", "'b\r\nx = 1\r\ny = 2\r\n'a\r\nnext"},
        {"an empty new line", "", "", "", "'b\r\n'a"},
        {"a line without its line break", "x = 1", "", "", "'b\r\nx = 1\r\n'a"},
        {"part of a line", "y = 2", "x = 1: ", ": z = 3", "x = 1: \r\n'b\r\ny = 2\r\n'a\r\n: z = 3"},
        {"from the middle of a line to a line start", "2\r\ny = 3\r\n", "x = ", "z = 4",
            "x = \r\n'b\r\n2\r\ny = 3\r\n'a\r\nz = 4"},
        {"after the indent, to the line's end", "y = 2", "    ", "", "    'b\r\ny = 2\r\n'a"},
        {"blanks behind the selection", "y = 2", "", "  ", "'b\r\ny = 2\r\n'a  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RevisionText("'b", c.selection, "'a", c.head, c.tail), c.expected) << c.name;
}

} // namespace
