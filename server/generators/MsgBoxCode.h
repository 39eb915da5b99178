// The Message Box Designer's settings as plain values, the style it computes, the check of its
// help settings and the statement it writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server::generators {

struct MsgBoxSettings {
    std::string title;
    std::string message;
    int icon = 0; // optIcon(k): 0 none, 1 critical, 2 question, 3 exclamation, 4 information
    int buttons = 0; // cboButton's entry: 0 "OK" to 5 "Retry-Cancel"
    int defaultButton = 0; // cboDefault's entry: 0 "Button 1" to 2 "Button 3"
    bool systemModal = false;
    bool function = false; // "&Return Selected Button"
    bool caseStatements = false; // "&Generate Case Statements"
    bool constants = true; // "&Use Constants"
    std::string helpFile; // blanks removed at both ends
    std::string contextId; // blanks removed at both ends
};

// The entries of cboButton, and how many buttons each set has.
constexpr std::string_view ButtonSets[]
    = {"OK", "OK-Cancel", "Abort-Retry-Ignore", "Yes-No-Cancel", "Yes-No", "Retry-Cancel"};
int ButtonCount(int buttons);

struct MsgBoxStyle {
    int16_t value = 0;
    std::string constants; // "vbYesNo + vbQuestion + vbDefaultButton2 + vbApplicationModal"
};
MsgBoxStyle BuildStyle(const MsgBoxSettings& settings);

// The message that refuses the help file and context ID; none when they are valid.
std::optional<std::string> CheckHelpSettings(std::string_view helpFile, std::string_view contextId);
// "," q help file q "," context ID; empty without a help file.
std::string HelpArguments(std::string_view helpFile, std::string_view contextId);

// The statement or the function call with its case lines.
std::string BuildMsgBoxCode(const MsgBoxSettings& settings);
// The prompt the Test shows: every line break becomes a single line feed.
std::string TestPrompt(std::string_view message);

} // namespace server::generators
