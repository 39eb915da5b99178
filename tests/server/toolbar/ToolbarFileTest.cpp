// The toolbar file against real host files: the default layout's bytes, the reader's skip rule,
// and a failed save that keeps the old file.
#include "server/toolbar/ToolbarFile.h"
#include "platform/fs/FileSystem.h"
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace {

namespace stdfs = std::filesystem;
using server::toolbar::Buttons;

constexpr std::string_view ProgramDir = "C:\\TARNWICK";

class ToolbarFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static counter gives each test in this process its own directory, and the process id
        // keeps parallel test processes apart.
        static std::atomic<int> counter = 0;
        m_root = stdfs::temp_directory_path()
            / ("twk-toolbar-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Anything left from an earlier run with the same pid and counter is cleared, so each test
        // starts with an empty TARNWICK folder.
        stdfs::remove_all(m_root);
        stdfs::create_directories(m_root / "TARNWICK");
        ASSERT_TRUE(m_files.Mount('C', m_root));
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        stdfs::remove_all(m_root, ec);
    }

    void WriteToolbarFile(std::string_view bytes)
    {
        // Writes straight to the host file, not through m_files, so the reader under test sees
        // exactly these bytes.
        ASSERT_TRUE(fs::WriteFileAtomically(m_root / "TARNWICK" / "TWKTOOLS.TDF", bytes));
    }
    std::string ReadToolbarFile() const
    {
        auto bytes = fs::ReadHostFile(m_root / "TARNWICK" / "TWKTOOLS.TDF");
        // A missing file compares unequal to every expected content, so a test that expects a file
        // fails when there is none.
        return bytes ? *bytes : "<missing>";
    }

    stdfs::path m_root;
    fs::FileSystem m_files;
};

// The lines the writer gives for these values.
std::string Lines(std::initializer_list<int> values)
{
    // Each value becomes a space, its decimal digits, a space and CRLF; for example, Lines({3,
    // 120}) gives " 3 \r\n 120 \r\n".
    std::string text;
    for (int value : values)
        text += " " + std::to_string(value) + " \r\n";
    return text;
}

// These are the 33 lines of the default layout, in button order, so 125 comes after 133.
const std::string DefaultLines = Lines({0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 117, 118, 119,
    120, 121, 122, 123, 126, 127, 128, 129, 130, 131, 132, 133, 125, 134});

TEST_F(ToolbarFileTest, DefaultLayoutIsWrittenAsItsLinesAndReadBack)
{
    Buttons set;
    server::toolbar::LoadDefaultToolbar(set);
    ASSERT_EQ(set.Count(), 33);
    EXPECT_EQ(set.Rows, 2);
    for (const auto& button : set) {
        // Image indices 0 to 15 sit in row 1 and the rest in row 2.
        EXPECT_EQ(button.row, button.imageIndex < 16 ? 1 : 2) << button.id;
        EXPECT_EQ(button.enabled, -1) << button.id;
        EXPECT_EQ(button.Value, 0) << button.id;
    }

    ASSERT_TRUE(server::toolbar::SaveToolbarFile(set, m_files, ProgramDir));
    EXPECT_EQ(ReadToolbarFile(), DefaultLines);

    Buttons back;
    EXPECT_EQ(server::toolbar::LoadToolbarFile(back, m_files, "C:\\TARNWICK\\"), 33);
    // Formatting the set that was read back gives the written bytes again, so the round trip loses
    // nothing.
    EXPECT_EQ(server::toolbar::FormatToolbarFile(back), DefaultLines);
}

TEST_F(ToolbarFileTest, OneLineGivesOneButtonFromTheCatalogue)
{
    // A bare number with no padding and no line end is still read.
    WriteToolbarFile("120");
    Buttons set;
    ASSERT_EQ(server::toolbar::LoadToolbarFile(set, m_files, ProgramDir), 1);
    ASSERT_EQ(set.Count(), 1);
    // Apart from the tool number, every button field comes from the catalogue, and the layout
    // fields of the set take the values checked below.
    const auto* button = set.Item("ID_PROPERTIES");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->row, 2);
    EXPECT_EQ(button->imageIndex, 0);
    EXPECT_EQ(button->tip, "Properties");
    EXPECT_EQ(button->toggle, -1);
    EXPECT_EQ(button->toolNum, 6);
    EXPECT_EQ(button->group, 4);
    EXPECT_EQ(button->enabled, -1);
    EXPECT_EQ(button->Value, 0);
    EXPECT_EQ(set.Rows, 2);
    EXPECT_EQ(set.Left, 50);
    EXPECT_EQ(set.Top, 50);
    EXPECT_EQ(set.BtnSpacing, 0);
    EXPECT_EQ(set.GroupSpacing, 100);
    EXPECT_EQ(set.RowSpacing, 50);
}

