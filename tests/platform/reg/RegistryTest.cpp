// The registry's handle calls, its text store across restarts, and damaged stores.
#include "platform/reg/Registry.h"

#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

namespace stdfs = std::filesystem;
using namespace reg;
using Lines = std::vector<std::string>;

// Used both as a path under a root and as a prefix for deeper paths; the create at 52 spells it in
// other cases to reach the same key.
const char* SettingsKey = "Software\\Brellick\\Tarnwick";

// Each test gets its own temporary folder, so stores from other runs or tests cannot be read by
// mistake. m_store names a file in that folder which SetUp does not create, so a test sees a
// missing store unless it writes one.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // The random number keeps folders apart when test processes run at the same time;
        // create_directories does not fail if the folder already exists.
        m_folder = stdfs::temp_directory_path() / ("twk-reg-" + std::to_string(random()));
        stdfs::create_directories(m_folder);
        m_store = m_folder / "registry.txt";
    }
    // remove_all also deletes the registry.txt.damaged copy that the damaged-store test leaves
    // beside the store.
    void TearDown() override { stdfs::remove_all(m_folder); }
    // Binary mode keeps "\r\n" and NUL bytes in the case texts unchanged. The temporary stream is
    // closed at the end of the statement, so the text is on disk before the next Registry reads
    // it.
    void WriteStore(const std::string& text) { std::ofstream(m_store, std::ios::binary) << text; }

    stdfs::path m_folder;
    stdfs::path m_store;
};

// Passes bufferSize as the in/out size and returns the whole zero-filled buffer, so a cut read
// looks like "Hel" followed by zeros. Callers compare through c_str() when they want only the text
// up to the first NUL.
std::string Query(const Registry& registry, HKEY key, std::string_view name, DWORD bufferSize, LONG* result, DWORD* size)
{
    std::string buffer(bufferSize, '\0');
    *size = bufferSize;
    *result = registry.RegQueryValueEx(key, name, nullptr, buffer.data(), size);
    return buffer;
}

