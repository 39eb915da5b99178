// The settings store, the comment templates file and the other stored values.
#include "server/core/Settings.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // A setting is read back as text from HKEY_CLASSES_ROOT under SettingsKey plus its path;
    // nullopt means it was never stored.
    std::optional<std::string> Stored(std::string_view path)
    {
        return machine.registry.GetString(reg::HKEY_CLASSES_ROOT, std::string(server::SettingsKey) + "\\" + std::string(path));
    }

    servertest::Machine machine;
    server::SettingsStore store {machine.registry, machine.files, "C:\\TARNWICK"};
};

TEST_F(SettingsTest, EmptyRegistryGivesDefaultsAndTheFirstSaveWritesAllSeventeen)
{
    // alignLeft is moved off its default first, so the check below proves that LoadSettings
    // overwrote it.
    store.Values().alignLeft = 0;
    store.LoadSettings();
    const server::Settings& s = store.Values();
    EXPECT_EQ(s.toolTips, 1);
    EXPECT_EQ(s.startupTips, 1);
    EXPECT_EQ(s.captureWidth, 20);
    EXPECT_EQ(s.alignLeft, -1111);
    EXPECT_EQ(s.alignTop, -1111);
    EXPECT_EQ(s.alignVerticalStack, 4);
    EXPECT_EQ(s.codeManagerWinVer, 16);
    EXPECT_EQ(s.codeManagerWin31HelpPath, "");
    // A load with nothing stored writes nothing: the key is still absent afterwards.
    EXPECT_FALSE(machine.registry.KeyExists(reg::HKEY_CLASSES_ROOT, server::SettingsKey));

    store.SaveSettings();
    // Every entry of the setting table must come back from the registry as its default text after
    // the first save.
    ASSERT_EQ(server::SettingTable().size(), 18u);
    for (const server::SettingInfo& info : server::SettingTable()) {
        std::optional<std::string> text = Stored(info.path);
        ASSERT_TRUE(text.has_value()) << info.path;
        EXPECT_EQ(*text, info.defaultText) << info.path;
    }
    EXPECT_EQ(Stored("Align\\Left"), "-1111");
}

TEST_F(SettingsTest, ValuesSurviveASaveAndALoad)
{
    store.LoadSettings();
    store.Values().alignLeft = 4500;
    store.Values().restoreLastProject = 1;
    store.Values().codeManagerWin31HelpPath = "C:\\WIN31\\WIN31API.HLP";
    store.SaveSettings();

    server::SettingsStore later(machine.registry, machine.files, "C:\\TARNWICK");
    later.LoadSettings();
    EXPECT_EQ(later.Values().alignLeft, 4500);
    EXPECT_EQ(later.Values().restoreLastProject, 1);
    EXPECT_EQ(later.Values().codeManagerWin31HelpPath, "C:\\WIN31\\WIN31API.HLP");
    // A path never stored gives back the default that was passed in.
    EXPECT_EQ(later.GetRegSetting("Nowhere\\Missing", "dflt"), "dflt");
}

TEST_F(SettingsTest, AStoredTextThatIsNotA16BitIntegerTakesItsDefaultAlone)
{
    // SaveRegSetting stores plain text, so LoadSettings has to parse each value as a number.
    ASSERT_TRUE(store.SaveRegSetting("Align\\VerticalStack", "lots"));
    ASSERT_TRUE(store.SaveRegSetting("Capture\\Width", "70000"));
    ASSERT_TRUE(store.SaveRegSetting("Align\\Top", ""));
    ASSERT_TRUE(store.SaveRegSetting("Align\\HorizontalStack", "9"));
    store.LoadSettings();
    // "lots" is not a number, "70000" is past 32767 and "" is empty, so each falls back to its own
    // default, while the valid "9" is kept: one bad value does not reset the others.
    EXPECT_EQ(store.Values().alignVerticalStack, 4);
    EXPECT_EQ(store.Values().captureWidth, 20);
    EXPECT_EQ(store.Values().alignTop, -1111);
    EXPECT_EQ(store.Values().alignHorizontalStack, 9);
}

