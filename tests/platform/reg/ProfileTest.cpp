// Profile files through the system's calls: values, sections, lists and the files they leave.
#include "platform/reg/Profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

namespace stdfs = std::filesystem;
using Lines = std::vector<std::string>;
using std::nullopt;

// PROJ on the mounted drive resolves to the host folder "Proj", as the ReadHost path at 762 shows,
// so directory names are matched without regard to case.
const char* File = "C:\\PROJ\\PROJECT1.TWK";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // A random folder name keeps concurrent or leftover runs from sharing files.
        m_root = stdfs::temp_directory_path() / ("twk-ini-" + std::to_string(random()));
        // WINDOWS is where a bare file name such as "VB.INI" is looked up; the test writes
        // WINDOWS/VB.INI and reads it back as just "VB.INI".
        stdfs::create_directories(m_root / "WINDOWS");
        stdfs::create_directories(m_root / "Proj");
        ASSERT_TRUE(m_files.Mount('C', m_root));
    }
    void TearDown() override { stdfs::remove_all(m_root); }

    void WriteHost(const std::string& relative, const std::string& bytes) { std::ofstream(m_root / relative, std::ios::binary) << bytes; }
    // "<missing>" makes an absent file fail the content comparison with a readable message.
    std::string ReadHost(const std::string& relative) { return fs::ReadHostFile(m_root / relative).value_or("<missing>"); }

    stdfs::path m_root;
    fs::FileSystem m_files;
    // This member is declared after m_files, so it is constructed after the file system it is
    // given.
    reg::Profile m_profile { m_files };
};

Lines SplitNuls(const std::string& list)
{
    Lines names;
    size_t start = 0;
    // Each NUL ends one entry. A trailing NUL adds nothing, but a doubled NUL adds an empty entry:
    // "a\0b\0" gives {a, b}, and "a\0\0" gives {a, ""}.
    for (size_t nul; (nul = list.find('\0', start)) != std::string::npos; start = nul + 1)
        names.push_back(list.substr(start, nul - start));
    // Text after the last NUL is kept as a final entry, so "a\0b" also gives {a, b}.
    if (start < list.size())
        names.push_back(list.substr(start));
    return names;
}

TEST_F(ProfileTest, ValuesOf255CharactersKeepTheirTrailingBlanks)
{
    // "Form1" plus 250 blanks makes 255 characters.
    const std::string padded = std::string("Form1") + std::string(250, ' ');
    const std::string quoted = "\"as is\"";
    const std::string leading = "   lead";
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Bookmark 1", "Container", padded, File));
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Bookmark 1", "Object", quoted, File));
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Bookmark 1", "Event", leading, File));

    reg::Profile fresh(m_files); // nothing cached: the values come from the file
    // The section and key are matched without regard to case, and a 256-byte buffer returns all
    // 255 characters.
    EXPECT_EQ(fresh.GetPrivateProfileString("bookmark 1", "CONTAINER", " ", 256, File), padded);
    // A 255-byte buffer returns 254 characters.
    EXPECT_EQ(fresh.GetPrivateProfileString("Bookmark 1", "Container", " ", 255, File), padded.substr(0, 254)) << "cut to the buffer less its NUL";
    EXPECT_EQ(fresh.GetPrivateProfileString("Bookmark 1", "Object", "", 256, File), quoted);
    EXPECT_EQ(fresh.GetPrivateProfileString("Bookmark 1", "Event", "", 256, File), leading);
    // Every value is written inside double quotes, even one that already has quotes, and reading
    // strips only the outer pair. That is how blanks and inner quotes survive.
    EXPECT_EQ(ReadHost("Proj/PROJECT1.TWK"), "[Bookmark 1]\r\nContainer=\"" + padded + "\"\r\nObject=\"" + quoted + "\"\r\nEvent=\"" + leading + "\"\r\n");
}

