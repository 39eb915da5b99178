// The code the Common Dialog Designer writes for its five dialogs, and the check of the settings.
#include "server/generators/DialogCode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace server::generators;

// Splits code into lines at each CR LF. It fails the test if any text follows the last CR LF. An
// empty code gives no lines and passes.
std::vector<std::string> Lines(const std::string& code)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Each search restarts just after the two-character break.
    for (size_t end = code.find("\r\n"); end != std::string::npos; end = code.find("\r\n", start)) {
        lines.push_back(code.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, code.size()) << "every line ends with CR LF";
    return lines;
}

// Returns the first line with the prefix, or "(none)", so a missing line shows up in a comparison
// and its absence can be tested.
std::string LineStarting(const std::string& code, std::string_view start)
{
    for (const std::string& line : Lines(code))
        if (line.starts_with(start))
            return line;
    return "(none)";
}

TEST(DialogCode, DefaultOpenTabWithAndWithoutConstants)
{
    DialogSettings s = DefaultSettings(DialogTab::Open);
    // The blanks differ by line. InitDir has none after "=", while FilterIndex and MaxFileSize
    // have two because their numbers go through StrText, which adds a blank for a non-negative
    // number.
    EXPECT_EQ(BuildDialogCode(s),
        "CommonDialog1.DialogTitle = \"\"\r\n"
        "CommonDialog1.Filename = \"\"\r\n"
        "CommonDialog1.InitDir =\"\"\r\n"
        "CommonDialog1.Filter = \"\"\r\n"
        "CommonDialog1.FilterIndex =  0\r\n"
        "CommonDialog1.MaxFileSize =  256\r\n"
        "CommonDialog1.DefaultExt = \"\"\r\n"
        "CommonDialog1.HelpFile = \"\"\r\n"
        "CommonDialog1.HelpCommand = cdlHelpCommandHelp\r\n"
        "CommonDialog1.CancelError = False\r\n"
        "CommonDialog1.Flags = 0\r\n"
        "CommonDialog1.ShowOpen\r\n");
    // Without constants, the help command is written in hex with its name after a quote mark.
    // Flags becomes a StrText number, ShowOpen becomes "Action= 1", and the count stays at 12
    // lines.
    s.constants = false;
    std::vector<std::string> lines = Lines(BuildDialogCode(s));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[8], "CommonDialog1.HelpCommand = &H102  'cdlHelpCommandHelp");
    EXPECT_EQ(lines[10], "CommonDialog1.Flags =  0");
    EXPECT_EQ(lines[11], "CommonDialog1.Action= 1");
}

TEST(DialogCode, SaveDiffersFromOpenInItsBlanksAndFixedFlags)
{
    DialogSettings s = DefaultSettings(DialogTab::Save);
    // The control name is trimmed of its blanks before use.
    s.name = "  dlgSave ";
    s.filterIndex = "2";
    s.maxFileSize = "0";
    std::string code = BuildDialogCode(s);
    // Unlike Open, InitDir keeps a blank before the quotes here. FilterIndex is written as typed,
    // with one blank.
    EXPECT_EQ(LineStarting(code, "dlgSave.InitDir"), "dlgSave.InitDir = \"\"");
    EXPECT_EQ(LineStarting(code, "dlgSave.FilterIndex"), "dlgSave.FilterIndex = 2");
    // A maximum of "0" comes out as 256 with one blank.
    EXPECT_EQ(LineStarting(code, "dlgSave.MaxFileSize"), "dlgSave.MaxFileSize = 256");
    // Save always writes the read-only pair, 32772 as a number as EachFlagAlone's table records,
    // and its Action number is 2.
    EXPECT_EQ(
        LineStarting(code, "dlgSave.Flags"), "dlgSave.Flags = cdlOFNHideReadOnly + cdlOFNNoReadOnlyReturn");
    EXPECT_EQ(LineStarting(code, "dlgSave.Show"), "dlgSave.ShowSave");
    s.constants = false;
    code = BuildDialogCode(s);
    EXPECT_EQ(LineStarting(code, "dlgSave.Flags"), "dlgSave.Flags =  32772");
    EXPECT_EQ(LineStarting(code, "dlgSave.Action"), "dlgSave.Action= 2");
    // The Test's Save dialog hides the read-only box in place of the pair.
    EXPECT_EQ(DialogFlagsValue(s, true), 5);
}