TEST_F(RegistryTest, HandleCallsFollowTheSystemsResultCodes)
{
    // Built without a store path, so no file is read or written.
    Registry registry;
    HKEY settings = 0;
    DWORD disposition = 0;
    // The first create makes the key and reports REG_CREATED_NEW_KEY; the second call differs only
    // in case and must open that same key.
    ASSERT_EQ(registry.RegCreateKeyEx(HKEY_CLASSES_ROOT, SettingsKey, &settings, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    HKEY again = 0;
    ASSERT_EQ(registry.RegCreateKeyEx(HKEY_CLASSES_ROOT, "SOFTWARE\\brellick\\TARNWICK", &again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "names match without regard to case";

    HKEY sub = 0;
    // "General\\ToolTips" also creates General. sub is reused on each pass, so it ends as the
    // handle to Capture, which the values below and the delete at 82 act on.
    for (const char* name : { "General\\ToolTips", "align", "Capture" })
        ASSERT_EQ(registry.RegCreateKeyEx(settings, name, &sub), ERROR_SUCCESS);
    std::string name;
    Lines subkeys;
    // Enumerates through `again`, which shows that both handles reach one key. The loop stops at
    // the first result that is not success, which is ERROR_NO_MORE_ITEMS after the last index.
    // Keys sort without regard to case, so align < Capture < General.
    for (DWORD i = 0; registry.RegEnumKeyEx(again, i, name) == ERROR_SUCCESS; ++i)
        subkeys.push_back(name);
    EXPECT_EQ(subkeys, (Lines { "align", "Capture", "General" })) << "alphabetical, with the case they were made in";

    const char one[] = "1";
    // A length of 2 covers "1" and its NUL. The empty name is the key's default value.
    ASSERT_EQ(registry.RegSetValueEx(sub, "", REG_SZ, one, 2), ERROR_SUCCESS);
    ASSERT_EQ(registry.RegSetValueEx(sub, "Zeta", REG_SZ, one, 2), ERROR_SUCCESS);
    ASSERT_EQ(registry.RegSetValueEx(sub, "Alpha", REG_SZ, one, 2), ERROR_SUCCESS);
    Lines values;
    for (DWORD i = 0; registry.RegEnumValue(sub, i, name) == ERROR_SUCCESS; ++i)
        values.push_back(name);
    // Values are not sorted, unlike subkeys: the empty name, then Zeta, then Alpha.
    EXPECT_EQ(values, (Lines { "", "Zeta", "Alpha" })) << "values in the order they were set";
    EXPECT_EQ(registry.RegEnumValue(sub, 3, name), ERROR_NO_MORE_ITEMS);

    HKEY missing = 0;
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_CLASSES_ROOT, "Software\\Nobody", &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.RegQueryValueEx(sub, "Nothing", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    // The lookup ignores case, so "zeta" removes "Zeta" and the second delete finds nothing.
    EXPECT_EQ(registry.RegDeleteValue(sub, "zeta"), ERROR_SUCCESS);
    EXPECT_EQ(registry.RegDeleteValue(sub, "Zeta"), ERROR_FILE_NOT_FOUND);
    // The settings key still has three subkeys, so a plain delete is refused; DeleteTree at 230 is
    // the call that removes a whole branch.
    EXPECT_EQ(registry.RegDeleteKey(HKEY_CLASSES_ROOT, SettingsKey), ERROR_ACCESS_DENIED) << "a key with subkeys stays";

    // A handle to a deleted key, a closed handle and a made-up handle are errors, not crashes.
    ASSERT_EQ(registry.RegDeleteKey(settings, "Capture"), ERROR_SUCCESS);
    // sub still refers to Capture, which was deleted through its parent at 82. The handle stays
    // open, but calls on it return ERROR_KEY_DELETED rather than writing into a detached key.
    EXPECT_EQ(registry.RegSetValueEx(sub, "x", REG_SZ, one, 2), ERROR_KEY_DELETED);
    EXPECT_EQ(registry.RegCloseKey(sub), ERROR_SUCCESS);
    // Closing works once; after that the handle is invalid for every call, as 86 shows.
    EXPECT_EQ(registry.RegCloseKey(sub), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry.RegEnumKeyEx(sub, 0, name), ERROR_INVALID_HANDLE);
    // A handle value that no call has returned.
    EXPECT_EQ(registry.RegOpenKeyEx(0x1234567, "", &missing), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, QueryCutsToTheCallersBuffer)
{
    Registry registry;
    // SetString creates "Control Panel\\desktop" as needed. The queries below reach it with other
    // casing of both the path and the value name.
    ASSERT_EQ(registry.SetString(HKEY_CURRENT_USER, "Control Panel\\desktop", "ScreenSaveActive", "Hello"), ERROR_SUCCESS);
    HKEY desktop = 0;
    ASSERT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, "control panel\\DESKTOP", &desktop), ERROR_SUCCESS);
    LONG result = 0;
    DWORD size = 0;
    // Worked case: "Hello" is stored with its NUL, 6 bytes. A 3-byte buffer gets "Hel", the result
    // is ERROR_MORE_DATA, and size is set to the full 6 so the caller can retry.
    EXPECT_EQ(Query(registry, desktop, "screensaveactive", 3, &result, &size), std::string("Hel", 3));
    EXPECT_EQ(result, ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u) << "the full size, terminating NUL included";
    EXPECT_EQ(Query(registry, desktop, "ScreenSaveActive", 50, &result, &size).c_str(), std::string("Hello"));
    EXPECT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    DWORD type = 0;
    // With no data buffer the call still fills in the type and the size.
    EXPECT_EQ(registry.RegQueryValueEx(desktop, "ScreenSaveActive", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);

    // A string written without its NUL, as the screen saver switch does, reads back as written.
    ASSERT_EQ(registry.RegSetValueEx(desktop, "ScreenSaveActive", REG_SZ, "0", 1), ERROR_SUCCESS);
    EXPECT_EQ(Query(registry, desktop, "ScreenSaveActive", 50, &result, &size).c_str(), std::string("0"));
    // Size 1 and not 2: the registry does not add a NUL that the writer left out.
    EXPECT_EQ(size, 1u);

    ASSERT_EQ(registry.SetDword(HKEY_CURRENT_USER, "Software\\VBA", "FullModuleView", 1), ERROR_SUCCESS);
    EXPECT_EQ(registry.GetDword(HKEY_CURRENT_USER, "software\\vba", "fullmoduleview"), 1u);
    // The value holds a REG_DWORD, so the string getter returns nullopt rather than converting it.
    EXPECT_EQ(registry.GetString(HKEY_CURRENT_USER, "Software\\VBA", "FullModuleView"), std::nullopt) << "not a string";
}

TEST_F(RegistryTest, StoreKeepsEverythingAcrossARestart)
{
    // The string holds a quote, a backslash, a tab, CR LF, an embedded NUL and a byte above 0x7F,
    // each of which the text store has to escape and read back exactly.
    const std::string awkward = std::string("quote \" backslash \\ tab\t CR LF\r\n NUL") + '\0' + "after \xe9";
    Lines before;
    {
        Registry registry(m_store);
        EXPECT_FALSE(registry.LoadError()) << "a missing store starts empty";
        ASSERT_EQ(registry.SetString(HKEY_CLASSES_ROOT, std::string(SettingsKey) + "\\Align\\Left", "", "-1111"), ERROR_SUCCESS);
        // The value name has quotes and '=' as well, so names are escaped just like data.
        ASSERT_EQ(registry.SetString(HKEY_CLASSES_ROOT, std::string(SettingsKey) + "\\Odd", "Name \"with\" = signs", awkward), ERROR_SUCCESS);
        ASSERT_EQ(registry.SetDword(HKEY_LOCAL_MACHINE, "Software\\X", "Count", 0xDEADBEEF), ERROR_SUCCESS);
        HKEY key = 0;
        // A key with no values; the dump comparison checks that it still exists after a reload.
        ASSERT_EQ(registry.RegCreateKeyEx(HKEY_USERS, "Empty\\Key", &key), ERROR_SUCCESS);
        ASSERT_EQ(registry.RegCreateKeyEx(HKEY_CURRENT_USER, "Bits", &key), ERROR_SUCCESS);
        // Binary data with a zero byte in it, stored with an explicit length.
        ASSERT_EQ(registry.RegSetValueEx(key, "Blob", REG_BINARY, "\x01\xff\x00", 3), ERROR_SUCCESS);
        ASSERT_EQ(registry.RegSetValueEx(key, "NoNul", REG_SZ, "0", 1), ERROR_SUCCESS);
        // A value set straight on the root handle and not on any subkey.
        ASSERT_EQ(registry.RegSetValueEx(HKEY_CURRENT_USER, "AtRoot", REG_SZ, "r", 2), ERROR_SUCCESS);
        // Dumps of all four roots are taken while the first registry is still alive, to compare
        // after the restart.
        for (HKEY root : { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS })
            for (const std::string& line : registry.Dump(root, ""))
                before.push_back(line);
        // Written after each change: a second registry sees the store without any flush.
        Registry reader(m_store);
        // The reader opens the store while the writer is still open. The name is matched without
        // regard to case, and GetString returns only the part before the embedded NUL.
        EXPECT_EQ(reader.GetString(HKEY_CLASSES_ROOT, std::string(SettingsKey) + "\\Odd", "name \"WITH\" = signs"), awkward.substr(0, awkward.find('\0')));
    }
    // The writer and the reader were destroyed when the block closed; this instance reads only
    // what reached the file.
    Registry restarted(m_store);
    ASSERT_FALSE(restarted.LoadError()) << restarted.LoadError()->description;
    Lines after;
    for (HKEY root : { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS })
        for (const std::string& line : restarted.Dump(root, ""))
            after.push_back(line);
    EXPECT_EQ(after, before);
    HKEY key = 0;
    ASSERT_EQ(restarted.RegOpenKeyEx(HKEY_CLASSES_ROOT, std::string(SettingsKey) + "\\Odd", &key), ERROR_SUCCESS);
    std::string name, data;
    // Odd holds one value, so index 0 is it. The raw data is every byte of awkward plus the NUL
    // that SetString added, which shows the NUL inside the data survived the store.
    ASSERT_EQ(restarted.RegEnumValue(key, 0, name, nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, awkward + '\0') << "every byte, the stored NUL included";
    ASSERT_EQ(restarted.RegOpenKeyEx(HKEY_CURRENT_USER, "bits", &key), ERROR_SUCCESS);
    // Index 1 is NoNul, because values keep their set order and Blob was set first.
    ASSERT_EQ(restarted.RegEnumValue(key, 1, name, nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, "0") << "a string without its NUL stays without";

    // Checks the text format on disk: a section header with the full path as it was created, and
    // the default value written as @="...".
    auto text = fs::ReadHostFile(m_store);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("[HKEY_CLASSES_ROOT\\Software\\Brellick\\Tarnwick\\Align\\Left]\n@=\"-1111\"\n"), std::string::npos) << *text;
}

TEST_F(RegistryTest, DamagedStoreIsReportedWithItsLineAndKeptAside)
{
    struct Case {
        const char* name;
        std::string text;
        // The line that the load error must name, counted from 1.
        int line;
    };
    const Case cases[] = {
        { "value before any key", "; c\n\"a\"=\"b\"\n", 2 },
        { "unknown root", "[HKEY_NOWHERE\\x]\n", 1 },
        { "unterminated key line", "[HKEY_USERS\\x\n", 1 },
        { "unterminated string", "[HKEY_USERS\\x]\n@=\"abc\n", 2 },
        { "bad dword", "[HKEY_USERS\\x]\r\n\r\n\"n\"=dword:12\r\n", 3 },
        { "bad hex", "[HKEY_USERS\\x]\n\"n\"=hex(3):0g\n", 2 },
        { "unknown kind", "[HKEY_USERS\\x]\n\"n\"=text\n", 2 },
        { "value twice", "[HKEY_USERS\\x]\n@=\"a\"\n@=\"b\"\n", 3 },
        { "value twice, once per section of the key", "[HKEY_USERS\\x]\n\"n\"=\"a\"\n[HKEY_USERS\\y]\n[hkey_users\\X]\n\"N\"=\"b\"\n", 5 },
        { "binary garbage", std::string("\x00\x01\x02", 3), 1 },
    };
    // Each case overwrites the same store file, and each Registry reads it from scratch.
    for (const Case& c : cases) {
        WriteStore(c.text);
        Registry registry(m_store);
        ASSERT_TRUE(registry.LoadError()) << c.name;
        const std::string& description = registry.LoadError()->description;
        EXPECT_NE(description.find(m_store.string() + "(" + std::to_string(c.line) + ")"), std::string::npos) << c.name << ": " << description;
        // A failed load leaves the registry empty. A Dump of an empty root gives only the root's
        // own line, as Dump at 221 shows with a line for the key itself.
        EXPECT_TRUE(registry.Dump(HKEY_USERS, "").size() == 1) << c.name << ": starts empty";
    }
    {
        // A value with no quotes or type prefix, so the load fails.
        WriteStore("[HKEY_USERS\\x]\n@=oops\n");
        Registry registry(m_store);
        ASSERT_EQ(registry.SetString(HKEY_USERS, "y", "", "new"), ERROR_SUCCESS);
    }
    // The damaged text is kept byte for byte beside the store under a ".damaged" name, and it is
    // not lost when the new value is saved.
    EXPECT_EQ(*fs::ReadHostFile(m_folder / "registry.txt.damaged"), "[HKEY_USERS\\x]\n@=oops\n");
    // The store now holds the new write, so a fresh registry loads it and reads y's default value.
    EXPECT_EQ(Registry(m_store).GetString(HKEY_USERS, "y"), "new");
}

TEST_F(RegistryTest, StoreWithManyValuesInOneKeyLoadsInTimeLinearInItsSize)
{
    // Checking each new name against all the key's values took minutes for this store.
    std::string text = "[HKEY_CURRENT_USER\\Many]\n";
    // 50000 values in one key. No time is measured here; a load that grows faster than the file
    // would only make this test run for a very long time.
    for (int i = 0; i < 50000; ++i)
        text += "\"v" + std::to_string(i) + "\"=\"x\"\n";
    WriteStore(text);
    Registry registry(m_store);
    ASSERT_FALSE(registry.LoadError()) << registry.LoadError()->description;
    HKEY many = 0;
    ASSERT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, "Many", &many), ERROR_SUCCESS);
    std::string name;
    // The last index is the last line of the file, so the order of the file is kept; one index
    // further is past the end.
    EXPECT_EQ(registry.RegEnumValue(many, 49999, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "v49999");
    EXPECT_EQ(registry.RegEnumValue(many, 50000, name), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, DumpListsValuesAndSubkeysRecursively)
{
    Registry registry;
    registry.SetString(HKEY_CLASSES_ROOT, "S\\T\\General\\ToolTips", "", "1");
    registry.SetString(HKEY_CLASSES_ROOT, "S\\T\\Align", "Extra", "x");
    registry.SetDword(HKEY_CLASSES_ROOT, "S\\T", "", 4);
    // The dump spells the top path as the caller gave it ("s\\t") and the subkeys as they were
    // created. A default value is shown as path=value and a named value as path\\name=value. The
    // DWORD is shown in decimal. Keys without a value of their own, such as Align and General, are
    // shown as bare paths. Subkeys come in sorted order after the key's own values.
    EXPECT_EQ(registry.Dump(HKEY_CLASSES_ROOT, "s\\t"), (Lines {
                                                           "HKEY_CLASSES_ROOT\\s\\t=4",
                                                           "HKEY_CLASSES_ROOT\\s\\t\\Align",
                                                           "HKEY_CLASSES_ROOT\\s\\t\\Align\\Extra=x",
                                                           "HKEY_CLASSES_ROOT\\s\\t\\General",
                                                           "HKEY_CLASSES_ROOT\\s\\t\\General\\ToolTips=1",
                                                       }));
    // A missing key gives no lines at all, while an empty existing key gives its own line.
    EXPECT_TRUE(registry.Dump(HKEY_CLASSES_ROOT, "S\\Missing").empty());

    // Removes T and everything under it but leaves the parent S; a second call finds nothing to
    // remove.
    EXPECT_EQ(registry.DeleteTree(HKEY_CLASSES_ROOT, "S\\T"), ERROR_SUCCESS);
    EXPECT_FALSE(registry.KeyExists(HKEY_CLASSES_ROOT, "S\\T\\General"));
    EXPECT_TRUE(registry.KeyExists(HKEY_CLASSES_ROOT, "S"));
    EXPECT_EQ(registry.DeleteTree(HKEY_CLASSES_ROOT, "S\\T"), ERROR_FILE_NOT_FOUND);

    // The root name is matched without regard to case and turned into its handle; the rest of the
    // path keeps its case as written.
    auto split = SplitKeyPath("hkey_current_user\\Control Panel\\desktop");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first, HKEY_CURRENT_USER);
    EXPECT_EQ(split->second, "Control Panel\\desktop");
    EXPECT_FALSE(SplitKeyPath("HKEY_NOWHERE\\x"));
}

} // namespace