TEST_F(ProfileTest, HandWrittenFilesReadAsTheSystemReadsThem)
{
    // The file mixes LF, CR LF and a lone CR as line ends. It also has blanks around names and
    // values, a single-quoted value, a line without "=", and a second section whose name differs
    // only in case.
    WriteHost("WINDOWS/VB.INI",
        "; IDE settings\n"
        "[Visual Basic]  \r\n"
        "  RecentFile1  =  C:\\PROJ\\PROJECT1.VBP   \r\n"
        "vb32location='C:\\VB\\'\r"
        "Count = -42x\r\n"
        "NoEquals\r\n"
        "\r\n"
        "[visual basic]\r\n"
        "RecentFile1=shadowed by the first section\r\n"
        "[Other]\r\n");
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        { "recentfile1", "C:\\PROJ\\PROJECT1.VBP" },
        { "vb32location", "C:\\VB\\" },
        { "Count", "-42x" },
        { "NoEquals", "default" },
        { "Missing", "default" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_profile.GetPrivateProfileString("Visual Basic", c.key, "default   ", 256, "VB.INI"), c.expected) << c.key;
    // The number is read from the value's leading characters. "-42x" gives -42, a value with no
    // leading digits gives 0, and only a missing key gives the default.
    EXPECT_EQ(m_profile.GetPrivateProfileInt("Visual Basic", "Count", 7, "VB.INI"), -42);
    EXPECT_EQ(m_profile.GetPrivateProfileInt("Visual Basic", "RecentFile1", 7, "VB.INI"), 0) << "no leading number";
    EXPECT_EQ(m_profile.GetPrivateProfileInt("Visual Basic", "Missing", 7, "VB.INI"), 7);
    // For a file that does not exist the default is returned, and " " trims to "".
    EXPECT_EQ(m_profile.GetPrivateProfileString("Nowhere", "x", " ", 255, "C:\\NONE\\NONE.INI"), "") << "the default loses its trailing blanks";

    // The later duplicate section is not listed a second time.
    EXPECT_EQ(SplitNuls(m_profile.GetPrivateProfileSectionNames(30000, "VB.INI")), (Lines { "Visual Basic", "Other" }));
    // With no key, the call lists the section's keys in file order. "NoEquals" is absent because
    // it has no "=".
    EXPECT_EQ(SplitNuls(m_profile.GetPrivateProfileString("VISUAL BASIC", nullopt, "", 1000, "VB.INI")), (Lines { "RecentFile1", "vb32location", "Count" }));
    // With no section and no key, the call lists section names. A buffer of 8 leaves room for 6
    // characters, "Visual".
    EXPECT_EQ(m_profile.GetPrivateProfileString(nullopt, nullopt, "", 8, "VB.INI"), "Visual") << "a list cut to the buffer less two";
    EXPECT_EQ(m_profile.GetProfileString("Windows", "Load", "none", 10), "none");

    // A change on disk is seen by the next read, and flushing empties the cache.
    WriteHost("WINDOWS/VB.INI", "[Visual Basic]\r\nRecentFile1=changed.vbp\r\n");
    // The changed file is read again, so no stale cached value survives a change on disk.
    EXPECT_EQ(m_profile.GetPrivateProfileString("Visual Basic", "RecentFile1", "", 256, "VB.INI"), "changed.vbp");
    // A write with everything null flushes the cache and reports success.
    EXPECT_TRUE(m_profile.WritePrivateProfileString(nullopt, nullopt, nullopt, "VB.INI"));
}

TEST_F(ProfileTest, WritesChangeOnlyTheirLinesAndDeleteKeysAndSections)
{
    WriteHost("Proj/PROJECT1.TWK",
        "; kept comment\r\n"
        "[Bookmark 1]\r\n"
        "Type=1\r\n"
        "Line=3\r\n"
        "\r\n"
        "[Bookmark 2]\r\n"
        "Type=2\r\n");
    // The key keeps its spelling "Line" from the file while its value changes.
    ASSERT_TRUE(m_profile.WritePrivateProfileString("BOOKMARK 1", "line", "4", File));
    // A new key goes after the last key of its section, before the section's blank line.
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Bookmark 1", "Column", "0", File));
    // A null value deletes the key. Its section's header and blank line stay.
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Bookmark 2", "Type", nullopt, File));
    // A section not in the file is appended at the end.
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Bookmark 3", "Type", "1", File));
    EXPECT_EQ(ReadHost("Proj/PROJECT1.TWK"),
        "; kept comment\r\n"
        "[Bookmark 1]\r\n"
        "Type=1\r\n"
        "Line=4\r\n"
        "Column=0\r\n"
        "\r\n"
        "[Bookmark 2]\r\n"
        "\r\n"
        "[Bookmark 3]\r\n"
        "Type=1\r\n");

    // Emptying sections keeps their headers, as the bookmark file keeps the positions it had.
    std::string contents = std::string("Type=2") + '\0' + "Line=9" + '\0' + '\0';
    // The contents are key=value pairs separated by NULs and ended by a double NUL. They replace
    // the whole section.
    ASSERT_TRUE(m_profile.WritePrivateProfileSection("Bookmark 1", contents, File));
    ASSERT_TRUE(m_profile.WritePrivateProfileSection("Bookmark 3", "", File));
    EXPECT_EQ(SplitNuls(m_profile.GetPrivateProfileSection("bookmark 1", 1000, File)), (Lines { "Type=2", "Line=9" }));
    EXPECT_EQ(m_profile.GetPrivateProfileString("Bookmark 3", "Type", "gone", 255, File), "gone");
    // Bookmark 2, emptied earlier, still counts as a section because its header remains.
    EXPECT_EQ(SplitNuls(m_profile.GetPrivateProfileSectionNames(30000, File)), (Lines { "Bookmark 1", "Bookmark 2", "Bookmark 3" }));

    // A null key deletes the whole section, header and following blank line included. Bookmark 1's
    // own blank line stays.
    ASSERT_TRUE(m_profile.WritePrivateProfileString("bookmark 2", nullopt, nullopt, File));
    ASSERT_TRUE(m_profile.WritePrivateProfileString("Missing", nullopt, nullopt, File)) << "deleting what is not there succeeds";
    EXPECT_EQ(ReadHost("Proj/PROJECT1.TWK"),
        "; kept comment\r\n"
        "[Bookmark 1]\r\n"
        "Type=2\r\n"
        "Line=9\r\n"
        "\r\n"
        "[Bookmark 3]\r\n");

    // A folder that does not exist is not created, so the write fails.
    EXPECT_FALSE(m_profile.WritePrivateProfileString("S", "k", "v", "C:\\NOFOLDER\\X.INI"));
    // A key without a section cannot be written.
    EXPECT_FALSE(m_profile.WritePrivateProfileString(nullopt, "k", "v", File));
}

} // namespace