TEST(DialogCode, HelpLinesForEveryCommand)
{
    struct Case {
        int16_t code;
        std::string withConstants;
        std::string withoutConstants;
        std::string extra;
    };
    const Case cases[] = {
        {1, "cdlHelpContext", "&H1  'cdlHelpContext", "N.HelpContext =  42"},
        {2, "cdlHelpHelpOnHelp", "&H4  'cdlHelpHelpOnHelp", ""},
        {3, "cdlHelpIndex", "&H3  'cdlHelpIndex", ""},
        {4, "cdlHelpKey", "&H101  'cdlHelpKey", "N.HelpKey = \"a\" + Chr$(34) + \"b\""},
        {5, "cdlHelpQuit", "&H2  'cdlHelpQuit", ""},
        {6, "cdlHelpSetIndex", "&H5  'cdlHelpSetIndex", "N.HelpContext =  42"},
        {7, "cdlHelpContextPopup", "&H8  'cdlHelpContextPopup", "N.HelpContext =  42"},
        {8, "cdlHelpForceFile", "&H9  'cdlHelpForceFile", ""},
        {9, "cdlHelpCommandHelp", "&H102  'cdlHelpCommandHelp", ""},
        {10, "cdlHelpPartialKey", "&H105  'cdlHelpPartialKey", "N.HelpKey = \"a\" + Chr$(34) + \"b\""},
        {11, "cdlHelpContents", "&H3  'cdlHelpContents", ""},
        {12, "cdlHelpSetContents", "&H5  'cdlHelpSetContents", "N.HelpContext =  42"},
    };
    // The values are indexed by help code, and each equals the hex number written without
    // constants. For example, code 4 is &H101, which is 257. Entry 0 stands for code 0, which no
    // case uses.
    const int32_t testValues[] = {0, 1, 4, 3, 257, 2, 5, 8, 9, 258, 261, 3, 5};
    for (const Case& c : cases) {
        // The Color tab is used with the name N. The context "42" goes through StrText, giving two
        // blanks, and the key's quote becomes Chr$(34).
        DialogSettings s = DefaultSettings(DialogTab::Color);
        s.name = "N";
        s.helpCode = c.code;
        s.helpContext = "42";
        s.helpKey = "a\"b";
        // Codes that use a context (1, 6, 7, 12) or a key (4, 10) get one more line after
        // HelpCommand. The rest get none.
        std::string extra = c.extra.empty() ? "" : c.extra + "\r\n";
        EXPECT_EQ(BuildHelpCode(s), "N.HelpCommand = " + c.withConstants + "\r\n" + extra) << c.code;
        s.constants = false;
        EXPECT_EQ(BuildHelpCode(s), "N.HelpCommand = " + c.withoutConstants + "\r\n" + extra) << c.code;
        EXPECT_EQ(HelpCommandValue(c.code), testValues[c.code]);
    }
}

// Each flag alone gives its constant and value; the cancel entries set CancelError instead.
TEST(DialogCode, EachFlagAlone)
{
    // fixedConstants and fixedValue are what a tab writes when no list entry is checked.
    struct Tab {
        DialogTab tab;
        const std::vector<DialogFlag>* flags;
        std::string fixedConstants; // what every flags line of the tab holds
        int32_t fixedValue;
    };
    const Tab tabs[] = {
        {DialogTab::Open, &OpenFlags(), "", 0},
        {DialogTab::Save, &SaveFlags(), "cdlOFNHideReadOnly + cdlOFNNoReadOnlyReturn", 32772},
        {DialogTab::Font, &FontFlags(), "cdlCFBoth", 3},
        {DialogTab::Print, &PrintFlags(), "", 0},
    };
    // Each flag is checked alone on each tab. Its constant follows the fixed ones after " + ". The
    // numeric form is the fixed value plus the flag's value, written through StrText.
    for (const Tab& t : tabs) {
        for (size_t k = 1; k <= t.flags->size(); ++k) {
            DialogSettings s = DefaultSettings(t.tab);
            s.flags[k - 1] = true;
            const DialogFlag& flag = (*t.flags)[k - 1];
            std::string code = BuildDialogCode(s);
            std::string constants = t.fixedConstants;
            if (!flag.constant.empty())
                constants += (constants.empty() ? "" : " + ") + std::string(flag.constant);
            EXPECT_EQ(LineStarting(code, "CommonDialog1.Flags"),
                "CommonDialog1.Flags = " + (constants.empty() ? "0" : constants))
                << flag.caption;
            // Entry 1 of every list is the cancel entry, which sets CancelError to True. Its
            // constant is empty, so the Flags line keeps only the fixed part, or "0" when there is
            // none.
            EXPECT_EQ(LineStarting(code, "CommonDialog1.CancelError"),
                std::string("CommonDialog1.CancelError = ") + (k == 1 ? "True" : "False"));
            s.constants = false;
            EXPECT_EQ(LineStarting(BuildDialogCode(s), "CommonDialog1.Flags"),
                "CommonDialog1.Flags = " + std::string(" ") + std::to_string(t.fixedValue + flag.value))
                << flag.caption;
        }
    }
    DialogSettings print = DefaultSettings(DialogTab::Print);
    // The 16th Print entry also writes PrinterDefault = True.
    print.flags[15] = true;
    EXPECT_EQ(LineStarting(BuildDialogCode(print), "CommonDialog1.PrinterDefault"),
        "CommonDialog1.PrinterDefault = True");
}

