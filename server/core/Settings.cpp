// The settings store over the registry, and the comment templates file.
#include "server/core/Settings.h"

#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/vb/Strings.h"
#include "server/core/Helpers.h"

#include <array>
#include <vector>

namespace server {

namespace {

// Eighteen entries, loaded and saved in this order. Each numeric entry sets only `number`; the one
// text entry, Win31HelpPath, sets only `text`, and LoadSettings and SaveSettings pick their branch
// by whether `text` is set. The default is text, so it goes through the same conversion as a
// stored value.
constexpr std::array<SettingInfo, 18> Table {{
    {"General\\CloseProject", "0", &Settings::closeProject},
    {"General\\ToolTips", "1", &Settings::toolTips},
    {"General\\RestoreLastProject", "0", &Settings::restoreLastProject},
    {"TipOfTheDay\\CurrentTip", "0", &Settings::currentTip},
    {"TipOfTheDay\\StartupTips", "1", &Settings::startupTips},
    {"Capture\\Width", "20", &Settings::captureWidth},
    {"Capture\\Height", "20", &Settings::captureHeight},
    {"Capture\\FromType", "0", &Settings::captureFromType},
    {"Capture\\ToType", "0", &Settings::captureToType},
    {"Align\\Left", NeverPlaced, &Settings::alignLeft},
    {"Align\\Top", NeverPlaced, &Settings::alignTop},
    {"Align\\VerticalStack", "4", &Settings::alignVerticalStack},
    {"Align\\HorizontalStack", "4", &Settings::alignHorizontalStack},
    {"CodeManager\\Type", "0", &Settings::codeManagerType},
    {"CodeManager\\WinVer", "16", &Settings::codeManagerWinVer},
    {"CodeManager\\Win31HelpPath", "", nullptr, &Settings::codeManagerWin31HelpPath},
    {"CodeManager\\UserAPI", "0", &Settings::codeManagerUserAPI},
    {"General\\AutoSaveInterval", "10", &Settings::autoSaveInterval},
}};

// The text of a value up to its first NUL.
std::string UpToNul(const char* data, size_t size)
{
    std::string_view text(data, size);
    // When there is no NUL, find gives npos and substr keeps the whole view. With a NUL at 0, the
    // result is empty.
    return std::string(text.substr(0, text.find('\0')));
}

std::optional<int16_t> ToInteger(std::string_view text)
{
    // The conversion goes through the Variant string rules, so any text they cannot turn into a
    // 16-bit integer gives nullopt rather than a value.
    vb::Expected<int16_t> number = vb::Variant::String(std::string(text)).ToInteger();
    if (!number)
        return std::nullopt;
    return *number;
}

// Closes a registry handle when it goes out of scope.
class KeyHandle {
public:
    explicit KeyHandle(reg::Registry& registry)
        : m_registry(registry)
    {
    }
    ~KeyHandle()
    {
        // A failed open leaves the handle at 0, so nothing is closed. Two handles in one scope
        // close in reverse order, the subkey before its base.
        if (m_key)
            m_registry.RegCloseKey(m_key);
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    // This is the address that RegOpenKeyEx or RegCreateKeyEx fills with the new handle.
    reg::HKEY* Out() { return &m_key; }
    reg::HKEY Get() const { return m_key; }

private:
    reg::Registry& m_registry;
    reg::HKEY m_key = 0;
};

} // namespace

std::span<const SettingInfo> SettingTable() { return Table; }

CommentTemplates ParseCommentTemplates(std::string_view fileText)
{
    CommentTemplates result;
    // Lines before any marker belong to the header.
    std::string* current = &result.subHeader;
    for (std::string_view line : TextLines(fileText)) {
        std::string upper = vb::UCase(line);
        // Markers are matched on the upper-cased line, so "%prerevision%" counts too. A repeated
        // marker just switches to that template again, and later lines add to its text.
        if (upper == "%PREREVISION%") {
            current = &result.preRevision;
        } else if (upper == "%POSTREVISION%") {
            current = &result.postRevision;
        } else {
            current->append(line);
            current->append("\r\n");
        }
    }
    // This drops the CR LF added after each template's last line, so "a" then "b" gives "a\r\nb".
    // A template that got no lines stays empty.
    for (std::string* text : {&result.subHeader, &result.preRevision, &result.postRevision}) {
        if (text->size() > 1)
            text->resize(text->size() - 2);
    }
    return result;
}

CommentTemplates ReadCommentTemplates(const fs::FileSystem& files, std::string_view path)
{
    vb::Expected<std::string> bytes = files.ReadAllBytes(path);
    // A missing or unreadable file gives three empty templates.
    if (!bytes)
        return {};
    return ParseCommentTemplates(*bytes);
}

std::string FormatCommentTemplates(const CommentTemplates& templates)
{
    std::string text = templates.subHeader + "\r%PreRevision%\r\n" + templates.preRevision + "\r%PostRevision%\r\n" + templates.postRevision;
    // The reader takes the file's last line end for the end of its last line, so an after text
    // that ends with a line break gets one more: it then reads back with its break.
    if (templates.postRevision.ends_with("\r\n"))
        text += "\r\n";
    return text;
}

vb::Expected<void> WriteCommentTemplates(fs::FileSystem& files, std::string_view path, const CommentTemplates& templates)
{
    return files.WriteAllBytes(path, FormatCommentTemplates(templates));
}

SettingsStore::SettingsStore(reg::Registry& registry, const fs::FileSystem& files, std::string programDir)
    : m_registry(registry)
    , m_files(files)
    , m_programDir(std::move(programDir))
{
}

std::string SettingsStore::GetRegSetting(std::string_view path, std::string_view defaultText) const
{
    std::string text;
    KeyHandle base(m_registry);
    // The setting opens as a subkey below the settings key, and its text is that subkey's default
    // (unnamed) value. A failure at any step leaves the text empty.
    if (m_registry.RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, SettingsKey, base.Out()) == reg::ERROR_SUCCESS) {
        KeyHandle setting(m_registry);
        if (m_registry.RegOpenKeyEx(base.Get(), path, setting.Out()) == reg::ERROR_SUCCESS) {
            std::vector<char> buffer(8192, '\0');
            reg::DWORD size = static_cast<reg::DWORD>(buffer.size());
            // On success, size holds the bytes returned. The text is cut at the first NUL, since a
            // REG_SZ value usually carries its terminator.
            if (m_registry.RegQueryValueEx(setting.Get(), "", nullptr, buffer.data(), &size) == reg::ERROR_SUCCESS)
                text = UpToNul(buffer.data(), size);
        }
    }
    // A stored empty text counts as missing. Win31HelpPath has an empty default, so it reads as
    // empty either way.
    return text.empty() ? std::string(defaultText) : text;
}

bool SettingsStore::SaveRegSetting(std::string_view path, std::string_view text)
{
    KeyHandle base(m_registry);
    if (m_registry.RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, SettingsKey, base.Out()) != reg::ERROR_SUCCESS)
        return false;
    KeyHandle setting(m_registry);
    if (m_registry.RegCreateKeyEx(base.Get(), path, setting.Out()) != reg::ERROR_SUCCESS)
        return false;
    std::string data(text);
    // The stored length includes the terminating NUL, as REG_SZ data expects.
    data.push_back('\0');
    return m_registry.RegSetValueEx(setting.Get(), "", reg::REG_SZ, data.data(), static_cast<reg::DWORD>(data.size()))
        == reg::ERROR_SUCCESS;
}

