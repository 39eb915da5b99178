// The code the Common Dialog Designer writes and the check of its settings.
#include "server/generators/DialogCode.h"

#include "server/core/Helpers.h"
#include "server/generators/CodeText.h"

#include "platform/vb/Strings.h"

#include <algorithm>

namespace server::generators {

namespace {

// Every generated line ends with CR LF, including the last one of a block.
constexpr std::string_view CRLF = "\r\n";
// The Save dialog's path constant keeps the blanks it has always been written with.
constexpr std::string_view SavePathConstant = "cdlOFNPathMustExist";
constexpr std::string_view SavePathJoin = "       + ";

struct TabFacts {
    std::string_view show;
    int action;
    std::string_view flagList; // the list box that gets the focus for a flag rule
};
// Facts indexes this array by the tab's numeric value, so the entries stay in the order Open,
// Save, Color, Font, Print. The number is what the Action form of the show line writes. The Color
// tab names no list, because its rules give the focus to single controls.
constexpr std::array<TabFacts, 5> Tabs {{
    {".ShowOpen", 1, "lstOpenDlg"},
    {".ShowSave", 2, "lstSaveDlg"},
    {".ShowColor", 3, ""},
    {".ShowFont", 4, "lstFontDlg"},
    {".ShowPrinter", 5, "lstPrintDlg"},
}};

const TabFacts& Facts(DialogTab tab)
{
    return Tabs[static_cast<size_t>(tab)];
}

// The name of one element of a control array kept per tab: "FileName" for the tab whose value is 1
// gives "FileName(1)". The fault's focus control is found by this name.
std::string Indexed(std::string_view name, DialogTab tab)
{
    return std::string(name) + "(" + std::to_string(static_cast<int>(tab)) + ")";
}

std::string TrueFalse(bool on)
{
    return on ? "True" : "False";
}

// The constants and values that make one flags line, in the order they are written.
struct FlagPart {
    std::string_view constant;
    int32_t value;
};

// Builds the flag constants in the order they are written. The help button always comes first,
// then the tab's fixed parts, then the checked list entries in each tab's own order. Flag numbers
// count from 1, which is why entry k is read at k - 1. Flag 1 (Cancel Causes Error) is never in an
// order list, because it becomes the CancelError line. Print flag 16 is left out too, because it
// becomes the PrinterDefault line.
std::vector<FlagPart> FlagParts(const DialogSettings& s, bool forTest)
{
    std::vector<FlagPart> parts;
    auto entries = [&](const std::vector<DialogFlag>& list, std::initializer_list<int> order) {
        for (int k : order)
            if (s.Flag(k))
                parts.push_back(
                    {list[static_cast<size_t>(k - 1)].constant, list[static_cast<size_t>(k - 1)].value});
    };
    switch (s.tab) {
    case DialogTab::Open:
        if (s.showHelp)
            parts.push_back({"cdlOFNHelpButton", 16});
        entries(OpenFlags(), {2, 3, 6, 7, 9, 4, 10, 5, 8, 11, 12, 13, 14});
        break;
    case DialogTab::Save:
        if (s.showHelp)
            parts.push_back({"cdlOFNHelpButton", 16});
        // For the Test run, the Save dialog gets ReadOnly (1) in place of NoReadOnlyReturn
        // (32768). The written code always carries NoReadOnlyReturn.
        if (forTest) {
            parts.push_back({"cdlOFNHideReadOnly", 4});
            parts.push_back({"cdlOFNReadOnly", 1});
        } else {
            parts.push_back({"cdlOFNHideReadOnly", 4});
            parts.push_back({"cdlOFNNoReadOnlyReturn", 32768});
        }
        entries(SaveFlags(), {3, 5, 6, 2, 4, 7, 8, 9, 10, 11});
        break;
    case DialogTab::Color:
        if (s.showHelp)
            parts.push_back({"cdlCCHelpButton", 8});
        if (s.fullOpen)
            parts.push_back({"cdlCCFullOpen", 2});
        if (s.preventFullOpen)
            parts.push_back({"cdlCCPreventFullOpen", 4});
        if (s.rgbInit)
            parts.push_back({"cdlCCRGBInit", 1});
        break;
    case DialogTab::Font:
        if (s.showHelp)
            parts.push_back({"cdlCFHelpButton", 4});
        if (s.limitSize)
            parts.push_back({"cdlCFLimitSize", 8192});
        // The Font tab always writes one font-set constant: 0 gives screen fonts, 1 gives printer
        // fonts, and any other value gives both.
        if (s.showFonts == 0)
            parts.push_back({"cdlCFScreenFonts", 1});
        else if (s.showFonts == 1)
            parts.push_back({"cdlCFPrinterFonts", 2});
        else
            parts.push_back({"cdlCFBoth", 3});
        entries(FontFlags(), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        break;
    case DialogTab::Print:
        if (s.showHelp)
            parts.push_back({"cdlPDHelpButton", 2048});
        entries(PrintFlags(), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        break;
    }
    return parts;
}

// Without constants the line holds the summed value in Str form. Open with the help button and
// Hide Readonly gives 16 + 4 = 20, written as " 20". With constants the names are joined by " + ",
// and on the Save tab the wider join follows the path constant.
std::string FlagsLine(const std::string& n, const DialogSettings& s)
{
    std::vector<FlagPart> parts = FlagParts(s, false);
    if (!s.constants)
        return n + ".Flags = " + StrText(DialogFlagsValue(s)) + std::string(CRLF);
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        text += parts[i].constant;
        // Stopping before the join keeps a trailing " + " off the line.
        if (i + 1 == parts.size())
            break;
        text += s.tab == DialogTab::Save && parts[i].constant == SavePathConstant ? SavePathJoin
                                                                                  : std::string_view(" + ");
    }
    // A Color tab with no option set has no parts, so the line reads "= 0".
    if (text.empty())
        text = "0";
    return n + ".Flags = " + text + std::string(CRLF);
}

std::string CancelLine(const std::string& n, const DialogSettings& s)
{
    // The Color tab has no flag list, so its cancel setting lives in its own field. Every other
    // tab reads flag 1.
    bool on = s.tab == DialogTab::Color ? s.cancelError : s.Flag(1);
    return n + ".CancelError = " + TrueFalse(on) + std::string(CRLF);
}

std::string ShowLine(const std::string& n, const DialogSettings& s)
{
    const TabFacts& facts = Facts(s.tab);
    if (s.constants)
        return n + std::string(facts.show) + std::string(CRLF);
    // Str adds a blank before the number, so the Open tab writes ".Action= 1".
    return n + ".Action=" + StrText(facts.action) + std::string(CRLF);
}

std::string Line(const std::string& n, std::string_view property, std::string_view value)
{
    return n + std::string(property) + std::string(value) + std::string(CRLF);
}

// Writes the Open and Save blocks in a fixed order: the file properties, then the help lines, the
// CancelError line, the Flags line and the show line. The two tabs differ only in the blank after
// "=" on the InitDir and FilterIndex lines, and in their flag lists.
std::string FileDialogCode(const DialogSettings& s, bool save)
{
    std::string n = vb::Trim(s.name);
    std::string code;
    code += Line(n, ".DialogTitle = ", Literal(s.title));
    code += Line(n, ".Filename = ", Literal(s.fileName));
    code += Line(n, save ? ".InitDir = " : ".InitDir =", Literal(s.initDir));
    code += Line(n, ".Filter = ", Literal(s.filters));
    code += Line(n, save ? ".FilterIndex =" : ".FilterIndex = ", StrText(ValOf(s.filterIndex)));
    double maxSize = ValOf(s.maxFileSize);
    // A size of 0 or a text that is not a number falls back to 256.
    code += Line(n, ".MaxFileSize = ", maxSize > 0 ? StrText(maxSize) : std::string("256"));
    // The extension without its ".": the dialog adds the point itself.
    std::string_view ext = s.defaultExt;
    // Every leading point is stripped, so "..txt" is written as "txt".
    while (!ext.empty() && ext.front() == '.')
        ext.remove_prefix(1);
    code += Line(n, ".DefaultExt = ", Literal(std::string(ext)));
    code += Line(n, ".HelpFile = ", Literal(s.helpFile));
    code += BuildHelpCode(s);
    code += CancelLine(n, s);
    code += FlagsLine(n, s);
    code += ShowLine(n, s);
    return code;
}

// Searches the twelve commands for the code. Any code outside 1 to 12, such as 0, gives null, and
// then no help lines are written.
const HelpCommandEntry* HelpEntry(int16_t code)
{
    for (const HelpCommandEntry& e : HelpCommands())
        if (e.code == code)
            return &e;
    return nullptr;
}

std::optional<SettingsFault> Fault(std::string message, std::string focus)
{
    return SettingsFault {std::move(message), std::move(focus)};
}

std::optional<SettingsFault> CheckFileTab(const DialogSettings& s)
{
    // The Save list lacks the two read-only entries of the Open list. This shifts File Must Exist,
    // Path Must Exist and Create Prompt from 7, 8 and 9 on Open to 3, 4 and 5 on Save.
    int open = s.tab == DialogTab::Open;
    int fileMustExist = open ? 7 : 3;
    int pathMustExist = open ? 8 : 4;
    int createPrompt = open ? 9 : 5;
    std::string list(Facts(s.tab).flagList);
    double maxSize = ValOf(s.maxFileSize);
    // Val of a text that is not a number is 0, so a blank or lettered entry fails here.
    if (maxSize < 1 || maxSize > 32767)
        return Fault(
            "'Max Name Length' entry should be between 1 and 32,767.", Indexed("MaxFileSize", s.tab));
    // With a maximum of 8, the name "report.txt" (10 characters) fails.
    if (static_cast<double>(s.fileName.size()) > maxSize)
        return Fault("'File Name' length should not exceed 'Max Name Length'.", Indexed("FileName", s.tab));
    if (!s.fileName.empty() && !IsValidFileName(s.fileName))
        return Fault("Please specify a valid 'File Name' entry.", Indexed("FileName", s.tab));
    if (s.Flag(fileMustExist) && !s.Flag(pathMustExist))
        return Fault("Selecting the 'File Must Exist' check box requires that the 'Path Must Exist' check "
                     "box be selected.",
            list);
    double index = ValOf(s.filterIndex);
    if (index > 32767)
        return Fault("'Index' entry should be between 1 and 32,767.", Indexed("FilterIndex", s.tab));
    if (s.Flag(createPrompt) && !(s.Flag(fileMustExist) && s.Flag(pathMustExist)))
        return Fault("Selecting 'Prompt If New File Will Be Created' check box requires that the 'File Must "
                     "Exist' and "
                     "'Path Must Exist' check boxes are selected.",
            list);
    // Each filter is a caption-pattern pair, so the filter count is (bars + 1) / 2. "Text Files
    // (*.TXT)|*.TXT|" has 2 bars, giving (2 + 1) / 2 = 1 filter, so an index of 2 fails.
    auto bars = std::count(s.filters.begin(), s.filters.end(), '|');
    auto filterCount = static_cast<double>((bars + 1) / 2);
    if (index > filterCount)
        return Fault("Filter index must be less than or equal to the number of Filters.",
            Indexed("FilterIndex", s.tab));
    return std::nullopt;
}

std::optional<SettingsFault> CheckColorTab(const DialogSettings& s)
{
    // The color is checked only when it will be written. A name such as "vbRed" passes through
    // ColorValue as 255.
    if (s.rgbInit) {
        std::optional<double> color = ColorValue(s.color);
        if (!color || *color > 16777215 || *color < 0)
            return Fault("'Color Value' entry should be between 0 and 16,777,215.", "cboColor");
    }
    if (s.fullOpen && s.preventFullOpen)
        return Fault(
            "Select either the 'Open Full Dialog' or 'Prevent Full Dialog' check box.", "FlagFullOpen");
    return std::nullopt;
}

// Takes the settings by reference. With Limit Size on and the size outside the range, the size is
// replaced by the minimum's text. For min 8, max 72 and size 100, the size becomes "8", and that
// changed value is what the code then writes.
std::optional<SettingsFault> CheckFontTab(DialogSettings& s)
{
    double size = ValOf(s.fontSize);
    double least = ValOf(s.sizeMin);
    double most = ValOf(s.sizeMax);
    if (size > 2147483647)
        return Fault("Invalid Font Size.", "FontSize1");
    if (least > 32767)
        return Fault("Invalid Min Size.", "SizeMin");
    if (most > 32767)
        return Fault("Invalid Max Size.", "SizeMax");
    if (ValOf(s.fontColor) > 16777215)
        return Fault("'Color' entry should be between 0 and 16,777,215.", "FontColor");
    if (s.limitSize) {
        if (most < least)
            return Fault("Minimum point size must be less than Maximum point size.", "SizeMin");
        if (size < least || size > most)
            s.fontSize = s.sizeMin;
    }
    // Flag 7 (WYSIWYG) needs flag 10 (Scalable Only) and the Both option, showFonts 2.
    if (s.Flag(7) && !(s.Flag(10) && s.showFonts == 2))
        return Fault("Selecting 'Show Fonts Good On Both Printer & Display' check box requires that the "
                     "'Show Scalable "
                     "Fonts Only' check box and 'Both Screen & Printer' option button are selected.",
            "lstFontDlg");
    return std::nullopt;
}

// The rules run in order, and the first one that fails is returned. For min 1, max 10, from 0 and
// to 5, the first three rules pass, and from < min then fails with the focus on FromPage.
std::optional<SettingsFault> CheckPrintTab(const DialogSettings& s)
{
    double copies = ValOf(s.copies);
    double from = ValOf(s.fromPage);
    double to = ValOf(s.toPage);
    double least = ValOf(s.minPage);
    double most = ValOf(s.maxPage);
    if (copies > 32767)
        return Fault("'Copies' entry should be between 0 and 32,767.", "Copies");
    if (least > 32767 || most > 32767 || from > 32767 || to > 32767)
        return Fault(
            "'Min', 'Max', 'From Page', and 'To Page' values should be between 0 and 32,767.", "MinPage");
    if (most < least)
        return Fault("'Min' value must be less than or equal to 'Max' value.", "MinPage");
    if (to < from)
        return Fault("'From Page' value must be less than or equal to 'To Page' value.", "FromPage");
    if (from < least || to > most)
        return Fault("'From Page' value should be greater than or equal to 'Min' value and 'To Page' value "
                     "should be less "
                     "than or equal to 'Max' value.",
            "FromPage");
    return std::nullopt;
}

std::optional<SettingsFault> CheckHelp(const DialogSettings& s)
{
    // The text is trimmed before the checks. A point is refused even in a numeric text, so "1.5"
    // fails. An empty context skips both rules.
    std::string context = vb::Trim(s.helpContext);
    if (!context.empty()) {
        if (context.find('.') != std::string::npos || !IsNumericText(context))
            return Fault("Please provide a valid numeric Context ID.", Indexed("HelpContext", s.tab));
        if (ValOf(context) > 2147483647)
            return Fault("Context IDs cannot be greater than 2,147,483,647.", Indexed("HelpContext", s.tab));
    }
    // Showing the help button needs a help file, and any help file given must be a valid file
    // name.
    if ((s.showHelp && s.helpFile.empty()) || (!s.helpFile.empty() && !IsValidFileName(s.helpFile)))
        return Fault("Please specify a valid 'Supporting Help File' entry.", Indexed("HelpFile", s.tab));
    return std::nullopt;
}

} // namespace

// Entry k of the list is flag k, counting from 1. The first entry has no constant, because it is
// written as CancelError instead. The Open and Save dialogs share constant names, but their lists
// differ, so flag numbers are not interchangeable between them.
const std::vector<DialogFlag>& OpenFlags()
{
    static const std::vector<DialogFlag> flags {
        {"Cancel Causes Error", "", 0},
        {"Hide Readonly Checkbox", "cdlOFNHideReadOnly", 4},
        {"Check Readonly Box", "cdlOFNReadOnly", 1},
        {"Allow Multi-file Selection ", "cdlOFNAllowMultiselect", 512},
        {"Allow Invalid Characters ", "cdlOFNNoValidate", 256},
        {"Don't Return Readonly Files", "cdlOFNNoReadOnlyReturn", 32768},
        {"File Must Exist", "cdlOFNFileMustExist", 4096},
        {"Path Must Exist", "cdlOFNPathMustExist", 2048},
        {"Prompt If New File Will Be Created", "cdlOFNCreatePrompt", 8192},
        {"Don't Change Current Directory on exit", "cdlOFNNoChangeDir", 8},
        {"Ignore Sharing Violations", "cdlOFNShareAware", 16384},
        {"Create An Explorer-Like Open Dialog Box", "cdlOFNExplorer", 524288},
        {"Allow The Use Of Long File Names", "cdlOFNLongNames", 2097152},
        {"Don't Allow Dereference Of Shell Links", "cdlOFNNoDereferenceLinks", 1048576},
    };
    return flags;
}

const std::vector<DialogFlag>& SaveFlags()
{
    static const std::vector<DialogFlag> flags {
        {"Cancel Causes Error", "", 0},
        {"Allow Invalid Characters ", "cdlOFNNoValidate", 256},
        {"File Must Exist", "cdlOFNFileMustExist", 4096},
        {"Path Must Exist", "cdlOFNPathMustExist", 2048},
        {"Prompt If New File Will Be Created", "cdlOFNCreatePrompt", 8192},
        {"Don't Change Current Directory on exit", "cdlOFNNoChangeDir", 8},
        {"Ignore Sharing Violations", "cdlOFNShareAware", 16384},
        {"Create An Explorer-Like Open Dialog Box", "cdlOFNExplorer", 524288},
        {"Allow The Use Of Long File Names", "cdlOFNLongNames", 2097152},
        {"Don't Allow Dereference Of Shell Links", "cdlOFNNoDereferenceLinks", 1048576},
        {"Prompt if Overwriting Existing File", "cdlOFNOverwritePrompt", 2},
    };
    return flags;
}

const std::vector<DialogFlag>& FontFlags()
{
    static const std::vector<DialogFlag> flags {
        {"Cancel Causes Error", "", 0},
        {"Show 'Apply' Button", "cdlCFApply", 512},
        {"Allow Selection Of Effects", "cdlCFEffects", 256},
        {"Font And Style Must Exist", "cdlCFForceFontExist", 65536},
        {"No GDI Font Simulations", "cdlCFNoSimulations", 4096},
        {"No Vector Fonts", "cdlCFNoVectorFonts", 2048},
        {"Show Fonts Good On Both Printer && Display", "cdlCFWYSIWYG", 32768},
        {"Show ANSI Font Sets Only", "cdlCFANSIOnly", 1024},
        {"Show Fixed Pitch Fonts Only", "cdlCFFixedPitchOnly", 16384},
        {"Show Scalable Fonts Only", "cdlCFScalableOnly", 131072},
        {"Show TrueType Fonts Only", "cdlCFTTOnly", 262144},
    };
    return flags;
}

const std::vector<DialogFlag>& PrintFlags()
{
    // Entry 3 has the value 0, so it adds its name to the constants line but nothing to the sum.
    // Entry 16 has no constant, because it becomes PrinterDefault.
    static const std::vector<DialogFlag> flags {
        {"Cancel Causes Error", "", 0},
        {"Print Setup Instead Of Print Dialog", "cdlPDPrintSetup", 64},
        {"Set Focus To \"All Pages\" Option", "cdlPDAllPages", 0},
        {"Set Focus To \"Selection\" Option", "cdlPDSelection", 1},
        {"Set Focus To \"Page Nos\" Option", "cdlPDPageNums", 2},
        {"Disable The \"Selection\" Option", "cdlPDNoSelection", 4},
        {"Disable The \"Page Nos\" Option", "cdlPDNoPageNums", 8},
        {"Collate", "cdlPDCollate", 16},
        {"Print To File", "cdlPDPrintToFile", 32},
        {"Hide \"Print To File\" Option", "cdlPDHidePrintToFile", 1048576},
        {"Disable \"Print To File\" Option", "cdlPDDisablePrintToFile", 524288},
        {"Prevent Warning If No Default Printer", "cdlPDNoWarning", 128},
        {"Return Device Context For Printer", "cdlPDReturnDC", 256},
        {"Return Information Context For Printer", "cdlPDReturnIC", 512},
        {"Use Device Capabilities For Copies", "cdlPDUseDevModeCopies", 262144},
        {"Change System's Default Printer", "", 0},
    };
    return flags;
}

// Each filter ends with its own "|". This lets AddWholeFilter append one with no separator and
// keep every pair closed.
const std::vector<std::string_view>& StandardFilters()
{
    static const std::vector<std::string_view> filters {
        "All Files (*.*)|*.*|",
        "Bitmap Files (*.BMP;*.DIB)|*.BMP;*.DIB|",
        "Help Files (*.HLP)|*.HLP|",
        "PCX Files (*.PCX)|*.PCX|",
        "Program Files (*.EXE;*.PIF)|*.EXE;*.PIF|",
        "Text Files (*.TXT)|*.TXT|",
        "VB Code Files (*.BAS)|*.BAS|",
        "VB Form Files (*.FRM)|*.FRM|",
        "VB Project Files (*.MAK)|*.MAK|",
        "VBX Controls (*.VBX)|*.VBX|",
        "OLE Controls (*.OCX)|*.OCX|",
        "Word Files (*.DOC)|*.DOC|",
        "Write Files (*.WRI)|*.WRI|",
    };
    return filters;
}

// The valueText is what the HelpCommand line holds when constants are off: the hex value followed
// by a comment naming the constant.
const std::array<HelpCommandEntry, 12>& HelpCommands()
{
    static const std::array<HelpCommandEntry, 12> commands {{
        {1, "cdlHelpContext", "&H1  'cdlHelpContext"},
        {2, "cdlHelpHelpOnHelp", "&H4  'cdlHelpHelpOnHelp"},
        {3, "cdlHelpIndex", "&H3  'cdlHelpIndex"},
        {4, "cdlHelpKey", "&H101  'cdlHelpKey"},
        {5, "cdlHelpQuit", "&H2  'cdlHelpQuit"},
        {6, "cdlHelpSetIndex", "&H5  'cdlHelpSetIndex"},
        {7, "cdlHelpContextPopup", "&H8  'cdlHelpContextPopup"},
        {8, "cdlHelpForceFile", "&H9  'cdlHelpForceFile"},
        {9, "cdlHelpCommandHelp", "&H102  'cdlHelpCommandHelp"},
        {10, "cdlHelpPartialKey", "&H105  'cdlHelpPartialKey"},
        {11, "cdlHelpContents", "&H3  'cdlHelpContents"},
        {12, "cdlHelpSetContents", "&H5  'cdlHelpSetContents"},
    }};
    return commands;
}

int32_t HelpCommandValue(int16_t code)
{
    // Indexed by the code itself, so slot 0 is unused. The values match the hex in HelpCommands:
    // code 4 gives &H101 = 257. Codes outside 1 to 12 give 0.
    static constexpr std::array<int32_t, 13> values {0, 1, 4, 3, 257, 2, 5, 8, 9, 258, 261, 3, 5};
    return code >= 1 && code <= 12 ? values[static_cast<size_t>(code)] : 0;
}

// These codes take a HelpContext line, and the codes in HelpCommandUsesKey take a HelpKey line
// instead. A code in neither gets only the HelpCommand line.
bool HelpCommandUsesContext(int16_t code)
{
    return code == 1 || code == 6 || code == 7 || code == 12;
}
bool HelpCommandUsesKey(int16_t code)
{
    return code == 4 || code == 10;
}

const std::array<NamedColor, 8>& NamedColors()
{
    static const std::array<NamedColor, 8> colors {{
        {"vbBlack", 0},
        {"vbBlue", 0xFF0000},
        {"vbCyan", 0xFFFF00},
        {"vbGreen", 0xFF00},
        {"vbMagenta", 0xFF00FF},
        {"vbRed", 0xFF},
        {"vbWhite", 0xFFFFFF},
        {"vbYellow", 0xFFFF},
    }};
    return colors;
}

// A numeric text wins first. Otherwise the text must equal a name exactly, with case counting, or
// no value is returned.
std::optional<double> ColorValue(std::string_view text)
{
    if (IsNumericText(text))
        return ValOf(text);
    for (const NamedColor& c : NamedColors())
        if (c.name == text)
            return static_cast<double>(c.value);
    return std::nullopt;
}

// Each flag list starts all off, sized to its tab's list. The Color tab keeps an empty flag
// vector, because its options are separate fields.
DialogSettings DefaultSettings(DialogTab tab)
{
    DialogSettings s;
    s.tab = tab;
    switch (tab) {
    case DialogTab::Open:
        s.flags.assign(OpenFlags().size(), false);
        break;
    case DialogTab::Save:
        s.flags.assign(SaveFlags().size(), false);
        break;
    case DialogTab::Font:
        s.flags.assign(FontFlags().size(), false);
        break;
    case DialogTab::Print:
        s.flags.assign(PrintFlags().size(), false);
        break;
    case DialogTab::Color:
        break;
    }
    return s;
}

// Returns an empty text for no command. A context is written in Str form, so "42" becomes " 42".
std::string BuildHelpCode(const DialogSettings& s)
{
    std::string n = vb::Trim(s.name);
    const HelpCommandEntry* entry = HelpEntry(s.helpCode);
    if (!entry)
        return {};
    std::string code = Line(n, ".HelpCommand = ", s.constants ? entry->constant : entry->valueText);
    if (HelpCommandUsesContext(s.helpCode))
        code += Line(n, ".HelpContext = ", StrText(ValOf(s.helpContext)));
    else if (HelpCommandUsesKey(s.helpCode))
        code += Line(n, ".HelpKey = ", Literal(s.helpKey));
    return code;
}

std::string BuildOpenCode(const DialogSettings& s)
{
    return FileDialogCode(s, false);
}
std::string BuildSaveCode(const DialogSettings& s)
{
    return FileDialogCode(s, true);
}

std::string BuildColorCode(const DialogSettings& s)
{
    std::string n = vb::Trim(s.name);
    std::string code = Line(n, ".HelpFile = ", Literal(s.helpFile));
    code += BuildHelpCode(s);
    code += CancelLine(n, s);
    if (s.rgbInit)
        code += Line(n, ".Color = ", IsNumericText(s.color) ? StrText(ValOf(s.color)) : s.color);
    code += FlagsLine(n, s);
    code += ShowLine(n, s);
    return code;
}

std::string BuildFontCode(const DialogSettings& s)
{
    std::string n = vb::Trim(s.name);
    std::string code = Line(n, ".HelpFile = ", Literal(s.helpFile));
    code += BuildHelpCode(s);
    code += CancelLine(n, s);
    if (s.limitSize) {
        code += Line(n, ".Min = ", StrText(ValOf(s.sizeMin)));
        code += Line(n, ".Max = ", StrText(ValOf(s.sizeMax)));
    }
    code += FlagsLine(n, s);
    code += Line(n, ".FontName = ", Literal(s.fontName));
    // Only values above 0 are written, so a color of 0 or a blank size adds no line.
    if (double color = ValOf(s.fontColor); color > 0)
        code += Line(n, ".Color = ", StrText(color));
    if (double size = ValOf(s.fontSize); size > 0)
        code += Line(n, ".FontSize = ", StrText(size));
    code += Line(n, ".FontBold = ", TrueFalse(s.bold));
    code += Line(n, ".FontItalic = ", TrueFalse(s.italic));
    code += Line(n, ".FontUnderLine = ", TrueFalse(s.underline));
    code += Line(n, ".FontStrikeThru = ", TrueFalse(s.strikethru));
    code += ShowLine(n, s);
    return code;
}

std::string BuildPrintCode(const DialogSettings& s)
{
    std::string n = vb::Trim(s.name);
    std::string code = Line(n, ".HelpFile = ", Literal(s.helpFile));
    code += BuildHelpCode(s);
    code += CancelLine(n, s);
    code += FlagsLine(n, s);
    // Print flag 16 is written here as a True/False property, not as a flag.
    code += Line(n, ".PrinterDefault = ", TrueFalse(s.Flag(16)));
    if (double from = ValOf(s.fromPage); from > 0)
        code += Line(n, ".FromPage = ", StrText(from));
    if (double to = ValOf(s.toPage); to > 0)
        code += Line(n, ".ToPage = ", StrText(to));
    // Min and Max are written even when they are 0, unlike FromPage, ToPage and Copies. A blank
    // entry reads as 0, so a blank Min still writes ".Min =  0".
    if (double least = ValOf(s.minPage); least >= 0)
        code += Line(n, ".Min = ", StrText(least));
    if (double most = ValOf(s.maxPage); most >= 0)
        code += Line(n, ".Max = ", StrText(most));
    if (double copies = ValOf(s.copies); copies > 0)
        code += Line(n, ".Copies = ", StrText(copies));
    code += ShowLine(n, s);
    return code;
}

std::string BuildDialogCode(const DialogSettings& s)
{
    switch (s.tab) {
    case DialogTab::Open:
        return BuildOpenCode(s);
    case DialogTab::Save:
        return BuildSaveCode(s);
    case DialogTab::Color:
        return BuildColorCode(s);
    case DialogTab::Font:
        return BuildFontCode(s);
    case DialogTab::Print:
        return BuildPrintCode(s);
    }
    return {};
}

// Sums the same parts the constants line names. A Save tab with nothing checked and no help button
// gives 4 + 32768 = 32772 for code, and 4 + 1 = 5 for the Test run.
int32_t DialogFlagsValue(const DialogSettings& s, bool forTest)
{
    int32_t sum = 0;
    for (const FlagPart& part : FlagParts(s, forTest))
        sum += part.value;
    return sum;
}

// The control name is checked first, then the tab's own rules, then the help rules, and only the
// first fault is returned. The Font check may already have changed the size before a later rule
// fails.
std::optional<SettingsFault> CheckDialogSettings(DialogSettings& s)
{
    if (!IsValidIdentifier(s.name))
        return Fault("Please provide a valid CommonDialog Control Name.", Indexed("CMDialogName", s.tab));
    std::optional<SettingsFault> fault;
    switch (s.tab) {
    case DialogTab::Open:
    case DialogTab::Save:
        fault = CheckFileTab(s);
        break;
    case DialogTab::Color:
        fault = CheckColorTab(s);
        break;
    case DialogTab::Font:
        fault = CheckFontTab(s);
        break;
    case DialogTab::Print:
        fault = CheckPrintTab(s);
        break;
    }
    if (fault)
        return fault;
    return CheckHelp(s);
}

} // namespace server::generators
