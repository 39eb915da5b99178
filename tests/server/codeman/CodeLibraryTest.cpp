// The user code library file: listing, showing, adding, editing and deleting routines, the
// backup generation, the refusal of lines the file would take for markers, and failed writes.
#include "platform/fs/FileSystem.h"
#include "server/codeman/CodeLibrary.h"
#include "tests/server/codeman/ApiFixture.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using server::codeman::CodeLibrary;
using server::codeman::Routine;

// The fixture holds a temporary root, a fault injector that the file system consults, and a
// library over C:\TARNWICK\.
struct Library : ::testing::Test {
    servertest::TempRoot root;
    fs::FaultInjector faults;
    fs::FileSystem files {&faults};
    CodeLibrary library {files, "C:\\TARNWICK\\"};

    // Members are built in order, so the library is constructed before drive C: is mounted here.
    Library() { EXPECT_TRUE(files.Mount('C', root.path)); }

    // Maps a name to the host directory behind C:\TARNWICK. Write and Read use it to bypass the
    // library.
    std::filesystem::path Host(std::string_view name) { return root.path / "TARNWICK" / name; }
    void Write(std::string_view bytes) { codemantest::WriteFile(Host("TWKCODE.TDF"), bytes); }
    std::string Read(std::string_view name = "TWKCODE.TDF")
    {
        auto bytes = fs::ReadHostFile(Host(name));
        // A missing file reads as "<missing>", so comparing it with expected content fails
        // visibly.
        return bytes ? *bytes : "<missing>";
    }
    bool Exists(std::string_view name) { return std::filesystem::exists(Host(name)); }
    // Each call loads the library again, so Notice afterwards refers to this load. For example,
    // the second record in the file, titled "Beta", gives "Beta=2".
    std::vector<std::string> Titles()
    {
        EXPECT_TRUE(library.Load());
        std::vector<std::string> titles;
        for (const auto& entry : library.Entries())
            titles.push_back(entry.title + "=" + std::to_string(entry.number));
        return titles;
    }
};

// Three routines: the second with declarations, the third with an empty description.
const std::string Three = codemantest::FromLines({
    "[1]", "Alpha", "First routine.", "Two lines.", "[Code]", "Sub Alpha()", "End Sub", "[Stop]",
    "[2]", "Beta", "Second.", "[Code]", "'Declares for Beta", "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
    "'End of Declares", "Sub Beta()", "    Sleep 1", "End Sub", "[Stop]",
    "[3]", "Gamma", "", "[Code]", "Sub Gamma()", "End Sub", "[Stop]",
});

TEST_F(Library, ListsShowsAndSplitsTheRecords)
{
    Write(Three);
    EXPECT_EQ(Titles(), (std::vector<std::string> {"Alpha=1", "Beta=2", "Gamma=3"}));
    // A file numbered 1, 2, 3 in order produces no notice.
    EXPECT_FALSE(library.Notice());
    auto alpha = library.ReadRecord(1);
    ASSERT_TRUE(alpha);
    // Description lines are joined with CR LF and get none at the end, while the code keeps its
    // final CR LF.
    EXPECT_EQ(alpha->description, "First routine.\r\nTwo lines.");
    EXPECT_EQ(alpha->code, "Sub Alpha()\r\nEnd Sub\r\n");
    auto beta = library.ReadRecord(2);
    ASSERT_TRUE(beta);
    // SplitForEdit takes the lines between "'Declares for" and "'End of Declares" as declarations,
    // and those marker lines appear in neither part.
    auto split = server::codeman::SplitForEdit(beta->code);
    EXPECT_EQ(split.declarations, "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)\r\n");
    EXPECT_EQ(split.code, "Sub Beta()\r\n    Sleep 1\r\nEnd Sub\r\n");
    auto gamma = library.ReadRecord(3);
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->description, "");
    // Asking for a number past the last record gives an empty result.
    EXPECT_FALSE(library.ReadRecord(4));
    // Code that merely begins like a declarations block goes whole into the code.
    std::string odd = "'Declares for nothing in particular\r\nSub X()\r\nEnd Sub\r\n";
    EXPECT_EQ(server::codeman::SplitForEdit(odd).code, odd);
    EXPECT_EQ(server::codeman::SplitForEdit(odd).declarations, "");
}