TEST(DialogCode, AllFlagsCheckedKeepEachTabsOrder)
{
    struct Case {
        DialogTab tab;
        std::string constants;
        int32_t sum;
    };
    // The constants are in each tab's list order. Save's cdlOFNPathMustExist is followed by a run
    // of blanks before " + ", exactly as generated. The sums add the same flags in the same order.
    const Case cases[] = {
        {DialogTab::Open,
            "cdlOFNHelpButton + cdlOFNHideReadOnly + cdlOFNReadOnly + cdlOFNNoReadOnlyReturn + "
            "cdlOFNFileMustExist + "
            "cdlOFNCreatePrompt + cdlOFNAllowMultiselect + cdlOFNNoChangeDir + cdlOFNNoValidate + "
            "cdlOFNPathMustExist + "
            "cdlOFNShareAware + cdlOFNExplorer + cdlOFNLongNames + cdlOFNNoDereferenceLinks",
            16 + 4 + 1 + 512 + 256 + 32768 + 4096 + 2048 + 8192 + 8 + 16384 + 524288 + 2097152 + 1048576},
        {DialogTab::Save,
            "cdlOFNHelpButton + cdlOFNHideReadOnly + cdlOFNNoReadOnlyReturn + cdlOFNFileMustExist + "
            "cdlOFNCreatePrompt + "
            "cdlOFNNoChangeDir + cdlOFNNoValidate + cdlOFNPathMustExist       + cdlOFNShareAware + "
            "cdlOFNExplorer + "
            "cdlOFNLongNames + cdlOFNNoDereferenceLinks + cdlOFNOverwritePrompt",
            16 + 4 + 32768 + 256 + 4096 + 2048 + 8192 + 8 + 16384 + 524288 + 2097152 + 1048576 + 2},
        {DialogTab::Font,
            "cdlCFHelpButton + cdlCFLimitSize + cdlCFBoth + cdlCFApply + cdlCFEffects + cdlCFForceFontExist "
            "+ "
            "cdlCFNoSimulations + cdlCFNoVectorFonts + cdlCFWYSIWYG + cdlCFANSIOnly + cdlCFFixedPitchOnly + "
            "cdlCFScalableOnly + cdlCFTTOnly",
            4 + 8192 + 3 + 512 + 256 + 65536 + 4096 + 2048 + 32768 + 1024 + 16384 + 131072 + 262144},
        {DialogTab::Print,
            "cdlPDHelpButton + cdlPDPrintSetup + cdlPDAllPages + cdlPDSelection + cdlPDPageNums + "
            "cdlPDNoSelection + "
            "cdlPDNoPageNums + cdlPDCollate + cdlPDPrintToFile + cdlPDHidePrintToFile + "
            "cdlPDDisablePrintToFile + "
            "cdlPDNoWarning + cdlPDReturnDC + cdlPDReturnIC + cdlPDUseDevModeCopies",
            2048 + 64 + 1 + 2 + 4 + 8 + 16 + 32 + 1048576 + 524288 + 128 + 256 + 512 + 262144},
        {DialogTab::Color, "cdlCCHelpButton + cdlCCFullOpen + cdlCCPreventFullOpen + cdlCCRGBInit", 15},
    };
    for (const Case& c : cases) {
        DialogSettings s = DefaultSettings(c.tab);
        // Every list entry is set, along with the options kept outside the lists: help button,
        // size limit and the Color tab's three. The colour is "0" so that the Color line is valid.
        s.flags.assign(s.flags.size(), true);
        s.showHelp = true;
        s.limitSize = true;
        s.fullOpen = s.preventFullOpen = s.rgbInit = true;
        s.color = "0";
        // The constants line, DialogFlagsValue and the numeric line must all agree. For example,
        // the Color tab gives 15.
        EXPECT_EQ(
            LineStarting(BuildDialogCode(s), "CommonDialog1.Flags"), "CommonDialog1.Flags = " + c.constants);
        EXPECT_EQ(DialogFlagsValue(s), c.sum);
        s.constants = false;
        EXPECT_EQ(LineStarting(BuildDialogCode(s), "CommonDialog1.Flags"),
            "CommonDialog1.Flags =  " + std::to_string(c.sum));
    }
}

