// The user's settings in the registry, the comment templates file, and the few other stored
// values the server reads: an option of the IDE, the screen-saver switch and the last project.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fs {
class FileSystem;
}
namespace reg {
class Registry;
class Profile;
}

namespace server {

// Below HKEY_CLASSES_ROOT; each setting is the default value of a subkey such as "General\ToolTips".
inline constexpr std::string_view SettingsKey = "Software\\Brellick\\Tarnwick";
// Below HKEY_CURRENT_USER.
inline constexpr std::string_view IdeOptionsKey = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";
inline constexpr std::string_view ScreenSaverKey = "Control Panel\\desktop";
inline constexpr std::string_view NeverPlaced = "-1111";

// The settings as the tools use them while the server runs. Truth-like switches are 1 or 0.
struct Settings {
    int16_t closeProject = 0;
    int16_t toolTips = 1;
    int16_t restoreLastProject = 0;
    int16_t currentTip = 0;
    int16_t startupTips = 1;
    int16_t captureWidth = 20;
    int16_t captureHeight = 20;
    int16_t captureFromType = 0;
    int16_t captureToType = 0;
    int16_t alignLeft = -1111; // in twips; -1111: the palette was never placed
    int16_t alignTop = -1111;
    int16_t alignVerticalStack = 4;
    int16_t alignHorizontalStack = 4;
    int16_t codeManagerType = 0;
    int16_t codeManagerWinVer = 16;
    std::string codeManagerWin31HelpPath;
    int16_t codeManagerUserAPI = 0;
    int16_t autoSaveInterval = 10; // minutes between automatic saves, 1 to 99
};

// One setting: its path below the settings key, its default text and where it lives in Settings.
struct SettingInfo {
    std::string_view path;
    std::string_view defaultText;
    int16_t Settings::* number = nullptr;          // null for the one text setting
    std::string Settings::* text = nullptr;
};

// All eighteen, in the order they are loaded and saved.
std::span<const SettingInfo> SettingTable();

// The three templates the comment tools insert; lines are separated by CR LF.
struct CommentTemplates {
    std::string subHeader;
    std::string preRevision;
    std::string postRevision;
};

// Reads the templates file: the header first, then the text after a line "%PreRevision%", then
// the text after a line "%PostRevision%" (markers without regard to case). A missing or
// unreadable file gives three empty templates.
CommentTemplates ReadCommentTemplates(const fs::FileSystem& files, std::string_view path);
CommentTemplates ParseCommentTemplates(std::string_view fileText);
// The file's bytes: the header, CR, "%PreRevision%", CR LF, the before text, CR,
// "%PostRevision%", CR LF and the after text, with no line end after it unless the after text
// itself ends with one (which then gets a second). Each template reads back as written, a final
// line break included.
std::string FormatCommentTemplates(const CommentTemplates& templates);
// Replaces the templates file at once; on failure the old file stays as it was.
vb::Expected<void> WriteCommentTemplates(fs::FileSystem& files, std::string_view path, const CommentTemplates& templates);

class SettingsStore {
public:
    SettingsStore(reg::Registry& registry, const fs::FileSystem& files, std::string programDir);

    // The stored text of a setting, or defaultText when it is missing or empty.
    std::string GetRegSetting(std::string_view path, std::string_view defaultText) const;
    // Stores the text as the setting, creating the keys it needs; false when it could not.
    bool SaveRegSetting(std::string_view path, std::string_view text);

    // Fills every setting from the registry and reads the comment templates from TWKCOMM.TDF in
    // the program directory. A stored text that is not a 16-bit integer gives that setting its
    // default; the others load as stored.
    void LoadSettings();
    // Writes every setting as its decimal text, in table order. When the registry's store cannot
    // be written the old store stays whole on disk, the values stay in memory and in the registry,
    // and the store's error is returned; the registry writes them with its next change or flush.
    vb::Expected<void> SaveSettings();

    Settings& Values() { return m_settings; }
    const Settings& Values() const { return m_settings; }
    CommentTemplates& Comments() { return m_comments; }
    const CommentTemplates& Comments() const { return m_comments; }
    std::string CommentFilePath() const;

    // A numeric option of the IDE (a 4-byte value), or an empty string when it cannot be read.
    vb::Variant GetVBOption(std::string_view name) const;

    // The screen saver counts as active unless its switch plainly reads 0.
    bool GetScreenSaverActive() const;
    bool SetScreenSaverActive(bool on);

private:
    reg::Registry& m_registry;
    const fs::FileSystem& m_files;
    std::string m_programDir;
    Settings m_settings;
    CommentTemplates m_comments;
};

// The name of the project the IDE opened last: entry RecentFile1 of section "Visual Basic" in
// VB.INI in the Windows directory, blanks trimmed; empty when there is none.
std::string LastProjectName(const reg::Profile& profile, std::string_view windowsDir);

} // namespace server
