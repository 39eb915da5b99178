// Drive paths, name lookup and the runtime's file statements against real host files.
#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <random>

namespace {

namespace stdfs = std::filesystem;

// Each test gets a fresh host folder, mounted as drive C with an empty TWK folder in it; TearDown
// deletes the folder with everything the test left.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // A random suffix gives each run its own folder, so runs never see each other's files.
        m_root = stdfs::temp_directory_path() / ("twk-fs-" + std::to_string(random()));
        stdfs::create_directories(m_root / "TWK");
        // After this, "C:\TWK\..." resolves to files under m_root/TWK.
        ASSERT_TRUE(m_files.Mount('C', m_root));
    }
    void TearDown() override { stdfs::remove_all(m_root); }

    void WriteHost(const std::string& relative, const std::string& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the test goes on; binary mode keeps CR and LF bytes exactly as given.
        std::ofstream(m_root / relative, std::ios::binary) << bytes;
    }
    std::string ReadHost(const std::string& relative)
    {
        // "<missing>" stands for an unreadable file, so a comparison against the expected content
        // fails visibly instead of crashing.
        auto bytes = fs::ReadHostFile(m_root / relative);
        return bytes ? *bytes : "<missing>";
    }
    std::vector<std::string> HostEntries(const std::string& relative)
    {
        std::vector<std::string> names;
        // directory_iterator gives no fixed order, which is why the names are sorted before they
        // are compared.
        for (const auto& entry : stdfs::directory_iterator(m_root / relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads a file through number 1 up to Eof, then checks that one more read fails with
    // InputPastEnd; callers must not have number 1 open.
    std::vector<std::string> ReadLines(const std::string& path)
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(m_files.Open(path, fs::OpenMode::Input, 1));
        while (!*m_files.Eof(1))
            lines.push_back(*m_files.LineInput(1));
        EXPECT_EQ(m_files.LineInput(1).error().number, fs::err::InputPastEnd);
        EXPECT_TRUE(m_files.Close(1));
        return lines;
    }

    stdfs::path m_root;
    fs::FileSystem m_files;
};

using Lines = std::vector<std::string>;

// The outcome of a statement without its value, so results of all kinds fit one table.
template<typename T>
vb::Expected<void> Status(const vb::Expected<T>& result)
{
    // Success keeps nothing; failure carries over the error, so the number and source can be
    // checked in a table.
    if (result)
        return {};
    return std::unexpected(result.error());
}

TEST_F(FileSystemTest, LineInputEndsLinesAtCrLfLoneCrAndLoneLf)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const std::string longLine(65535, 'x'); // puts the CR of CR LF at the end of the read buffer
    // For "cr cr lf": the first CR ends "a", then CR LF ends an empty line, giving three lines.
    const Case cases[] = {
        { "crlf", "a\r\nb\r\n", { "a", "b" } },
        { "lone cr", "a\rb\r", { "a", "b" } },
        { "lone lf", "a\nb\n", { "a", "b" } },
        { "no final line end", "a\r\nb", { "a", "b" } },
        { "empty lines kept", "a\r\n\r\n\rb", { "a", "", "", "b" } },
        { "cr cr lf is two ends", "a\r\r\nb", { "a", "", "b" } },
        { "crlf across buffer refill", longLine + "\r\nz\r\n", { longLine, "z" } },
        { "empty file", "", {} },
    };
    // Each case rewrites the same file from scratch, because WriteHost truncates it.
    for (const Case& c : cases) {
        WriteHost("TWK/LINES.TXT", c.bytes);
        EXPECT_EQ(ReadLines("C:\\TWK\\LINES.TXT"), c.lines) << c.name;
    }
}

TEST_F(FileSystemTest, InputReadsCommaSeparatedFieldsAndQuotedText)
{
    // Trace: spaces around unquoted fields are trimmed ("abc"); quotes keep inner spaces and
    // commas ("d, e "); text after a closing quote up to the comma is dropped ("q"); the empty
    // line yields one empty field; an unclosed quote at end of file yields "open".
    WriteHost("TWK/F.TXT", "  abc , \"d, e \" ,f\r\nx,\"q\"junk,y\r\n\r\nfoo, [2]\r\n\"open");
    ASSERT_TRUE(m_files.Open("C:\\TWK\\F.TXT", fs::OpenMode::Input, 3));
    Lines fields;
    while (!*m_files.Eof(3))
        fields.push_back(*m_files.Input(3));
    EXPECT_EQ(fields, (Lines { "abc", "d, e ", "f", "x", "q", "y", "", "foo", "[2]", "open" }));
    // Once Eof is true, a further Input fails in the same way as LineInput.
    EXPECT_EQ(m_files.Input(3).error().number, fs::err::InputPastEnd);
}