std::string SettingsStore::CommentFilePath() const { return m_programDir + "\\TWKCOMM.TDF"; }

void SettingsStore::LoadSettings()
{
    for (const SettingInfo& info : Table) {
        std::string text = GetRegSetting(info.path, info.defaultText);
        if (info.text) {
            // The text setting is taken as read, with no conversion.
            m_settings.*info.text = text;
            continue;
        }
        // A text the system did not write (edited by hand, damaged) gives this one setting its
        // default, so that the user's other settings still load.
        std::optional<int16_t> number = ToInteger(text);
        // For example, ToolTips stored as "abc" fails to convert, falls back to its default "1"
        // and loads as 1. The value 0 is used only when the default itself does not convert.
        if (!number)
            number = ToInteger(info.defaultText);
        m_settings.*info.number = number.value_or(0);
    }
    // The templates file is read on each load, and a missing file empties the templates.
    m_comments = ReadCommentTemplates(m_files, CommentFilePath());
}

vb::Expected<void> SettingsStore::SaveSettings()
{
    for (const SettingInfo& info : Table) {
        // The result of each write is not checked here. After the whole table has been written,
        // the registry's own SaveError decides the outcome.
        if (info.text)
            SaveRegSetting(info.path, m_settings.*info.text);
        else
            SaveRegSetting(info.path, std::to_string(m_settings.*info.number));
    }
    if (const std::optional<vb::Error>& error = m_registry.SaveError())
        return std::unexpected(*error);
    return {};
}

