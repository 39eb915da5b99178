// Bookmarks: the description, the bookmark file's name, writing and reading the file, the line
// search, and setting a bookmark in the running system with the clipboard kept and a failed write
// reported.
#include "platform/fs/FileSystem.h"
#include "platform/gfx/Bitmap.h"
#include "platform/reg/Profile.h"
#include "platform/shell/Shell.h"
#include "server/utilities/Bookmark.h"
#include "server/utilities/BookmarkFile.h"
#include "server/utilities/BookmarkMgr.h"
#include "tests/server/toolbar/ToolbarFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using namespace server::utilities;
namespace stdfs = std::filesystem;

clsBookMark CodeMark(std::string object, std::string event, std::string lineChar)
{
    clsBookMark b;
    b.SetBMType(CodeBookmark);
    b.SetContainer("modAddress");
    b.SetObject(std::move(object));
    b.SetEvent(std::move(event));
    b.SetLine(3);
    b.SetCol(4);
    b.SetLineChar(std::move(lineChar));
    return b;
}

// Description gives the container, a dot, the procedure with "()", then the line and column. When
// the line text is not empty, it adds three blanks and the text in quotes followed by "...". With
// "(General)" the event is the procedure name, and "(declarations)" becomes "Declarations". Any
// other object gives Object_Event. A designer bookmark is described by its container alone, and
// its line text is ignored.
TEST(Bookmark, DescriptionNamesThePlace)
{
    clsBookMark designer;
    designer.SetBMType(DesignerBookmark);
    designer.SetContainer("frmEntry");
    designer.SetObject("cmdOK");
    designer.SetLineChar("ignored");
    const struct {
        clsBookMark bookmark;
        std::string expected;
    } cases[] = {
        {CodeMark("(General)", "(declarations)", "Option Exp"), "modAddress.Declarations() Line 3, Col 4   \"Option Exp...\""},
        {CodeMark("(General)", "FullName", "FullName ="), "modAddress.FullName() Line 3, Col 4   \"FullName =...\""},
        {CodeMark("cmdOK", "Click", "Unload Me"), "modAddress.cmdOK_Click() Line 3, Col 4   \"Unload Me...\""},
        {CodeMark("cmdOK", "Click", ""), "modAddress.cmdOK_Click() Line 3, Col 4"},
        // Only the object decides between an event procedure and a general one.
        {CodeMark("Form", "(odd)", ""), "modAddress.Form_(odd)() Line 3, Col 4"},
        {designer, "frmEntry"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bookmark.Description(), c.expected);
}

TEST(Bookmark, FileNameReplacesTheProjectsExtension)
{
    // BookmarkFileName replaces what follows the last dot of the final name with TWK and adds
    // ".TWK" when there is none. A dot in a folder name, as in MY.DIR, does not count. An empty
    // path, or one ending in a backslash, gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\VB\\SAMPLE\\Sample.vbp", "C:\\VB\\SAMPLE\\Sample.TWK"},
        {"C:\\MY.DIR\\PROJ", "C:\\MY.DIR\\PROJ.TWK"},
        {"C:\\MY.DIR\\A.B.VBP", "C:\\MY.DIR\\A.B.TWK"},
        {"P.VBP", "P.TWK"},
        {"P", "P.TWK"},
        {"P.", "P.TWK"},
        {"", ""},
        {"C:\\VB\\", ""},
    };
    for (const auto& [project, expected] : cases)
        EXPECT_EQ(BookmarkFileName(project), expected) << project;
}

TEST(Bookmark, LineIsTheFirstMatchAfterTheLineAbove)
{
    const std::string block = "Function F()\r\n    If a Then\r\n        x = 1\r\n    Else\r\n        x = 1\r\nEnd Function";
    const struct {
        const char* above;
        const char* line;
        int16_t expected;
    } cases[] = {
        {"If a Then", "x = 1", 3},
        {"Else", "x = 1", 5},         // the repeated line after its own line above
        {"' comment", "Function F()", 0}, // the line above lies outside the block
        {"If a Then", "missing", 0},
        {"x = 1", "x = 1", 5},        // a line equal to its line above: the next one after the match
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindBookmarkLine(block, c.above, c.line), c.expected) << c.above << " / " << c.line;
    EXPECT_EQ(FindBookmarkLine("a\r\na\r\na", "a", "a"), 2);
}