TEST_F(FileSystemTest, PrintAndWriteProduceTheRuntimesText)
{
    ASSERT_TRUE(m_files.Open("C:\\TWK\\OUT.TXT", fs::OpenMode::Output, 1));
    // Print ends the line with CR LF by default; PrintEnd::None leaves it open, so "b" and "c"
    // share a line.
    ASSERT_TRUE(m_files.Print(1, "a"));
    ASSERT_TRUE(m_files.Print(1, "b", fs::PrintEnd::None));
    ASSERT_TRUE(m_files.Print(1, "c"));
    // Write quotes strings, separates values with commas, prints 1e20 as 1E+20 and True as #TRUE#,
    // then ends the line.
    ASSERT_TRUE(m_files.Write(1, { "x, y", 5, 1.5, 1e20, true }));
    ASSERT_TRUE(m_files.Close(1));
    EXPECT_EQ(ReadHost("TWK/OUT.TXT"), "a\r\nbc\r\n\"x, y\",5,1.5,1E+20,#TRUE#\r\n");

    // Append keeps the existing bytes, so the later read shows the old lines with "d" after them.
    ASSERT_TRUE(m_files.Open("C:\\TWK\\OUT.TXT", fs::OpenMode::Append, 1));
    ASSERT_TRUE(m_files.Print(1, "d"));
    ASSERT_TRUE(m_files.Close(1));
    EXPECT_EQ(ReadLines("C:\\TWK\\OUT.TXT"), (Lines { "a", "bc", "\"x, y\",5,1.5,1E+20,#TRUE#", "d" }));
}

TEST_F(FileSystemTest, SeekCountsBytesFromOne)
{
    WriteHost("TWK/S.TXT", "abc\r\ndef\r\n");
    ASSERT_TRUE(m_files.Open("C:\\TWK\\S.TXT", fs::OpenMode::Input, 1));
    // Positions count from 1: before any read Seek is 1, and after "abc" plus CR LF (5 bytes) it
    // is 6.
    EXPECT_EQ(*m_files.Seek(1), 1);
    EXPECT_EQ(*m_files.LineInput(1), "abc");
    EXPECT_EQ(*m_files.Seek(1), 6);
    EXPECT_EQ(*m_files.Lof(1), 10);
    // Moving to byte 2 makes the next line start mid-line, giving "bc".
    ASSERT_TRUE(m_files.Seek(1, 2));
    EXPECT_EQ(*m_files.LineInput(1), "bc");
    // 11 is one past the 10th and last byte, so Eof is true; 0 lies below the first position and
    // is refused.
    ASSERT_TRUE(m_files.Seek(1, 11));
    EXPECT_TRUE(*m_files.Eof(1));
    EXPECT_EQ(m_files.Seek(1, 0).error().number, fs::err::BadRecordNumber);
    ASSERT_TRUE(m_files.Close(1));

    // Binary: writes in place, reads see them, Seek follows both.
    ASSERT_TRUE(m_files.Open("C:\\TWK\\S.TXT", fs::OpenMode::Binary, 2));
    // Reads 3 bytes starting at byte 4 of "abc\r\ndef\r\n", namely CR, LF and "d".
    EXPECT_EQ(*m_files.Get(2, 3, 4), "\r\nd");
    // Writing "XY" at 1 replaces "ab" and leaves the position at 3, just after the written bytes.
    ASSERT_TRUE(m_files.Put(2, "XY", 1));
    EXPECT_EQ(*m_files.Seek(2), 3);
    // With no position given, Get reads from the current position 3.
    EXPECT_EQ(*m_files.Get(2, 3), "c\r\n");
    // Byte 10 was the final LF; "!!" replaces it and adds byte 11, so the length grows from 10 to
    // 11.
    ASSERT_TRUE(m_files.Put(2, "!!", 10));
    EXPECT_EQ(*m_files.Lof(2), 11);
    // From byte 9 only 3 bytes remain: the CR and "!!".
    EXPECT_EQ(*m_files.Get(2, 100, 9), "\r!!") << "Get stops at the end of the file";
    ASSERT_TRUE(m_files.Close(2));
    // The host file shows both writes made through the Binary number.
    EXPECT_EQ(ReadHost("TWK/S.TXT"), "XYc\r\ndef\r!!");
}