TEST_F(SettingsTest, CommentTemplatesFile)
{
    struct Case {
        const char* file;
        const char* header;
        const char* pre;
        const char* post;
    };
    // Each file splits at the two markers into the header, the text between them and the text
    // after them; the line breaks around each marker belong to the marker.
    const Case cases[] = {
        {"a\r\n%PREREVISION%\r\nb\r\nc\r\n%POSTREVISION%\r\nd", "a", "b\r\nc", "d"},
        // As the Options dialog writes them: markers after a lone CR, in any case.
        {"A\r%PreRevision%\r\nB\r%PostRevision%\r\nC", "A", "B", "C"},
        {"\r%PreRevision%\r\n\r%PostRevision%\r\n", "", "", ""},
        // A template typed with a final line break keeps it.
        {"x\r\n\r%PreRevision%\r\ny\r%PostRevision%\r\n", "x\r\n", "y", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        server::CommentTemplates t = server::ParseCommentTemplates(c.file);
        EXPECT_EQ(t.subHeader, c.header) << c.file;
        EXPECT_EQ(t.preRevision, c.pre) << c.file;
        EXPECT_EQ(t.postRevision, c.post) << c.file;
    }

    // The load reads TWKCOMM.TDF from the program directory; a missing file leaves all three empty.
    store.Comments().subHeader = "stale";
    store.LoadSettings();
    EXPECT_EQ(store.Comments().subHeader, "");
    // The file is written under a lower-case name and still found, so its name is matched in any
    // letter case.
    ASSERT_TRUE(machine.files.WriteAllBytes("C:\\TARNWICK\\twkcomm.tdf", "H1\r\nH2\r%PreRevision%\r\nP\r%PostRevision%\r\nQ"));
    store.LoadSettings();
    // The header keeps its inner CRLF; only the lone CR before the marker is dropped.
    EXPECT_EQ(store.Comments().subHeader, "H1\r\nH2");
    EXPECT_EQ(store.Comments().preRevision, "P");
    EXPECT_EQ(store.Comments().postRevision, "Q");
}

TEST_F(SettingsTest, CommentTemplatesWriterAndReaderAgree)
{
    const std::string path = "C:\\TARNWICK\\TWKCOMM.TDF";
    const server::CommentTemplates cases[] = {
        {"A", "B", "C"},
        {"a\r\nb", "x", "y\r\nz"},
        {"header\r\n", "before\r\n", "after"},
        {"", "", ""},
        {"1", "", "2"},
        {"h", "b", "after\r\n"},
    };
    for (const server::CommentTemplates& t : cases) {
        // Failures are labelled with the three parts joined by bars.
        SCOPED_TRACE(t.subHeader + "|" + t.preRevision + "|" + t.postRevision);
        ASSERT_TRUE(server::WriteCommentTemplates(machine.files, path, t));
        server::CommentTemplates back = server::ReadCommentTemplates(machine.files, path);
        EXPECT_EQ(back.subHeader, t.subHeader);
        EXPECT_EQ(back.preRevision, t.preRevision);
        EXPECT_EQ(back.postRevision, t.postRevision);
    }
    // The writer puts a lone CR before each marker and a CRLF after it, the form the parser
    // accepts.
    EXPECT_EQ(server::FormatCommentTemplates({"A", "B", "C"}), "A\r%PreRevision%\r\nB\r%PostRevision%\r\nC");
    EXPECT_EQ(server::FormatCommentTemplates({}), "\r%PreRevision%\r\n\r%PostRevision%\r\n");
    // When the text after the second marker already ends in CRLF a second CRLF is added; the round
    // trip of "after\r\n" above shows the reader gives back just the typed one.
    EXPECT_EQ(server::FormatCommentTemplates({"A", "B", "C\r\n"}), "A\r%PreRevision%\r\nB\r%PostRevision%\r\nC\r\n\r\n");

    // A file written elsewhere with line feeds alone reads the same.
    server::CommentTemplates lf = server::ParseCommentTemplates("a\n%PreRevision%\nb\n%PostRevision%\nc");
    EXPECT_EQ(lf.subHeader, "a");
    EXPECT_EQ(lf.preRevision, "b");
    EXPECT_EQ(lf.postRevision, "c");

    // A write that cannot be made (the file is open) is an error and leaves the old file.
    ASSERT_TRUE(server::WriteCommentTemplates(machine.files, path, {"old", "b", "a"}));
    // Holding the file open on handle 1 is what makes the next write fail.
    ASSERT_TRUE(machine.files.Open(path, fs::OpenMode::Input, 1));
    EXPECT_FALSE(server::WriteCommentTemplates(machine.files, path, {"new", "b", "a"}));
    ASSERT_TRUE(machine.files.Close(1));
    // The failed write left the old file in place, so "old" reads back.
    EXPECT_EQ(server::ReadCommentTemplates(machine.files, path).subHeader, "old");
}

TEST_F(SettingsTest, ScreenSaverSwitch)
{
    // With no ScreenSaveActive value at all the switch reads as on.
    EXPECT_TRUE(store.GetScreenSaverActive()); // no value at all
    struct Case {
        const char* stored;
        bool active;
    };
    // Only text that reads as 0 once spaces are trimmed turns the saver off; empty or non-numeric
    // text counts as on.
    for (const Case& c : {Case {" 0 ", false}, Case {"0", false}, Case {"1", true}, Case {"", true}, Case {"off", true}}) {
        machine.registry.SetString(reg::HKEY_CURRENT_USER, server::ScreenSaverKey, "ScreenSaveActive", c.stored);
        EXPECT_EQ(store.GetScreenSaverActive(), c.active) << '"' << c.stored << '"';
    }
    ASSERT_TRUE(store.SetScreenSaverActive(false));
    EXPECT_FALSE(store.GetScreenSaverActive());
    reg::HKEY key = 0;
    ASSERT_EQ(machine.registry.RegOpenKeyEx(reg::HKEY_CURRENT_USER, server::ScreenSaverKey, &key), reg::ERROR_SUCCESS);
    char data[8] = {};
    reg::DWORD size = sizeof data;
    ASSERT_EQ(machine.registry.RegQueryValueEx(key, "ScreenSaveActive", nullptr, data, &size), reg::ERROR_SUCCESS);
    machine.registry.RegCloseKey(key);
    // The value is stored as the single character "0" with no terminating NUL, so the size comes
    // back as 1.
    EXPECT_EQ(std::string(data, size), "0"); // one character, no NUL
    ASSERT_TRUE(store.SetScreenSaverActive(true));
    EXPECT_TRUE(store.GetScreenSaverActive());
}

TEST_F(SettingsTest, IdeOptionIsANumberOrEmpty)
{
    // A missing option gives an empty string, and a DWORD value comes back as a Long.
    EXPECT_EQ(store.GetVBOption("FullModuleView"), vb::Variant::String(""));
    machine.registry.SetDword(reg::HKEY_CURRENT_USER, server::IdeOptionsKey, "FullModuleView", 1);
    EXPECT_EQ(store.GetVBOption("FullModuleView"), vb::Variant::Long(1));
    EXPECT_EQ(store.GetVBOption("Missing"), vb::Variant::String(""));
}

TEST_F(SettingsTest, LastProjectNameFromTheIdeProfile)
{
    EXPECT_EQ(server::LastProjectName(machine.profile, "C:\\WINDOWS"), "");
    machine.profile.WritePrivateProfileString("Visual Basic", "RecentFile1", "  C:\\VB\\SAMPLE.VBP ", "C:\\WINDOWS\\VB.INI");
    // The folder is passed with a NUL and junk after it; the result shows the junk is ignored,
    // VB.INI is read in C:\WINDOWS and the spaces around the entry are trimmed.
    EXPECT_EQ(server::LastProjectName(machine.profile, std::string("C:\\WINDOWS\0junk", 16)), "C:\\VB\\SAMPLE.VBP");
}

} // namespace