TEST_F(ToolbarFileTest, ReaderSkipsLinesThatNameNoNewTool)
{
    // Each bad line sits between 3 and 120, so a correct skip leaves exactly those two buttons.
    auto around = [](std::string bad) { return "3\r\n" + bad + "\r\n120\r\n"; };
    const std::string good = Lines({3, 120});
    struct Case {
        const char* name;
        std::optional<std::string> file;
        int16_t count;
        std::string lines;
    };
    const Case cases[] = {
        {"-1", around("-1"), 2, good},
        {"35", around("35"), 2, good},
        {"99", around("99"), 2, good},
        {"135", around("135"), 2, good},
        {"not whole", around("2.5"), 2, good},
        {"not a number", around("x"), 2, good},
        {"hex is not decimal", around("&H5"), 2, good},
        {"blank line", around("  "), 2, good},
        {"a repeat in the other row", around("103"), 2, good},
        {"blanks around and within", " 3 \r\n 1 20 ", 2, good},
        {"leading number of a longer text", "3;\r\n120 ID_PROPERTIES", 2, good},
        {"lines end at CR, LF or nothing", "3\r120\n5", 3, Lines({3, 120, 5})},
        {"a UTF-8 byte-order mark before the first line", "\xEF\xBB\xBF" "3\r\n120\r\n", 2, good},
        {"a byte-order mark after the start is no number", "3\r\n\xEF\xBB\xBF" "5\r\n120", 2, good},
        {"only bad lines: default layout", "-1\r\n35\r\n\r\nx\r\n2.5\r\n", 0, DefaultLines},
        {"empty file: default layout", "", 0, DefaultLines},
        {"no file: the set as it was", std::nullopt, 0, Lines({4})},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // This removes the previous case's file; the error_code overload ignores its absence.
        stdfs::remove(m_root / "TARNWICK" / "TWKTOOLS.TDF", ec);
        if (c.file)
            WriteToolbarFile(*c.file);
        Buttons set;
        // Each case starts with one button, whose line is " 4 ", so the no-file case can show that
        // the set is left untouched.
        ASSERT_TRUE(set.StdAdd(4, 0, 1));
        EXPECT_EQ(server::toolbar::LoadToolbarFile(set, m_files, ProgramDir), c.count) << c.name;
        EXPECT_EQ(server::toolbar::FormatToolbarFile(set), c.lines) << c.name;
    }
}

TEST_F(ToolbarFileTest, WriterLeavesOutButtonsThatNoLineCouldName)
{
    Buttons set;
    // Only the two StdAdd buttons reach the output; the expected lines show StdAdd(20) written as
    // 120.
    ASSERT_TRUE(set.Add("ID_ALIGNLEFT", 0, 40, 1));
    ASSERT_TRUE(set.StdAdd(6, 1, 1));
    ASSERT_TRUE(set.Add("id_end", 2, 11, 1)) << "tools are named in capitals only";
    ASSERT_TRUE(set.StdAdd(20, 3, 2));
    EXPECT_EQ(server::toolbar::FormatToolbarFile(set), Lines({6, 120}));
}

TEST_F(ToolbarFileTest, FailedSaveKeepsTheOldFile)
{
    WriteToolbarFile(" 6 \r\n");
    Buttons set;
    server::toolbar::LoadDefaultToolbar(set);

    // Another reader holds the file open, so it cannot be replaced.
    ASSERT_TRUE(m_files.Open("C:\\TARNWICK\\TWKTOOLS.TDF", fs::OpenMode::Input, 1));
    auto saved = server::toolbar::SaveToolbarFile(set, m_files, ProgramDir);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().number, fs::err::PermissionDenied);
    EXPECT_EQ(ReadToolbarFile(), " 6 \r\n");
    // Only TWKTOOLS.TDF remains in the folder, so the failed save removed its temporary file.
    std::vector<stdfs::path> entries(stdfs::directory_iterator(m_root / "TARNWICK"), {});
    EXPECT_EQ(entries.size(), 1u) << "no temporary left behind";

    ASSERT_TRUE(m_files.Close(1));
    ASSERT_TRUE(server::toolbar::SaveToolbarFile(set, m_files, ProgramDir)) << "a retry succeeds";
    EXPECT_EQ(ReadToolbarFile(), DefaultLines);
}

} // namespace
