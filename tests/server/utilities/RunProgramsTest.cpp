// The text side of Run Programs, the Tip of the Day and the Options dialog: the list file, the
// kind of a dropped file, the launch errors, stepping through the tips, and the values the Options
// dialog refuses.
#include "server/utilities/Options.h"
#include "server/utilities/RunPrograms.h"
#include "server/utilities/Tips.h"

#include <gtest/gtest.h>

namespace {

using namespace server::utilities;

// Lines appends CRLF after every line, the last one included, so {"a", "b"} gives "a\r\nb\r\n" and
// an empty list gives an empty string.
std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

TEST(RunProgramsFile, ReadsEachKindAndSkipsLinesItCannotPlace)
{
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::vector<std::pair<std::string, std::string>>> expected; // per kind
    };
    // Each case's expected holds three lists, indexed by the kind number that ends a line: 0 for
    // programs, 1 for help files and 2 for documents. Lines with kind 3 or with fewer than three
    // fields are dropped without stopping the read, so the lines after them still load.
    const Case cases[] = {
        {"one of each kind", Lines({"C:\\TOOLS\\EDIT.EXE|Text editor|0", "C:\\H\\APP.HLP|App help|1", "C:\\D\\NOTES.TXT|Notes|2"}),
            {{{"C:\\TOOLS\\EDIT.EXE", "Text editor"}}, {{"C:\\H\\APP.HLP", "App help"}}, {{"C:\\D\\NOTES.TXT", "Notes"}}}},
        {"kind 3 and a line without | are skipped, the rest loads",
            Lines({"C:\\A.EXE|A|3", "just a line", "C:\\B.EXE|B|0", "C:\\C.EXE|C"}), {{{"C:\\B.EXE", "B"}}, {}, {}}},
        // A path holding "|" ends at it: its rest becomes the description, and the kind is read
        // from text that is no number, which reads as 0.
        {"| in the path", Lines({"C:\\ODD|NAME.TXT|Odd|2"}), {{{"C:\\ODD", "NAME.TXT"}}, {}, {}}},
        {"lone LF, lone CR and no final line end", "C:\\A.EXE|A|0\nC:\\B.HLP|B|1\rC:\\C.DOC|C|2",
            {{{"C:\\A.EXE", "A"}}, {{"C:\\B.HLP", "B"}}, {{"C:\\C.DOC", "C"}}}},
    };
    // Only path and description are compared, so other fields of RunEntry play no part in these
    // cases. SCOPED_TRACE names the case in any failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunLists read = ParseRunPrograms(c.file);
        for (size_t kind = 0; kind < 3; ++kind) {
            std::vector<std::pair<std::string, std::string>> got;
            for (const RunEntry& e : read.lists[kind])
                got.emplace_back(e.path, e.description);
            EXPECT_EQ(got, c.expected[kind]) << "kind " << kind;
        }
    }
}

TEST(RunProgramsFile, WritesByKindInEntryOrderWithoutRemovedEntries)
{
    // Entries are added out of kind order, with one marked removed by its third field. The writer
    // groups them by kind as 0, 1, 2, keeps each kind's insertion order (Zed before Able, not
    // sorted), leaves out the removed one, and writes an empty description as two bars in a row.
    RunLists lists;
    lists.Of(RunKind::Document).push_back({"C:\\D\\B.TXT", "Zebra notes"});
    lists.Of(RunKind::Program).push_back({"C:\\P\\Z.EXE", "Zed"});
    lists.Of(RunKind::Program).push_back({"C:\\P\\GONE.EXE", "", true});
    lists.Of(RunKind::Program).push_back({"C:\\P\\A.EXE", "Able"});
    lists.Of(RunKind::HelpFile).push_back({"C:\\H\\X.HLP", "Help"});
    // Read without a description, not removed: the file keeps it.
    lists.Of(RunKind::Document).push_back({"C:\\D\\KEPT.TXT", ""});
    std::string written = FormatRunPrograms(lists);
    EXPECT_EQ(written, Lines({"C:\\P\\Z.EXE|Zed|0", "C:\\P\\A.EXE|Able|0", "C:\\H\\X.HLP|Help|1", "C:\\D\\B.TXT|Zebra notes|2",
                           "C:\\D\\KEPT.TXT||2"}));
    // Reading the written text and writing it again gives the same bytes, so this file shape
    // survives a read and write unchanged.
    EXPECT_EQ(FormatRunPrograms(ParseRunPrograms(written)), written);
}

TEST(RunProgramsFile, HasNoLimitOnEntriesOfOneKind)
{
    std::string file;
    // 150 lines of kind 0 go past any small fixed table. The last, index 149, must keep its own
    // description, and writing reproduces the input byte for byte because each line already ends
    // in CRLF.
    for (int i = 0; i < 150; ++i)
        file += "C:\\P\\P" + std::to_string(i) + ".EXE|Program " + std::to_string(i) + "|0\r\n";
    RunLists read = ParseRunPrograms(file);
    ASSERT_EQ(read.Of(RunKind::Program).size(), 150u);
    EXPECT_EQ(read.Of(RunKind::Program)[149].description, "Program 149");
    EXPECT_EQ(FormatRunPrograms(read), file);
}