TEST_F(Library, AHeaderIsOnlyALineThatIsExactlyOne)
{
    // "[2] x" and a field "[2]" after a comma are no headers.
    Write(codemantest::FromLines({"[1]", "One", "d", "[Code]", "x = Array(\"[1]\", \"[2]\")", "[2] x", "[Stop]", "[2]", "Two", "d",
        "[Code]", "y", "[Stop]"}));
    // Only the line that is exactly "[2]" starts the second record.
    EXPECT_EQ(Titles(), (std::vector<std::string> {"One=1", "Two=2"}));
    EXPECT_FALSE(library.Notice());
    auto one = library.ReadRecord(1);
    ASSERT_TRUE(one);
    // "[2] x" stays in record 1's code, as an ordinary line.
    EXPECT_EQ(one->code, "x = Array(\"[1]\", \"[2]\")\r\n[2] x\r\n");
}

TEST_F(Library, ANumberingGapIsRenumberedOnceAndKeepsEveryRoutine)
{
    const std::string gap = codemantest::FromLines({"[1]", "One", "d", "[Code]", "a", "[Stop]", "[3]", "Three", "d", "[Code]", "c", "[Stop]",
        "[7]", "Seven", "d", "[Code]", "g", "[Stop]"});
    Write(gap);
    // The records are numbered again in file order: [3] becomes 2 and [7] becomes 3.
    EXPECT_EQ(Titles(), (std::vector<std::string> {"One=1", "Three=2", "Seven=3"}));
    ASSERT_TRUE(library.Notice());
    EXPECT_EQ(*library.Notice(),
        "C:\\TARNWICK\\TWKCODE.TDF: The records are not numbered 1, 2, 3, ... in order (line 7 holds the record [3] where [2] was due). "
        "The library has been rewritten with all its 3 routines, numbered 1 to 3 in file order; the file as it was is kept as TWKCODE.BAK.");
    // The backup holds the file's bytes exactly as they were before the rewrite.
    EXPECT_EQ(Read("TWKCODE.BAK"), gap);
    const std::string renumbered = codemantest::FromLines({"[1]", "One", "d", "[Code]", "a", "[Stop]", "[2]", "Three", "d", "[Code]", "c",
        "[Stop]", "[3]", "Seven", "d", "[Code]", "g", "[Stop]"});
    EXPECT_EQ(Read(), renumbered);
    // Loaded again: in order, no notice.
    EXPECT_EQ(Titles().size(), 3u);
    EXPECT_FALSE(library.Notice());
    // Add numbers after the last; Delete drops only the record asked for.
    ASSERT_TRUE(library.Add({"Four", "d", "", "x"}));
    ASSERT_TRUE(library.Delete(1));
    EXPECT_EQ(Titles(), (std::vector<std::string> {"Three=1", "Seven=2", "Four=3"}));

    // Where the rewrite fails the file stays, the notice says so, and the next change still
    // keeps every routine.
    Write(gap);
    // The rewrite writes TWKCODE.TMP first, and the fault fails that write.
    faults.Arm(fs::SaveStep::Write, fs::SaveFault::DiskFull, "TWKCODE.TMP");
    // The titles are still numbered 1 to 3 even though the file could not be rewritten.
    EXPECT_EQ(Titles(), (std::vector<std::string> {"One=1", "Three=2", "Seven=3"}));
    ASSERT_TRUE(library.Notice());
    EXPECT_NE(library.Notice()->find("could not be rewritten"), std::string::npos) << *library.Notice();
    EXPECT_EQ(Read(), gap);
    faults.Clear();
    // Delete(2) goes by the numbers of this load, so it removes "Three", which is headed [3] in
    // the file, and the file is written renumbered.
    ASSERT_TRUE(library.Delete(2));
    EXPECT_EQ(Read(), codemantest::FromLines({"[1]", "One", "d", "[Code]", "a", "[Stop]", "[2]", "Seven", "d", "[Code]", "g", "[Stop]"}));
}