// A drive C: in a host folder, with the profile calls over it.
struct Drive {
    // A random number in the folder name keeps Drive instances apart. The host folder is mounted
    // as drive C: with a VB folder already in it.
    Drive()
    {
        std::random_device random;
        root = stdfs::temp_directory_path() / ("twk-bookmarks-" + std::to_string(random()));
        stdfs::create_directories(root / "VB");
        EXPECT_TRUE(files.Mount('C', root));
    }
    ~Drive() { stdfs::remove_all(root); }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    // Binary mode writes CR LF exactly as given.
    void WriteHost(const std::string& text) { std::ofstream(root / "VB" / "P.TWK", std::ios::binary) << text; }
    // "<missing>" stands in for a host file that cannot be read.
    std::string ReadHost() { return fs::ReadHostFile(root / "VB" / "P.TWK").value_or("<missing>"); }
    // Reading goes through the profile, so these tests cover the profile-based reader.
    std::vector<clsBookMark> Read() { return ReadBookmarkFile(profile, Path); }

    static constexpr const char* Path = "C:\\VB\\P.TWK";
    stdfs::path root;
    // Declaration order matters: faults is built before files, which takes its address, and files
    // before profile, which is built on it.
    fs::FaultInjector faults;
    fs::FileSystem files {&faults};
    reg::Profile profile {files};
};

TEST(Bookmark, FileKeepsEveryValueAt255CharactersAndReadsBackWhole)
{
    Drive d;
    clsBookMark code = CodeMark("(General)", "FullName", "FullName =");
    code.SetContainer(std::string(300, 'c'));
    code.SetLineAboveChar("If c.First");
    clsBookMark designer;
    designer.SetBMType(DesignerBookmark);
    designer.SetContainer("frmEntry");
    // The project passed to the write is stored in every section and comes back as each bookmark's
    // project.
    ASSERT_TRUE(WriteBookmarkFile(d.files, Drive::Path, {code, designer}, "C:\\VB\\P.VBP"));

    std::string text = d.ReadHost();
    const char* keys[] = {"Type", "Project", "Container", "ContainerFile", "Object", "Event", "Line", "Column",
        "LineChar", "LineAboveChar", "LineBelowChar"};
    // The walk demands each section and key in the listed order, each value padded to
    // BookmarkValueWidth characters before its CR LF.
    size_t at = 0;
    for (const char* section : {"[Bookmark 1]\r\n", "[Bookmark 2]\r\n"}) {
        ASSERT_EQ(text.compare(at, strlen(section), section), 0) << section;
        at += strlen(section);
        for (const char* key : keys) {
            std::string head = std::string(key) + "=";
            ASSERT_EQ(text.compare(at, head.size(), head), 0) << section << key;
            at += head.size();
            ASSERT_EQ(text.find("\r\n", at), at + BookmarkValueWidth) << section << key;
            at += BookmarkValueWidth + 2;
        }
    }
    // Nothing follows the last key of the second section.
    EXPECT_EQ(at, text.size());

    std::vector<clsBookMark> read = d.Read();
    ASSERT_EQ(read.size(), 2u);
    // The 300-character container comes back cut to 255.
    code.SetContainer(std::string(255, 'c'));
    code.SetProject("C:\\VB\\P.VBP");
    designer.SetProject("C:\\VB\\P.VBP");
    EXPECT_EQ(read[0], code);
    EXPECT_EQ(read[1], designer);
}

