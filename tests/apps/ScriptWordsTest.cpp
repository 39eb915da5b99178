// Word splitting, control names and escapes of the scenario language.
#include "apps/ScriptWords.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ScriptWords, SplitsAsAShellDoes)
{
    struct Case {
        const char* line;
        Words words;
    };
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"click frmMain  cmdOK", {"click", "frmMain", "cmdOK"}},
        {"menu \"Tarn&wick\" \"&Options...\"", {"menu", "Tarn&wick", "&Options..."}},
        {"set \"Message Box Designer\" txtTitle \"\"", {"set", "Message Box Designer", "txtTitle", ""}},
        {"keys \"line one\\r\\nline two\"", {"keys", "line one\r\nline two"}},
        {"keys \"tab\\there \\\"quoted\\\" back\\\\slash\"", {"keys", "tab\there \"quoted\" back\\slash"}},
        // Backslashes stay as they are outside quotes and before other letters inside them.
        {"project C:\\SAMPLE\\Sample.vbp", {"project", "C:\\SAMPLE\\Sample.vbp"}},
        {"print file \"C:\\TARNWICK\\TWKTOOLS.TDF\"", {"print", "file", "C:\\TARNWICK\\TWKTOOLS.TDF"}},
        {"# a comment", {}},
        {"wait 100   # then look", {"wait", "100"}},
        {"keys a#b \"#\"", {"keys", "a#b", "#"}},
        {"keys ab\"c d\"e", {"keys", "abc de"}},
        {"keys \"it's\"", {"keys", "it's"}},
    };
    for (const Case& c : cases) {
        auto words = apps::SplitWords(c.line);
        ASSERT_TRUE(words.has_value()) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
}

// An opening double quote with no closing one makes SplitWords return an error, and only part of
// its message is checked, so the wording around that phrase may change.
TEST(ScriptWords, AQuoteLeftOpenIsAnError)
{
    auto words = apps::SplitWords("keys \"abc");
    ASSERT_FALSE(words.has_value());
    EXPECT_NE(words.error().find("closing double quote"), std::string::npos);
}

// ParseControlName gives -1 as the index of a name written without parentheses, and ToString
// writes an indexed name back in the form it was read.
TEST(ScriptWords, ControlNamesWithAndWithoutIndex)
{
    EXPECT_EQ(apps::ParseControlName("txtFirst"), (apps::ControlName {"txtFirst", -1}));
    EXPECT_EQ(apps::ParseControlName("optKind(2)"), (apps::ControlName {"optKind", 2}));
    EXPECT_EQ(apps::ParseControlName("optKind(2)")->ToString(), "optKind(2)");
    // Each rejected name breaks one rule: a base name is required, the parentheses must close
    // around at least one digit with no sign, nothing may follow them, and a space is not allowed.
    for (const char* bad : {"", "(1)", "optKind(", "optKind()", "optKind(x)", "optKind(-1)", "optKind(1)x", "a b"})
        EXPECT_FALSE(apps::ParseControlName(bad).has_value()) << bad;
}

TEST(ScriptWords, LineBreaksAreWrittenAsEscapes)
{
    // CR and LF come out as the two-character escapes, while a backslash and n already in the text
    // are written unchanged, so the backslash itself is not doubled.
    EXPECT_EQ(apps::EscapeLineBreaks("a\r\nb\nc\\n"), "a\\r\\nb\\nc\\n");
}

} // namespace
