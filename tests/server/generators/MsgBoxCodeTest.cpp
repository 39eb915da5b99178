// The Message Box Designer's style, help check and statement.
#include "server/generators/MsgBoxCode.h"

#include <gtest/gtest.h>

namespace {

using namespace server::generators;

// The style value is the set index + icon value + 256 × default + 4096 when system modal. With set
// 4, icon 2, default 1 and application modal, that is 4 + 32 + 256 = 292, as StatementForms
// expects. Icon 0 adds no constant.
TEST(MsgBoxCode, EveryButtonSetIconDefaultAndModality)
{
    const char* sets[]
        = {"vbOKOnly", "vbOKCancel", "vbAbortRetryIgnore", "vbYesNoCancel", "vbYesNo", "vbRetryCancel"};
    const char* icons[] = {"", "vbCritical", "vbQuestion", "vbExclamation", "vbInformation"};
    const int iconValues[] = {0, 16, 32, 48, 64};
    const char* defaults[] = {"vbDefaultButton1", "vbDefaultButton2", "vbDefaultButton3"};
    // Defaults are tried only up to each set's ButtonCount, so a default beyond the set's buttons
    // never appears here.
    for (int set = 0; set < 6; ++set)
        for (int icon = 0; icon < 5; ++icon)
            for (int def = 0; def < ButtonCount(set); ++def)
                for (bool system : {false, true}) {
                    MsgBoxSettings s;
                    s.buttons = set;
                    s.icon = icon;
                    s.defaultButton = def;
                    s.systemModal = system;
                    MsgBoxStyle style = BuildStyle(s);
                    std::string text = std::string(sets[set]) + (icon ? std::string(" + ") + icons[icon] : "")
                        + " + " + defaults[def] + (system ? " + vbSystemModal" : " + vbApplicationModal");
                    EXPECT_EQ(style.constants, text);
                    EXPECT_EQ(style.value, set + iconValues[icon] + 256 * def + (system ? 4096 : 0)) << text;
                }
    EXPECT_EQ(ButtonCount(0), 1);
    EXPECT_EQ(ButtonCount(2), 3);
    EXPECT_EQ(ButtonCount(5), 2);
}

TEST(MsgBoxCode, StatementForms)
{
    struct Case {
        MsgBoxSettings settings;
        std::string code;
    };
    // Starts from default settings with message "abc" and applies one change, so each case differs
    // from the defaults only where its lambda says.
    auto with = [](auto change) {
        MsgBoxSettings s;
        s.message = "abc";
        change(s);
        return s;
    };
    const Case cases[] = {
        {with([](MsgBoxSettings&) {}), "MsgBox \"abc\",vbOKOnly + vbDefaultButton1 + vbApplicationModal"},
        {with([](MsgBoxSettings& s) { s.constants = false; }), "MsgBox \"abc\", 0"},
        {with([](MsgBoxSettings& s) {
             s.title = "T \"x\"";
             s.constants = false;
             s.icon = 2;
             s.buttons = 4;
             s.defaultButton = 1;
         }),
            "MsgBox \"abc\", 292,\"T \" + Chr$(34) + \"x\" + Chr$(34) + \"\""},
        {with([](MsgBoxSettings& s) {
             s.message = "say \"hi\" now";
             s.constants = false;
         }),
            "MsgBox \"say \" + Chr$(34) + \"hi\" + Chr$(34) + \" now\", 0"},
        {with([](MsgBoxSettings& s) {
             // CR LF, a lone LF and a lone CR each turn into one Chr$(10).
             s.message = "one\r\ntwo\nthree\rfour";
             s.constants = false;
         }),
            "MsgBox \"one\" + Chr$(10) + \"two\" + Chr$(10) + \"three\" + Chr$(10) + \"four\", 0"},
        {with([](MsgBoxSettings& s) {
             // Without a title, the title argument is left empty as " ," so the help file keeps
             // its position.
             s.helpFile = "A.HLP";
             s.contextId = "12";
             s.constants = false;
         }),
            "MsgBox \"abc\", 0, ,\"A.HLP\",12"},
        {with([](MsgBoxSettings& s) {
             s.helpFile = "A.HLP";
             s.contextId = "12";
             s.constants = false;
             s.title = "T";
         }),
            "MsgBox \"abc\", 0,\"T\",\"A.HLP\",12"},
        {with([](MsgBoxSettings& s) {
             // The function form declares retVal and puts the arguments in parentheses.
             s.function = true;
             s.constants = false;
         }),
            "Dim retVal as Integer\r\n\r\nretVal = MsgBox(\"abc\", 0)"},
        {with([](MsgBoxSettings& s) {
             s.function = true;
             s.title = "T";
             s.helpFile = "A.HLP";
             s.contextId = "7";
             s.constants = false;
         }),
            "Dim retVal as Integer\r\n\r\nretVal = MsgBox(\"abc\", 0,\"T\",\"A.HLP\",7)"},
        {with([](MsgBoxSettings& s) {
             s.function = true;
             s.helpFile = "A.HLP";
             s.contextId = "7";
             s.constants = false;
         }),
            "Dim retVal as Integer\r\n\r\nretVal = MsgBox(\"abc\", 0, ,\"A.HLP\",7)"},
        {with([](MsgBoxSettings& s) {
             // caseStatements adds a Select Case with one Case per button of set 3.
             s.function = true;
             s.caseStatements = true;
             s.buttons = 3;
         }),
            "Dim retVal as Integer\r\n\r\nretVal = MsgBox(\"abc\",vbYesNoCancel + vbDefaultButton1 + "
            "vbApplicationModal)\r\n"
            "Select Case retVal\r\n\tCase vbCancel\r\n\tCase vbYes\r\n\tCase vbNo\r\nEnd Select\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildMsgBoxCode(c.settings), c.code);
}

TEST(MsgBoxCode, CaseLinesOfEverySet)
{
    // For each set, the lines are listed in order of button value, so Cancel (2) comes before Yes
    // (6) and No (7).
    const std::string withConstants[] = {
        "\tCase vbOK\r\n",
        "\tCase vbOK\r\n\tCase vbCancel\r\n",
        "\tCase vbAbort\r\n\tCase vbRetry\r\n\tCase vbIgnore\r\n",
        "\tCase vbCancel\r\n\tCase vbYes\r\n\tCase vbNo\r\n",
        "\tCase vbYes\r\n\tCase vbNo\r\n",
        "\tCase vbCancel\r\n\tCase vbRetry\r\n",
    };
    // Without constants, each Case shows the number followed by a comment naming the button.
    const std::string withoutConstants[] = {
        "\tCase 1  'OK\r\n",
        "\tCase 1  'OK\r\n\tCase 2  'Cancel\r\n",
        "\tCase 3  'Abort\r\n\tCase 4  'Retry\r\n\tCase 5  'Ignore\r\n",
        "\tCase 2  'Cancel\r\n\tCase 6  'Yes\r\n\tCase 7  'No\r\n",
        "\tCase 6  'Yes\r\n\tCase 7  'No\r\n",
        "\tCase 2  'Cancel\r\n\tCase 4  'Retry\r\n",
    };
    for (int set = 0; set < 6; ++set) {
        MsgBoxSettings s;
        s.function = s.caseStatements = true;
        s.buttons = set;
        std::string code = BuildMsgBoxCode(s);
        std::string select = "Select Case retVal\r\n";
        // Only the text after the Select Case header is compared.
        EXPECT_EQ(code.substr(code.find(select) + select.size()), withConstants[set] + "End Select\r\n");
        s.constants = false;
        code = BuildMsgBoxCode(s);
        EXPECT_EQ(code.substr(code.find(select) + select.size()), withoutConstants[set] + "End Select\r\n");
    }
}

TEST(MsgBoxCode, HelpSettingsCheck)
{
    struct Row {
        std::string_view file;
        std::string_view context;
        std::optional<std::string> message;
    };
    // Both fields empty, or a valid file with an integer context, gives no message. One field
    // alone, a non-integer, a context above 2147483647 or a '|' in the name each give their own
    // message.
    const Row rows[] = {
        {"", "", std::nullopt},
        {"A.HLP", "12", std::nullopt},
        {"A.HLP", "", "Please provide a valid Help File and Context ID."},
        {"", "12", "Please provide a valid Help File and Context ID."},
        {"A.HLP", "12.5", "Please provide a valid numeric Context ID."},
        {"A.HLP", "1x", "Please provide a valid numeric Context ID."},
        {"A.HLP", "2147483648", "Context IDs cannot be greater than 2,147,483,647."},
        {"A.HLP", "2147483647", std::nullopt},
        {"A|.HLP", "1", "Please provide a valid Help File name."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CheckHelpSettings(row.file, row.context), row.message) << row.file << " " << row.context;
    // HelpArguments gives nothing when the file is empty, even with a context.
    EXPECT_EQ(HelpArguments("", "5"), "");
    EXPECT_EQ(HelpArguments("A.HLP", "5"), ",\"A.HLP\",5");
}

TEST(MsgBoxCode, TestPromptUsesLineFeeds)
{
    // TestPrompt turns each break form into one LF character, not the statement's Chr$(10).
    EXPECT_EQ(TestPrompt("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

} // namespace
