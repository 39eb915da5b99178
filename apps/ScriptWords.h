// The words of one script line, as a shell splits them, and the names of controls in scripts.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apps {

// Splits a script line into words. Blanks separate words; double quotes group a word that may
// hold blanks (and may be empty); inside quotes \r, \n, \t, \" and \\ stand for CR, LF, tab, a
// quote and a backslash, while any other backslash is kept as it is, so that Windows paths need
// no doubling. Outside quotes a backslash is an ordinary character. A "#" at the start of a word
// outside quotes begins a comment that runs to the end of the line. Fails for a quote left open.
std::expected<std::vector<std::string>, std::string> SplitWords(std::string_view line);

// A control named in a script: "Text1", or "Label1(2)" for a member of a control array.
struct ControlName {
    std::string name;
    int index = -1; // -1 outside a control array

    std::string ToString() const; // "Label1(2)", "Text1"
    friend bool operator==(const ControlName&, const ControlName&) = default;
};
std::expected<ControlName, std::string> ParseControlName(std::string_view text);

// Text shown on one output line: CR, LF and character 8 written as \r, \n and \b.
std::string EscapeLineBreaks(std::string_view text);

} // namespace apps