TEST(Bookmark, HandWrittenFilesReadWithDefaultsSkipsAndRanges)
{
    Drive d;
    d.WriteHost("; by hand\r\n"
                "[Bookmark 1]\r\n"
                "[Bookmark 2]\r\nProject=\r\nContainer=ignored\r\n"
                "[Bookmark 3]\r\nType=1\r\nProject=C:\\VB\\P.VBP\r\nContainer=modA\r\nLine=12abc\r\nColumn=  7\r\n"
                "[Bookmark 4]\r\nType=99999\r\nProject=x\r\nLine=-3\r\nColumn=40000\r\n"
                "[Other]\r\nType=2\r\nProject=y\r\nContainer=frmEntry\r\n");
    // Five sections give three bookmarks. The one with no keys and the one with an empty Project
    // are left out, while "[Other]" is read like the rest.
    std::vector<clsBookMark> read = d.Read();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].BMType(), CodeBookmark);
    EXPECT_EQ(read[0].Container(), "modA");
    // "12abc" reads as 12 and "  7" as 7: leading blanks are skipped and trailing non-digits
    // ignored.
    EXPECT_EQ(read[0].Line(), 12);
    EXPECT_EQ(read[0].Col(), 7);
    EXPECT_EQ(read[0].Object(), "");
    EXPECT_EQ(read[0].LineChar(), "");
    // The out-of-range type 99999, line -3 and column 40000 all read as 0.
    EXPECT_EQ(read[1].BMType(), 0);
    EXPECT_EQ(read[1].Line(), 0);
    EXPECT_EQ(read[1].Col(), 0);
    EXPECT_EQ(read[2].Description(), "frmEntry");

    // A file rewritten with the same length is read anew.
    d.WriteHost("[Bookmark 1]\r\nType=2\r\nProject=z\r\nContainer=frmMain\r\n");
    // Reading once more returns the new contents rather than the old ones.
    ASSERT_EQ(d.Read().size(), 1u);
    EXPECT_EQ(d.Read()[0].Container(), "frmMain");
}

TEST(Bookmark, LineBreaksInAValueStayInsideIt)
{
    Drive d;
    clsBookMark b = CodeMark("(General)", "F\r\n[Bookmark 9]\r\nProject=evil", "x\ny");
    ASSERT_TRUE(WriteBookmarkFile(d.files, Drive::Path, {b}, "C:\\VB\\P.VBP"));
    std::vector<clsBookMark> read = d.Read();
    ASSERT_EQ(read.size(), 1u);
    // A CR and an LF each become one blank, so "\r\n" turns into two blanks. The text cannot start
    // a new section or key and stays one value.
    EXPECT_EQ(read[0].Event(), "F  [Bookmark 9]  Project=evil");
    EXPECT_EQ(read[0].LineChar(), "x y");
}

TEST(Bookmark, FailedWriteLeavesTheOldFile)
{
    Drive d;
    ASSERT_TRUE(WriteBookmarkFile(d.files, Drive::Path, {CodeMark("(General)", "A", "a")}, "P"));
    std::string old = d.ReadHost();
    // The fault is armed at the flush step, as a full disk, for P.TWK only.
    d.faults.Arm(fs::SaveStep::Flush, fs::SaveFault::DiskFull, "P.TWK");
    EXPECT_FALSE(WriteBookmarkFile(d.files, Drive::Path, {CodeMark("(General)", "B", "b")}, "P"));
    // The failed write returns false, and the host file is byte for byte the earlier one.
    EXPECT_EQ(d.ReadHost(), old);
}

// ---- In the running system ----

class Bookmarks : public toolbartest::ToolbarFixture {
protected:
    // The scope runs the calls made within it as the server thread, for as long as it lives.
    win::Desktop::ThreadScope AsServer() { return win::Desktop::ThreadScope(Desktop(), State().Handles().serverThread); }
    clsBookMarkMgr& Manager() { return *BookmarkManager(State()); }

    // modAddress's code window with the caret in FullName's third line, fifth column.
    win::HWND CaretInFullName()
    {
        auto code = m_session->Ide()->ShowCodeWindow("modAddress");
        EXPECT_TRUE(code.has_value());
        Settle();
        EXPECT_TRUE(User().TypeKeys("^{HOME}^{PGDN}{DOWN}{DOWN}{HOME}{RIGHT}{RIGHT}{RIGHT}{RIGHT}"));
        // value_or(0) returns a null window when the code window did not open, after the
        // expectation above has already failed.
        return code.value_or(0);
    }