TEST_F(FileSystemTest, StatementErrorsCarryTheRuntimesNumbers)
{
    WriteHost("TWK/IN.TXT", "x\r\n");
    ASSERT_TRUE(m_files.Open("C:\\TWK\\IN.TXT", fs::OpenMode::Input, 1));
    // Numbers 1 (Input) and 2 (Output) stay open for the whole table; several cases depend on
    // them.
    ASSERT_TRUE(m_files.Open("C:\\TWK\\OUT.TXT", fs::OpenMode::Output, 2));
    struct Case {
        const char* name;
        vb::Expected<void> result;
        int32_t number;
    };
    // Each call runs while the array is built, in the order written; failed opens take no number,
    // so 4 can be tried again and again.
    const Case cases[] = {
        { "print to input file", m_files.Print(1, "x"), fs::err::BadFileMode },
        { "line input from output file", Status(m_files.LineInput(2)), fs::err::BadFileMode },
        { "number not open", m_files.Print(9, "x"), fs::err::BadFileNameOrNumber },
        { "number out of range", m_files.Open("C:\\TWK\\IN.TXT", fs::OpenMode::Input, 0), fs::err::BadFileNameOrNumber },
        { "number in use", m_files.Open("C:\\TWK\\IN.TXT", fs::OpenMode::Input, 1), fs::err::FileAlreadyOpen },
        { "writing a file open elsewhere", m_files.Open("c:\\twk\\in.txt", fs::OpenMode::Output, 3), fs::err::FileAlreadyOpen },
        { "missing file for input", m_files.Open("C:\\TWK\\NONE.TXT", fs::OpenMode::Input, 4), fs::err::FileNotFound },
        { "missing folder", m_files.Open("C:\\NONE\\X.TXT", fs::OpenMode::Output, 4), fs::err::PathNotFound },
        { "folder opened as file", m_files.Open("C:\\TWK", fs::OpenMode::Input, 4), fs::err::PathFileAccess },
        { "bad character", m_files.Open("C:\\TWK\\A|B.TXT", fs::OpenMode::Output, 4), fs::err::BadFileNameOrNumber },
        { "unmapped drive", m_files.Open("Q:\\X.TXT", fs::OpenMode::Output, 4), fs::err::DeviceUnavailable },
        { "dir continued without a pattern", Status(fs::FileSystem().Dir()), fs::err::InvalidCall },
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(c.result.error().number, c.number) << c.name;
    }
    // Input may open a file that is already open for Input.
    EXPECT_TRUE(m_files.Open("c:\\twk\\IN.txt", fs::OpenMode::Input, 5));
    // The error's source is the path as the caller wrote it.
    EXPECT_EQ(m_files.Open("C:\\TWK\\NONE.TXT", fs::OpenMode::Input, 4).error().source, "C:\\TWK\\NONE.TXT");
    EXPECT_TRUE(m_files.Close(42)) << "closing a number that is not open does nothing";
}

