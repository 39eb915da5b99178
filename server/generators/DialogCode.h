// The Common Dialog Designer's settings as plain values, the code it writes for each of the five
// dialogs, the flags its Test uses, and the check of the settings before Test, Copy and Paste.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::generators {

enum class DialogTab : int { Open = 0, Save = 1, Color = 2, Font = 3, Print = 4 };

// One flag of a check-list: its caption, constant and value. An entry without a constant sets a
// property instead of a flag (CancelError, PrinterDefault).
struct DialogFlag {
    std::string_view caption;
    std::string_view constant;
    int32_t value = 0;
};

// The entries of the five flag check-lists, in list order (entry k is element k of the array).
const std::vector<DialogFlag>& OpenFlags();
const std::vector<DialogFlag>& SaveFlags();
const std::vector<DialogFlag>& FontFlags();
const std::vector<DialogFlag>& PrintFlags();
// The thirteen filters of the Open and Save filter lists.
const std::vector<std::string_view>& StandardFilters();

// The twelve help commands: the code kept as item data, the constant and the value text written
// without constants.
struct HelpCommandEntry {
    int16_t code;
    std::string_view constant;
    std::string_view valueText;
};
const std::array<HelpCommandEntry, 12>& HelpCommands();
// The help command the Test dialog takes for a code (cdlHelpKey 4 is 257).
int32_t HelpCommandValue(int16_t code);
bool HelpCommandUsesContext(int16_t code);
bool HelpCommandUsesKey(int16_t code);

// The names and values of cboColor's entries, in list order.
struct NamedColor {
    std::string_view name;
    int32_t value;
};
const std::array<NamedColor, 8>& NamedColors();

// Everything one tab of the designer holds, as the texts and states of its controls. Flags hold
// the flag check-list's states, entry k at index k - 1.
struct DialogSettings {
    DialogTab tab = DialogTab::Open;
    std::string name = "CommonDialog1";
    bool constants = true;
    // The Help frame.
    bool showHelp = false;
    std::string helpFile;
    int16_t helpCode = 9; // the first entry of the sorted list: cdlHelpCommandHelp
    std::string helpContext;
    std::string helpKey;
    // Open and Save.
    std::string title;
    std::string fileName;
    std::string initDir;
    std::string maxFileSize = "256";
    std::string defaultExt;
    std::string filters;
    std::string filterIndex;
    std::vector<bool> flags;
    // Color.
    bool cancelError = false;
    bool fullOpen = false;
    bool preventFullOpen = false;
    bool rgbInit = false;
    std::string color;
    // Font.
    std::string fontName;
    std::string fontColor;
    std::string fontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool limitSize = false;
    std::string sizeMin = "8";
    std::string sizeMax = "72";
    int showFonts = 2; // 0 screen, 1 printer, 2 both
    // Print.
    std::string fromPage = "1";
    std::string toPage = "1";
    std::string minPage = "1";
    std::string maxPage = "1";
    std::string copies = "1";

    bool Flag(int entry) const
    {
        return entry >= 1 && entry <= static_cast<int>(flags.size()) && flags[static_cast<size_t>(entry - 1)];
    }
};

// Settings of one tab as the designer shows them when it loads.
DialogSettings DefaultSettings(DialogTab tab);

// The code lines, each ending in CR LF.
std::string BuildHelpCode(const DialogSettings& settings);
std::string BuildOpenCode(const DialogSettings& settings);
std::string BuildSaveCode(const DialogSettings& settings);
std::string BuildColorCode(const DialogSettings& settings);
std::string BuildFontCode(const DialogSettings& settings);
std::string BuildPrintCode(const DialogSettings& settings);
// The code of the settings' tab.
std::string BuildDialogCode(const DialogSettings& settings);

// The sum of the tab's flags; the Test's Save dialog hides the read-only box (5) where the code
// writes the pair of hide read-only and no read-only return.
int32_t DialogFlagsValue(const DialogSettings& settings, bool forTest = false);
// The colour of cboColor's text: the number, or the value of a named colour; none otherwise.
std::optional<double> ColorValue(std::string_view text);

// A rule of the settings check that failed: the message and the control that gets the focus
// ("MaxFileSize(0)", "cboColor").
struct SettingsFault {
    std::string message;
    std::string focus;
    bool operator==(const SettingsFault&) const = default;
};
// Checks the tab's settings rule by rule; the first rule that fails gives its fault. A font size
// outside the limits is replaced by the minimum without a fault.
std::optional<SettingsFault> CheckDialogSettings(DialogSettings& settings);

} // namespace server::generators
