// The statement the Message Box Designer writes.
#include "server/generators/MsgBoxCode.h"

#include "server/core/Helpers.h"
#include "server/generators/CodeText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace server::generators {

namespace {

// One term of the MsgBox style: the constant written with constants on, and the value added to the
// numeric style.
struct Part {
    std::string_view constant;
    int16_t value;
};

// Indexed by MsgBoxSettings::buttons, in the same order as ButtonSets.
constexpr std::array<Part, 6> SetParts {{
    {"vbOKOnly", 0},
    {"vbOKCancel", 1},
    {"vbAbortRetryIgnore", 2},
    {"vbYesNoCancel", 3},
    {"vbYesNo", 4},
    {"vbRetryCancel", 5},
}};
// Entry 0 has no constant, so "no icon" adds neither text nor value.
constexpr std::array<Part, 5> IconParts {
    {{"", 0}, {"vbCritical", 16}, {"vbQuestion", 32}, {"vbExclamation", 48}, {"vbInformation", 64}}};
constexpr std::array<Part, 3> DefaultParts {
    {{"vbDefaultButton1", 0}, {"vbDefaultButton2", 256}, {"vbDefaultButton3", 512}}};
constexpr std::array<Part, 2> ModalityParts {{{"vbApplicationModal", 0}, {"vbSystemModal", 4096}}};

// The same case line written with a constant, or as a number followed by the button's name as a
// comment.
struct CaseLine {
    std::string_view constant;
    std::string_view number;
};
// The buttons of each set in the order their case lines are written.
const std::array<std::vector<CaseLine>, 6>& CaseLines()
{
    static const std::array<std::vector<CaseLine>, 6> lines {{
        {{"Case vbOK", "Case 1  'OK"}},
        {{"Case vbOK", "Case 1  'OK"}, {"Case vbCancel", "Case 2  'Cancel"}},
        {{"Case vbAbort", "Case 3  'Abort"}, {"Case vbRetry", "Case 4  'Retry"},
            {"Case vbIgnore", "Case 5  'Ignore"}},
        {{"Case vbCancel", "Case 2  'Cancel"}, {"Case vbYes", "Case 6  'Yes"}, {"Case vbNo", "Case 7  'No"}},
        {{"Case vbYes", "Case 6  'Yes"}, {"Case vbNo", "Case 7  'No"}},
        {{"Case vbCancel", "Case 2  'Cancel"}, {"Case vbRetry", "Case 4  'Retry"}},
    }};
    return lines;
}

// Clamps the index, so an out-of-range setting picks the first or last entry; for example, icon 9
// picks vbInformation.
template<size_t N> const Part& Pick(const std::array<Part, N>& parts, int index)
{
    return parts[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

} // namespace

// Each button of a set has one case line, so the number of case lines is the button count.
int ButtonCount(int buttons)
{
    return static_cast<int>(CaseLines()[static_cast<size_t>(std::clamp(buttons, 0, 5))].size());
}

// Example: Yes-No (4), question (2), button 2 (1), not system-modal gives "vbYesNo + vbQuestion +
// vbDefaultButton2 + vbApplicationModal" with value 4 + 32 + 256 + 0 = 292.
MsgBoxStyle BuildStyle(const MsgBoxSettings& s)
{
    MsgBoxStyle style;
    for (const Part* part : {&Pick(SetParts, s.buttons), &Pick(IconParts, s.icon),
             &Pick(DefaultParts, s.defaultButton), &Pick(ModalityParts, s.systemModal ? 1 : 0)}) {
        if (part->constant.empty())
            continue;
        style.constants += std::string(part->constant) + " + ";
        style.value = static_cast<int16_t>(style.value + part->value);
    }
    // Removes the trailing " + ". Every modality entry has a constant, so the string is never
    // empty here.
    style.constants.resize(style.constants.size() - 3);
    return style;
}

std::optional<std::string> CheckHelpSettings(std::string_view helpFile, std::string_view contextId)
{
    // No help at all is accepted. Otherwise the rules run in order and the first failing one gives
    // the message.
    if (helpFile.empty() && contextId.empty())
        return std::nullopt;
    if (helpFile.empty() || contextId.empty())
        return "Please provide a valid Help File and Context ID.";
    // A context ID containing a decimal point is refused by this rule, whatever IsNumericText
    // returns.
    if (contextId.find('.') != std::string_view::npos || !IsNumericText(contextId))
        return "Please provide a valid numeric Context ID.";
    // The limit is the largest signed 32-bit value.
    if (ValOf(contextId) > 2147483647)
        return "Context IDs cannot be greater than 2,147,483,647.";
    if (!IsValidFileName(helpFile))
        return "Please provide a valid Help File name.";
    return std::nullopt;
}

std::string HelpArguments(std::string_view helpFile, std::string_view contextId)
{
    // Example: "app.hlp" and "12" give ,"app.hlp",12; without a help file the context ID is
    // dropped.
    if (helpFile.empty())
        return {};
    return ",\"" + std::string(helpFile) + "\"," + std::string(contextId);
}

std::string BuildMsgBoxCode(const MsgBoxSettings& s)
{
    MsgBoxStyle style = BuildStyle(s);
    std::string styleText = s.constants ? style.constants : StrText(style.value);
    std::string help = HelpArguments(s.helpFile, s.contextId);
    std::string arguments = "\"" + MessageText(s.message) + "\"," + styleText;
    // With no title, the help arguments follow ", ", which leaves the title slot empty: "msg",0,
    // ,"x.hlp",12.
    if (!s.title.empty())
        arguments += ",\"" + QuotedText(s.title) + "\"" + help;
    else if (!help.empty())
        arguments += ", " + help;
    // The statement form takes no parentheses and has no trailing CR LF.
    if (!s.function)
        return "MsgBox " + arguments;
    std::string code = "Dim retVal as Integer\r\n\r\nretVal = MsgBox(" + arguments + ")";
    if (s.caseStatements) {
        code += "\r\nSelect Case retVal\r\n";
        // The case lines are tab-indented and follow the set's button order, with constants or
        // numbers matching the style text.
        for (const CaseLine& line : CaseLines()[static_cast<size_t>(std::clamp(s.buttons, 0, 5))])
            code += "\t" + std::string(s.constants ? line.constant : line.number) + "\r\n";
        code += "End Select\r\n";
    }
    return code;
}

std::string TestPrompt(std::string_view message)
{
    std::string out;
    for (size_t i = 0; i < message.size(); ++i) {
        // Both CR LF and a lone CR become one LF; a lone LF is kept, so "a\r\nb\rc" becomes
        // "a\nb\nc".
        if (message[i] == '\r') {
            if (i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
            out += '\n';
        } else {
            out += message[i];
        }
    }
    return out;
}

} // namespace server::generators