TEST_F(FileSystemTest, NamesResolveWithoutRegardToCaseAndKeepTheirCaseWhenCreated)
{
    WriteHost("TWK/TwkCode.tdf", "[1]\r\n");
    // The lookup ignores case in both folder and file names.
    EXPECT_TRUE(m_files.FileExists("c:\\twk\\TWKCODE.TDF"));
    // Forward slashes are accepted as separators too.
    EXPECT_EQ(ReadLines("C:/tWk/twkcode.TDF"), (Lines { "[1]" }));
    auto resolved = m_files.Resolve("c:\\twk\\twkcode.tdf");
    ASSERT_TRUE(resolved);
    // The resolved Windows path takes the case stored on the host, not the case of the request.
    EXPECT_EQ(resolved->windows.ToString(), "C:\\TWK\\TwkCode.tdf");

    ASSERT_TRUE(m_files.WriteAllBytes("C:\\twk\\NewFile.Txt", "n"));
    // This write goes to the existing TwkCode.tdf and keeps its name; the new file keeps the case
    // it was created with.
    ASSERT_TRUE(m_files.WriteAllBytes("C:\\TWK\\TWKCODE.TDF", "[2]"));
    EXPECT_EQ(HostEntries("TWK"), (Lines { "NewFile.Txt", "TwkCode.tdf" })) << "no second folder or file by another case";
    EXPECT_EQ(ReadHost("TWK/TwkCode.tdf"), "[2]");

    // Relative paths follow the drive's current folder.
    ASSERT_TRUE(m_files.MkDir("C:\\TWK\\Sub"));
    // A trailing backslash and a different case are both accepted; CurDir then reports the
    // folder's stored case.
    ASSERT_TRUE(m_files.ChDir("c:\\twk\\SUB\\"));
    EXPECT_EQ(m_files.CurDir(), "C:\\TWK\\Sub");
    // "..", ".", "C:" with a relative path and a rooted path without a drive all start from drive
    // C's current folder, C:\TWK\Sub.
    EXPECT_TRUE(m_files.FileExists("..\\newfile.txt"));
    EXPECT_TRUE(m_files.FileExists(".\\..\\.\\NEWFILE.TXT"));
    EXPECT_TRUE(m_files.FileExists("C:..\\NewFile.txt"));
    EXPECT_TRUE(m_files.FileExists("\\TWK\\NewFile.txt"));
    // A failed ChDir reports PathNotFound.
    EXPECT_EQ(m_files.ChDir("C:\\NOWHERE").error().number, fs::err::PathNotFound);
}

TEST_F(FileSystemTest, PathsThatLeaveTheDriveAreRefused)
{
    struct Case {
        const char* path;
        int32_t number;
    };
    // Climbing above the drive root is refused rather than stopped at the root; a path starting
    // with two backslashes is refused as a bad name.
    const Case cases[] = {
        { "C:\\..\\..\\etc\\passwd", fs::err::PathNotFound },
        { "C:\\TWK\\..\\..\\x", fs::err::PathNotFound },
        { "..\\x", fs::err::PathNotFound },
        { "\\\\server\\share\\x", fs::err::BadFileNameOrNumber },
    };
    for (const Case& c : cases) {
        auto resolved = m_files.Resolve(c.path);
        ASSERT_FALSE(resolved) << c.path;
        EXPECT_EQ(resolved.error().number, c.number) << c.path;
        EXPECT_FALSE(m_files.WriteAllBytes(c.path, "x")) << c.path;
    }
    // Nothing may have been written beside the mounted folder on the host.
    EXPECT_FALSE(stdfs::exists(m_root.parent_path() / "x"));
    // ".." that ends exactly at the drive root is still allowed.
    EXPECT_TRUE(m_files.Resolve("C:\\TWK\\..\\TWK\\.."));
}

TEST_F(FileSystemTest, DrivesMapHostFoldersBothWays)
{
    stdfs::create_directories(m_root / "project");
    // C is already taken by SetUp, so the next free letter, D, is given.
    auto drive = m_files.MountFolder(m_root / "project");
    ASSERT_TRUE(drive);
    EXPECT_EQ(*drive, 'D');
    // The trailing "." resolves to the same folder, so no second letter is used.
    EXPECT_EQ(*m_files.MountFolder(m_root / "project" / "."), 'D') << "an already mounted folder keeps its drive";
    EXPECT_EQ(m_files.DriveOf(m_root), 'C');
    // The project folder lies inside C's folder too; the mount with the longer host path is
    // chosen.
    EXPECT_EQ(m_files.ToWindowsPath(m_root / "project" / "P.VBP"), "D:\\P.VBP") << "the deeper root wins";
    EXPECT_EQ(m_files.ToWindowsPath(m_root / "TWK" / "A.TXT"), "C:\\TWK\\A.TXT");
    // A host path outside every mounted folder has no Windows path.
    EXPECT_EQ(m_files.ToWindowsPath(m_root.parent_path()), std::nullopt);
    // The file does not exist, so the host path keeps the case the name was written in.
    EXPECT_EQ(m_files.Resolve("d:\\p.vbp")->host, m_root / "project" / "p.vbp");
    // A lower-case letter is accepted; a drive not yet visited reports its root as its current
    // folder.
    ASSERT_TRUE(m_files.ChDrive("d"));
    EXPECT_EQ(m_files.CurDir(), "D:\\");
    m_files.Unmount('D');
    // Unmounting the current drive makes C current again.
    EXPECT_EQ(m_files.CurDir(), "C:\\");
}