    std::vector<shell::BoxRecord> Boxes() { return shell::Shell::Of(Desktop()).Boxes(); }
};

TEST_F(Bookmarks, SettingABookmarkKeepsTheClipboardsTextAndPicture)
{
    win::HWND code = CaretInFullName();
    ASSERT_TRUE(Desktop().OpenClipboard(0));
    Desktop().EmptyClipboard();
    // The clipboard is filled with text and a 3 by 2 picture, and both must be there after the
    // bookmark is set.
    Desktop().SetClipboardData(win::CF_TEXT, std::string("kept text"));
    Desktop().SetClipboardData(win::CF_BITMAP, gfx::Bitmap(3, 2, gfx::RGB(1, 2, 3)));
    Desktop().CloseClipboard();

    std::string description;
    {
        auto scope = AsServer();
        // SetBookmark returns -1 in this case and writes the description through the pointer.
        EXPECT_EQ(Manager().SetBookmark(code, &description), -1);
    }
    EXPECT_EQ(description, "modAddress.FullName() Line 3, Col 4   \"FullName =...\"");
    EXPECT_EQ(Desktop().GetClipboardText(), "kept text");
    ASSERT_TRUE(Desktop().OpenClipboard(0));
    auto picture = Desktop().GetClipboardData(win::CF_BITMAP);
    Desktop().CloseClipboard();
    ASSERT_TRUE(picture.has_value());
    // A width of 3 shows the picture put there earlier came back.
    EXPECT_EQ(std::get<gfx::Bitmap>(*picture).Width(), 3);
}

TEST_F(Bookmarks, AFailedWriteIsToldAndTheBookmarkKept)
{
    // A folder where the file belongs: no write can replace it.
    stdfs::create_directories(m_base / "Sample" / "Sample.TWK");
    win::HWND code = CaretInFullName();
    // The flag is cleared first, so the check below shows that setting the bookmark turned it on.
    State().gbBookmarksChanged = false;
    // The answer is queued before the call so the message box it raises closes.
    User().AnswerMessageBox(win::IDOK);
    {
        auto scope = AsServer();
        ASSERT_EQ(Manager().SetBookmark(code), -1);
    }
    // The bookmark stays in the manager even though the file could not be written.
    EXPECT_EQ(Manager().Count(), 1);
    EXPECT_TRUE(Manager().LastWriteFailed());
    EXPECT_TRUE(State().gbBookmarksChanged);
    ASSERT_FALSE(Boxes().empty());
    // The icon bits of the style, masked with 0xF0, must equal 16, and the text must name the
    // file.
    EXPECT_EQ(Boxes().back().style & 0xF0u, 16u);
    EXPECT_NE(Boxes().back().text.find("Sample.TWK"), std::string::npos) << Boxes().back().text;
}

TEST_F(Bookmarks, ADesignerBookmarkIsToldAndTheDesignerComesBack)
{
    auto designer = m_session->Ide()->ShowDesigner("frmEntry");
    ASSERT_TRUE(designer.has_value());
    Settle();
    // lastIdeWindow points SetBookmarkBtn at the designer window.
    m_toolbar->lastIdeWindow = *designer;
    User().AnswerMessageBox(win::IDOK);
    {
        auto scope = AsServer();
        SetBookmarkBtn(State(), 0);
    }
    Settle();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, "Bookmark Saved: frmEntry");
    // The box's style must be exactly 64, and the designer becomes the active window again
    // afterwards.
    EXPECT_EQ(Boxes().back().style, 64u);
    EXPECT_EQ(Desktop().GetActiveWindow(), *designer);
    ASSERT_EQ(Manager().Count(), 1);
    // Bookmarks are numbered from 1: the first is the designer bookmark, and there is no second.
    EXPECT_EQ(Manager().Bookmark(1)->BMType(), DesignerBookmark);
    EXPECT_FALSE(Manager().Bookmark(2).has_value());
}

} // namespace