TEST(RunPrograms, DroppedFileKindLooksForTheExtensionsAnywhereInTheName)
{
    // The order of the checks decides mixed names: "NOTES.DOC.EXE" is a document because ".DOC" is
    // tried before the program extensions. The lower-case ".hlp" match shows the search ignores
    // case. "C:\TOOLS\X" has no extension and still comes back as a document, so document is the
    // kind when nothing matches.
    const std::pair<const char*, RunKind> cases[] = {
        {"C:\\NOTES.DOC.EXE", RunKind::Document}, // ".DOC" is looked for first
        {"c:\\help\\x.hlp", RunKind::HelpFile},
        {"C:\\X.PIF", RunKind::Program},
        {"C:\\TOOLS\\X", RunKind::Document},
        {"C:\\X.TXT", RunKind::Document},
        {"C:\\RUN.BAT", RunKind::Program},
        {"C:\\MANUAL.HLP.LNK", RunKind::HelpFile},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(DroppedFileKind(name), kind) << name;
}

TEST(RunPrograms, RunErrorTextGivesTheCodesDescription)
{
    // Every text starts with this lead and its blank line. Code 27 has no description, so its text
    // is the lead alone.
    const std::string lead = "The file could not be run or opened because of the following error:\n\n";
    EXPECT_EQ(RunErrorText(2), lead + "File was not found.");
    EXPECT_EQ(RunErrorText(21), lead + "Application requires Microsoft Windows 32-bit extensions.");
    EXPECT_EQ(RunErrorText(27), lead);
}

TEST(Tips, StepForwardAndBackAroundTheFile)
{
    // Tip numbers are 1-based: the step's line is tips[number - 1], so number 4 gives "tip 4".
    std::vector<std::string> tips;
    for (int i = 1; i <= 10; ++i)
        tips.push_back("tip " + std::to_string(i));
    struct Case {
        const char* name;
        bool previous;
        int32_t from;
        int16_t expected;
    };
    // NextTip from 0 gives 1 and from 10 wraps to 1. PreviousTip from 1 wraps to 10. A stored
    // number past the count, 15 or 32767 (the largest int16_t), starts again at 1 instead of
    // pointing past the list.
    const Case cases[] = {
        {"first run", false, 0, 1},
        {"next", false, 3, 4},
        {"after the last", false, 10, 1},
        {"before the first", true, 1, 10},
        {"previous of 2", true, 2, 1},
        {"stored beyond the last", false, 15, 1},
        {"the largest stored number", false, 32767, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TipStep step = c.previous ? PreviousTip(tips, c.from) : NextTip(tips, c.from);
        ASSERT_TRUE(step.available);
        EXPECT_EQ(step.number, c.expected);
        EXPECT_EQ(step.line, "tip " + std::to_string(c.expected));
    }
}

TEST(Tips, AnEmptyFileHasNoTipAndReturnsAtOnce)
{
    // A default string_view and an empty literal must both give no tips. Both steps then report
    // nothing available, whatever the stored number is.
    for (std::string_view file : {std::string_view(), std::string_view("")}) {
        std::vector<std::string> tips = TipLines(file);
        EXPECT_TRUE(tips.empty());
        EXPECT_FALSE(NextTip(tips, 4).available);
        EXPECT_FALSE(PreviousTip(tips, 0).available);
    }
    // Lines split at CRLF, and lines that are empty or hold only spaces or tabs are dropped, even
    // when they sit between tips.
    EXPECT_EQ(TipLines("a\r\nb\r\n"), (std::vector<std::string> {"a", "b"}));
    // Blank lines are no tips, so a file of them is an empty file.
    EXPECT_EQ(TipLines("\r\n  \r\n\t\r\n"), (std::vector<std::string> {}));
    EXPECT_EQ(TipLines("a\r\n \r\nb"), (std::vector<std::string> {"a", "b"}));
}

TEST(Tips, BackslashNBreaksTheLineAndADoubledBackslashKeepsIt)
{
    // A backslash before n becomes CRLF. A doubled backslash becomes one backslash, and the n
    // after it stays text. Trace of the last case: "a", "\\" gives "\", "n" stays, "\n" gives
    // CRLF, "b", and the trailing lone backslash is kept.
    EXPECT_EQ(TipText("a\\nb"), "a\r\nb");
    EXPECT_EQ(TipText("a\\\\nb"), "a\\nb");
    EXPECT_EQ(TipText("\\nstarts empty"), "\r\nstarts empty");
    EXPECT_EQ(TipText("a\\\\n\\nb\\"), "a\\n\r\nb\\");
}

TEST(OptionsValues, TemplateLinesThatWouldSplitTheFileAreFound)
{
    // MarkerLine returns the first line that is exactly a marker, matched without regard to case
    // and returned as written. Lines may end in CRLF or in a lone CR. A marker sharing its line
    // with other text does not count.
    EXPECT_EQ(MarkerLine("a\r\n%prerevision%\r\nb"), "%prerevision%");
    EXPECT_EQ(MarkerLine("a\r%POSTREVISION%"), "%POSTREVISION%");
    EXPECT_EQ(MarkerLine("%PreRevision% and more\r\n x %PostRevision%"), std::nullopt);
    EXPECT_EQ(MarkerLine(""), std::nullopt);
}

TEST(OptionsValues, AutoSaveMinutesAreAWholeNumberFrom1To99)
{
    // Only digits forming 1 to 99 pass. A leading zero is allowed ("07" gives 7). Empty text,
    // zero, 100, a sign, a trailing letter and a leading space are all refused.
    EXPECT_EQ(ParseAutoSaveMinutes("1"), 1);
    EXPECT_EQ(ParseAutoSaveMinutes("99"), 99);
    EXPECT_EQ(ParseAutoSaveMinutes("07"), 7);
    for (std::string_view refused : {"", "0", "00", "100", "-1", "5a", " 5"})
        EXPECT_EQ(ParseAutoSaveMinutes(refused), std::nullopt) << refused;
}

} // namespace