TEST_F(FileSystemTest, RenameKillAndCopyFollowTheRuntime)
{
    WriteHost("TWK/A.TXT", "a");
    WriteHost("TWK/B.TXT", "b");
    struct Case {
        const char* name;
        vb::Expected<void> result;
        int32_t number;
    };
    // The calls run in order as the array is built; b.txt clashes with B.TXT because names ignore
    // case.
    const Case cases[] = {
        { "rename onto existing", m_files.Name("C:\\TWK\\A.TXT", "C:\\TWK\\b.txt"), fs::err::FileAlreadyExists },
        { "rename missing", m_files.Name("C:\\TWK\\NONE.TXT", "C:\\TWK\\C.TXT"), fs::err::FileNotFound },
        { "rename into missing folder", m_files.Name("C:\\TWK\\A.TXT", "C:\\NONE\\A.TXT"), fs::err::PathNotFound },
        { "kill missing", m_files.Kill("C:\\TWK\\NONE.TXT"), fs::err::FileNotFound },
        { "kill no wildcard match", m_files.Kill("C:\\TWK\\*.BAK"), fs::err::FileNotFound },
        { "copy missing", m_files.FileCopy("C:\\TWK\\NONE.TXT", "C:\\TWK\\C.TXT"), fs::err::FileNotFound },
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(c.result.error().number, c.number) << c.name;
    }
    // None of the failed calls created, renamed or removed anything.
    EXPECT_EQ(HostEntries("TWK"), (Lines { "A.TXT", "B.TXT" })) << "failed statements change nothing";

    ASSERT_TRUE(m_files.Open("C:\\TWK\\A.TXT", fs::OpenMode::Input, 1));
    // While number 1 holds A.TXT, it can be neither deleted nor renamed.
    EXPECT_EQ(m_files.Kill("C:\\TWK\\A.TXT").error().number, fs::err::PathFileAccess);
    EXPECT_EQ(m_files.Name("C:\\TWK\\A.TXT", "C:\\TWK\\C.TXT").error().number, fs::err::PathFileAccess);
    ASSERT_TRUE(m_files.Close(1));

    ASSERT_TRUE(m_files.FileCopy("c:\\twk\\a.txt", "C:\\TWK\\B.TXT")) << "a copy replaces its target";
    EXPECT_EQ(ReadHost("TWK/B.TXT"), "a");
    // A rename that only changes case is allowed; the host then lists the file as a.txt.
    ASSERT_TRUE(m_files.Name("C:\\TWK\\A.TXT", "C:\\TWK\\a.txt")) << "a change of case is not a clash";
    ASSERT_TRUE(m_files.Name("C:\\TWK\\B.TXT", "C:\\TWK\\C.BAK"));
    EXPECT_EQ(HostEntries("TWK"), (Lines { "C.BAK", "a.txt" }));
    // The wildcard in Kill matches regardless of case.
    ASSERT_TRUE(m_files.Kill("C:\\TWK\\*.bak"));
    EXPECT_EQ(HostEntries("TWK"), (Lines { "a.txt" }));
    // FileLen finds a.txt through the upper-case name.
    EXPECT_EQ(*m_files.FileLen("C:\\TWK\\A.TXT"), 1);
}

TEST_F(FileSystemTest, DirListsMatchesOneByOne)
{
    for (const char* name : { "b.tdf", "A.TDF", "c.txt", "NOEXT" })
        WriteHost(std::string("TWK/") + name, "x");
    // This folder matches "*.tdf" but is left out until folders are asked for.
    stdfs::create_directories(m_root / "TWK" / "SubDir.TDF");
    Lines found;
    // Dir with a pattern starts a listing; each Dir() without one returns the next match; an empty
    // string ends it.
    for (auto name = m_files.Dir("C:\\TWK\\*.tdf"); name && !name->empty(); name = m_files.Dir())
        found.push_back(*name);
    EXPECT_EQ(found, (Lines { "A.TDF", "b.tdf" }));
    EXPECT_EQ(*m_files.Dir(), "") << "past the last match";
    // "?" matches exactly one character, so "c.txt" matches and "NOEXT" does not.
    EXPECT_EQ(*m_files.Dir("C:\\TWK\\?.TXT"), "c.txt");
    // "noext.*" also matches a name that has no extension.
    EXPECT_EQ(*m_files.Dir("C:\\TWK\\noext.*"), "NOEXT");
    EXPECT_EQ(*m_files.Dir("C:\\TWK\\*.tdf", fs::DirAttributes::FilesAndFolders), "A.TDF");
    EXPECT_EQ(*m_files.Dir(), "b.tdf");
    EXPECT_EQ(*m_files.Dir(), "SubDir.TDF");
    // A missing folder gives an empty result, not an error.
    EXPECT_EQ(*m_files.Dir("C:\\NONE\\*.*"), "");
}