TEST(DialogCode, SavePathConstantLastEndsTheLine)
{
    // Path Must Exist and Ignore Sharing Violations are Save entries 4 and 7. The run of blanks
    // after cdlOFNPathMustExist appears here too, before the next constant.
    DialogSettings s = DefaultSettings(DialogTab::Save);
    s.flags[3] = true; // Path Must Exist
    s.flags[6] = true; // Ignore Sharing Violations
    EXPECT_EQ(LineStarting(BuildDialogCode(s), "CommonDialog1.Flags"),
        "CommonDialog1.Flags = cdlOFNHideReadOnly + cdlOFNNoReadOnlyReturn + cdlOFNPathMustExist       + "
        "cdlOFNShareAware");
}

TEST(DialogCode, ColorFontAndPrintLines)
{
    DialogSettings color = DefaultSettings(DialogTab::Color);
    color.rgbInit = true;
    color.color = "255";
    color.cancelError = true;
    std::string code = BuildDialogCode(color);
    // A numeric colour goes through StrText and so gets a leading blank.
    EXPECT_EQ(LineStarting(code, "CommonDialog1.Color"), "CommonDialog1.Color =  255");
    EXPECT_EQ(LineStarting(code, "CommonDialog1.CancelError"), "CommonDialog1.CancelError = True");
    color.color = "vbRed";
    // A constant name is written as typed, with no blank and no quotes.
    EXPECT_EQ(LineStarting(BuildDialogCode(color), "CommonDialog1.Color"), "CommonDialog1.Color = vbRed");
    // Without RGB init, no Color line is written at all.
    color.rgbInit = false;
    EXPECT_EQ(LineStarting(BuildDialogCode(color), "CommonDialog1.Color"), "(none)");

    DialogSettings font = DefaultSettings(DialogTab::Font);
    font.fontName = "Arial \"Narrow\"";
    font.fontSize = "8.25";
    font.fontColor = "0";
    font.bold = font.strikethru = true;
    font.limitSize = true;
    font.constants = false;
    // With the size limit, Min and Max (8 and 72 here) follow CancelError. Flags 8195 is the fixed
    // 3 plus 8192, since limitSize is the only setting here that changes the flags. The Font code
    // has no title, file or filter lines, and no FontColor line.
    EXPECT_EQ(BuildDialogCode(font),
        "CommonDialog1.HelpFile = \"\"\r\n"
        "CommonDialog1.HelpCommand = &H102  'cdlHelpCommandHelp\r\n"
        "CommonDialog1.CancelError = False\r\n"
        "CommonDialog1.Min =  8\r\n"
        "CommonDialog1.Max =  72\r\n"
        "CommonDialog1.Flags =  8195\r\n"
        "CommonDialog1.FontName = \"Arial \" + Chr$(34) + \"Narrow\" + Chr$(34) + \"\"\r\n"
        "CommonDialog1.FontSize =  8.25\r\n"
        "CommonDialog1.FontBold = True\r\n"
        "CommonDialog1.FontItalic = False\r\n"
        "CommonDialog1.FontUnderLine = False\r\n"
        "CommonDialog1.FontStrikeThru = True\r\n"
        "CommonDialog1.Action= 4\r\n");

    DialogSettings print = DefaultSettings(DialogTab::Print);
    print.fromPage = "0";
    print.toPage = "";
    print.minPage = "0";
    print.copies = "0";
    // With From page 0, To page empty and Copies 0, none of those three lines appear, while Min
    // and Max do, and Max is 1 here.
    EXPECT_EQ(BuildDialogCode(print),
        "CommonDialog1.HelpFile = \"\"\r\n"
        "CommonDialog1.HelpCommand = cdlHelpCommandHelp\r\n"
        "CommonDialog1.CancelError = False\r\n"
        "CommonDialog1.Flags = 0\r\n"
        "CommonDialog1.PrinterDefault = False\r\n"
        "CommonDialog1.Min =  0\r\n"
        "CommonDialog1.Max =  1\r\n"
        "CommonDialog1.ShowPrinter\r\n");
}