vb::Variant SettingsStore::GetVBOption(std::string_view name) const
{
    KeyHandle key(m_registry);
    if (m_registry.RegOpenKeyEx(reg::HKEY_CURRENT_USER, IdeOptionsKey, key.Out()) != reg::ERROR_SUCCESS)
        return vb::Variant::String("");
    int32_t number = 0;
    reg::DWORD size = sizeof number;
    // The value is read into a 4-byte integer, and any failure gives an empty string Variant
    // rather than 0.
    if (m_registry.RegQueryValueEx(key.Get(), name, nullptr, &number, &size) != reg::ERROR_SUCCESS)
        return vb::Variant::String("");
    return vb::Variant::Long(number);
}

bool SettingsStore::GetScreenSaverActive() const
{
    KeyHandle key(m_registry);
    if (m_registry.RegOpenKeyEx(reg::HKEY_CURRENT_USER, ScreenSaverKey, key.Out()) != reg::ERROR_SUCCESS)
        return true;
    std::vector<char> buffer(50, '\0');
    reg::DWORD size = static_cast<reg::DWORD>(buffer.size());
    if (m_registry.RegQueryValueEx(key.Get(), "ScreenSaveActive", nullptr, buffer.data(), &size) != reg::ERROR_SUCCESS)
        return true;
    // Only text that parses as the number zero turns the saver off. For example, " 0 " gives
    // false, while "1", "" or "x" give true.
    std::optional<double> number = vb::ParseNumeric(vb::Trim(UpToNul(buffer.data(), size)));
    return !(number && *number == 0);
}

bool SettingsStore::SetScreenSaverActive(bool on)
{
    KeyHandle key(m_registry);
    if (m_registry.RegCreateKeyEx(reg::HKEY_CURRENT_USER, ScreenSaverKey, key.Out()) != reg::ERROR_SUCCESS)
        return false;
    const char value = on ? '1' : '0';
    // Exactly one byte, '1' or '0', is written, with the length given as 1.
    return m_registry.RegSetValueEx(key.Get(), "ScreenSaveActive", reg::REG_SZ, &value, 1) == reg::ERROR_SUCCESS;
}

std::string LastProjectName(const reg::Profile& profile, std::string_view windowsDir)
{
    std::string dir(windowsDir);
    dir = dir.substr(0, dir.find('\0'));
    // This keeps one backslash between the directory and the file name. For example, "C:\WINDOWS"
    // becomes "C:\WINDOWS\VB.INI"; an empty directory gives "\VB.INI".
    if (dir.empty() || dir.back() != '\\')
        dir.push_back('\\');
    // The default is a single blank, so when the entry is absent, the trim below turns it into the
    // empty name callers take for none.
    std::string name = profile.GetPrivateProfileString("Visual Basic", "RecentFile1", " ", 255, dir + "VB.INI");
    return vb::Trim(name.substr(0, name.find('\0')));
}

} // namespace server