TEST_F(Library, ARecordCutShortIsClosedAndKeptApart)
{
    struct Case {
        const char* what;
        std::string file;
        std::string notice;
        std::string closed;
    };
    const std::string first = codemantest::FromLines({"[1]", "One", "d", "[Code]", "a", "[Stop]"});
    const Case cases[] = {
        {"cut in its code", first + "[2]\r\nTwo\r\nd\r\n[Code]\r\nSub Two()",
            "C:\\TARNWICK\\TWKCODE.TDF, line 7: the record [2] \"Two\" ends without its [Stop] line, as a write cut short leaves it; it is "
            "kept as a routine of its own. The library has been rewritten with all its 2 routines; the file as it was is kept as TWKCODE.BAK.",
            first + codemantest::FromLines({"[2]", "Two", "d", "[Code]", "Sub Two()", "[Stop]"})},
        {"cut in its description, then a record", codemantest::FromLines({"[1]", "One", "half a descr", "[2]", "Two", "d", "[Code]", "b", "[Stop]"}),
            "C:\\TARNWICK\\TWKCODE.TDF, line 1: the record [1] \"One\" ends without its [Stop] line, as a write cut short leaves it; it is "
            "kept as a routine of its own. The library has been rewritten with all its 2 routines; the file as it was is kept as TWKCODE.BAK.",
            codemantest::FromLines({"[1]", "One", "half a descr", "[Code]", "[Stop]", "[2]", "Two", "d", "[Code]", "b", "[Stop]"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.file);
        // In both cases, the record that was cut short still counts as its own routine.
        EXPECT_EQ(Titles(), (std::vector<std::string> {"One=1", "Two=2"}));
        ASSERT_TRUE(library.Notice());
        EXPECT_EQ(*library.Notice(), c.notice);
        // The file is closed by appending what is missing. A record cut in its code gets only
        // [Stop]; one cut in its description gets [Code] and [Stop].
        EXPECT_EQ(Read(), c.closed);
        // A new routine is a record of its own, and the one cut short can be deleted.
        ASSERT_TRUE(library.Add({"Three", "d", "", "c"}));
        EXPECT_EQ(Titles(), (std::vector<std::string> {"One=1", "Two=2", "Three=3"}));
        auto three = library.ReadRecord(3);
        ASSERT_TRUE(three);
        EXPECT_EQ(three->code, "c\r\n");
        ASSERT_TRUE(library.Delete(2));
        EXPECT_EQ(Titles(), (std::vector<std::string> {"One=1", "Three=2"}));
    }
}

TEST_F(Library, AddsToAMissingAnEmptyAndAFullLibrary)
{
    // No file: the first save creates it and makes no backup.
    EXPECT_EQ(Titles(), std::vector<std::string> {});
    // The title is trimmed, and the empty last line of the code is not stored.
    ASSERT_TRUE(library.Add({"  Beep twice ", "", "", "Sub B()\r\nEnd Sub\r\n\r\n"}));
    EXPECT_EQ(Read(), codemantest::FromLines({"[1]", "Beep twice", "", "[Code]", "Sub B()", "End Sub", "[Stop]"}));
    // The first save leaves neither a backup nor a temporary file behind.
    EXPECT_FALSE(Exists("TWKCODE.BAK"));
    EXPECT_FALSE(Exists("TWKCODE.TMP"));

    // An empty file becomes the backup.
    Write("");
    EXPECT_EQ(Titles(), std::vector<std::string> {});
    // An empty file still exists, so it is moved to the backup.
    ASSERT_TRUE(library.Add({"T", "D", "", "c"}));
    EXPECT_EQ(Read("TWKCODE.BAK"), "");

    // Declarations get their block; lone CR line ends are stored as CR LF.
    Write(Three);
    (void)Titles();
    // The code uses lone CR line ends, which are stored as CR LF.
    ASSERT_TRUE(library.Add({"Beep", "Two short beeps.", "Declare Function MessageBeep Lib \"user32\" (ByVal w As Long) As Long\r\n",
        "Public Sub B()\r    MessageBeep 0\rEnd Sub"}));
    // The declarations are stored between "'Declares for Beep" and "'End of Declares", and the
    // routine is appended as [4].
    EXPECT_EQ(Read(), Three + codemantest::FromLines({"[4]", "Beep", "Two short beeps.", "[Code]", "'Declares for Beep",
                                  "Declare Function MessageBeep Lib \"user32\" (ByVal w As Long) As Long", "'End of Declares",
                                  "Public Sub B()", "    MessageBeep 0", "End Sub", "[Stop]"}));
    EXPECT_EQ(Read("TWKCODE.BAK"), Three);
    EXPECT_EQ(Titles().back(), "Beep=4");
}

TEST_F(Library, EditMovesTheRoutineLastInOneRewriteAndAnUnchangedSaveIsByteIdentical)
{
    Write(Three);
    (void)Titles();
    // The edited routine goes to the end, and the routines after it move up by one number.
    ASSERT_TRUE(library.Replace(1, {"Alpha", "Changed.", "", "Sub Alpha()\r\nEnd Sub\r\n"}));
    EXPECT_EQ(Titles(), (std::vector<std::string> {"Beta=1", "Gamma=2", "Alpha=3"}));
    EXPECT_EQ(Read("TWKCODE.BAK"), Three) << "one rotation: the backup is the library before the edit";

    // Every record shown, split and saved as an edit does, without a change: the same bytes, and
    // no empty line creeps in before "'End of Declares" or "[Stop]".
    Write(Three);
    // Three rounds of show, split and save, so any byte added per round would pile up and show.
    for (int round = 0; round < 3; ++round) {
        (void)Titles();
        auto shown = library.ReadRecord(1);
        ASSERT_TRUE(shown);
        auto split = server::codeman::SplitForEdit(shown->code);
        // The title comes from the loaded entries, since ReadRecord's result is not used for it.
        std::string title = library.Entries().front().title;
        ASSERT_TRUE(library.Replace(1, {title, shown->description, split.declarations, split.code}));
    }
    EXPECT_EQ(Read(), Three);
}

TEST_F(Library, DeleteRenumbersAndTakesTheRecordByItsNumber)
{
    Write(Three);
    (void)Titles();
    // Deleting record 2 renumbers Gamma from 3 to 2.
    ASSERT_TRUE(library.Delete(2));
    EXPECT_EQ(Titles(), (std::vector<std::string> {"Alpha=1", "Gamma=2"}));
    EXPECT_EQ(Read(), codemantest::FromLines({"[1]", "Alpha", "First routine.", "Two lines.", "[Code]", "Sub Alpha()", "End Sub",
                          "[Stop]", "[2]", "Gamma", "", "[Code]", "Sub Gamma()", "End Sub", "[Stop]"}));

    // Two equal titles: the one deleted is the one of the number given.
    Write(codemantest::FromLines({"[1]", "Same", "a", "[Code]", "A", "[Stop]", "[2]", "Same", "b", "[Code]", "B", "[Stop]"}));
    (void)Titles();
    // Both records have the same title, so only the contents tell which one was deleted.
    ASSERT_TRUE(library.Delete(1));
    EXPECT_EQ(Read(), codemantest::FromLines({"[1]", "Same", "b", "[Code]", "B", "[Stop]"}));
}

TEST_F(Library, RoutinesHoldingHeaderLikeTextKeepEveryOtherRoutineWhole)
{
    // Code lines with a header as a quoted field and with a comma: the routines after them stay.
    const std::string tricky = codemantest::FromLines({"[1]", "Tags", "t", "[Code]", "aTags = Array(\"[1]\", \"[2]\", \"[3]\")", "[Stop]",
        "[2]", "Open", "o", "[Code]", "MsgBox \"Can't open file, \" & sName", "[Stop]"});
    const std::string third = codemantest::FromLines({"[3]", "Plain", "p", "[Code]", "x = 1", "[Stop]"});
    struct Case {
        const char* what;
        std::function<vb::Expected<void>()> change;
        std::string expected;
    };
    Case cases[] = {
        {"delete the first", [&] { return library.Delete(1); },
            codemantest::FromLines({"[1]", "Open", "o", "[Code]", "MsgBox \"Can't open file, \" & sName", "[Stop]", "[2]", "Plain", "p",
                "[Code]", "x = 1", "[Stop]"})},
        {"delete the second", [&] { return library.Delete(2); },
            codemantest::FromLines({"[1]", "Tags", "t", "[Code]", "aTags = Array(\"[1]\", \"[2]\", \"[3]\")", "[Stop]", "[2]", "Plain", "p",
                "[Code]", "x = 1", "[Stop]"})},
        {"edit the first", [&] { return library.Replace(1, {"Tags", "t", "", "aTags = Array(\"[1]\", \"[2]\", \"[3]\")"}); },
            codemantest::FromLines({"[1]", "Open", "o", "[Code]", "MsgBox \"Can't open file, \" & sName", "[Stop]", "[2]", "Plain", "p",
                "[Code]", "x = 1", "[Stop]", "[3]", "Tags", "t", "[Code]", "aTags = Array(\"[1]\", \"[2]\", \"[3]\")", "[Stop]"})},
        {"save the second in place", [&] { return library.Save(2, "Open", "o", "MsgBox \"Can't open file, \" & sName\r\n"); },
            tricky + third},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same three routines, freshly loaded.
        Write(tricky + third);
        ASSERT_EQ(Titles().size(), 3u);
        // Each change must succeed and leave the routines that contain header-like text whole.
        ASSERT_TRUE(c.change());
        EXPECT_EQ(Read(), c.expected);
    }
}

TEST_F(Library, MarkerLinesAreRefused)
{
    struct Case {
        Routine routine;
        std::optional<std::string> line;
    };
    // Each case is a routine and the marker line expected from it, or none. Only whole lines
    // count: "[Code]" inside code, "[12a]", " [1]" and a quoted "[Stop]" are not refused.
    const Case cases[] = {
        {{"T", "[Code]", "", "x"}, "[Code]"},
        {{"T", "a\r\n[Stop]", "", "x"}, "[Stop]"},
        {{"T", "", "[Stop]", "x"}, "[Stop]"},
        {{"T", "", "", "Sub A()\r[Stop]\rEnd Sub"}, "[Stop]"},
        {{"T", "", "", "x\r\n[12]"}, "[12]"},
        {{"[3]", "", "", "x"}, "[3]"},
        {{"T", "", "d", "x = \"[Stop]\"\r\n[Code]\r\n[12a]\r\n [1]"}, std::nullopt},
    };
    // The description and code are printed, so a failing case can be told apart from the others.
    for (const Case& c : cases)
        EXPECT_EQ(server::codeman::MarkerLine(c.routine), c.line) << c.routine.description << "|" << c.routine.code;
    EXPECT_EQ(server::codeman::MarkerMessage("[Stop]"),
        "The line \"[Stop]\" cannot be stored in a routine: the library uses it as a marker. Please change that line.");
}

TEST_F(Library, AFailedWriteLeavesTheLibraryAsItWas)
{
    struct Case {
        const char* what;
        std::function<void()> arm;
    };
    Case cases[] = {
        {"TWKCODE.TMP cannot be written", [&] { faults.Arm(fs::SaveStep::Write, fs::SaveFault::DiskFull, "TWKCODE.TMP"); }},
        {"TWKCODE.TMP cannot be created", [&] { std::filesystem::create_directories(Host("TWKCODE.TMP")); }},
        {"the second rename fails", [&] {
             // Another program opens the new file between the two renames.
             int calls = 0;
             // The library calls pendingEvents during a save. Every third call opens the new file
             // as number 200, the way another program might.
             library.pendingEvents = [this, calls]() mutable {
                 if (++calls % 3 == 0) {
                     EXPECT_TRUE(files.Open("C:\\TARNWICK\\TWKCODE.TMP", fs::OpenMode::Input, 200));
                 }
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Three);
        // An old backup exists beforehand, so a failed rotation has something to disturb.
        codemantest::WriteFile(Host("TWKCODE.BAK"), "old backup");
        (void)Titles();
        c.arm();
        std::string before = Read();
        // Delete, Replace and Add each have to fail the same way and leave TWKCODE.TDF unchanged.
        for (auto change : {std::function([&] { return library.Delete(1); }), std::function([&] { return library.Replace(2, {"B", "", "", "x"}); }),
                 std::function([&] { return library.Add({"New", "", "", "x"}); })}) {
            auto result = change();
            ASSERT_FALSE(result);
            // The error names the library file rather than the temporary file that failed.
            EXPECT_EQ(result.error().description, "File error attempting to write TWKCODE.TDF.");
            EXPECT_EQ(Read(), before);
            if (files.IsOpen(200)) { // the new file stays while the other program holds it
                (void)files.Close(200);
            } else {
                EXPECT_FALSE(std::filesystem::is_regular_file(Host("TWKCODE.TMP")));
            }
        }
        // The fault and the hook are removed, and TWKCODE.TMP is deleted (in the second case it is
        // a directory), so the next case starts clean.
        faults.Clear();
        library.pendingEvents = nullptr;
        std::filesystem::remove_all(Host("TWKCODE.TMP"));
    }
}

} // namespace