TEST(DialogCode, QuotesInEveryLiteralKeepTheLineWhole)
{
    DialogSettings s = DefaultSettings(DialogTab::Open);
    s.title = "Pick \"one\"";
    s.initDir = "C:\\\"x\"";
    s.filters = "Q\"|*.q|";
    s.defaultExt = ".\"";
    std::string code = BuildDialogCode(s);
    // Every literal has its quotes replaced with Chr$(34), so each line has an even number of
    // quote marks.
    for (const std::string& line : Lines(code))
        EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << line;
    EXPECT_EQ(LineStarting(code, "CommonDialog1.DialogTitle"),
        "CommonDialog1.DialogTitle = \"Pick \" + Chr$(34) + \"one\" + Chr$(34) + \"\"");
}

TEST(DialogCode, TheDefaultExtensionIsWrittenWithoutItsPoint)
{
    DialogSettings s = DefaultSettings(DialogTab::Save);
    s.defaultExt = ".txt";
    // The extension is written without its leading point.
    EXPECT_EQ(LineStarting(BuildDialogCode(s), "CommonDialog1.DefaultExt"), "CommonDialog1.DefaultExt = \"txt\"");
}

// One row per rule: the settings changed from the tab's defaults, the message and the focus.
TEST(DialogCode, EachRuleOfTheSettingsCheck)
{
    struct Row {
        DialogTab tab;
        std::function<void(DialogSettings&)> change;
        std::string message; // empty: valid
        std::string focus;
    };
    // Rows change only what the rule needs from the tab's defaults. The first row shows the
    // defaults pass. The focus names carry the tab number from 0 to 4. Sizes of 32768 and a font
    // size of 2147483648 are refused. A context ID must be a whole number no greater than
    // 2,147,483,647: " 12.5 " and "12a" are not numeric, though ValOf would read 12 from "12a".
    const Row rows[] = {
        {DialogTab::Open, [](DialogSettings&) {}, "", ""},
        {DialogTab::Font, [](DialogSettings& s) { s.name = "1Dialog"; },
            "Please provide a valid CommonDialog Control Name.", "CMDialogName(3)"},
        {DialogTab::Open, [](DialogSettings& s) { s.maxFileSize = "0"; },
            "'Max Name Length' entry should be between 1 and 32,767.", "MaxFileSize(0)"},
        {DialogTab::Save, [](DialogSettings& s) { s.maxFileSize = "32768"; },
            "'Max Name Length' entry should be between 1 and 32,767.", "MaxFileSize(1)"},
        {DialogTab::Open,
            [](DialogSettings& s) {
                // "abcd" has four characters against a maximum of 3.
                s.maxFileSize = "3";
                s.fileName = "abcd";
            },
            "'File Name' length should not exceed 'Max Name Length'.", "FileName(0)"},
        {DialogTab::Open, [](DialogSettings& s) { s.fileName = "a*b"; },
            "Please specify a valid 'File Name' entry.", "FileName(0)"},
        {DialogTab::Open, [](DialogSettings& s) { s.flags[6] = true; },
            "Selecting the 'File Must Exist' check box requires that the 'Path Must Exist' check box be "
            "selected.",
            "lstOpenDlg"},
        {DialogTab::Save, [](DialogSettings& s) { s.filterIndex = "40000"; },
            "'Index' entry should be between 1 and 32,767.", "FilterIndex(1)"},
        {DialogTab::Open, [](DialogSettings& s) { s.flags[8] = true; },
            "Selecting 'Prompt If New File Will Be Created' check box requires that the 'File Must Exist' "
            "and 'Path Must "
            "Exist' check boxes are selected.",
            "lstOpenDlg"},
        {DialogTab::Save,
            [](DialogSettings& s) {
                // Two rules fail here, and the one that comes earlier in the check's order is the
                // one reported.
                s.flags[4] = true;
                s.flags[2] = true;
            }, // rule 2.4 wins over 2.6
            "Selecting the 'File Must Exist' check box requires that the 'Path Must Exist' check box be "
            "selected.",
            "lstSaveDlg"},
        {DialogTab::Open,
            [](DialogSettings& s) {
                // A filter without its closing "|" still counts as one filter, so index 2 fails
                // here and index 1 in the next row passes.
                s.filters = "Text|*.txt";
                s.filterIndex = "2";
            },
            "Filter index must be less than or equal to the number of Filters.", "FilterIndex(0)"},
        {DialogTab::Open,
            [](DialogSettings& s) {
                s.filters = "Text|*.txt";
                s.filterIndex = "1";
            },
            "", ""},
        {DialogTab::Color,
            [](DialogSettings& s) {
                s.rgbInit = true;
                // 16777216 is one past 16,777,215. An empty text and an unknown name such as
                // vbPurple fail the same way, while vbRed passes.
                s.color = "16777216";
            },
            "'Color Value' entry should be between 0 and 16,777,215.", "cboColor"},
        {DialogTab::Color,
            [](DialogSettings& s) {
                s.rgbInit = true;
                s.color = "";
            },
            "'Color Value' entry should be between 0 and 16,777,215.", "cboColor"},
        {DialogTab::Color,
            [](DialogSettings& s) {
                s.rgbInit = true;
                s.color = "vbPurple";
            },
            "'Color Value' entry should be between 0 and 16,777,215.", "cboColor"},
        {DialogTab::Color,
            [](DialogSettings& s) {
                s.rgbInit = true;
                s.color = "vbRed";
            },
            "", ""},
        {DialogTab::Color, [](DialogSettings& s) { s.fullOpen = s.preventFullOpen = true; },
            "Select either the 'Open Full Dialog' or 'Prevent Full Dialog' check box.", "FlagFullOpen"},
        {DialogTab::Font, [](DialogSettings& s) { s.fontSize = "2147483648"; }, "Invalid Font Size.",
            "FontSize1"},
        {DialogTab::Font, [](DialogSettings& s) { s.sizeMin = "32768"; }, "Invalid Min Size.", "SizeMin"},
        {DialogTab::Font, [](DialogSettings& s) { s.sizeMax = "32768"; }, "Invalid Max Size.", "SizeMax"},
        {DialogTab::Font, [](DialogSettings& s) { s.fontColor = "16777216"; },
            "'Color' entry should be between 0 and 16,777,215.", "FontColor"},
        {DialogTab::Font,
            [](DialogSettings& s) {
                s.limitSize = true;
                // 6 is below the default minimum of 8, so the limits clash and the focus goes to
                // SizeMin.
                s.sizeMax = "6";
            },
            "Minimum point size must be less than Maximum point size.", "SizeMin"},
        {DialogTab::Font,
            [](DialogSettings& s) {
                // These two entries together with showFonts 0, which leaves the screen-and-printer
                // option off, break the Font rule.
                s.flags[6] = true;
                s.flags[9] = true;
                s.showFonts = 0;
            },
            "Selecting 'Show Fonts Good On Both Printer & Display' check box requires that the 'Show "
            "Scalable Fonts Only' "
            "check box and 'Both Screen & Printer' option button are selected.",
            "lstFontDlg"},
        {DialogTab::Print, [](DialogSettings& s) { s.copies = "32768"; },
            "'Copies' entry should be between 0 and 32,767.", "Copies"},
        {DialogTab::Print, [](DialogSettings& s) { s.toPage = "40000"; },
            "'Min', 'Max', 'From Page', and 'To Page' values should be between 0 and 32,767.", "MinPage"},
        {DialogTab::Print,
            [](DialogSettings& s) {
                // Min is above Max.
                s.minPage = "5";
                s.maxPage = "4";
            },
            "'Min' value must be less than or equal to 'Max' value.", "MinPage"},
        {DialogTab::Print,
            [](DialogSettings& s) {
                s.maxPage = "9";
                s.fromPage = "3";
                // From page 3 is above To page 2.
                s.toPage = "2";
            },
            "'From Page' value must be less than or equal to 'To Page' value.", "FromPage"},
        {DialogTab::Print,
            [](DialogSettings& s) {
                s.maxPage = "9";
                // To page 10 is beyond Max 9, and the focus goes to FromPage rather than ToPage.
                s.toPage = "10";
            },
            "'From Page' value should be greater than or equal to 'Min' value and 'To Page' value should be "
            "less than or "
            "equal to 'Max' value.",
            "FromPage"},
        {DialogTab::Print, [](DialogSettings& s) { s.helpContext = " 12.5 "; },
            "Please provide a valid numeric Context ID.", "HelpContext(4)"},
        {DialogTab::Open, [](DialogSettings& s) { s.helpContext = "12a"; },
            "Please provide a valid numeric Context ID.", "HelpContext(0)"},
        {DialogTab::Color, [](DialogSettings& s) { s.helpContext = "2147483648"; },
            "Context IDs cannot be greater than 2,147,483,647.", "HelpContext(2)"},
        {DialogTab::Color, [](DialogSettings& s) { s.helpContext = "2147483647"; }, "", ""},
        {DialogTab::Font, [](DialogSettings& s) { s.showHelp = true; },
            "Please specify a valid 'Supporting Help File' entry.", "HelpFile(3)"},
        {DialogTab::Save, [](DialogSettings& s) { s.helpFile = "a?.hlp"; },
            "Please specify a valid 'Supporting Help File' entry.", "HelpFile(1)"},
        // The name rule comes before every other.
        {DialogTab::Print,
            [](DialogSettings& s) {
                // An empty name is reported even though Copies 99999 also fails, because the name
                // rule comes first.
                s.name = "";
                s.copies = "99999";
            },
            "Please provide a valid CommonDialog Control Name.", "CMDialogName(4)"},
        // The tab's own rules come before the help rules.
        {DialogTab::Open,
            [](DialogSettings& s) {
                // An empty Max Name Length is reported before the bad context ID.
                s.maxFileSize = "";
                s.helpContext = "x";
            },
            "'Max Name Length' entry should be between 1 and 32,767.", "MaxFileSize(0)"},
    };
    // Each row starts again from the tab's defaults, so no change carries over to the next row.
    for (const Row& row : rows) {
        DialogSettings s = DefaultSettings(row.tab);
        row.change(s);
        std::optional<SettingsFault> fault = CheckDialogSettings(s);
        if (row.message.empty()) {
            // The streamed message is built only when the expectation fails, which is when fault
            // holds a value, so fault-> is reached only then.
            EXPECT_FALSE(fault) << fault->message;
        } else {
            EXPECT_TRUE(fault) << row.message;
            if (fault) {
                // The whole fault is compared: both the message and the full name of the control
                // to focus.
                EXPECT_EQ(*fault, (SettingsFault {row.message, row.focus}));
            }
        }
    }
}

TEST(DialogCode, AFontSizeOutsideTheLimitsBecomesTheMinimum)
{
    // With the limit on, a size above 72, below 8, or even above 32,767 is not refused. The check
    // rewrites it to the minimum 8, and the code writes that value through StrText.
    for (std::string_view size : {"100", "4", "40000"}) {
        DialogSettings s = DefaultSettings(DialogTab::Font);
        s.limitSize = true;
        s.fontSize = size;
        EXPECT_FALSE(CheckDialogSettings(s));
        EXPECT_EQ(s.fontSize, "8");
        EXPECT_EQ(LineStarting(BuildDialogCode(s), "CommonDialog1.FontSize"), "CommonDialog1.FontSize =  8");
    }
    DialogSettings inside = DefaultSettings(DialogTab::Font);
    inside.limitSize = true;
    // A size within 8 to 72 is left as typed.
    inside.fontSize = "12";
    EXPECT_FALSE(CheckDialogSettings(inside));
    EXPECT_EQ(inside.fontSize, "12");
}

} // namespace