TEST_F(FileSystemTest, MkDirAndRmDir)
{
    ASSERT_TRUE(m_files.MkDir("C:\\TWK\\New"));
    // A folder that exists under another case counts as existing.
    EXPECT_EQ(m_files.MkDir("C:\\TWK\\NEW").error().number, fs::err::PathFileAccess);
    WriteHost("TWK/New/x", "x");
    // A folder holding a file cannot be removed.
    EXPECT_EQ(m_files.RmDir("C:\\TWK\\NEW").error().number, fs::err::PathFileAccess) << "not empty";
    ASSERT_TRUE(m_files.Kill("C:\\TWK\\NEW\\X"));
    ASSERT_TRUE(m_files.RmDir("C:\\TWK\\NEW"));
    // Removing it again gives PathNotFound.
    EXPECT_EQ(m_files.RmDir("C:\\TWK\\NEW").error().number, fs::err::PathNotFound);
}

TEST_F(FileSystemTest, OutputReplacesTheFileOnlyWhenClosed)
{
    WriteHost("TWK/LIB.TDF", "old\r\n");
    ASSERT_TRUE(m_files.Open("C:\\TWK\\LIB.TDF", fs::OpenMode::Output, 1));
    ASSERT_TRUE(m_files.Print(1, "new"));
    // Output goes elsewhere until Close, so the old bytes stay readable meanwhile.
    EXPECT_EQ(ReadHost("TWK/LIB.TDF"), "old\r\n") << "a crash now leaves the old file whole";
    // The file that holds the pending output is not listed by Dir.
    EXPECT_EQ(*m_files.Dir("C:\\TWK\\*.*"), "LIB.TDF") << "the temporary is not listed";
    EXPECT_EQ(*m_files.Dir(), "");
    ASSERT_TRUE(m_files.Close(1));
    EXPECT_EQ(ReadHost("TWK/LIB.TDF"), "new\r\n");
    // After Close only the replaced file remains in the folder.
    EXPECT_EQ(HostEntries("TWK"), (Lines { "LIB.TDF" }));
}

TEST_F(FileSystemTest, FailedWriteLeavesTheOldFile)
{
    WriteHost("TWK/LIB.TDF", "old\r\n");
    const std::string big(1 << 20, 'x');

    // Make the host refuse files above 64 KB for the duration of the writes.
    rlimit saved {};
    // The current limits are kept so they can be restored below.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // When a write goes past the file size limit, SIGXFSZ ends the process by default; ignoring it
    // makes the write fail instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, and the hard limit stays as it was, so the old value can be
    // set again.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 1 MB is well over the 64 KB limit, so this write must fail.
    auto whole = m_files.WriteAllBytes("C:\\TWK\\LIB.TDF", big);
    // Open must still succeed; Print's result is dropped and the failure is expected to surface at
    // Close.
    bool opened = m_files.Open("C:\\TWK\\LIB.TDF", fs::OpenMode::Output, 1).has_value();
    (void)m_files.Print(1, big);
    auto closed = m_files.Close(1);
    // The limit is restored before any ASSERT, because a failing ASSERT returns at once and would
    // leave the limit lowered.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(whole);
    EXPECT_EQ(whole.error().number, fs::err::PathFileAccess);
    EXPECT_TRUE(opened);
    ASSERT_FALSE(closed);
    // The error names the file by its Windows path.
    EXPECT_EQ(closed.error().source, "C:\\TWK\\LIB.TDF");
    EXPECT_EQ(ReadHost("TWK/LIB.TDF"), "old\r\n");
    EXPECT_EQ(HostEntries("TWK"), (Lines { "LIB.TDF" })) << "no temporary left behind";
}

} // namespace
